// The exit confirmation: its question, its tones and its answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "app_screens.h"

namespace fourierlab {
namespace {

using testing::CountColour;
using testing::HasMark;
using testing::RunScenario;
using testing::RunWithShotHook;
using testing::ScenarioResult;
using testing::SignRuns;

// Checks what follows RETURN on the menu: the question with its blinking signs, the tones, and
// whether an answer ends the program or brings the menu back. ExitAnswer runs the program
// in-process once per key and compares the recorded tones with the two tables below. ExitSound
// starts the built program as a separate process instead, lets it write a WAV and measures that
// file, using the same tables to work out the expected length and number of cycles.
struct ExpectedTone {
  int frequencyHz;
  int ticks;
};

// Both sequences last 3 + 3 + 5 = 11 ticks, a sum ExitSound relies on.
const std::vector<ExpectedTone> kPromptTones = {{698, 3}, {440, 3}, {1046, 5}};
// The prompt's pitches in reverse order; the long tone still comes last.
const std::vector<ExpectedTone> kClosingTones = {{1046, 3}, {440, 3}, {698, 5}};

// Ending and sounding are separate: j ends with the closing tones, x ends without them, and n goes
// back to the menu without them.
struct Answer {
  // Inserted into the key script and also used as the test's name, so it may hold only letters and
  // digits.
  const char* key;
  bool ends;
  bool closingTones;
};

class ExitAnswer : public ::testing::TestWithParam<Answer> {};

TEST_P(ExitAnswer, EndsOrReturnsWithItsTones) {
  const Answer answer = GetParam();
  // The shot comes before RETURN, so the hook marks the menu itself. The mark then tells whether
  // the screen was cleared later.
  const ScenarioResult run = RunWithShotHook(
      std::string("shot:m.png Return ") + answer.key + " wait:2", 1,
      [](int, Program& p) { testing::MarkScreen(p.display); });
  EXPECT_EQ(run.ended, answer.ends);

  std::vector<ExpectedTone> expected = kPromptTones;
  if (answer.closingTones) expected.insert(expected.end(), kClosingTones.begin(), kClosingTones.end());
  // Stops here on a wrong count, because the lines below index run.tones by the expected
  // positions.
  ASSERT_EQ(run.tones.size(), expected.size());
  // The keys come one second apart: the shot, RETURN at about 2 s, the answer at about 3 s. The
  // time windows here and below follow from that.
  double start = run.tones[0].startSeconds;
  EXPECT_GE(start, 2.0) << "the prompt tones start with the RETURN of the menu";
  EXPECT_LT(start, 3.0);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(run.tones[i].frequencyHz, expected[i].frequencyHz) << i;
    EXPECT_NEAR(run.tones[i].durationSeconds, expected[i].ticks / kTicksPerSecond, 1e-9) << i;
    // Tone 3 is the first closing tone. It waits for the answer, so it does not join on to the
    // prompt tones.
    if (i != 3) {
      EXPECT_NEAR(run.tones[i].startSeconds, start, 1e-9) << "back to back, " << i;
    }
    // Moves on to the measured end of this tone, where the next one has to begin. After the loop
    // it holds the end of the last tone, which the check on endSeconds uses.
    start = run.tones[i].startSeconds + run.tones[i].durationSeconds;
  }
  if (answer.closingTones) {
    EXPECT_GE(run.tones[3].startSeconds, 3.0) << "the closing tones follow the answer";
    EXPECT_LT(run.tones[3].startSeconds, 4.0);
    EXPECT_GE(run.endSeconds, start - 1e-9) << "the program ends after its tones";
  }
  if (!answer.ends) {
    // The menu again, drawn from a cleared screen.
    EXPECT_FALSE(HasMark(run.canvas));
    // 638 columns by 121 rows (342 to 462): every pixel of the lower area is background, so the
    // question is gone.
    EXPECT_EQ(CountColour(run.canvas, {1, 342, 638, 462}, 0), 638 * 121);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitAnswer,
    ::testing::Values(Answer{"Return", true, true}, Answer{"j", true, true},
                      Answer{"J", true, true}, Answer{"n", false, false},
                      Answer{"N", false, false}, Answer{"x", true, false},
                      Answer{"Esc", true, false}, Answer{"1", true, false},
                      Answer{"Up", true, false}),
    [](const ::testing::TestParamInfo<Answer>& testCase) { return std::string(testCase.param.key); });

TEST(ExitPrompt, AsksInRedWithBlinkingSigns) {
  std::string keys = "Return";
  for (int i = 0; i < 30; ++i) keys += " shot:e.png";
  const ScenarioResult run = RunScenario(keys, 0.1);
  ASSERT_FALSE(run.shots.empty());
  const Canvas& last = run.shots.back();
  // The question and the RETURN key's symbol in ink4 (12 in scheme c).
  EXPECT_GT(CountColour(last, {50, 440, 420, 451}, 12), 0);
  EXPECT_GT(CountColour(last, {425, 439, 445, 451}, 12), 0);
  EXPECT_GT(CountColour(last, {446, 440, 493, 451}, 12), 0);
  // Both signs in ink4, each erased before the other is drawn.
  const std::string runs = SignRuns(run.shots, 560, 440, 12, 12);
  const std::string inverted(1, static_cast<char>(168));
  // find_first_of stops at the first character that is either sign, which cuts off whatever stood
  // before it. The loop then requires "?" at even places, so the blinking has to begin with "?".
  const std::string middle = runs.substr(runs.find_first_of("?" + inverted));
  ASSERT_GE(middle.size(), 6u) << runs;
  for (std::size_t i = 0; i + 1 < middle.size(); ++i)
    EXPECT_EQ(middle[i], i % 2 == 0 ? '?' : inverted[0]) << i << " in " << runs;
}

// What the runner's WAV holds: how long it sounds and how often the wave changes sign.
struct Sound {
  double soundingSeconds = 0;
  // Counted between samples that are not zero; silence in between neither adds a change nor resets
  // the sign.
  long signChanges = 0;
};

// Runs the built program through the shell. The keys stand between single quotes there, so they
// must not contain one.
Sound SoundOfTheRunner(const std::string& keys) {
  // The process id keeps test processes running at the same time from sharing a file.
  const std::filesystem::path wavPath = std::filesystem::temp_directory_path() /
                                        ("fourierlab-exit-" + std::to_string(::getpid()) + ".wav");
  const std::string command = std::string(FOURIERLAB_BINARY) + " --headless --keys '" + keys +
                              "' --wav " + wavPath.string() + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream file(wavPath, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(wavPath);
  Sound sound;
  // Shorter than a 44-byte WAV header, as when no file was written: the zeros returned make the
  // caller's expectations fail, and no byte is read out of range.
  if (bytes.size() < 44) return sound;
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Bytes 24 to 27 of the header hold the sample rate, lowest byte first: 68, 172, 0, 0 give 68 +
  // 172 * 256 = 44100.
  const double rate = byteAt(24) | byteAt(25) << 8 | byteAt(26) << 16 | byteAt(27) << 24;
  int previousSign = 0;
  long sounding = 0;
  // Reads 16-bit samples directly after the header. Each counts as one moment in time, so the
  // seconds come out right for a single channel.
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // The cast restores the sign: bytes 255, 255 make 65535, which becomes -1.
    const auto sample = static_cast<std::int16_t>(byteAt(i) | byteAt(i + 1) << 8);
    const int sign = (sample > 0) - (sample < 0);
    if (sign == 0) continue;
    ++sounding;
    if (previousSign != 0 && sign != previousSign) ++sound.signChanges;
    previousSign = sign;
  }
  sound.soundingSeconds = static_cast<double>(sounding) / rate;
  return sound;
}

TEST(ExitSound, RunnerWritesTheClosingTonesOnlyForYes) {
  // Each sequence lasts 11 ticks; a square wave changes sign twice per cycle.
  const auto cyclesOf = [](const std::vector<ExpectedTone>& tones) {
    double cycles = 0;
    for (const ExpectedTone& tone : tones)
      cycles += tone.frequencyHz * tone.ticks / kTicksPerSecond;
    return cycles;
  };
  // (698 * 3 + 440 * 3 + 1046 * 5) / kTicksPerSecond, that is 8644 / kTicksPerSecond cycles.
  const double prompt = cyclesOf(kPromptTones);
  const double both = prompt + cyclesOf(kClosingTones);
  const double seconds = 11 / kTicksPerSecond;
  struct Case {
    const char* keys;
    int sequences;
    double cycles;
  };
  for (const Case& c : {Case{"Return Return wait:2", 2, both}, Case{"Return j wait:2", 2, both},
                        Case{"Return x wait:2", 1, prompt}, Case{"Return N wait:2", 1, prompt}}) {
    const Sound sound = SoundOfTheRunner(c.keys);
    EXPECT_NEAR(sound.soundingSeconds, c.sequences * seconds, 0.01) << c.keys;
    // The margin of 10 changes absorbs cycles cut off where tones begin and end; a whole extra
    // sequence would add hundreds.
    EXPECT_NEAR(static_cast<double>(sound.signChanges), 2 * c.cycles, 10) << c.keys;
  }
}

}  // namespace
}  // namespace fourierlab
