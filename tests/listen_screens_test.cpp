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

TEST(ListenScreens, SquareWaveSoundsAtTheOddHarmonicsInTheirRatio) {
  const auto result = testing::RunScenario("1 wait:1 Alt+H", 0.5);
  const double fundamental = Harmonic(result, 1);
  ASSERT_GT(fundamental, 0.1);
  for (int n = 3; n <= 17; n += 2) {
    EXPECT_NEAR(Harmonic(result, n) / fundamental, 1.0 / n, 0.003) << n;
    EXPECT_LT(Harmonic(result, n - 1), 0.003 * fundamental) << n - 1;
  }
}

TEST(ListenScreens, LoweredFundamentalChangesTheRatio) {
  // Ten presses of Down take order 1 from 100 to 90; the others stay at 100 / n.
  const auto result = testing::RunScenario("1 wait:1 Down*10 wait:1 Alt+H", 0.3);
  EXPECT_NEAR(Harmonic(result, 3) / Harmonic(result, 1), (100.0 / 3) / 90, 0.003);
}

TEST(ListenScreens, BasicsScreenSoundsWithAllSeventeenOrders) {
  const auto result = testing::RunScenario("g wait:1 Alt+H", 0.5);
  EXPECT_NEAR(Harmonic(result, 2) / Harmonic(result, 1), 0.5, 0.003);
}

TEST(ListenScreens, SplitScreenPlaysTheLowerSumWithItsShareOfTheFundamental) {
  // On entry the whole fundamental belongs to the upper sum: the lower sum has none and
  // still sounds at the pitch of 220 Hz through its overtones. Down moves it over.
  const auto entry = testing::RunScenario("7 a wait:1 Alt+H", 0.5);
  EXPECT_LT(Harmonic(entry, 1), 0.002);
  EXPECT_GT(Harmonic(entry, 3), 0.1);
  const auto moved = testing::RunScenario("7 a wait:2 Down*100 wait:1 Alt+H", 0.1);
  EXPECT_NEAR(Harmonic(moved, 3) / Harmonic(moved, 1), 1.0 / 3, 0.003);
}

TEST(ListenScreens, MenuPlaysNothing) {
  const auto result = testing::RunScenario("6 text:2 Return text:0 Return text:50 Return text:3 Return text:0 Return "
                                           "text:40 Return Return wait:1 Alt+H",
                                           0.3);
  EXPECT_TRUE(result.clips.empty()) << "back on the menu, Alt+H does nothing";
}

}  // namespace
}  // namespace fourierlab
