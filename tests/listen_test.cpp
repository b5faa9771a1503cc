// The sound of the lower plot's curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "display/listen.h"
#include "listen_support.h"
#include "scenario.h"

namespace fourierlab {
namespace {

using testing::AmplitudeAt;
constexpr int kRate = 44100;
// One second in the middle of the sound: 220 whole periods of the fundamental.
constexpr std::size_t kFirst = kRate / 2, kCount = kRate;

// The window runs from sample 22050 up to 66150 of the 88200, so the fades at both ends stay out
// of the measured amplitude.
double At(const std::vector<float>& samples, double hz) { return AmplitudeAt(samples, kFirst, kCount, hz, kRate); }

// Taken over the whole clip, fades included. A NaN sample would not show here, since std::max
// keeps the old peak when the comparison with NaN is false; an empty clip gives 0.
double Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(Listen, SquareWaveSoundsAtTheOddHarmonicsInTheirRatio) {
  std::vector<SignalComponent> square;
  for (int n = 1; n <= 17; n += 2) square.push_back({double(n), 100.0 / n, 0});
  const auto samples = SynthesizeCurve(square, kRate);
  ASSERT_EQ(samples.size(), 2u * kRate);
  const double fundamental = At(samples, 220);
  for (int n = 3; n <= 17; n += 2) {
    // Dividing by the fundamental cancels the scaling to a common peak, so the typed ratio must
    // come back: order 3 at a third, order 17 at a seventeenth.
    EXPECT_NEAR(At(samples, 220.0 * n) / fundamental, 1.0 / n, 0.002) << n;
    EXPECT_LT(At(samples, 220.0 * (n - 1)), fundamental * 0.002) << "no even harmonic " << n - 1;
  }
}

TEST(Listen, EveryCurveIsNormalisedToTheSamePeak) {
  // Besides plain sines, these take in a tiny amplitude that has to be scaled up, a negative
  // amplitude, a fractional order and a negative order.
  const std::vector<std::vector<SignalComponent>> curves = {
      {{1, 100, 0}}, {{1, 0.001, 30}}, {{1, 100, 0}, {3, 33.3, 0}, {5, 20, 0}}, {{2.5, -7, 45}, {-1, 3, 10}}};
  for (const auto& curve : curves) EXPECT_NEAR(Peak(SynthesizeCurve(curve, kRate)), 0.5, 0.01);
}

TEST(Listen, FadesInAndOutWithoutClicks) {
  const auto samples = SynthesizeCurve({{1, 100, 90}}, kRate);  // a cosine starts at its peak
  EXPECT_EQ(samples.front(), 0.0f);
  EXPECT_NEAR(samples.back(), 0.0f, 1e-6);
  // A 220 Hz sine of peak 0.5 moves at most 0.5 · 2π · 220 / 44100, about 0.016, per sample. The
  // bound leaves room for that, while a cosine starting unfaded would jump by about 0.5.
  for (std::size_t i = 1; i < samples.size(); ++i) ASSERT_LT(std::fabs(samples[i] - samples[i - 1]), 0.05) << i;
}

TEST(Listen, LeavesOutWhatWouldAliasAndWhatIsNotACurve) {
  const double nyquistOrder = kRate / 2.0 / kListenFundamentalHz;
  // The order above Nyquist has ten times the amplitude of order 1. If it still counted when the
  // peak is scaled, the 220 Hz sine would come out far below 0.5.
  const auto samples = SynthesizeCurve({{1, 10, 0}, {nyquistOrder + 1, 100, 0}, {0, 50, 0}}, kRate);
  EXPECT_NEAR(At(samples, 220), 0.5, 0.01) << "only the sine at 220 Hz is left";
  const float inf = std::numeric_limits<float>::infinity();
  // Each component is unusable for a different reason: infinite order, NaN amplitude, infinite
  // phase, order 0. Nothing is left to sound.
  const std::vector<SignalComponent> broken = {{inf, 1, 0}, {1, std::nan(""), 0}, {2, 1, -inf}, {0, 5, 0}};
  for (float s : SynthesizeCurve(broken, kRate)) ASSERT_EQ(s, 0.0f);
  // No components still give two full seconds, unlike SynthesizeLoopPeriod, which returns an empty
  // period.
  EXPECT_TRUE(SynthesizeCurve({}, kRate).size() == 2u * kRate);
  // Both amplitudes lie just under the float maximum, so adding their magnitudes in float would
  // overflow to infinity.
  const auto huge = SynthesizeCurve({{1, 3.4e38, 0}, {2, -3.4e38, 0}}, kRate);
  for (float s : huge) ASSERT_TRUE(std::isfinite(s));
}

TEST(Listen, ProductSoundsAtTheSumAndDifferenceOfTheOrders) {
  testing::HeadlessDisplay headless;
  Display& d = headless.display();
  // Phase 90 makes both factors cosines, so orders 2 and 3 give equal parts at 1 and 5, that is
  // 220 and 1100 Hz. They share the peak of 0.5, about 0.25 each, hence the bound of 0.2.
  d.SetLowerPlotProduct({{2, 50, 90}}, {{3, 40, 90}});
  const auto samples = SynthesizeCurve(headless.display().lowerPlotSignal, kRate);
  EXPECT_NEAR(At(samples, 220), At(samples, 1100), 0.01);
  EXPECT_GT(At(samples, 220), 0.2);
  for (double hz : {440.0, 660.0, 880.0}) EXPECT_LT(At(samples, hz), 0.002) << hz;
}

TEST(Listen, AltHPlaysIntoTheSoundWithoutTheProgramSeeingIt) {
  testing::HeadlessDisplay headless("Alt+H x");
  Display& d = headless.display();
  d.SetLowerPlotSignal({{1, 50, 0}});
  d.WaitForKeyPress();
  EXPECT_EQ(d.ReadKey(), "x") << "Alt+H is no key press of the program";
  ASSERT_EQ(headless.platform().clips().size(), 1u);
  EXPECT_DOUBLE_EQ(headless.platform().clips()[0].startSeconds, 1.0);
}

TEST(Listen, PressedAgainItStartsAnewWithTheCurrentCurve) {
  testing::HeadlessDisplay headless("Alt+H Alt+H wait:3", 0.5);
  Display& d = headless.display();
  d.SetLowerPlotSignal({{1, 50, 0}});
  // The presses fall at 0.5 s and 1.0 s, so the curve changes at 0.7 s, between them. The first
  // clip therefore lasts half a second.
  d.Delay(0.7);
  d.SetLowerPlotSignal({{2, 50, 0}});
  headless.RunUntilDone([&] { d.Delay(10); });
  const auto& clips = headless.platform().clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].samples.size(), kRate / 2u) << "the first is cut where the second starts";
  // The window starts a quarter second in, past the fade-in; order 2 sounds at 440 Hz.
  EXPECT_NEAR(AmplitudeAt(clips[1].samples, kRate / 4, kRate, 440, kRate), 0.5, 0.01);
}

// At a key gap of 0 a burst of Alt+H comes at one moment: each cuts the one before before
// it sounds, so only the last is made into sound, and the sound is that of one Alt+H.
TEST(Listen, ABurstAtOneMomentMakesOneSound) {
  const testing::ScenarioResult burst = testing::RunScenario("1 wait:1 Alt+H*5000 wait:3", 0);
  const testing::ScenarioResult once = testing::RunScenario("1 wait:1 Alt+H wait:3", 0);
  ASSERT_EQ(burst.clips.size(), 1u);
  ASSERT_EQ(once.clips.size(), 1u);
  EXPECT_EQ(burst.clips[0].startSeconds, once.clips[0].startSeconds);
  EXPECT_EQ(burst.clips[0].samples, once.clips[0].samples);
}

TEST(Listen, OnTheMenuAltHDoesNothing) {
  testing::HeadlessDisplay headless("Alt+H");
  Display& d = headless.display();
  d.SetLowerPlotSignal({});
  headless.RunUntilDone([&] { d.Delay(5); });
  EXPECT_TRUE(headless.platform().clips().empty());
}

}  // namespace
}  // namespace fourierlab
