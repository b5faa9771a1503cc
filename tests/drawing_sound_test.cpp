// Sound brought into the running program: a WAV file given to the page or a recording
// from the microphone opens the drawing screen with its period from any screen; a sound
// without one leaves everything as it was and says why beside the picture. The drawing
// screen offers its table of harmonics for copying.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "drawing/drawing_screen.h"
#include "drawing/harmonic_analysis.h"
#include "drawing/sound_in.h"
#include "scenario.h"
#include "state/program.h"
#include "test_names.h"
#include "wave_fixtures.h"

namespace fourierlab {
namespace {

using testing::HeadlessDisplay;
using testing::KnownTone;
using testing::MakeWave;
using testing::ToneAt;
using testing::WaveLayout;

std::vector<std::uint8_t> KnownToneWave() {
  return MakeWave(WaveLayout{}, [](int, double t) { return ToneAt(KnownTone(), 220, t); });
}

ArrivedSound FileSound(std::vector<std::uint8_t> bytes, std::string name = "klang.wav") {
  ArrivedSound sound;
  sound.waveFile = std::move(bytes);
  sound.name = std::move(name);
  return sound;
}

// A run of the whole program with a key script and sounds that arrive by themselves.
struct SoundRun {
  std::unique_ptr<HeadlessDisplay> headless = std::make_unique<HeadlessDisplay>("");
  const Canvas& canvas() const { return headless->display().canvas(); }
  const Program& program() const { return headless->program(); }
  const std::vector<std::string>& captions() const { return headless->platform().captions(); }
};

SoundRun RunWith(const std::string& keys, std::vector<std::pair<double, ArrivedSound>> sounds = {},
             const std::vector<float>* microphone = nullptr) {
  SoundRun run{std::make_unique<HeadlessDisplay>(keys)};
  for (auto& [at, sound] : sounds) run.headless->platform().GiveSound(at, std::move(sound));
  if (microphone) run.headless->platform().SetMicrophone(48000, *microphone);
  run.headless->RunUntilDone([&] { RunProgram(run.headless->program()); });
  return run;
}

// The program as --wave-file starts it with the period found in a sound (the known tone).
SoundRun StartedWithKnownTone(const PeriodFinding& found = PeriodOfWave(KnownToneWave())) {
  SoundRun run;
  EXPECT_TRUE(found.period);
  GiveCurve(run.headless->program(), *found.period);
  run.headless->RunUntilDone([&] { RunProgram(run.headless->program()); });
  return run;
}

void ExpectKnownTone(const SoundRun& run) {
  EXPECT_NEAR(run.program().drawnCurve.fundamentalHz, 220, 0.5);
  const HarmonicTable table = CurveHarmonics(run.program().drawnCurve);
  EXPECT_NEAR(table[3].amplitude / table[1].amplitude, 1.0 / 3, 0.01);
  EXPECT_NEAR(table[5].amplitude / table[1].amplitude, 1.0 / 5, 0.01);
}

struct ArrivalCase {
  const char* name;
  const char* keys;  // what runs when the file comes, half a second after the last key
  double atSeconds;
};

class SoundArrives : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(SoundArrives, AGoodFileOpensTheDrawingScreenAsTheStartOptionDoes) {
  std::vector<std::pair<double, ArrivedSound>> sounds;
  sounds.emplace_back(GetParam().atSeconds, FileSound(KnownToneWave()));
  const SoundRun run = RunWith(GetParam().keys, std::move(sounds));
  ExpectKnownTone(run);
  // The very picture of the program started with the file.
  EXPECT_TRUE(run.canvas().pixels() == StartedWithKnownTone().canvas().pixels());
  EXPECT_EQ(run.program().colours.idealCurve, StartedWithKnownTone().program().colours.idealCurve);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SoundArrives,
    ::testing::Values(ArrivalCase{"menu", "", 0.5}, ArrivalCase{"series_screen", "1 Up Up", 3.5},
                      ArrivalCase{"own_synthesis", "5", 1.5}, ArrivalCase{"drawing_screen", "8 a", 2.5},
                      ArrivalCase{"basics_screen", "g", 1.5}),
    [](const auto& param) { return std::string(param.param.name); });

struct BadSound {
  const char* name;
  ArrivedSound sound;
  SoundProblem problem;
};

ArrivedSound NoMicrophone() {
  ArrivedSound sound;
  sound.source = ArrivedSound::Source::Recording;
  sound.noMicrophone = true;
  return sound;
}

ArrivedSound SilentRecording() {
  ArrivedSound sound;
  sound.source = ArrivedSound::Source::Recording;
  sound.sampleRate = 48000;
  sound.samples.assign(96000, 0.0f);
  return sound;
}

class BadSoundArrives : public ::testing::TestWithParam<BadSound> {};

TEST_P(BadSoundArrives, ChangesNothingButTheLineBesideThePicture) {
  // The series screen with an edit, and the drawing screen with a shape: neither changes.
  for (const char* keys : {"1 Up Up", "8 b"}) {
    std::vector<std::pair<double, ArrivedSound>> sounds;
    sounds.emplace_back(2.5, GetParam().sound);
    const SoundRun run = RunWith(keys, std::move(sounds));
    const SoundRun without = RunWith(keys);
    EXPECT_TRUE(run.canvas().pixels() == without.canvas().pixels()) << keys;
    EXPECT_EQ(run.program().drawnCurve.heights, without.program().drawnCurve.heights) << keys;
    const std::string line(run.program().texts.soundProblems[static_cast<std::size_t>(GetParam().problem)]);
    const std::string name = GetParam().sound.name;
    ASSERT_FALSE(run.captions().empty()) << keys;
    EXPECT_EQ(run.captions().back(), name.empty() ? line : name + ": " + line) << keys;
    // A screen reader is told the same line.
    const auto& said = run.headless->platform().descriptions();
    ASSERT_FALSE(said.empty()) << keys;
    EXPECT_NE(said.back().find(name.empty() ? line : name + ": " + line), std::string::npos) << said.back();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, BadSoundArrives,
    ::testing::Values(
        BadSound{"not_a_wave", FileSound({'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}, "lied.mp3"), SoundProblem::NotWave},
        BadSound{"empty_file", FileSound({}, "leer.wav"), SoundProblem::NotWave},
        BadSound{"silent_file", FileSound(MakeWave(WaveLayout{}, [](int, double) { return 0.0; })), SoundProblem::Silent},
        BadSound{"too_short", FileSound(MakeWave(WaveLayout{.seconds = 0.01}, [](int, double seconds) { return std::sin(2000 * seconds); })),
                 SoundProblem::TooShort},
        BadSound{"silent_recording", SilentRecording(), SoundProblem::Silent},
        BadSound{"no_microphone", NoMicrophone(), SoundProblem::NoMicrophone}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SoundIn, AltMRecordsFromTheMicrophoneAndOpensTheDrawingScreen) {
  std::vector<float> microphone(48000);
  for (std::size_t i = 0; i < microphone.size(); ++i)
    microphone[i] = static_cast<float>(ToneAt(KnownTone(), 220, static_cast<double>(i) / 48000));
  // The recording takes two seconds; the keys go on after it.
  const SoundRun run = RunWith("1 Alt+M wait:3", {}, &microphone);
  ExpectKnownTone(run);
  // Two seconds of it, as recorded.
  std::vector<float> recorded = microphone;
  recorded.insert(recorded.end(), microphone.begin(), microphone.end());
  const SoundRun started = StartedWithKnownTone(FindOnePeriod(MonoSound{48000, recorded}));
  EXPECT_TRUE(run.canvas().pixels() == started.canvas().pixels());
}

TEST(SoundIn, AltMWithoutAMicrophoneSaysSoAndChangesNothing) {
  const SoundRun run = RunWith("1 Up Alt+M");
  EXPECT_TRUE(run.canvas().pixels() == RunWith("1 Up").canvas().pixels());
  ASSERT_FALSE(run.captions().empty());
  EXPECT_EQ(run.captions().back(), run.program().texts.soundProblems[5]);
}

TEST(SoundIn, TheDrawingScreenOffersItsTableForCopyingAndTheMenuTakesItAway) {
  const SoundRun square = RunWith("8 a");
  const std::string table = square.headless->platform().offeredCopy();
  EXPECT_EQ(table, CoefficientTable(CurveHarmonics(square.program().drawnCurve)));
  EXPECT_EQ(table.substr(0, table.find('\n')), "order\tamplitude\tphase_deg");
  EXPECT_NE(table.find("\n1\t127.3"), std::string::npos) << table;
  // The phases of the square wave's rounding are 0, never "-0.00".
  EXPECT_EQ(table.find("-0.00"), std::string::npos) << table;
  // A stroke changes it at once.
  EXPECT_NE(RunWith("8 a drag:20,300,100,300").headless->platform().offeredCopy(), table);
  EXPECT_EQ(RunWith("8 a Return").headless->platform().offeredCopy(), "");
  EXPECT_EQ(RunWith("1").headless->platform().offeredCopy(), "");
}

}  // namespace
}  // namespace fourierlab
