// The constants and state the screens share: the amplitudes, the tune and the F12 pause.
#include <gtest/gtest.h>

#include <array>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "scenario.h"

namespace fourierlab {
namespace {

TEST(ProgramState, AmplitudesFallAsTheReciprocalOfTheOrder) {
  baseAmplitude = 100;
  lowerSumFundamental = 0.5f;
  harmonicAmplitude.fill(-1);
  SetAmplitudesReciprocal();
  EXPECT_EQ(harmonicAmplitude[1], 100.0f);
  for (int n = 2; n <= kHarmonicCount; ++n) {
    EXPECT_EQ(harmonicAmplitude[static_cast<std::size_t>(n)], 100.0f / static_cast<float>(n)) << n;
  }
  EXPECT_EQ(lowerSumFundamental, 0.0f);
  baseAmplitude = 0;
  SetAmplitudesReciprocal();
}

TEST(ProgramState, ConfirmTuneIsQueuedWithoutDelayingTheCaller) {
  testing::HeadlessDisplay headless;
  PlayConfirmTune();
  EXPECT_EQ(headless.platform().NowSeconds(), 0.0) << "the tune must not hold up drawing";
  const auto& tones = headless.platform().tones();
  ASSERT_EQ(tones.size(), 4u);
  const std::array<int, 4> expectedHz = {523, 784, 523, 659};
  double start = tones[0].startSeconds;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].frequencyHz, expectedHz[i]) << i;
    EXPECT_NEAR(tones[i].durationSeconds, 5 / kTicksPerSecond, 1e-9) << i;
    EXPECT_NEAR(tones[i].startSeconds, start, 1e-9) << "back to back, tone " << i;
    start += tones[i].durationSeconds;
  }
}

TEST(ProgramState, BrandLinePauseLeavesTheEndingKeyInTheBuffer) {
  ApplyColourScheme(ColourScheme::FullColour);
  testing::HeadlessDisplay headless("x");
  FillBox(0, 463, 639, 479, 4);  // stands for a topic's key help
  BrandLinePause();
  EXPECT_EQ(headless.platform().NowSeconds(), 1.0) << "the pause ends with the key";
  EXPECT_EQ(ReadKey(), "x");
  EXPECT_EQ(headless.platform().tones().size(), 4u);
  // The left of the band is background but for the brand line from x 222; the right end
  // with the version keeps its colour.
  EXPECT_EQ(headless.Pixel(1, 470), paper7);
  EXPECT_EQ(headless.Pixel(220, 464), paper7);
  EXPECT_EQ(headless.Pixel(553, 478), paper7);
  EXPECT_EQ(headless.Pixel(554, 470), 4);
  EXPECT_EQ(headless.Pixel(0, 470), 4);
  int brandPixels = 0;
  for (int y = 466; y < 478; ++y)
    for (int x = 222; x < 553; ++x) brandPixels += headless.Pixel(x, y) == (ink15 & 15);
  EXPECT_GT(brandPixels, 0);
  ApplyColourScheme(ColourScheme::WhiteColoured);
}

}  // namespace
}  // namespace fourierlab
