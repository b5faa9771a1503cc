// The split of the four standard waveforms into fundamental and overtones (menu key 7):
// the choice prompt, the screens' bars and curves, and the fundamental moved between the
// two sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "basics/decomposition_screen.h"
#include "basics_screen_checks.h"
#include "display/font.h"
#include "state/colour_roles.h"
#include "state/program.h"
#include "test_names.h"

namespace fourierlab {
namespace {

using testing::RunFromMenu;
using testing::TextGone;
using testing::TextShown;
using testing::VerticalRun;

constexpr int kFundamentalBarX = 460;

int BarX(int order) { return 450 + 10 * order; }
bool OnTopicScreen(const Canvas& canvas, const ColourRoles& c) {
  return canvas.At(5, 5) == (c.paper7 & 15);
}
bool OnMenu(const Canvas& canvas, const ColourRoles& c) {
  return canvas.At(5, 5) == (c.paper1 & 15);
}

struct WaveformCase {
  const char* key;
  float uo;
  // A bar that tells the waveform apart: its order, top and colour.
  int barOrder;
  int barTop;
  ColourRole barColour;
  // The lower sum at t = 90 (x 80), where all four sums stand still: the overtones alone
  // on entry, the whole waveform once the fundamental has moved down.
  int overtonesY;
  int completeY;
};

const WaveformCase kWaveforms[] = {
    {"a", 100, 3, 87, &ColourRoles::ink1, 359, 259},  // 100 / 3 high, in the square wave's colour
    {"b", 50, 17, 117, &ColourRoles::ink12, 349, 299},  // flat sawtooth: order 17 in ink12
    {"c", 50, 17, 117, &ColourRoles::ink8, 349, 299},   // steep sawtooth: order 17 in ink8
    {"d", 80, 3, 93, &ColourRoles::ink1, 324, 244},     // triangle: the bar is 80 / 3 high, not 80 / 9
};

void PrintTo(const WaveformCase& c, std::ostream* os) { *os << "key " << c.key; }

class DecompositionScreens : public ::testing::TestWithParam<WaveformCase> {};

TEST_P(DecompositionScreens, ChoiceOpensTheScreenWithTheTableAtUoOverN) {
  const WaveformCase& c = GetParam();
  const auto run = RunFromMenu(std::string("7 ") + c.key);
  const Canvas& canvas = run.canvas;
  const ColourRoles& colours = run.colours();
  ASSERT_TRUE(OnTopicScreen(canvas, colours));
  EXPECT_EQ(run.program().baseAmplitude, c.uo);
  EXPECT_EQ(run.program().lowerSumFundamental, 0.0f);
  const auto fundamental = VerticalRun(canvas, kFundamentalBarX, 119, colours.ink4 & 15);
  EXPECT_EQ(fundamental.top, 120 - static_cast<int>(c.uo));
  EXPECT_EQ(fundamental.bottom, 120);
  const auto bar = VerticalRun(canvas, BarX(c.barOrder), 117, colours[c.barColour] & 15);
  EXPECT_EQ(canvas.At(BarX(c.barOrder), 117), colours[c.barColour] & 15);
  EXPECT_EQ(bar.top, c.barTop);
  // The whole fundamental is in the upper sum; the lower plot shows it on its own.
  EXPECT_EQ(canvas.At(80, 340 - static_cast<int>(c.uo)), colours.ink4 & 15);
  EXPECT_EQ(canvas.At(80, c.overtonesY), colours.ink15 & 15);
  // Marker under the fundamental, notes underline and the separators of the edit bar.
  EXPECT_TRUE(TextShown(canvas, 457, 221, colours.ink14, kBoldFont, Text::Code(kArrowUp)));
  EXPECT_TRUE(TextShown(canvas, 450, 231, colours.ink14, kSmallFont, " 1H"));
  EXPECT_TRUE(
      TextShown(canvas, 453, 240, colours.ink15, kLightFont, "In der oberen Darstellung sind"));
  for (int x = 452; x <= 555; ++x) EXPECT_EQ(canvas.At(x, 337), colours.ink15 & 15) << x;
  for (int x : {331, 485, 552}) {
    for (int y = 464; y <= 478; ++y)
      EXPECT_EQ(canvas.At(x, y), colours.ink15 & 15) << x << "," << y;
  }
}

TEST_P(DecompositionScreens, HalfTheFundamentalInEachSum) {
  const WaveformCase& c = GetParam();
  const int half = static_cast<int>(c.uo) / 2;
  const auto run =
      RunFromMenu(std::string("7 ") + c.key + " wait:2 Down*" + std::to_string(half), 0.05);
  EXPECT_EQ(run.program().harmonicAmplitude[1], c.uo / 2);
  EXPECT_EQ(run.program().lowerSumFundamental, c.uo / 2);
  const Canvas& canvas = run.canvas;
  const ColourRoles& colours = run.colours();
  // At t = 90 (x 80) and t = 270 (x 200) both fundamental curves stand Uo / 2 from their
  // zero lines.
  EXPECT_EQ(canvas.At(80, 120 - half), colours.ink4 & 15);
  EXPECT_EQ(canvas.At(200, 120 + half), colours.ink4 & 15);
  EXPECT_EQ(canvas.At(80, 340 - half), colours.ink4 & 15);
  EXPECT_EQ(canvas.At(200, 340 + half), colours.ink4 & 15);
}

TEST_P(DecompositionScreens, UoPressesOfDownMoveTheWholeFundamentalDown) {
  const WaveformCase& c = GetParam();
  const int uo = static_cast<int>(c.uo);
  const auto run = RunFromMenu(std::string("7 ") + c.key + " wait:2 Down*" +
                                   std::to_string(uo) + " shot:empty.png Down*3",
                               0.05);
  ASSERT_EQ(run.shots.size(), 1u);
  const ColourRoles& colours = run.colours();
  for (const Canvas* canvas : {&run.shots[0], &run.canvas}) {
    // The fundamental's bar has shrunk to its point on the zero line ...
    EXPECT_EQ(canvas->At(kFundamentalBarX, 120), colours.ink4 & 15);
    EXPECT_NE(canvas->At(kFundamentalBarX, 119), colours.ink4 & 15);
    // ... and the separate fundamental lies on the lower zero line all along.
    for (int x = 20; x <= 439; ++x) EXPECT_EQ(canvas->At(x, 340), colours.ink4 & 15) << x;
    EXPECT_EQ(canvas->At(80, c.completeY), colours.ink15 & 15);
  }
  EXPECT_EQ(run.program().harmonicAmplitude[1], 0.0f);
  EXPECT_EQ(run.program().lowerSumFundamental, c.uo);
}

TEST_P(DecompositionScreens, FundamentalSharesAlwaysAddUpToUo) {
  const WaveformCase& c = GetParam();
  // Runs of Up and Down that hit both limits several times.
  std::mt19937 random(7);
  std::string keys = std::string("7 ") + c.key + " wait:2";
  float upper = c.uo;
  for (int i = 0; i < 24; ++i) {
    const bool down = i % 2 == 0;
    const int count = std::uniform_int_distribution<int>(1, static_cast<int>(c.uo) + 20)(random);
    keys += std::string(down ? " Down*" : " Up*") + std::to_string(count);
    upper = std::clamp(upper + (down ? -1.0f : 1.0f) * static_cast<float>(count), 0.0f, c.uo);
  }
  const auto run = RunFromMenu(keys, 0.01);
  const Program& p = run.program();
  EXPECT_EQ(p.harmonicAmplitude[1], upper);
  EXPECT_EQ(p.harmonicAmplitude[1] + p.lowerSumFundamental, c.uo);
  EXPECT_EQ(VerticalRun(run.canvas, kFundamentalBarX, 120, run.colours().ink4 & 15).top,
            120 - static_cast<int>(upper));
}

INSTANTIATE_TEST_SUITE_P(Waveforms, DecompositionScreens, ::testing::ValuesIn(kWaveforms),
                         [](const ::testing::TestParamInfo<WaveformCase>& param) { return std::string(param.param.key); });

TEST(DecompositionScreen, UpOnEntryChangesNothingButDrawsAgain) {
  const auto run = RunFromMenu("7 a shot:entry.png Up");
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_EQ(run.program().harmonicAmplitude[1], 100.0f);
  EXPECT_EQ(run.program().lowerSumFundamental, 0.0f);
  EXPECT_TRUE(OnTopicScreen(run.canvas, run.colours()));
  EXPECT_EQ(run.canvas.pixels(), run.shots[0].pixels());
}

struct ChoiceCase {
  const char* keys;
  bool endsOnTopicScreen;
  const char* what;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class DecompositionChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DecompositionChoice, KeysAtThePrompt) {
  const ChoiceCase& c = GetParam();
  const auto run = RunFromMenu(c.keys);
  const Canvas& canvas = run.canvas;
  EXPECT_EQ(OnTopicScreen(canvas, run.colours()), c.endsOnTopicScreen) << c.what;
  EXPECT_EQ(OnMenu(canvas, run.colours()), !c.endsOnTopicScreen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DecompositionChoice,
    ::testing::Values(
        ChoiceCase{"7 d", true, "a to d open a screen"},
        ChoiceCase{"7 Return g", true, "RETURN is back on the menu at once, g opens the basics"},
        ChoiceCase{"7 A g", false, "upper case is no choice: g is only the extra key"},
        ChoiceCase{"7 e g", false, "e is no choice"},
        ChoiceCase{"7 Left g", false, "an extended key is no choice"},
        ChoiceCase{"7 a x", false, "an untrapped key leaves the screen for the menu"},
        ChoiceCase{"7 a Right", false, "Left and Right are not trapped here"},
        ChoiceCase{"7 b F12", false, "nor is F12"},
        ChoiceCase{"7 c Up Down Up", true, "Up and Down stay on the screen"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& testCase) { return testing::TestName(testCase.param.keys); });

TEST(DecompositionChoice, InvalidKeyIsEchoedBesideTheLetters) {
  const auto run = RunFromMenu("7 shot:prompt.png A shot:echo.png x shot:menu.png");
  ASSERT_EQ(run.shots.size(), 3u);
  const ColourRoles& c = run.colours();
  for (const char* letters : {"= a", "= b", "= d"}) {
    const int x = letters[2] == 'a' ? 110 : letters[2] == 'b' ? 260 : 360;
    EXPECT_TRUE(TextShown(run.shots[0], x, 198, c.ink15, kBoldFont, letters)) << letters;
  }
  EXPECT_TRUE(TextShown(run.shots[0], 260, 210, c.ink15, kBoldFont, "= c"));
  // The prompt cell at row 14, column 52 blinks "?" and the inverted question mark.
  const auto cellShows = [&](const Canvas& canvas, unsigned char code) {
    const Glyph& mark = kGridFontTable.glyphs[code];
    for (int row = 0; row < mark.height; ++row)
      for (int column = 0; column < mark.width; ++column)
        if (mark.PixelSet(column, row) && canvas.At(408 + column, 208 + row) != (c.ink9 & 15))
          return false;
    return true;
  };
  EXPECT_TRUE(cellShows(run.shots[0], '?') || cellShows(run.shots[0], 168));
  EXPECT_TRUE(OnMenu(run.shots[1], c));
  // Row 12, column 51 of the text grid: the cell at (400, 176), opaque, in ink9.
  const Glyph& glyph = kGridFontTable.glyphs['A'];
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      if (glyph.PixelSet(column, row)) {
        EXPECT_EQ(run.shots[1].At(400 + column, 176 + row), c.ink9 & 15);
        EXPECT_NE(run.shots[2].At(400 + column, 176 + row), c.ink9 & 15);
      }
    }
  }
  EXPECT_TRUE(TextGone(run.shots[2], 110, 198, c.ink15, kBoldFont, "= a"));
}

TEST(DecompositionScreen, EveryTextHasItsGlyphs) {
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.painter().ClearScreen();
  DrawDecompositionNotes(p);
  DrawDecompositionEditBar(p);
  for (auto waveform : {DecompositionWaveform::Square, DecompositionWaveform::FlatSawtooth,
                        DecompositionWaveform::SteepSawtooth, DecompositionWaveform::Triangle}) {
    d.painter().DrawText({30, 2}, BoldFont, c.ink1, p.texts.decompositionTitles[static_cast<std::size_t>(DataOf(waveform).titleIndex)]);
  }
  EXPECT_EQ(headless.display().painter().missingGlyphs(), 0);
}

TEST(DecompositionChoice, TwoKeysTypedQuicklyTheSecondEndsTheScreenAtTheNextPress) {
  // a and x arrive together: a opens the square wave, x waits in the buffer, and the next
  // key press, even a trapped one, leaves the screen.
  const auto run = RunFromMenu("7 wait:1 a x wait:1 shot:screen.png wait:1 Down", 0);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(OnTopicScreen(run.shots[0], run.colours()));
  EXPECT_TRUE(OnMenu(run.canvas, run.colours()));
}

}  // namespace
}  // namespace fourierlab
