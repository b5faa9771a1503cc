// Alt+H on the topic screens: the sound holds the harmonics of the lower plot.
#include <gtest/gtest.h>

#include "listen_support.h"
#include "scenario.h"

namespace fourierlab {
namespace {

constexpr int kRate = 44100;

// The amplitudes of the harmonics of 220 Hz in the sound Alt+H played last.
double Harmonic(const testing::ScenarioResult& result, double multiple) {
  EXPECT_FALSE(result.clips.empty());
  if (result.clips.empty()) return 0;
  return testing::AmplitudeAt(result.clips.back().samples, kRate / 2, kRate, 220 * multiple, kRate);
}

TEST(ListenScreens, MultiplicationSoundsAtSumAndDifference) {
  const auto result = testing::RunScenario(
      "6 text:2 Return text:0 Return text:50 Return text:3 Return text:0 Return text:40 Return wait:1 Alt+H", 0.3);
  const double difference = Harmonic(result, 1), sum = Harmonic(result, 5);
  EXPECT_GT(difference, 0.2);
  EXPECT_NEAR(sum / difference, 1.0, 0.02);
  for (int n : {2, 3, 4}) EXPECT_LT(Harmonic(result, n), 0.01 * difference) << n;
}

TEST(ListenScreens, OwnSynthesisSoundsWithItsTypedOrders) {
  const auto result = testing::RunScenario(
      "5 text:1 Return text:0 Return text:60 Return text:2.5 Return text:0 Return text:30 Return Return wait:1 Alt+H",
      0.3);
  EXPECT_NEAR(Harmonic(result, 2.5) / Harmonic(result, 1), 0.5, 0.02);
}

TEST(ListenScreens, MenuPlaysNothing) {
  const auto result = testing::RunScenario("6 text:2 Return text:0 Return text:50 Return text:3 Return text:0 Return "
                                           "text:40 Return Return wait:1 Alt+H",
                                           0.3);
  EXPECT_TRUE(result.clips.empty()) << "back on the menu, Alt+H does nothing";
}

}  // namespace
}  // namespace fourierlab
