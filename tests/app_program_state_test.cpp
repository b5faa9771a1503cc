// The constants and state the screens share: the amplitudes, the tune and the F12 pause.
#include <gtest/gtest.h>

#include <array>

#include "scenario.h"
#include "screens/brand_line.h"
#include "state/program.h"

namespace fourierlab {
namespace {

TEST(ProgramState, AmplitudesFallAsTheReciprocalOfTheOrder) {
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
  p.baseAmplitude = 100;
  p.lowerSumFundamental = 0.5f;
  p.harmonicAmplitude.fill(-1);
  p.SetAmplitudesReciprocal();
  EXPECT_EQ(p.harmonicAmplitude[1], 100.0f);
  for (int n = 2; n <= kHarmonicCount; ++n) {
    EXPECT_EQ(p.harmonicAmplitude[static_cast<std::size_t>(n)], 100.0f / static_cast<float>(n))
        << n;
  }
  EXPECT_EQ(p.lowerSumFundamental, 0.0f);
}

TEST(ProgramState, ConfirmTuneIsQueuedWithoutDelayingTheCaller) {
  testing::HeadlessDisplay headless;
  PlayConfirmTune(headless.program());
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
  testing::HeadlessDisplay headless("x");
  Program& p = headless.program();
  p.ApplyColourScheme(ColourScheme::FullColour);
  p.display.painter().FillBox({0, 463, 639, 479}, Colour(4));  // stands for a topic's key help
  BrandLinePause(p);
  EXPECT_EQ(headless.platform().NowSeconds(), 1.0) << "the pause ends with the key";
  EXPECT_EQ(p.display.ReadKey(), "x");
  EXPECT_EQ(headless.platform().tones().size(), 4u);
  // The left of the band is background but for the brand line from x 222; the right end
  // with the version keeps its colour.
  EXPECT_EQ(headless.Pixel(1, 470), p.colours.paper7);
  EXPECT_EQ(headless.Pixel(220, 464), p.colours.paper7);
  EXPECT_EQ(headless.Pixel(553, 478), p.colours.paper7);
  EXPECT_EQ(headless.Pixel(554, 470), 4);
  EXPECT_EQ(headless.Pixel(0, 470), 4);
  int brandPixels = 0;
  for (int y = 466; y < 478; ++y)
    for (int x = 222; x < 553; ++x) brandPixels += headless.Pixel(x, y) == (p.colours.ink15 & 15);
  EXPECT_GT(brandPixels, 0);
}

}  // namespace
}  // namespace fourierlab
