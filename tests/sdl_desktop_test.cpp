// The desktop program as users start it, run without a screen through SDL's dummy video
// driver: its exit codes, the key script in real time, closing, and the tones recorded
// by SDL's disk audio driver.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "display/display.h"
#include "frontends/desktop/module_path.h"
#include "platform/sdl/tone_synth.h"
#include "sdl_program.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;
using testing::DesktopProcess;

const std::vector<std::string> kNoScreen = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Skips the test when this SDL cannot even open a window on its dummy driver.
#define SKIP_WITHOUT_DUMMY_VIDEO()                                                         \
  do {                                                                                    \
    DesktopProcess probe({"--mute", "--keys", "Return Esc", "--key-gap", "0"}, kNoScreen);       \
    if (probe.Wait(20) == 1) GTEST_SKIP() << "no dummy video driver: " << probe.Output(); \
  } while (false)

// The window's module is looked for only beside the program's own file and in the
// installed folder relative to it, never in the current folder.
TEST(DesktopModule, LiesOnlyWhereTheProgramsOwnFolderSays) {
  struct Case {
    std::string programPath;
    std::vector<std::string> paths;
  } cases[] = {
      {"/usr/bin/fourierlab",
       {"/usr/bin/fourierlab-desktop.so", "/usr/bin/../lib/x86_64-linux-gnu/fourierlab/fourierlab-desktop.so"}},
      {"/fourierlab", {"//fourierlab-desktop.so", "//../lib/x86_64-linux-gnu/fourierlab/fourierlab-desktop.so"}},
      // The system did not tell the program's file, or told a relative one: no folder at all.
      {"", {}},
      {"fourierlab", {}},
      {"./fourierlab", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopModulePaths(FolderOfProgram(c.programPath), "lib/x86_64-linux-gnu/fourierlab"), c.paths)
        << "'" << c.programPath << "'";
  EXPECT_TRUE(DesktopModulePaths(std::nullopt, "lib/fourierlab").empty());
  // A libraries' folder given as an absolute one (CMAKE_INSTALL_LIBDIR=/usr/lib64) stands as it is.
  EXPECT_EQ(DesktopModulePaths(FolderOfProgram("/usr/bin/fourierlab"), "/usr/lib64/fourierlab"),
            (std::vector<std::string>{"/usr/bin/fourierlab-desktop.so", "/usr/lib64/fourierlab/fourierlab-desktop.so"}));
}

// A program copied without its module says what is missing and where it looked; a module
// in the current folder is never loaded.
TEST(DesktopModule, MissingModuleIsNamedWithTheFoldersLookedIn) {
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-module-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "alone");
  fs::create_directories(folder / "current");
  fs::copy_file(FOURIERLAB_BINARY, folder / "alone" / "fourierlab");
  fs::copy_file(fs::path(FOURIERLAB_BINARY).parent_path() / "fourierlab-desktop.so",
                folder / "current" / "fourierlab-desktop.so");
  const fs::path log = folder / "output.txt";
  const int status = std::system(("cd '" + (folder / "current").string() +
                                  "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ../alone/fourierlab --mute --keys "
                                  "'Return j' --key-gap 0 >'" + log.string() + "' 2>&1")
                                     .c_str());
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), {});
  fs::remove_all(folder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
  EXPECT_NE(output.find("fourierlab: the desktop window (fourierlab-desktop.so) is missing: it is neither " +
                        (folder / "alone" / "fourierlab-desktop.so").string() + " nor " +
                        (folder / "alone").string() + "/../"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("--headless works without it"), std::string::npos) << output;
}

TEST(Desktop, WithoutADisplayItSaysToUseHeadless) {
  DesktopProcess program({}, {"SDL_VIDEODRIVER=x11", "DISPLAY=:none", "WAYLAND_DISPLAY="});
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.Wait(20), 1);
  EXPECT_NE(program.Output().find("--headless"), std::string::npos) << program.Output();
}

TEST(Desktop, WithoutAnyDisplayItSaysSoInOneLineAndExitsAtOnce) {
  // No display and no driver chosen: SDL's offscreen drivers are no way out.
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR"}}) {
    DesktopProcess program({}, environment);
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.Wait(2), 1) << program.Output();
    const std::string output = program.Output();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_TRUE(output.starts_with("fourierlab: no display found")) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
  }
}

// Without a sound the program goes on silently and says so once, in the language of the
// messages; SDL's reason stays as SDL gives it.
TEST(Desktop, WithoutSoundItSaysSoInTheLanguageOfTheMessages) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* before;  // the line up to SDL's reason
    const char* after;   // and after it
  } cases[] = {
      {{}, {}, "fourierlab: no sound (", "); the program runs silently\n"},
      {{}, {"LANG=fr_FR.UTF-8", "LC_ALL", "LANGUAGE"}, "fourierlab: pas de son (", ") ; le programme fonctionne sans son\n"},
      {{"--lang", "es"}, {"LC_ALL=C"}, "fourierlab: sin sonido (", "); el programa funciona en silencio\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--keys", "Return j", "--key-gap", "0"});
    std::vector<std::string> environment = c.environment;
    environment.insert(environment.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=bogus"});
    DesktopProcess program(arguments, environment);
    EXPECT_EQ(program.Wait(20), 0) << program.Output();
    const std::string output = program.Output();
    EXPECT_TRUE(output.starts_with(c.before)) << output;
    EXPECT_TRUE(output.ends_with(c.after)) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

TEST(Desktop, GrabFolderIsCheckedAtTheStart) {
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-grab-check-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "not a folder";
  struct Case {
    std::string directory;
    const char* says;
  } cases[] = {
      {(folder / "missing").string(), "no folder"},
      {(folder / "file").string(), "is not a folder"},
      {"/proc", "cannot write into folder /proc"},
  };
  for (const Case& c : cases) {
    // Checked before any window opens: the same without a display.
    DesktopProcess program({"--grab-dir", c.directory}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(program.Wait(5), 2) << c.directory << ": " << program.Output();
    EXPECT_NE(program.Output().find("--grab-dir"), std::string::npos) << program.Output();
    EXPECT_NE(program.Output().find(c.says), std::string::npos) << program.Output();
  }
  EXPECT_FALSE(fs::exists(folder / "missing"));
  fs::remove_all(folder);
}

TEST(Desktop, KeyScriptPlaysInRealTimeAndTheExitEndsTheProgram) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  // RETURN, then "n" back to the menu, then RETURN and "j": the program ends by itself.
  const auto start = std::chrono::steady_clock::now();
  DesktopProcess program({"--keys", "Return n Return j", "--key-gap", "0.3"}, kNoScreen);
  ASSERT_EQ(program.Wait(30), 0) << program.Output();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Four presses 0.3 s apart and the closing tones: the script was not rushed.
  EXPECT_GT(seconds, 1.2 + 11 / kTicksPerSecond);
}

// The picture of a PNG file as RGB triples; empty when it cannot be read.
std::vector<png_byte> PngPixels(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  return rgb;
}

TEST(Desktop, ShotOfTheKeyScriptShowsWhatTheHeadlessRunnerShows) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-desktop-shot-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string window = (folder / "window.png").string();
  const std::string headless = (folder / "headless.png").string();
  // The steep sawtooth, its picture, back to the menu, RETURN and ESC end the program.
  DesktopProcess program({"--mute", "--keys", "3 wait:1 shot:" + window + " Return Return Esc", "--key-gap", "0.3"},
                  kNoScreen);
  EXPECT_EQ(program.Wait(30), 0) << program.Output();
  DesktopProcess runner({"--headless", "--keys", "3", "--out", headless}, {});
  EXPECT_EQ(runner.Wait(30), 0) << runner.Output();
  const auto shown = PngPixels(window);
  EXPECT_EQ(shown.size(), 640u * 480u * 3u);
  EXPECT_TRUE(shown == PngPixels(headless)) << "the window's picture differs from the runner's";
  fs::remove_all(folder);
}

// As in the runner, a shot the program ended before is named and the exit code is 2.
TEST(Desktop, ShotsAfterTheEndAreNamedAndTheExitCodeIsTwo) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const fs::path late = fs::temp_directory_path() / ("fourierlab-desktop-late-" + std::to_string(::getpid()) + ".png");
  DesktopProcess program({"--mute", "--key-gap", "0.3", "--keys", "Return j wait:3 shot:" + late.string()}, kNoScreen);
  EXPECT_EQ(program.Wait(30), 2) << program.Output();
  EXPECT_NE(program.Output().find("before the shot " + late.string() + "; not taken"), std::string::npos)
      << program.Output();
  EXPECT_FALSE(fs::exists(late));
}

// The latency trace follows the rules of every file the program writes, checked before
// the window opens.
TEST(Desktop, TheLatencyTraceIsCheckedLikeEveryOutput) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-desktop-trace-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const std::string& trace : {folder.string(), (folder / "missing" / "t.txt").string()}) {
    DesktopProcess program({"--mute", "--trace-latency", trace}, kNoScreen);
    EXPECT_EQ(program.Wait(10), 2) << trace << ": " << program.Output();
    EXPECT_NE(program.Output().find("option --trace-latency: cannot write " + trace), std::string::npos)
        << program.Output();
  }
  fs::remove_all(folder);
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits up to `seconds` for `path` to appear.
bool Appears(const fs::path& path, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The trace is written as --out is: a file under a temporary name beside it, put in
// place when the program ends; another user's link is never followed; a named pipe that
// nobody reads yet holds up nothing while the program runs and gets the trace at the end;
// a failed write at the end is named, with exit code 2.
TEST(Desktop, TheLatencyTraceIsWrittenLikeEveryOutput) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-desktop-trace-out-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path shot = folder / "running.png";
  // The square wave, a shot while the program runs, back to the menu and the exit.
  const std::vector<std::string> script = {"--mute", "--key-gap", "0.3", "--keys",
                                           "1 wait:1 shot:" + shot.string() + " wait:1 Esc wait:1 Return j"};
  const auto traced = [&](const std::string& trace) {
    std::vector<std::string> arguments = script;
    arguments.insert(arguments.end(), {"--trace-latency", trace});
    return arguments;
  };
  const auto isTrace = [](const std::string& text) {
    return text.starts_with("# key event at") && text.find("# first picture at") != std::string::npos;
  };
  {
    SCOPED_TRACE("a file that exists is replaced at the end");
    const fs::path trace = folder / "trace.txt";
    std::ofstream(trace) << "old\n";
    DesktopProcess program(traced(trace.string()), kNoScreen);
    ASSERT_TRUE(Appears(shot, 20)) << program.Output();
    EXPECT_EQ(FileText(trace), "old\n") << "the trace stands in place only when it is complete";
    EXPECT_EQ(program.Wait(30), 0) << program.Output();
    EXPECT_TRUE(isTrace(FileText(trace))) << FileText(trace);
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".fourierlab-")) << entry.path();
    fs::remove(shot);
  }
  if (::geteuid() == 0) {
    SCOPED_TRACE("another user's link");
    const fs::path link = folder / "planted.txt";
    std::ofstream(folder / "victim") << "precious";
    ASSERT_EQ(::symlink("victim", link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    DesktopProcess program(traced(link.string()), kNoScreen);
    EXPECT_EQ(program.Wait(10), 2) << program.Output();
    EXPECT_NE(program.Output().find("belongs to another user"), std::string::npos) << program.Output();
    EXPECT_EQ(FileText(folder / "victim"), "precious");
    EXPECT_FALSE(fs::exists(shot)) << "the window never opened";
  }
  {
    SCOPED_TRACE("a device that takes nothing");
    DesktopProcess program(traced("/dev/full"), kNoScreen);
    EXPECT_EQ(program.Wait(30), 2) << program.Output();
    EXPECT_NE(program.Output().find("option --trace-latency: cannot write /dev/full: No space left on device"),
              std::string::npos)
        << program.Output();
    fs::remove(shot);
  }
  {
    SCOPED_TRACE("a named pipe that is read only at the end");
    const fs::path pipe = folder / "trace.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    DesktopProcess program(traced(pipe.string()), kNoScreen);
    ASSERT_TRUE(Appears(shot, 20)) << "the program waited for a reader of the pipe: " << program.Output();
    std::string read;
    std::thread reader([&] { read = FileText(pipe); });
    EXPECT_EQ(program.Wait(30), 0) << program.Output();
    if (program.Wait(0) < 0) program.Signal(SIGKILL);
    reader.join();
    EXPECT_TRUE(isTrace(read)) << read;
  }
  fs::remove_all(folder);
}

TEST(Desktop, ClosingEndsTheProgramAtOnce) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  DesktopProcess program({}, kNoScreen);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  ASSERT_EQ(program.Wait(0), -1) << "the menu waits for keys: " << program.Output();
  // SDL turns an interrupt into the same quit request as the window's close button.
  program.Signal(SIGINT);
  EXPECT_EQ(program.Wait(2), 0) << program.Output();
}

// --- The tones on a sound card -----------------------------------------------------

struct HeardTone {
  double frequencyHz;
  double ticks;
};

// The tones of 16-bit mono samples. Every tone ramps in and out over a few samples, so
// tones are the loud stretches between the quiet samples of the ramps and of silence;
// each ramp is quiet for half its samples.
std::vector<HeardTone> TonesIn(const std::vector<std::int16_t>& samples, int rateHz) {
  const auto loud = [](int s) { return std::abs(s) >= ToneSynth::kLevel / 2; };
  std::vector<HeardTone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (!loud(samples[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    int signChanges = 0;
    for (; end < samples.size() && loud(samples[end]); ++end)
      if (end > i && (samples[end] > 0) != (samples[end - 1] > 0)) ++signChanges;
    const double length = static_cast<double>(end - i);
    const double sounding = length + ToneSynth::kRampSamples;
    tones.push_back({signChanges / 2.0 * rateHz / length, sounding / rateHz * kTicksPerSecond});
    i = end;
  }
  return tones;
}

TEST(Desktop, TonesSoundAtTheirFrequenciesForTheirTicks) {
  SKIP_WITHOUT_DUMMY_VIDEO();
  const fs::path recording = fs::temp_directory_path() / ("fourierlab-tones-" + std::to_string(::getpid()) + ".raw");
  {
    // The steep sawtooth with F12 and its tune, back to the menu, the exit question with
    // its tones and "j" with the closing tones. The menu reads a key every 0.4 s; the
    // waits leave it that time.
    DesktopProcess program({"--keys", "3 wait:1 F12 wait:0.8 x wait:0.5 Return wait:1 j", "--key-gap", "0.3"},
                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording.string()});
    ASSERT_EQ(program.Wait(40), 0) << program.Output();
  }
  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  fs::remove(recording);
  ASSERT_FALSE(samples.empty());

  const HeardTone expected[] = {{523, 5}, {784, 5}, {523, 5}, {659, 5},   // F12
                                {698, 3}, {440, 3}, {1046, 5},            // the question
                                {1046, 3}, {440, 3}, {698, 5}};           // "j"
  const auto heard = TonesIn(samples, 48000);
  ASSERT_EQ(heard.size(), std::size(expected));
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].frequencyHz, expected[i].frequencyHz, expected[i].frequencyHz * 0.01) << i;
    EXPECT_NEAR(heard[i].ticks, expected[i].ticks, 0.06) << i;  // within about 3 ms
  }
}

}  // namespace
}  // namespace fourierlab
#endif
