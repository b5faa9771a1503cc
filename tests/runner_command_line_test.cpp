// The command line and key scripts of the headless runner, and the runner's files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "options/command_line.h"
#include "script/key_script.h"
#include "runner_support.h"

namespace fourierlab {
namespace {

namespace fs = std::filesystem;

// A script that fails to parse marks the test as failed with EXPECT but still returns, with an
// empty vector. Callers therefore check the number of steps with ASSERT before they index into the
// result.
std::vector<ScriptStep> Steps(const std::string& script) {
  std::string error;
  auto steps = ParseKeyScript(script, &error);
  EXPECT_TRUE(steps.has_value()) << script << ": " << error;
  return steps.value_or(std::vector<ScriptStep>{});
}

TEST(KeyScript, TokensBecomePressesWaitsAndShots) {
  // The twelve tokens become fifteen steps: 1, g, Return, Up and F12 take 0 to 4, text:ab takes 5
  // and 6, Down*3 takes 7 to 9, the wait is 10, the shot 11, and Space, - and . are 12 to 14. A
  // text token and a repeat count both unfold into single presses.
  const auto steps = Steps("1 g Return Up F12 text:ab Down*3 wait:0.5 shot:x.png Space - .");
  ASSERT_EQ(steps.size(), 15u);
  EXPECT_EQ(steps[0].event.code, '1');
  EXPECT_EQ(steps[2].event.code, 13);
  // The kind has to be checked along with the code: 72 is also the character 'H', so the code
  // alone would not tell the Up key from a typed letter.
  EXPECT_EQ(steps[3].event.kind, InputEvent::Kind::Extended);
  EXPECT_EQ(steps[3].event.code, 72);
  EXPECT_EQ(steps[4].event.code, 134);
  EXPECT_EQ(steps[5].event.code, 'a');
  EXPECT_EQ(steps[6].event.code, 'b');
  for (int i = 7; i < 10; ++i) EXPECT_EQ(steps[static_cast<std::size_t>(i)].event.code, 80);
  EXPECT_EQ(steps[10].kind, ScriptStep::Kind::Wait);
  // Exact comparison is sound here because 0.5 has an exact binary form.
  EXPECT_EQ(steps[10].seconds, 0.5);
  EXPECT_EQ(steps[11].kind, ScriptStep::Kind::Shot);
  EXPECT_EQ(steps[11].path, "x.png");
  EXPECT_EQ(steps[12].event.code, ' ');
}

TEST(KeyScript, NamedKeysHaveTheirCodes) {
  // Pairs a key name with the kind and code it must give. The codes of ä and ß are single bytes of
  // the program's own character set, not Unicode values (ä is U+00E4, which is 228). The last row
  // shows that a lone * is a key of its own, although in Down*3 the same sign introduces a count.
  struct Case {
    const char* name;
    InputEvent::Kind kind;
    int code;
  } cases[] = {{"Esc", InputEvent::Kind::Character, 27},  {"Backspace", InputEvent::Kind::Character, 8},
               {"Tab", InputEvent::Kind::Character, 9},   {"F1", InputEvent::Kind::Extended, 59},
               {"F10", InputEvent::Kind::Extended, 68},   {"F11", InputEvent::Kind::Extended, 133},
               {"Home", InputEvent::Kind::Extended, 71},  {"End", InputEvent::Kind::Extended, 79},
               {"PgUp", InputEvent::Kind::Extended, 73},  {"PgDn", InputEvent::Kind::Extended, 81},
               {"Ins", InputEvent::Kind::Extended, 82},   {"Del", InputEvent::Kind::Extended, 83},
               {"Left", InputEvent::Kind::Extended, 75},  {"Right", InputEvent::Kind::Extended, 77},
               {"ä", InputEvent::Kind::Character, 132},   {"ß", InputEvent::Kind::Character, 225},
               {"Shift", InputEvent::Kind::Modifier, 0},  {"*", InputEvent::Kind::Character, '*'}};
  for (const Case& c : cases) {
    const auto key = KeyFromName(c.name);
    // ASSERT, because the lines below dereference the key. It ends the whole test at the first
    // unknown name, so the rows after it are not tried.
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->kind, c.kind) << c.name;
    EXPECT_EQ(key->code, c.code) << c.name;
  }
}

TEST(KeyScript, BadTokensAreNamedInTheMessage) {
  // The list mixes misspelt and unknown names with numbers that are malformed, negative, infinite
  // or too large, an empty shot name, and a count beyond the limit of 1000000 presses. Two letters
  // such as ab are no key name; typing them takes text:ab.
  const char* bad[] = {"Retrun", "F13", "wait:abc", "wait:-1", "wait:inf", "wait:1e9", "shot:",
                       "Down*99999999999", "x*2000000", "ab", "€"};
  for (const char* script : bad) {
    std::string error;
    // The valid "1 " in front makes the script start well, so the message has to pick out the
    // failing token and cannot pass by complaining about the first one.
    EXPECT_FALSE(ParseKeyScript(std::string("1 ") + script, &error)) << script;
    EXPECT_NE(error.find(script), std::string::npos) << script << " -> " << error;
  }
}

TEST(KeyScript, OneRuleForTheBytesOfEveryToken) {
  // The UTF-8 rule applies to a whole token whatever its form, be it a key, text:, shot: or a
  // count. A token that is valid UTF-8 gets a more specific message: a text: token is refused for
  // a character outside the set or for a control code, while a bare \x01 is just an unknown key.
  // In text:a\xff the literal is split before the b, because a hex escape in C++ swallows every
  // hex digit that follows it.
  struct Case {
    std::string token;
    const char* shown;  // in the message
  } bad[] = {
      {"\xff", "'\\xff' is not valid UTF-8"},            // a lone byte that is no UTF-8
      {"\xc3", "'\\xc3' is not valid UTF-8"},            // a sequence cut short
      {"\xc0\xaf", "'\\xc0\\xaf' is not valid UTF-8"},   // an overlong "/"
      {"\xed\xa0\x80", "is not valid UTF-8"},            // a surrogate
      {"\xf4\x90\x80\x80", "is not valid UTF-8"},        // beyond U+10FFFF
      {"\x80", "is not valid UTF-8"},                    // a stray continuation byte
      {"text:a\xff" "b", "'text:a\\xffb' is not valid UTF-8"},
      {"shot:\xff.png", "is not valid UTF-8"},
      {"Down*\xff", "is not valid UTF-8"},
      {"text:€", "'text:€' holds a character the program cannot show"},
      {"text:a\x01", "'text:a\\x01' holds a control code"},
      {"\x01", "unknown key '\\x01'"},
  };
  for (const Case& c : bad) {
    std::string error;
    // The failure text prints the expected message instead of the token, whose raw bytes may not
    // be printable.
    EXPECT_FALSE(ParseKeyScript("1 " + c.token, &error)) << c.shown;
    EXPECT_NE(error.find(c.shown), std::string::npos) << c.shown << " -> " << error;
  }
  // What the character set has still types and presses, in both forms.
  const auto steps = Steps("text:äß° ä ° ▒");
  // Three characters come from the text: token and three from the single keys, so index 2 and
  // index 4 are the same degree sign, once typed as text and once pressed as a key. Their codes
  // have to agree.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].event.code, 132);
  EXPECT_EQ(steps[2].event.code, steps[4].event.code);
}

// The numbers of wait: and --key-gap read the same with every C++ library: from_chars
// where the library has it for real numbers, strtod where it does not (the libc++ build
// of `make test` runs this table on that path).
TEST(DecimalNumber, ReadsTheSameWithOrWithoutFromChars) {
  // An empty optional means that the text must be refused. The refused rows include forms that
  // strtod would take but from_chars does not, such as a leading blank, a plus sign or 0x10, so
  // the strtod path has to reject them itself. Tiny values need care too: 1e-310 is a valid
  // subnormal number, for which strtod may report a range error, while 1e-400 is too small for a
  // double and is refused.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0.3", 0.3}, {"1", 1}, {".5", 0.5}, {"5.", 5}, {"00.25", 0.25}, {"-2", -2}, {"-0", -0.0},
      {"1e3", 1000}, {"2.5E-1", 0.25}, {"1e+2", 100},
      // The nearest double, rounded as from_chars rounds: the halfway case goes to even.
      {"0.1", 0.1}, {"9007199254740993", 9007199254740992.0},
      {"2.2250738585072011e-308", 2.2250738585072011e-308}, {"1e-310", 1e-310},
      {"", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"0x10", std::nullopt}, {"1,5", std::nullopt}, {"1e", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt}, {"--1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1e309", std::nullopt}, {"1e-400", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = ParseDecimalNumber(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value()) << "'" << c.text << "'";
    // The ASSERT above has shown that both sides agree, so an empty result here is an expected
    // refusal with no number to compare.
    if (!read) continue;
    // No tolerance: the result has to be the nearest double. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and goes to the even one, 9007199254740992.
    EXPECT_EQ(*read, *c.value) << "'" << c.text << "'";
    // -0.0 == 0.0 is true, so the comparison above would miss a lost minus sign.
    EXPECT_EQ(std::signbit(*read), std::signbit(*c.value)) << "'" << c.text << "'";
  }
}

TEST(CommandLine, ARunLastsAtMostTwoDaysOfVirtualTime) {
  // The limit is 48 * 3600 = 172800 seconds. Waits of 86400 and 86000 make 172400 and leave room
  // for the shot, while two waits of 86400 use up the limit and one more key passes it. With a gap
  // of 3600, 47 presses end at 169200, and one closing gap brings the run to exactly 172800, which
  // is accepted. The last row gives the gap after the keys, so the length can be judged only once
  // all options are read.
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
  } cases[] = {
      {{"--headless", "--keys", "wait:86400 wait:86000 shot:a.png"}, true},
      {{"--headless", "--key-gap", "3600", "--keys", "x*47"}, true},
      {{"--headless", "--keys", "wait:86400 wait:86400 wait:86400"}, false},
      {{"--headless", "--keys", "wait:86400 wait:86400 x"}, false},
      {{"--headless", "--key-gap", "3600", "--keys", "x*100000"}, false},
      {{"--headless", "--keys", "x*100", "--key-gap=3600"}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    // Indexing with 2 is valid because the rows have at least three arguments; a shorter row would
    // need another message here.
    EXPECT_EQ(ParseCommandLine(c.arguments, &error).has_value(), c.accepted) << c.arguments[2] << c.arguments.back();
    if (!c.accepted) {
      EXPECT_NE(error.find("48 hours"), std::string::npos) << error;
    }
  }
}

// What a run may write is bounded before it starts: the WAV holds an hour, so a script
// whose last step comes later is refused with --wav; the pictures, shots and --out
// together, at most 4096 at --out-scale 1 (a quarter as many at 2, ...).
TEST(CommandLine, WhatARunWritesIsBoundedBeforeItStarts) {
  // The names differ from shot to shot, and the leading blank lets the whole string be appended
  // straight to the key 1.
  std::string shots64;
  for (int i = 0; i < 64; ++i) shots64 += " shot:s" + std::to_string(i) + ".png";
  std::string shots4096;
  for (int i = 0; i < 4096; ++i) shots4096 += " shot:s" + std::to_string(i) + ".png";
  // An image at --out-scale 8 has 8 * 8 = 64 times the pixels, which leaves 4096 / 64 = 64
  // pictures; 64 shots fit, and --out as the 65th does not. For the sound, 1801 presses 2 seconds
  // apart end at 3602 seconds, past the hour of 3600. The same long wait is accepted with --out,
  // as the hour counts only together with --wav. The rows with 4096 shots set the gap to 0, so
  // their number adds no running time.
  struct Case {
    std::vector<std::string> arguments;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {{"--headless", "--keys", "wait:3599 Alt+H", "--wav", "a.wav"}, nullptr},
      {{"--headless", "--keys", "wait:3600", "--wav", "a.wav"}, nullptr},
      {{"--headless", "--keys", "wait:3700 1 Alt+H", "--wav", "a.wav"}, "one hour of sound a --wav file holds"},
      {{"--headless", "--key-gap", "2", "--keys", "x*1801", "--wav", "a.wav"}, "one hour of sound"},
      {{"--headless", "--keys", "wait:3700 1 Alt+H", "--out", "a.png"}, nullptr},
      {{"--headless", "--keys", "1" + shots64, "--out-scale", "8"}, nullptr},
      {{"--headless", "--keys", "1" + shots64, "--out-scale", "8", "--out", "a.png"},
       "65 pictures at --out-scale 8, more than a run may write (64 at this scale, 4096 at scale 1)"},
      {{"--headless", "--key-gap", "0", "--keys", "1" + shots4096}, nullptr},
      {{"--headless", "--key-gap", "0", "--keys", "1" + shots4096, "--out", "a.png"}, "4097 pictures"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto line = ParseCommandLine(c.arguments, &error);
    // The message shows just the first 40 characters of the script, as one with 4096 shots is tens
    // of thousands of characters long.
    EXPECT_EQ(line.has_value(), c.refusal == nullptr) << c.arguments[2].substr(0, 40) << ": " << error;
    if (c.refusal) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

TEST(CommandLine, OptionsAreReadAndCheckedWithClearMessages) {
  std::string error;
  // Both ways of giving a value appear here: as the next argument, and joined with an equals sign
  // as in --wav=b.wav.
  auto line = ParseCommandLine({"--headless", "--keys", "1 Up", "--out", "a.png", "--wav=b.wav", "--key-gap", "0.25"},
                               &error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->headless);
  ASSERT_EQ(line->timeline.entries().size(), 2u);
  // The first press comes one gap after the start, not at zero, so with a gap of 0.25 the two
  // presses fall at 0.25 and 0.5.
  EXPECT_EQ(line->timeline.entries()[1].atSeconds, 0.5);
  EXPECT_EQ(line->outPath, "a.png");
  EXPECT_EQ(line->wavPath, "b.wav");
  EXPECT_EQ(line->keyGapSeconds, 0.25);

  // The window plays a key script in real time; it has no files to write.
  line = ParseCommandLine({"--keys", "F1 Esc", "--key-gap=0.5", "--mute", "--grab-dir", "copies", "--scale", "2",
                           "--trace-latency", "keys.txt"},
                          &error);
  ASSERT_TRUE(line) << error;
  EXPECT_FALSE(line->headless);
  // The key gap counts for the keys also when it comes after them.
  ASSERT_EQ(line->timeline.entries().size(), 2u);
  EXPECT_EQ(line->timeline.entries()[1].atSeconds, 1.0);
  EXPECT_EQ(line->keyGapSeconds, 0.5);
  EXPECT_TRUE(line->mute);
  EXPECT_EQ(line->grabDirectory, "copies");
  EXPECT_EQ(line->scale, 2);
  EXPECT_EQ(line->latencyTracePath, "keys.txt");

  // The second field is the text that the message must contain. Usually this is the option at
  // fault, but --out and --wav without --headless must name the option that is lacking, and a bad
  // script must name its token, Upp.
  struct Case {
    std::vector<std::string> arguments;
    const char* named;
  } cases[] = {{{"--bogus"}, "--bogus"},
               {{"--headless", "--key-gap", "nan"}, "--key-gap"},
               {{"--headless", "--key-gap", "-1"}, "--key-gap"},
               {{"--headless", "--keys"}, "--keys"},
               {{"--headless", "--out"}, "--out"},
               {{"--scale", "0"}, "--scale"},
               {{"--scale", "2.5"}, "--scale"},
               {{"--keys", "1", "--out", "a.png"}, "--headless"},
               {{"--wav", "a.wav"}, "--headless"},
               {{"--grab-dir"}, "--grab-dir"},
               {{"--grab-dir="}, "--grab-dir"},
               {{"--trace-latency"}, "--trace-latency"},
               {{"--mute=yes"}, "--mute"},
               {{"--headless", "--keys", "Upp"}, "Upp"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseCommandLine(c.arguments, &error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

TEST(CommandLine, FollowsTheUsualConventions) {
  std::string error;
  // "--" ends the options; nothing may follow it, as the program takes no operands.
  const auto line = ParseCommandLine({"--mute", "--"}, &error);
  ASSERT_TRUE(line) << error;
  EXPECT_TRUE(line->mute);

  // Here whole phrases are checked, not just names. A lone dash and an empty string count as
  // arguments, not as options. A repeated option is noticed across both spellings, as in --scale 2
  // --scale=3, even if the values differ. A key gap alone gives a headless run nothing to do.
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"x"}, "unexpected argument 'x'"},
      {{"--mute", "square.png"}, "unexpected argument 'square.png'"},
      {{"--", "--mute"}, "unexpected argument '--mute'"},
      {{"-"}, "unexpected argument '-'"},
      {{""}, "unexpected argument ''"},
      {{"--mute", "--mute"}, "option --mute given twice"},
      {{"--scale", "2", "--scale=3"}, "option --scale given twice"},
      {{"--headless", "--keys", "1", "--out", "a.png", "--keys", "2"}, "option --keys given twice"},
      {{"--headless"}, "--headless has nothing to do"},
      {{"--headless", "--key-gap", "0.5"}, "--headless has nothing to do"},
      {{"-x"}, "unknown option '-x'"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseCommandLine(c.arguments, &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // A headless run with keys or with a picture to write has something to do.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--headless", "--keys", "1"}, {"--headless", "--out", "a.png"}})
    EXPECT_TRUE(ParseCommandLine(arguments, &error)) << error;
}

using testing::RunBinary;

// Gives a test its own scratch folder for the files that the real binary writes. Several tests
// check that the folder is empty after a refused run, so anything else put there would break them.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep test processes that run at the same time out of
    // each other's folders.
    folder = fs::temp_directory_path() / ("fourierlab-runner-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  // Google Test calls this also after a failed ASSERT in the test body, so the folder does not
  // stay behind.
  void TearDown() override { fs::remove_all(folder); }
  // An empty name gives the folder itself with a trailing slash, which the tests of bad input use
  // as a path that cannot be written as a file.
  std::string In(const std::string& name) { return (folder / name).string(); }
  fs::path folder;
};

TEST_F(Runner, WritesPictureAndSoundOfTheScript) {
  ASSERT_EQ(RunBinary("--headless --keys 'shot:" + In("first.png") + " Return Return' --out " + In("menu.png") +
                " --wav " + In("tones.wav") + " --key-gap 0.5"),
            0);
  for (const char* name : {"first.png", "menu.png"}) {
    std::ifstream png(In(name), std::ios::binary);
    // Zeroed, so that a missing or short file fails the signature check below instead of leaving
    // undefined bytes to compare.
    char header[24] = {};
    png.read(header, 24);
    // A PNG starts with the byte 0x89 and then the letters PNG, hence the offset of 1. The
    // signature takes 8 bytes and the length and type of the first chunk 8 more, which puts the
    // width at 16 and the height at 20.
    ASSERT_EQ(std::string(header + 1, 3), "PNG") << name;
    // PNG stores numbers with the highest byte first. The casts matter where char is signed: 640
    // is 0x280, and its last byte 0x80 would otherwise become -128 and spoil the result through
    // sign extension.
    const auto be32 = [&](int at) {
      return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
             (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 640) << name;
    EXPECT_EQ(be32(20), 480) << name;
  }
  std::ifstream wav(In("tones.wav"), std::ios::binary);
  char header[44] = {};
  wav.read(header, 44);
  EXPECT_EQ(std::string(header, 4), "RIFF");
  EXPECT_EQ(std::string(header + 8, 8), "WAVEfmt ");
  // Leaves out the 44 bytes of header and counts 44100 bytes of samples as half a second, so a
  // file with a correct header but no sound fails.
  EXPECT_GT(fs::file_size(In("tones.wav")), 44u + 44100u) << "the exit tones fill more than half a second";
}

TEST_F(Runner, BadInputExitsWithTwoAndWritesNoFile) {
  // A row pairs a command line with text that its message must hold. Some rows also name a good
  // output file beside the bad one, such as b.wav next to a folder given as --out, to show that
  // one bad path stops all output. The literal with \x9b is split before 2J, as the 2 would
  // otherwise join the hex escape; the bytes c2 9b are the UTF-8 form of the control character
  // U+009B.
  struct Case {
    std::string arguments;
    std::string named;
  } cases[] = {
      {"--headless --keys 'Up Dwn' --out " + In("a.png"), "Dwn"},
      {"--headless --keys 1 --key-gap abc --out " + In("a.png"), "--key-gap"},
      {"--headless --frobnicate --out " + In("a.png"), "--frobnicate"},
      {"--headless --keys 1 --out " + In("missing/a.png"), "missing"},
      {"--headless --keys 1 --out " + In("") + " --wav " + In("b.wav"), In("")},
      {"--headless --keys 'shot:" + In("missing/s.png") + "' --out " + In("a.png"), "missing"},
      // Control characters: refused in a script's file names, shown escaped in every
      // message, so that nothing reaches the terminal but plain text.
      {"--headless --keys 'shot:red\x1b[31m.png' --out " + In("a.png"),
       "red\\x1b[31m.png' names a file with a control character"},
      {"--headless --keys 'shot:" + In("csi\xc2\x9b" "2J.png") + "' --out " + In("a.png"), "control character"},
      {"--headless --keys 1 --out '" + In("missing/\x1b]0;title\x07.png") + "'", "missing/\\x1b]0;title\\x07.png"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunBinary(c.arguments, &output), 2) << c.arguments;
    EXPECT_NE(output.find(c.named), std::string::npos) << output;
    // Finding the escaped name is not enough: the raw escape byte must not appear in any other
    // place of the output either.
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
    // The folder has to be empty after every row, which also means that no row can be confused by
    // files from the one before.
    EXPECT_TRUE(fs::is_empty(folder)) << c.arguments;
  }
}

// The report's figures and everything else bound for standard output are checked: a
// full disk or a closed standard output is an error, never exit 0 with the text lost.
TEST_F(Runner, TextForStandardOutputThatCannotBeWrittenIsAnError) {
  // On Linux, writes to /dev/full fail as on a full disk, and >&- starts the program with standard
  // output closed. With descriptor 1 free, the next file opened could get that number and receive
  // the report, which is why one row adds --out and still expects an empty folder. The last row
  // sends the same report to /dev/null and must succeed, so the errors above come from the output
  // and not from the script.
  struct Case {
    std::string arguments;
    int exitCode;
  } cases[] = {
      {"--headless --keys '1 Alt+I' --report >/dev/full", 2},
      {"--headless --keys '1 Alt+I' --report >&-", 2},
      {"--headless --keys '1 Alt+I' --report --out " + In("a.png") + " >&-", 2},
      {"--headless --keys 1 --out - >&-", 2},
      {"--help >&-", 1},
      {"--headless --keys '1 Alt+I' --report >/dev/null", 0},
  };
  for (const Case& c : cases) {
    // Standard error goes elsewhere, as the shell cannot join it to a closed output.
    const int status = std::system((std::string(FOURIERLAB_BINARY) + " " + c.arguments + " 2>/dev/null").c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so that is checked first.
    EXPECT_TRUE(WIFEXITED(status)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
    EXPECT_TRUE(fs::is_empty(folder)) << c.arguments;
  }
}

TEST_F(Runner, HelpAndVersionAnswerAndExitZero) {
  std::string output;
  EXPECT_EQ(RunBinary("--help", &output), 0);
  for (const char* option : {"--headless", "--keys", "--out", "--wav", "--key-gap", "--scale", "--fullscreen",
                             "--mute", "--grab-dir"})
    EXPECT_NE(output.find(option), std::string::npos) << option;
  EXPECT_EQ(RunBinary("--version", &output), 0);
  EXPECT_NE(output.find("fourierlab"), std::string::npos);
}

TEST_F(Runner, HelpStartsWithUsageListsEveryOptionInColumnsAndSaysWhereToReport) {
  std::string output;
  ASSERT_EQ(RunBinary("--help", &output), 0);
  EXPECT_TRUE(output.starts_with("Usage: fourierlab ")) << output;
  // Every option line has its description in one column.
  std::istringstream lines(output);
  std::string text;
  std::vector<std::string> options;
  // Zero stands for "not set yet". It cannot be a real column, because option lines begin with two
  // blanks and two dashes.
  std::size_t column = 0;
  while (std::getline(lines, text)) {
    EXPECT_LE(text.size(), 80u) << text;
    if (!text.starts_with("  --")) continue;
    // Position 2 is the first dash, so the search finds the blank that ends the name. For the line
    // that explains a bare "--" this gives exactly those two dashes.
    const std::size_t end = text.find(' ', 2);
    options.push_back(text.substr(2, end - 2));
    // A run of two blanks separates the option from its description, so the single blank before a
    // value name does not count. In "  --mute      No sound" the run starts at 8 and the
    // description at 14. A line without such a run gives npos and fails against the column of the
    // others.
    const std::size_t description = text.find_first_not_of(' ', text.find("  ", 2));
    if (column == 0) column = description;
    EXPECT_EQ(description, column) << text;
  }
  for (const char* option : {"--headless", "--keys", "--out", "--wav", "--key-gap", "--scale", "--fullscreen",
                             "--mute", "--grab-dir", "--trace-latency", "--help", "--version", "--"})
    EXPECT_NE(std::find(options.begin(), options.end(), option), options.end()) << option;
  // The last lines say where to report problems.
  const std::string tail = output.substr(output.rfind("\n\n") + 2);
  EXPECT_NE(tail.find("Report problems"), std::string::npos) << tail;
  EXPECT_NE(tail.find("README"), std::string::npos) << tail;

  ASSERT_EQ(RunBinary("--version", &output), 0);
  // The newline after the version makes the match complete: a longer version that merely begins
  // with the same characters fails.
  EXPECT_TRUE(output.starts_with(std::string("fourierlab ") + FOURIERLAB_VERSION + "\n")) << output;
  EXPECT_NE(output.find("Copyright (c) 2026 the fourierlab developers"), std::string::npos) << output;
  EXPECT_NE(output.find("MIT"), std::string::npos) << output;
}

TEST_F(Runner, ConventionErrorsExitWithTwoAndWriteErrorsWithOne) {
  // All three rows are usage errors with code 2; failed writes of help and version, with code 1,
  // are tested below the loop. The row with two --out paths also shows that neither of them is
  // written.
  struct Case {
    std::string arguments;
    int code;
    std::string named;
  } cases[] = {
      {"--headless", 2, "--headless has nothing to do"},
      {"--headless --keys 1 --out " + In("a.png") + " stray", 2, "unexpected argument 'stray'"},
      {"--headless --keys 1 --out " + In("a.png") + " --out " + In("b.png"), 2, "--out given twice"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(RunBinary(c.arguments, &output), c.code) << c.arguments;
    EXPECT_NE(output.find(c.named), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(folder)) << c.arguments;
  }
  // Standard output on a full disk: the message goes to standard error.
  for (const char* option : {"--help", "--version"}) {
    // The order of the redirections matters. Standard error is first joined to the pipe, and only
    // then does standard output move to /dev/full. The other way round both would go to /dev/full
    // and the message would be lost.
    const std::string command = std::string(FOURIERLAB_BINARY) + " " + option + " 2>&1 >/dev/full";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // The pipe is read to its end before it is closed, so the program can finish its message.
    // pclose then returns a wait status, which the next line takes apart.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << option;
    EXPECT_NE(text.find("cannot write to standard output"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace fourierlab
