// Continuous listening (Alt+L): one period of the curve looped, crossfaded on every change
// of the picture, stopped by Alt+L or the menu, and written into the runner's WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/listen_along.h"
#include "listen_support.h"
#include "platform/loop_voice.h"
#include "scenario.h"

namespace fourierlab {
namespace {

constexpr int kRate = 44100;
constexpr int kFade = 441;  // kLoopCrossfadeSeconds at 44.1 kHz

double At(const std::vector<float>& samples, std::size_t first, double hz) {
  return testing::AmplitudeAt(samples, first, kRate / 2, hz, kRate);
}

// The largest jump from one sample to the next: a click shows as a jump far larger than
// the curve's own steepest step.
double LargestStep(const std::vector<float>& samples, std::size_t first, std::size_t count) {
  double largest = 0;
  for (std::size_t i = first + 1; i < first + count && i < samples.size(); ++i)
    largest = std::max(largest, static_cast<double>(std::fabs(samples[i] - samples[i - 1])));
  return largest;
}

std::vector<float> Sine(double hz, double amplitude, std::size_t count = kRate) {
  std::vector<float> period(count);
  for (std::size_t i = 0; i < count; ++i)
    period[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  return period;
}

TEST(LoopVoice, PlaysItsPeriodOverAndOverAndCrossfadesToTheNext) {
  LoopVoice voice(kFade);
  voice.Change(1000, Sine(220, 0.5));
  voice.Change(30000, Sine(660, 0.5));
  voice.Change(70000, {});
  std::vector<float> out(100000, 0.0f);
  // In blocks of an odd size, as a sound card asks for them.
  for (std::size_t at = 0; at < out.size(); at += 777)
    voice.MixInto(out.data() + at, static_cast<std::int64_t>(at), static_cast<int>(std::min<std::size_t>(777, out.size() - at)));
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(out[i], 0.0f) << "silent before the first change, at " << i;
  // The period counts from the voice's sample 0, not from the change.
  EXPECT_NEAR(out[20000], 0.5 * std::sin(2 * std::numbers::pi * 220 * 20000 / kRate), 1e-6);
  EXPECT_NEAR(out[50000], 0.5 * std::sin(2 * std::numbers::pi * 660 * (50000 % kRate) / kRate), 1e-6);
  const double steepest = 0.5 * 2 * std::numbers::pi * 660 / kRate;
  EXPECT_LT(LargestStep(out, 0, out.size()), steepest * 1.05) << "no change clicks";
  EXPECT_LT(LargestStep(out, 1000, kFade), 0.5 / kFade * 2 + 0.5 * 2 * std::numbers::pi * 220 / kRate);
  for (std::size_t i = 70000 + kFade; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "faded out, at " << i;
  EXPECT_TRUE(voice.SilentFrom(70000 + kFade));
  EXPECT_FALSE(voice.SilentFrom(69000));
}

TEST(LoopVoice, AnUnchangedCurveSoundsOnUnchangedAndBrokenChangesStayBounded) {
  LoopVoice voice(kFade);
  const std::vector<float> period = Sine(440, 0.5);
  voice.Change(0, period);
  for (int k = 1; k <= 50; ++k) voice.Change(100 * k, period);  // faster than the crossfade
  std::vector<float> out(20000, 0.0f);
  voice.MixInto(out.data(), 0, static_cast<int>(out.size()));
  for (std::size_t i = kFade; i < out.size(); ++i) ASSERT_NEAR(out[i], period[i], 1e-6) << i;

  // A change that comes too late is made at the last change's start; broken values are
  // kept within full scale.
  LoopVoice broken(kFade);
  broken.Change(5000, period);
  broken.Change(90, {1e30f, -std::numeric_limits<float>::infinity(), std::nanf("")});
  std::vector<float> heard(20000, 0.0f);
  broken.MixInto(heard.data(), 0, static_cast<int>(heard.size()));
  for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(heard[i], 0.0f) << i;
  for (float v : heard) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
  EXPECT_EQ(heard[5445], 1.0f) << "1e30 at position 0 of the period, held at full scale";
}

TEST(LoopPeriod, HoldsTheCurvesHarmonicsInTheirRatioAndJoinsItselfWithoutAStep) {
  const auto period = SynthesizeLoopPeriod({{1, 100, 0}, {3, 100.0 / 3, 0}, {5, 20, 0}, {2.5, 50, 0}}, kRate);
  ASSERT_EQ(period.size(), static_cast<std::size_t>(kRate));
  float peak = 0;
  for (float v : period) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.5, 1e-6);
  const double fundamental = At(period, 0, 220);
  EXPECT_NEAR(At(period, 0, 660) / fundamental, 1.0 / 3, 0.002);
  EXPECT_NEAR(At(period, 0, 550) / fundamental, 0.5, 0.002) << "order 2.5 sounds at 550 Hz";
  // The last sample leads into the first as any two neighbours do.
  std::vector<float> seam = {period[period.size() - 2], period.back(), period[0], period[1]};
  EXPECT_LT(LargestStep(seam, 0, seam.size()), LargestStep(period, 0, period.size()) * 1.01);
  EXPECT_TRUE(SynthesizeLoopPeriod({}, kRate).empty());
  EXPECT_TRUE(SynthesizeLoopPeriod({{0, 50, 0}, {1, NAN, 0}, {200, 50, 0}}, kRate).empty()) << "nothing audible";
}

// The square wave with Alt+L from the second key on; each press one second after the last.
TEST(ListenAlong, TheSoundFollowsADownPressWithinACrossfade) {
  // 1 at 1 s, Alt+L at 2 s, Down at 4 s after the wait: order 1 from 100 to 99.
  const auto result = testing::RunScenario("1 Alt+L wait:1 Down*10 wait:2");
  ASSERT_EQ(result.loops.size(), 1u);
  const SoundClip& loop = result.loops[0];
  EXPECT_NEAR(loop.startSeconds, 2.0, 0.001);
  const auto sampleAt = [&](double seconds) { return static_cast<std::size_t>((seconds - loop.startSeconds) * kRate); };
  const double before1 = At(loop.samples, sampleAt(2.5), 220), before3 = At(loop.samples, sampleAt(2.5), 660);
  EXPECT_NEAR(before3 / before1, 1.0 / 3, 0.003);
  EXPECT_LT(At(loop.samples, sampleAt(2.5), 440), 0.001 * before1) << "no even harmonics";
  // After ten presses of Down the fundamental is 90, the third still 100 / 3.
  const double after1 = At(loop.samples, sampleAt(14.2), 220), after3 = At(loop.samples, sampleAt(14.2), 660);
  EXPECT_NEAR(after3 / after1, (100.0 / 3) / 90, 0.003);
  // Each press is heard within a crossfade: the sound one fade after the first Down
  // already has the fundamental of 99.
  const double first1 = At(loop.samples, sampleAt(4.0 + 0.011), 220), first3 = At(loop.samples, sampleAt(4.011), 660);
  EXPECT_NEAR(first3 / first1, (100.0 / 3) / 99, 0.003);
  // No click anywhere: no step between two samples beyond the curve's own steepest.
  const double steepest = LargestStep(loop.samples, sampleAt(2.5), kRate);
  EXPECT_LT(LargestStep(loop.samples, 0, loop.samples.size()), steepest * 1.1);
}

TEST(ListenAlong, AltLAgainAndTheMenuEndIt) {
  struct Case {
    const char* keys;
    double silentFromSeconds;
  } cases[] = {{"1 Alt+L wait:1 Alt+L wait:2", 4.0}, {"1 Alt+L wait:1 Return wait:2", 4.0},
               {"7 a Alt+L wait:1 x wait:2", 5.0}};
  for (const Case& c : cases) {
    const auto result = testing::RunScenario(c.keys);
    ASSERT_EQ(result.loops.size(), 1u) << c.keys;
    const SoundClip& loop = result.loops[0];
    const auto from = static_cast<std::size_t>((c.silentFromSeconds + 0.011 - loop.startSeconds) * kRate);
    ASSERT_LT(from, loop.samples.size()) << c.keys;
    EXPECT_GT(*std::max_element(loop.samples.begin(), loop.samples.begin() + static_cast<long>(from) - kRate / 2), 0.3f)
        << c.keys;
    for (std::size_t i = from; i < loop.samples.size(); ++i) ASSERT_EQ(loop.samples[i], 0.0f) << c.keys << " at " << i;
  }
}

TEST(ListenAlong, OnTheMenuAltLDoesNothingAndAltHKeepsItsMeaning) {
  EXPECT_TRUE(testing::RunScenario("Alt+L wait:1 1 wait:2").loops.empty()) << "no curve on the menu";
  const auto both = testing::RunScenario("1 Alt+L Alt+H wait:3");
  ASSERT_EQ(both.clips.size(), 1u) << "Alt+H plays its two seconds as ever";
  EXPECT_EQ(both.clips[0].samples.size(), 2u * kRate);
  ASSERT_EQ(both.loops.size(), 1u);
}

TEST(ListenAlong, TheRunnerWritesItIntoTheWavFile) {
  const std::string wav = ::testing::TempDir() + "fourierlab-listen-along.wav";
  const std::string command =
      std::string(FOURIERLAB_BINARY) + " --headless --keys '1 Alt+L wait:1 Down*10 wait:1' --wav " + wav;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::FILE* file = std::fopen(wav.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<std::int16_t> samples(20 * kRate);
  std::fseek(file, 44, SEEK_SET);
  samples.resize(std::fread(samples.data(), 2, samples.size(), file));
  std::fclose(file);
  std::remove(wav.c_str());
  // Second 2.5 on: the square wave from its start values; second 14.2 on: after the Downs.
  const auto amplitude = [&](double seconds, double hz) {
    return testing::AmplitudeAt(samples, static_cast<std::size_t>(seconds * kRate), kRate / 2, hz, kRate, 32767.0);
  };
  EXPECT_NEAR(amplitude(2.5, 660) / amplitude(2.5, 220), 1.0 / 3, 0.003);
  EXPECT_NEAR(amplitude(14.2, 660) / amplitude(14.2, 220), (100.0 / 3) / 90, 0.003);
}

}  // namespace
}  // namespace fourierlab
