// Key scripts from a file (--keys-file): comments, line numbers in messages, and the same
// run as the same tokens given with --keys.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "options/command_line.h"
#include "script/key_file.h"
#include "script/key_script.h"
#include "runner_support.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

// The presses of a script as text, one code per press: what a file and --keys must share.
std::string Presses(const std::string& script) {
  std::string error;
  const auto steps = ParseKeyScript(script, &error);
  EXPECT_TRUE(steps) << error;
  // A step is written as kind, code, seconds and path, joined by colons and closed by a blank, so
  // two scripts match only if these values and their order agree. A wait of half a second shows as
  // 0.500000. After a failed parse the text is empty, but the EXPECT above has then already failed
  // the test.
  std::string codes;
  for (const ScriptStep& step : steps.value_or(std::vector<ScriptStep>{}))
    codes += std::to_string(static_cast<int>(step.kind)) + ":" + std::to_string(step.event.code) + ":" +
             std::to_string(step.seconds) + ":" + step.path + " ";
  return codes;
}

TEST(KeyFile, LinesAndCommentsGiveTheTokensOfOneScript) {
  // A # opens a comment only where a token could start: text:a#b keeps its sign, while #comment
  // drops the rest of the line. Tabs and Windows line ends separate tokens like blanks, the last
  // line needs no newline, and a file without tokens is a valid, empty script.
  struct Case {
    const char* file;
    const char* sameAs;
  } cases[] = {
      {"1 Down*3\nReturn\n", "1 Down*3 Return"},
      {"# a lesson on the square wave\n1   # the square wave\n\n  Down Down\r\nshot:a.png\n", "1 Down Down shot:a.png"},
      {"text:a#b #comment text:zz\n", "text:a#b"},
      {"1 #Down\n#\n2", "1 2"},
      {"", ""},
      {"# only a comment", ""},
      {"wait:0.5\tUp", "wait:0.5 Up"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto script = KeyScriptFromLines(c.file, "lesson.keys", &error);
    ASSERT_TRUE(script) << c.file << ": " << error;
    // Compares the parsed steps and not the script text, so the spacing between the tokens is free
    // to differ.
    EXPECT_EQ(Presses(*script), Presses(c.sameAs)) << c.file;
  }
}

TEST(KeyFile, TheMessageNamesTheFileTheLineAndTheToken) {
  struct Case {
    const char* file;
    const char* line;
    const char* token;
  } cases[] = {
      {"1 Down\nUp Dwn\n", "line 2", "Dwn"},
      {"# start\n\n\nwait:x", "line 4", "wait:x"},
      {"Retrun # typo", "line 1", "Retrun"},
      {"1\r\nshot: # no file\r\n", "line 2", "shot:"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(KeyScriptFromLines(c.file, "lesson.keys", &error)) << c.file;
    for (const char* part : {"lesson.keys", c.line, c.token})
      EXPECT_NE(error.find(part), std::string::npos) << c.file << " -> " << error;
  }
}

TEST(KeyFile, AllLinesTogetherKeepThePressLimit) {
  // With the limit of 1000000, one line holds 500001 presses and is fine alone; the two together
  // make 1000002. The limit therefore has to be kept over the whole file and not line by line.
  const std::string half = "x*" + std::to_string(kMaxScriptPresses / 2 + 1) + "\n";
  std::string error;
  EXPECT_FALSE(KeyScriptFromLines(half + half, "big.keys", &error));
  EXPECT_NE(error.find("key presses"), std::string::npos) << error;
  // The running total fails the file at the line that passes the limit, before a later
  // line (here one with a typo) is read.
  std::string many;
  for (int i = 0; i < 100; ++i) many += "Down*1000000\n";
  EXPECT_FALSE(KeyScriptFromLines("1\n" + many + "Dwn\n", "many.keys", &error));
  EXPECT_NE(error.find("many.keys, line 2: key script: more than 1000000 key presses"), std::string::npos) << error;
}

TEST(KeyFile, AByteOrderMarkAtTheStartIsNoToken) {
  std::string error;
  // The literal is split after the mark because the 1 that follows is a hex digit and would be
  // read as part of \xBF.
  const auto script = KeyScriptFromLines("\xEF\xBB\xBF" "1 Down\nUp\n", "bom.keys", &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(Presses(*script), Presses("1 Down Up"));
  // Anywhere else it is a character the program cannot show, as before.
  EXPECT_FALSE(KeyScriptFromLines("1 \xEF\xBB\xBF" "Down\n", "bom.keys", &error));
}

// The timeline holds a script in a few bytes a press, a repeated key in one step, and
// replays it at the times each step always had.
TEST(KeyTimelineStorage, ALongScriptTakesAFewBytesAPress) {
  std::string error;
  // A million presses is the most that a script may have. The gap of 0.1 keeps the run at about
  // 100000 seconds, below the 172800 of the 48 hour limit.
  const auto repeated = ParseKeyTimeline("x*1000000", 0.1, &error);
  ASSERT_TRUE(repeated) << error;
  EXPECT_LT(repeated->StorageBytes(), 16u);
  // A run ends one gap after its last press, which gives 1000001 gaps for a million presses. The
  // tolerance allows for rounding, as 0.1 has no exact binary form.
  EXPECT_NEAR(repeated->finishSeconds(), 1000001 * 0.1, 1e-3);
  std::string distinct;
  // Alternating keys leave no repeats to join, so this measures the cost of a single press: 500000
  // pairs are a million presses, at no more than 3 bytes apiece.
  for (int i = 0; i < 500000; ++i) distinct += "a b ";
  const auto each = ParseKeyTimeline(distinct, 0, &error);
  ASSERT_TRUE(each) << error;
  EXPECT_LE(each->StorageBytes(), 3u * 1000000);
  // Every kind of step comes back as the script says, at the same times as one step after
  // the other with the gap or the wait added.
  const std::string mixed =
      "1 Down*3 wait:0.25 text:ab shot:a.png click:10,20 drag:1,2,639,479 wheel:5,6,-50 Alt+H Right*1 F12 ä";
  const auto timeline = ParseKeyTimeline(mixed, 0.3, &error);
  const auto steps = ParseKeyScript(mixed, &error);
  ASSERT_TRUE(timeline && steps) << error;
  const std::vector<KeyTimeline::Entry> entries = timeline->entries();
  double t = 0;
  std::size_t i = 0;
  for (const ScriptStep& step : *steps) {
    // A wait adds its own seconds and no gap. In this script 1 falls at 0.3, the three Downs at
    // about 0.6, 0.9 and 1.2, and after the wait of 0.25 the letter a at about 1.75.
    t += step.kind == ScriptStep::Kind::Wait ? step.seconds : 0.3;
    // A wait only moves the clock and has no entry in the timeline, so i must not advance for it.
    if (step.kind == ScriptStep::Kind::Wait) continue;
    ASSERT_LT(i, entries.size());
    const KeyTimeline::Entry& entry = entries[i++];
    // Exact on purpose: the timeline has to add up its times step by step as this loop does. A
    // shortcut for repeated keys, such as count times gap, could differ in the last bit.
    EXPECT_EQ(entry.atSeconds, t);
    EXPECT_EQ(entry.step.kind, step.kind);
    EXPECT_EQ(entry.step.path, step.path);
    EXPECT_EQ(entry.step.event.kind, step.event.kind);
    EXPECT_EQ(entry.step.event.code, step.event.code);
    EXPECT_EQ(entry.step.event.pointer, step.event.pointer);
    EXPECT_EQ(entry.step.event.x, step.event.x);
    EXPECT_EQ(entry.step.event.y, step.event.y);
  }
  // The loop shows that no step is missing; this shows that the timeline has no entries beyond
  // them.
  EXPECT_EQ(i, entries.size());
  EXPECT_EQ(timeline->Shots(), std::vector<std::string>{"a.png"});
}

// The window, the runner and the page read scripts through the one timeline parser, so
// they refuse the same scripts with the same words.
TEST(KeyTimelineLimits, EveryFrontEndRefusesTheSameScripts) {
  // The two large numbers test for overflow. 2147483648 is one more than a 32-bit int holds, and
  // 4294967296 is 2^32, which cut to 32 bits would become 0, a point on the canvas. Both must be
  // refused and not wrapped.
  struct Case {
    const char* script;
    double keyGapSeconds;
    const char* message;
  } cases[] = {
      {"wait:86400 wait:86400 wait:86400", 1, "more than the 48 hours a run may last"},
      {"x*100000", 3600, "more than the 48 hours a run may last"},
      {"wheel:5,5,2147483648", 1, "turns the wheel by 1 to 50 notches"},
      {"click:4294967296,5", 1, "points off the canvas"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseKeyTimeline(c.script, c.keyGapSeconds, &error)) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " -> " << error;
  }
}

using testing::RunBinary;

// A file that cannot be opened reads as an empty string, without an error. Two missing files would
// therefore compare equal, so a test should also check that one of them has content.
std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Like the scratch folder of the other runner tests, but tests also put their key files here. They
// therefore look for particular output files instead of expecting an empty folder.
class KeysFileRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("fourierlab-keysfile-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string In(const std::string& name) { return (folder / name).string(); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the binary starts. Binary mode keeps line ends as given.
  void Write(const std::string& name, const std::string& text) { std::ofstream(In(name), std::ios::binary) << text; }
  fs::path folder;
};

TEST_F(KeysFileRunner, AFileGivesThePicturesOfTheSameKeys) {
  Write("lesson.keys", "# square wave, third harmonic lowered\n1\nRight   # to order 3\nDown*5\nshot:" +
                           In("file-shot.png") + "\n");
  ASSERT_EQ(RunBinary("--headless --key-gap 0.2 --keys-file " + In("lesson.keys") + " --out " + In("file.png")), 0);
  ASSERT_EQ(RunBinary("--headless --key-gap 0.2 --keys '1 Right Down*5 shot:" + In("keys-shot.png") + "' --out " +
                      In("keys.png")),
            0);
  EXPECT_FALSE(FileText(folder / "file.png").empty());
  // The pictures have to agree byte for byte. The check above makes sure that these are not two
  // missing files.
  EXPECT_EQ(FileText(folder / "file.png"), FileText(folder / "keys.png"));
  EXPECT_EQ(FileText(folder / "file-shot.png"), FileText(folder / "keys-shot.png"));
}

// A key file may come through a pipe: standard input from a pipe, a process
// substitution; it is read as far as the 4 MB limit.
TEST_F(KeysFileRunner, APipeGivesThePicturesOfTheSameKeys) {
  Write("lesson.keys", "1\nDown*5\n");
  ASSERT_EQ(RunBinary("--headless --keys-file " + In("lesson.keys") + " --out " + In("file.png")), 0);
  // The shell's printf turns \n into line ends. A pipeline returns the status of its last command,
  // so the 0 expected here is that of the runner.
  ASSERT_EQ(std::system(("printf '1\\nDown*5\\n' | " + std::string(FOURIERLAB_BINARY) +
                         " --headless --keys-file /dev/stdin --out " + In("pipe.png"))
                            .c_str()),
            0);
  EXPECT_EQ(FileText(folder / "pipe.png"), FileText(folder / "file.png"));
  std::string output;
  // /dev/zero has no end, so it has to be refused for what it is, as the message says, before a
  // picture is written.
  EXPECT_EQ(RunBinary("--headless --keys-file /dev/zero --out " + In("zero.png"), &output), 2);
  EXPECT_NE(output.find("not a plain file or a pipe"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(folder / "zero.png"));
}

TEST_F(KeysFileRunner, BadFilesExitWithTwoAndWriteNothing) {
  Write("typo.keys", "1\nDown Dwn\n");
  Write("good.keys", "1 Down\n");
  fs::create_directories(folder / "folder.keys");
  struct Case {
    std::string arguments;
    std::vector<std::string> named;
  } cases[] = {
      {"--keys-file " + In("typo.keys"), {"typo.keys", "line 2", "Dwn"}},
      {"--keys-file " + In("missing.keys"), {"missing.keys"}},
      {"--keys-file " + In("folder.keys"), {"folder.keys", "folder"}},
      {"--keys-file", {"--keys-file"}},
      {"--keys-file=", {"--keys-file"}},
      {"--keys 1 --keys-file " + In("good.keys"), {"--keys and --keys-file"}},
      {"--keys-file " + In("good.keys") + " --keys 1", {"--keys and --keys-file"}},
  };
  for (const Case& c : cases) {
    std::string output;
    // The outputs come first and are valid, so a file that appears would mean the runner wrote
    // before checking the keys. The row's arguments come last because a bare --keys-file must have
    // nothing after it that could pass for its value.
    EXPECT_EQ(RunBinary("--headless --out " + In("a.png") + " --wav " + In("a.wav") + " " + c.arguments, &output), 2)
        << c.arguments;
    for (const std::string& part : c.named) EXPECT_NE(output.find(part), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(folder / "a.png")) << c.arguments;
    EXPECT_FALSE(fs::exists(folder / "a.wav")) << c.arguments;
  }
}

TEST(KeysFileOption, TheWindowGetsTheTimelineOfTheFile) {
  const fs::path path = fs::temp_directory_path() / ("fourierlab-window-" + std::to_string(::getpid()) + ".keys");
  std::ofstream(path) << "1 # square wave\nUp*2\n";
  std::string error;
  const auto line = ParseCommandLine({"--keys-file", path.string(), "--key-gap", "0.5"}, &error);
  // Removed before the first ASSERT, so a failure leaves no file behind. The timeline is read
  // afterwards and must not depend on the file any more.
  fs::remove(path);
  ASSERT_TRUE(line) << error;
  EXPECT_FALSE(line->headless);
  ASSERT_EQ(line->timeline.entries().size(), 3u);
  // One press of 1 and two of Up make three entries, and the third falls at 3 * 0.5 = 1.5 seconds.
  EXPECT_EQ(line->timeline.entries()[2].atSeconds, 1.5);
  EXPECT_EQ(line->timeline.entries()[2].step.event.code, 72);
}

}  // namespace
}  // namespace fourierlab
