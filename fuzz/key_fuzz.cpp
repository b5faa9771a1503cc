// key_fuzz: presses random keys in the whole program, run after run, and checks after
// every key that the program took it, kept its state sound and did not hang. Each run
// starts the program afresh in a child process from a seed; a run that fails is printed
// as a --keys script that replays it in the headless runner.
//
//   key_fuzz [--seconds S] [--seed N] [--runs N] [--presses N] [--hang-seconds S]
//            [--run-seconds S] [--failure-dir DIR]
//   key_fuzz --replay FILE.keys|DIR ...     runs stored scripts with the same checks
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the address sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__.
// With neither, the macro stays undefined, #if reads it as 0, and the leak check and its header
// are left out.
#define FOURIERLAB_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define FOURIERLAB_LEAK_CHECK 1
#endif
#if FOURIERLAB_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include "app/program.h"
#include "checked_platform.h"
#include "display/display.h"
#include "key_script_generator.h"
#include "platform/headless/headless_platform.h"
#include "script/key_script.h"
#include "state/program.h"

namespace fourierlab::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace
}  // namespace fourierlab::fuzz

// Present only in a build with clang's source-based coverage: the children end with _exit,
// which skips the usual writing of the profile at exit.
extern "C" int __llvm_profile_write_file(void) __attribute__((weak));

namespace fourierlab::fuzz {
namespace {

// Ends a child: the output and a coverage profile are written, nothing else runs.
[[noreturn]] void EndChild(int code) {
  // _exit does not flush the C streams, so a message still in a buffer would be lost without this
  // call.
  std::fflush(nullptr);
  // A weak function that no library defines has a null address, so the test keeps an ordinary
  // build from calling it.
  if (__llvm_profile_write_file) __llvm_profile_write_file();
  ::_exit(code);
}

// Exit code of a child whose check failed; the sanitizers exit with 1.
constexpr int kCheckFailedExit = 3;

// Written by the child, read by the parent after the child has gone.
struct SharedProgress {
  // The press count of the latest progress report; after a failure it tells where the script is
  // cut.
  std::atomic<std::uint64_t> presses;
  // Goes up with every progress report, so the parent can tell a working child from a stuck one
  // even while the press count stands still.
  std::atomic<std::uint64_t> beats;
  // Set just before the child ends by itself, at a failed check or after the program's end;
  // virtualNow is the value that moves during the run.
  std::atomic<double> virtualSeconds;
  // Virtual time at the last wait, while the run goes on.
  std::atomic<double> virtualNow;
  // The longest real time the program worked between two waits, and the press before it.
  std::atomic<double> longestWorkSeconds;
  std::atomic<std::uint64_t> longestWorkPress;
  // Shapes of the title bars seen, to show that the runs reach every screen.
  std::atomic<std::uint64_t> titles[64];
  // A plain array, because the heap memory of a std::string would belong to the child alone.
  // snprintf cuts a longer message to 2047 characters and ends it with a zero.
  char failure[2048];
};

// The shape of the title text at the top of the picture, whatever its colours.
std::uint64_t TitleShape(const Canvas& canvas) {
  // Each pixel adds one bit, ground or not, and the multiplication makes its position count, so
  // the same number of lit pixels in other places gives another hash in practice.
  std::uint64_t hash = 1469598103934665603u;
  // The pixel at the left edge serves as the background colour. Comparing with it, and not with a
  // fixed colour, gives a recoloured title the same shape.
  const int ground = canvas.At(1, 8);
  for (int y = 2; y < 15; ++y)
    for (int x = 1; x < kCanvasWidth - 1; ++x) hash = (hash ^ (canvas.At(x, y) != ground)) * 1099511628211u;
  return hash;
}

// Fills the slots from the front; 0 marks a free one, which is why the memory must start zeroed. A
// known shape is not stored twice, and once all 64 slots are taken further shapes are dropped.
// Only the child writes here, so a plain load and store are enough.
void RecordTitle(SharedProgress* shared, std::uint64_t shape) {
  for (std::atomic<std::uint64_t>& title : shared->titles) {
    const std::uint64_t seen = title;
    if (seen == shape) return;
    if (seen == 0) {
      title = shape;
      return;
    }
  }
}

// The settings of the command line, with the values used when an option is not given.
struct Options {
  double seconds = 60;
  std::uint64_t seed = 0;
  // Needed because 0 is a valid seed: without this flag "--seed 0" could not be told from no seed
  // at all.
  bool seedGiven = false;
  // A negative number means no limit on the runs, so that only the time ends the fuzzing.
  long runs = -1;
  long presses = 1500;
  double hangSeconds = 30;
  // The longest real time one run may take, however busy it keeps: a run of 1500 presses
  // takes a few seconds in the sanitizer build.
  double runSeconds = 300;
  std::string failureDirectory = ".";
  std::vector<std::string> replay;
  bool verbose = false;
  bool selfTest = false;
  // Optional for the same reason as seedGiven: seed 0 can be shown too.
  std::optional<std::uint64_t> show;
};

// What the parent learned of one run. Stopped is a healthy run cut off because the fuzzing time
// was up, so it is no failure. The numbers are copied out of the shared memory before that is
// unmapped.
struct Outcome {
  enum class Kind { Passed, CheckFailed, Crashed, Hung, Stopped };
  Kind kind = Kind::Passed;
  std::uint64_t presses = 0;
  double virtualSeconds = 0;
  std::string message;
  std::vector<std::uint64_t> titles;
  double longestWorkSeconds = 0;
  std::uint64_t longestWorkPress = 0;
};

// The child's whole life. It must not return, or the child would go on in the parent's code with a
// copy of its loop. The layers are built from the inside out: the scripted platform, the checks
// around it, the display on top and the program last, and Watch needs the finished program.
[[noreturn]] void RunChild(const std::vector<ScriptStep>& steps, double keyGapSeconds, SharedProgress* shared) {
  HeadlessPlatform headless(steps, keyGapSeconds);
  CheckedPlatform checked(headless);
  Display display(checked);
  Program program(display);
  checked.Watch(program);
  // Ends the process on the spot, so the first failed check is the one reported and the press
  // count stays at the failing key.
  checked.OnFailure([&](const std::string& why) {
    std::snprintf(shared->failure, sizeof shared->failure, "%s", why.c_str());
    shared->virtualSeconds = headless.NowSeconds();
    EndChild(kCheckFailedExit);
  });
  // Taken before the program starts, so the first span of work includes the start-up.
  Clock::time_point lastWait = Clock::now();
  // Reports come both with and without a wait. Each one counts as a beat, but only a wait closes a
  // span of work: with waits at 0 ms and 40 ms and a key report at 25 ms between them, the span is
  // 40 ms.
  checked.OnProgress([&](std::uint64_t presses, bool waiting) {
    shared->presses = presses;
    ++shared->beats;
    shared->virtualNow = headless.NowSeconds();
    if (!waiting) return;
    RecordTitle(shared, TitleShape(display.canvas()));
    const Clock::time_point now = Clock::now();
    if (const double work = std::chrono::duration<double>(now - lastWait).count(); work > shared->longestWorkSeconds) {
      shared->longestWorkSeconds = work;
      shared->longestWorkPress = presses;
    }
    lastWait = now;
  });
  // The end of the script and the end of the program are both normal ends of a run. Another
  // exception that leaves RunProgram finds no handler and terminates the child, which the parent
  // sees as a crash.
  try {
    RunProgram(program);
  } catch (const ScriptFinished&) {
  } catch (const ProgramEnded&) {
  }
  shared->virtualSeconds = headless.NowSeconds();
#if FOURIERLAB_LEAK_CHECK
  // Asked for by hand because _exit skips the check the sanitizer makes at exit. The program and
  // the display still exist here, so memory reachable from them does not count as leaked.
  if (__lsan_do_recoverable_leak_check() != 0) {
    std::snprintf(shared->failure, sizeof shared->failure, "the program leaked memory (report above)");
    EndChild(kCheckFailedExit);
  }
#endif
  EndChild(0);
}

// Runs the script in a child and watches it in real time. `stopAt` ends a healthy run
// early when the time for fuzzing is up.
Outcome RunForked(const std::vector<ScriptStep>& steps, double keyGapSeconds, double hangSeconds,
                  double runSeconds, std::optional<Clock::time_point> stopAt) {
  // MAP_SHARED lets the parent see what the child writes; with a private mapping each process
  // would get its own copy after the fork.
  void* memory = ::mmap(nullptr, sizeof(SharedProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("key_fuzz: mmap");
    std::exit(2);
  }
  // Must come before the fork, so that both sides start from the same zeroed counters.
  auto* shared = new (memory) SharedProgress{};
  // Text still buffered here would be copied into the child and printed a second time by the flush
  // in EndChild.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("key_fuzz: fork");
    std::exit(2);
  }
  if (child == 0) RunChild(steps, keyGapSeconds, shared);

  Outcome outcome;
  std::uint64_t lastBeats = 0;
  const Clock::time_point started = Clock::now();
  // The time allowed without a beat runs from the fork, so a start-up that hangs before the first
  // report is caught as well.
  Clock::time_point lastBeatAt = started;
  int status = 0;
  for (;;) {
    // WNOHANG makes waitpid return 0 at once while the child runs, which leaves the loop free to
    // watch the clock.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    const Clock::time_point now = Clock::now();
    // Any change counts as a sign of life; the size of the step does not matter.
    if (const std::uint64_t beats = shared->beats; beats != lastBeats) {
      lastBeats = beats;
      lastBeatAt = now;
    }
    const bool silent = std::chrono::duration<double>(now - lastBeatAt).count() > hangSeconds;
    // Catches what the beats cannot: a program that keeps reporting but never comes to its end.
    const bool endless = std::chrono::duration<double>(now - started).count() > runSeconds;
    const bool hung = silent || endless;
    // The child is killed and then waited for, so it leaves no zombie and writes nothing more to
    // the shared memory. A hang takes precedence over the end of the fuzzing time.
    if (hung || (stopAt && now >= *stopAt)) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      outcome.kind = hung ? Outcome::Kind::Hung : Outcome::Kind::Stopped;
      if (silent)
        outcome.message = "the program neither took a key nor waited for " + std::to_string(static_cast<int>(hangSeconds)) +
                          " s of real time (an endless loop, or a loop that never sleeps)";
      else if (endless)
        outcome.message = "the run did not end within " + std::to_string(static_cast<int>(runSeconds)) +
                          " s of real time, at " + std::to_string(shared->virtualNow.load()) +
                          " s of virtual time (a wait that never lets virtual time move on)";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Read only after the child is gone, so the values belong together and no longer change.
  outcome.presses = shared->presses;
  outcome.virtualSeconds = shared->virtualSeconds;
  outcome.longestWorkSeconds = shared->longestWorkSeconds;
  outcome.longestWorkPress = shared->longestWorkPress;
  for (const std::atomic<std::uint64_t>& title : shared->titles)
    if (title != 0) outcome.titles.push_back(title);
  // Hung and Stopped are already decided. Their status shows the parent's own SIGKILL, which would
  // otherwise read as a crash.
  if (outcome.kind == Outcome::Kind::Passed) {
    // Tested first, because every other nonzero exit code, such as the sanitizers' 1, counts as a
    // crash.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCheckFailedExit) {
      outcome.kind = Outcome::Kind::CheckFailed;
      outcome.message = shared->failure;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      outcome.kind = Outcome::Kind::Crashed;
      outcome.message = WIFSIGNALED(status)
                            ? std::string("the program died of signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                  strsignal(WTERMSIG(status)) + ")"
                            : "the program stopped with exit code " + std::to_string(WEXITSTATUS(status)) +
                                  " (a sanitizer report stands above)";
    }
  }
  ::munmap(memory, sizeof(SharedProgress));
  return outcome;
}

// Within single quotes the shell takes every character as it is except the quote itself, which has
// to close the string, stand escaped and open it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string GapText(double seconds) {
  std::ostringstream text;
  // 17 significant digits are enough for any double to read back as the same value, so a replay
  // uses exactly the gap of the run. 0.1 is written as 0.10000000000000001.
  text.precision(17);
  text << seconds;
  return text.str();
}

// A stored script: comment lines, "key-gap: SECONDS", then the tokens on any lines.
std::string StoredScript(const std::string& comment, double keyGapSeconds, const std::string& script) {
  std::string text;
  std::istringstream lines(comment);
  // A message may have several lines. Each gets its own "# ", or ReadStoredScript would take the
  // later ones for keys.
  for (std::string line; std::getline(lines, line);) text += "# " + line + "\n";
  text += "key-gap: " + GapText(keyGapSeconds) + "\n";
  // Lines of about 100 characters, broken between tokens.
  std::istringstream tokens(script);
  std::string line;
  for (std::string token; tokens >> token;) {
    // The sum leaves out the blank between them: 95 characters and a token of 5 make 100 and stay
    // together, as a line of 101, while a token of 6 starts a new line. A token is never split,
    // however long.
    if (!line.empty() && line.size() + token.size() > 100) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + token;
  }
  return text + line + "\n";
}

// The counterpart of StoredScript. It fails only when the file cannot be opened; whether the keys
// make sense is left to ParseKeyScript.
bool ReadStoredScript(const std::string& path, double& keyGapSeconds, std::string& script, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  // The gap in seconds for a file without a "key-gap:" line.
  keyGapSeconds = 1;
  script.clear();
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("#")) continue;
    if (line.starts_with("key-gap:")) {
      // Skips the 8 characters of "key-gap:"; strtod passes over the blank after it, so "key-gap:
      // 0.5" gives 0.5.
      keyGapSeconds = std::strtod(line.c_str() + 8, nullptr);
      continue;
    }
    // The blank keeps the last token of one line apart from the first of the next.
    script += line + " ";
  }
  return true;
}

const char* KindName(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::CheckFailed: return "CHECK FAILED";
    case Outcome::Kind::Crashed: return "CRASH";
    case Outcome::Kind::Hung: return "HANG";
    default: return "FAILURE";
  }
}

void ReportFailure(const Options& options, std::uint64_t seed, const std::vector<ScriptToken>& tokens,
                   double keyGapSeconds, const Outcome& outcome) {
  // The failing press is the last one delivered; a crash during start-up has none.
  const long presses = static_cast<long>(outcome.presses);
  // Cuts the script after the last key delivered, since later keys had no part in the failure.
  const std::string script = RenderScript(tokens, presses);
  std::ostringstream comment;
  comment << "key_fuzz seed " << seed << ": " << KindName(outcome.kind) << " after press " << presses
          << " at " << outcome.virtualSeconds << " s of virtual time\n"
          << outcome.message;
  std::cout << "\n" << comment.str() << "\n\nReplay it with:\n  fourierlab --headless --key-gap "
            << GapText(keyGapSeconds) << " --keys " << ShellQuoted(script) << "\n";
  // The seed in the name keeps the failures of different seeds apart; the same seed writes over
  // its earlier file.
  const std::string path = options.failureDirectory + "/key_fuzz-failure-" + std::to_string(seed) + ".keys";
  std::ofstream file(path);
  file << StoredScript(comment.str(), keyGapSeconds, script);
  if (file) std::cout << "The script is in " << path << " (copy it to fuzz/corpus/key_fuzz/ once fixed).\n";
}

// Runs one seed after the other until the time or the number of runs is used up or a run fails.
// Returns 0 without a failure, 1 after a failed run and 2 when a generated script does not parse.
int Fuzz(const Options& options) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point stopAt = start + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(options.seconds));
  const std::uint64_t baseSeed =
      options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u;
  std::cout << "key_fuzz: seeds from " << baseSeed << ", " << options.seconds << " s, up to " << options.presses
            << " presses a run" << std::endl;
  long runs = 0;
  std::set<std::uint64_t> titles;
  std::uint64_t presses = 0;
  double virtualSeconds = 0;
  double longestWorkSeconds = 0;
  std::string longestWork;
  for (;; ++runs) {
    if (options.runs >= 0 && runs >= options.runs) break;
    if (Clock::now() >= stopAt) break;
    // Run k has seed base + k, so a failure at seed S comes again as the first run of --seed S,
    // given the same --presses.
    const std::uint64_t seed = baseSeed + static_cast<std::uint64_t>(runs);
    ScriptGenerator generator(seed);
    // Asked for before Generate, as in Show and SelfTest, so that a seed's generator gets the same
    // calls in the same order everywhere.
    const double keyGapSeconds = generator.KeyGapSeconds();
    const std::vector<ScriptToken> tokens = generator.Generate(options.presses);
    // The tokens go through their text form and the parser, so the run gets its keys the same way
    // as a replay of the printed script.
    const std::string script = RenderScript(tokens, CountPresses(tokens));
    std::string error;
    const auto steps = ParseKeyScript(script, &error);
    if (!steps) {
      std::cout << "key_fuzz: the generator wrote a script the runner rejects: " << error << "\n";
      return 2;
    }
    // With a given number of runs each run may finish; the time limit is then looked at only
    // between runs.
    const Outcome outcome = RunForked(*steps, keyGapSeconds, options.hangSeconds, options.runSeconds,
                                      options.runs >= 0 ? std::nullopt : std::optional(stopAt));
    presses += outcome.presses;
    virtualSeconds += outcome.virtualSeconds;
    titles.insert(outcome.titles.begin(), outcome.titles.end());
    if (outcome.longestWorkSeconds > longestWorkSeconds) {
      longestWorkSeconds = outcome.longestWorkSeconds;
      longestWork = "seed " + std::to_string(seed) + " after press " + std::to_string(outcome.longestWorkPress);
    }
    if (options.verbose)
      std::printf("seed %" PRIu64 ": %" PRIu64 " presses, %.1f s of virtual time\n", seed, outcome.presses,
                  outcome.virtualSeconds);
    // Leaves before the counter goes up: the presses of a cut-off run are in the totals, but the
    // run itself is not counted.
    if (outcome.kind == Outcome::Kind::Stopped) break;
    if (outcome.kind != Outcome::Kind::Passed) {
      ReportFailure(options, seed, tokens, keyGapSeconds, outcome);
      return 1;
    }
  }
  const double realSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("key_fuzz: %ld runs, %" PRIu64 " key presses, %.1f h of virtual time, %zu different title bars, in %.0f s: "
              "no failure\n",
              runs, presses, virtualSeconds / 3600, titles.size(), realSeconds);
  if (!longestWork.empty())
    std::printf("key_fuzz: the longest work between two waits took %.1f ms (%s)\n", longestWorkSeconds * 1000,
                longestWork.c_str());
  return 0;
}

int Replay(const Options& options) {
  std::vector<std::string> files;
  for (const std::string& path : options.replay) {
    // A directory gives only the .keys files directly in it; a file named on the command line is
    // taken whatever its ending.
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.path().extension() == ".keys") files.push_back(entry.path().string());
    } else {
      files.push_back(path);
    }
  }
  // A directory is listed in no particular order; sorting makes the output the same each time.
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const std::string& file : files) {
    double keyGapSeconds = 1;
    std::string script;
    std::string error;
    std::optional<std::vector<ScriptStep>> steps;
    // Whichever of the two steps fails leaves its message in error, and the file counts as failed
    // while the rest still run.
    if (ReadStoredScript(file, keyGapSeconds, script, &error)) steps = ParseKeyScript(script, &error);
    if (!steps) {
      std::cout << file << ": " << error << "\n";
      ++failures;
      continue;
    }
    // No stop time: a stored script runs to its end, bounded only by the two hang limits.
    const Outcome outcome = RunForked(*steps, keyGapSeconds, options.hangSeconds, options.runSeconds, std::nullopt);
    if (outcome.kind == Outcome::Kind::Passed) {
      std::cout << file << ": passed (" << outcome.presses << " presses)\n";
    } else {
      std::cout << file << ": " << KindName(outcome.kind) << " after press " << outcome.presses << ": "
                << outcome.message << "\n";
      ++failures;
    }
  }
  std::cout << "key_fuzz: " << files.size() << " stored scripts, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}

// The promise of a failure report: the printed prefix of a script presses exactly the keys
// the run pressed up to the failure, and the same seed gives the same script. Checked for
// many seeds and cuts (a cut inside a drag renders the whole drag).
int SelfTest(const Options& options) {
  // Without --seed the seeds start at 0 and not at the clock as in Fuzz, so the self-test checks
  // the same scripts every time.
  const long seeds = options.runs >= 0 ? options.runs : 200;
  for (long i = 0; i < seeds; ++i) {
    const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
    ScriptGenerator generator(seed);
    // The result is not needed, but the call is kept so that the generator is used as in Fuzz.
    generator.KeyGapSeconds();
    const std::vector<ScriptToken> tokens = generator.Generate(options.presses);
    ScriptGenerator again(seed);
    again.KeyGapSeconds();
    const long total = CountPresses(tokens);
    if (RenderScript(again.Generate(options.presses), total) != RenderScript(tokens, total)) {
      std::cout << "key_fuzz: seed " << seed << " gave two different scripts\n";
      return 1;
    }
    std::string error;
    const auto all = ParseKeyScript(RenderScript(tokens, total), &error);
    if (!all) {
      std::cout << "key_fuzz: seed " << seed << ": the runner rejects the script: " << error << "\n";
      return 1;
    }
    // The edges and two places within. For 10 presses the cuts are 0, 1, 3, 5, 9 and 10.
    for (long cut : {0L, 1L, total / 3, total / 2, total - 1, total}) {
      const auto steps = ParseKeyScript(RenderScript(tokens, cut), &error);
      long presses = 0;
      std::size_t same = 0;
      if (steps) {
        for (const ScriptStep& step : *steps) presses += step.kind == ScriptStep::Kind::Press;
        // The prefix's presses are the first presses of the whole script.
        while (same < steps->size() && (*steps)[same].kind == (*all)[same].kind &&
               (*steps)[same].event.kind == (*all)[same].event.kind && (*steps)[same].event.code == (*all)[same].event.code)
          ++same;
      }
      // The presses are compared with RenderedPresses and not with the cut itself, because a cut
      // inside a drag gives more presses than asked for. same reaches the end only if every step
      // of the prefix matched.
      if (!steps || presses != RenderedPresses(tokens, cut) || same != steps->size()) {
        std::cout << "key_fuzz: seed " << seed << ": the prefix of " << cut << " presses has " << presses
                  << " presses, " << same << " steps as in the whole script, of " << (steps ? steps->size() : 0) << ": "
                  << RenderScript(tokens, cut).substr(0, 200) << "\n";
        return 1;
      }
    }
  }
  std::cout << "key_fuzz: the scripts of " << seeds << " seeds and their prefixes replay as generated\n";
  return 0;
}

// Prints the key gap and the script of one seed, for replaying it by hand.
int Show(const Options& options) {
  ScriptGenerator generator(*options.show);
  const double keyGapSeconds = generator.KeyGapSeconds();
  const std::vector<ScriptToken> tokens = generator.Generate(options.presses);
  std::cout << "--key-gap " << GapText(keyGapSeconds) << " --keys " << ShellQuoted(RenderScript(tokens, CountPresses(tokens)))
            << "\n";
  return 0;
}

// Gives nothing, after printing the usage, for an unknown option or one without its value.
// --replay takes the arguments that follow up to the next one that begins with "-".
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Moves i on to the value, so the loop does not read it as an option. At the end of the line
    // it gives null, the condition fails, and the chain falls through to the usage text.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* text = nullptr;
    if (option == "--seconds" && (text = value())) {
      options.seconds = std::strtod(text, nullptr);
    } else if (option == "--seed" && (text = value())) {
      options.seed = std::strtoull(text, nullptr, 10);
      options.seedGiven = true;
    } else if (option == "--runs" && (text = value())) {
      options.runs = std::strtol(text, nullptr, 10);
    } else if (option == "--presses" && (text = value())) {
      // At least one press, so zero, a negative number or text that is no number becomes 1.
      options.presses = std::max(1L, std::strtol(text, nullptr, 10));
    } else if (option == "--hang-seconds" && (text = value())) {
      options.hangSeconds = std::strtod(text, nullptr);
    } else if (option == "--run-seconds" && (text = value())) {
      options.runSeconds = std::strtod(text, nullptr);
    } else if (option == "--failure-dir" && (text = value())) {
      options.failureDirectory = text;
    } else if (option == "--show" && (text = value())) {
      options.show = std::strtoull(text, nullptr, 10);
    } else if (option == "--self-test") {
      options.selfTest = true;
    } else if (option == "--verbose") {
      options.verbose = true;
    } else if (option == "--replay") {
      while (i + 1 < argc && argv[i + 1][0] != '-') options.replay.push_back(argv[++i]);
    } else {
      std::cerr << "usage: key_fuzz [--seconds S] [--seed N] [--runs N] [--presses N] [--hang-seconds S]\n"
                   "                [--run-seconds S] [--failure-dir DIR] [--verbose] | --replay FILE.keys|DIR ... | --show SEED\n"
                   "                | --self-test [--seed N] [--runs N]\n";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace
}  // namespace fourierlab::fuzz

// When several modes are given, --show goes before --self-test, and that before --replay; without
// any of them the program fuzzes. Wrong options end with 2, apart from the 1 of a failed run.
int main(int argc, char** argv) {
  using namespace fourierlab::fuzz;
  const auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  if (options->show) return Show(*options);
  if (options->selfTest) return SelfTest(*options);
  return options->replay.empty() ? Fuzz(*options) : Replay(*options);
}
