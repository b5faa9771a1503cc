// The basics screen (menu key g): start picture, marker, captions, text block and the
// live panel, and the limits of its cursor keys.
#include <gtest/gtest.h>

#include <string>

#include "basics/basics_screen.h"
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

int BarX(int order) { return 450 + 10 * order; }

TEST(BasicsScreen, StartBarsStandForTheFirstThreeHarmonics) {
  const auto run = RunFromMenu("g");
  const Canvas& canvas = run.canvas;
  const ColourRoles& c = run.colours();
  // The first three bars rise from the zero line y 120 by 50, 25 and 16.67 pixels.
  struct Bar {
    int order;
    int top;
    const int& colour;
  };
  for (const Bar& bar : {Bar{1, 70, c.ink4}, Bar{2, 95, c.ink1}, Bar{3, 103, c.ink2}}) {
    const auto span = VerticalRun(canvas, BarX(bar.order), 110, bar.colour & 15);
    EXPECT_EQ(canvas.At(BarX(bar.order), 110), bar.colour & 15) << bar.order;
    EXPECT_EQ(span.top, bar.top) << bar.order;
    EXPECT_EQ(span.bottom, 120) << bar.order;
  }
  // The silent orders are single points on the zero line, each in its own colour.
  for (const Bar& bar : {Bar{4, 120, c.ink3}, Bar{5, 120, c.ink5}, Bar{8, 120, c.ink4},
                         Bar{10, 120, c.ink10}, Bar{13, 120, c.ink13}, Bar{16, 120, c.ink1}}) {
    EXPECT_EQ(canvas.At(BarX(bar.order), 120), bar.colour & 15) << bar.order;
    EXPECT_NE(canvas.At(BarX(bar.order), 119), bar.colour & 15) << bar.order;
  }
}

TEST(BasicsScreen, StartCurvesShowEveryOrderAndTheSum) {
  const auto run = RunFromMenu("g");
  const Canvas& canvas = run.canvas;
  const ColourRoles& c = run.colours();
  // t = 90 degrees lies at x 80: the fundamental at its crest, the third harmonic at its
  // trough, the sum 50 - 16.67 above the lower zero line.
  EXPECT_EQ(canvas.At(80, 70), c.ink4 & 15);
  EXPECT_EQ(canvas.At(80, 137), c.ink2 & 15);
  EXPECT_EQ(canvas.At(80, 307), c.ink14 & 15);
  // The silent orders lie on the upper zero line; order 17, drawn last, stays on top.
  EXPECT_EQ(canvas.At(300, 120), c.ink8 & 15);
  // The sum of all 17 orders starts at the lower zero line.
  EXPECT_EQ(canvas.At(20, 340), c.ink14 & 15);
}

TEST(BasicsScreen, MarkerNamesTheSelectionAsHarmonicAndAsOvertone) {
  const auto run = RunFromMenu("g shot:a.png Right shot:b.png Right*3 shot:c.png");
  ASSERT_EQ(run.shots.size(), 3u);
  const ColourRoles& c = run.colours();
  const Text arrow = Text::Code(kArrowUp);
  const Canvas& start = run.shots[0];
  EXPECT_TRUE(TextShown(start, 457, 181, c.ink14, kBoldFont, arrow));
  EXPECT_TRUE(TextShown(start, 450, 191, c.ink14, kSmallFont, " 1.H"));
  EXPECT_TRUE(TextShown(start, 453, 201, c.ink14, kSmallFont, "=GW"));

  const Canvas& second = run.shots[1];
  EXPECT_TRUE(TextGone(second, 457, 181, c.ink14, kBoldFont, arrow));
  EXPECT_TRUE(TextShown(second, 467, 181, c.ink14, kBoldFont, arrow));
  EXPECT_TRUE(TextShown(second, 460, 191, c.ink14, kSmallFont, " 2.H"));
  EXPECT_TRUE(TextShown(second, 455, 201, c.ink14, kSmallFont, "= 1.OW"));

  const Canvas& fifth = run.shots[2];
  EXPECT_TRUE(TextShown(fifth, 497, 181, c.ink14, kBoldFont, arrow));
  EXPECT_TRUE(TextShown(fifth, 490, 191, c.ink14, kSmallFont, " 5.H"));
  EXPECT_TRUE(TextShown(fifth, 485, 201, c.ink14, kSmallFont, "= 4.OW"));
}

TEST(BasicsScreen, OvertoneLabelOfTheLastOrderStaysInsideThePanel) {
  const auto run = RunFromMenu("g wait:1 Right*15 shot:16.png Right");
  ASSERT_EQ(run.shots.size(), 1u);
  const ColourRoles& c = run.colours();
  EXPECT_TRUE(TextShown(run.shots[0], 595, 201, c.ink14, kSmallFont, "= 15.OW"));
  // "= 16.OW" at x 605 would lose its W beyond the canvas; it must stand whole left of
  // the frame line x 639.
  const Text label("= 16.OW");
  int wholeAt = -1;
  for (int x = 580; x <= 605 && wholeAt < 0; ++x) {
    const auto pixels = testing::MatchText(run.canvas, x, 201, c.ink14, kSmallFont, label);
    if (pixels.glyphPixels > 0 && pixels.inColour == pixels.glyphPixels) wholeAt = x;
  }
  ASSERT_GE(wholeAt, 0) << "label not found whole";
  for (int y = 201; y <= 208; ++y) EXPECT_EQ(run.canvas.At(639, y), c.ink15 & 15) << y;
}

TEST(BasicsScreen, CaptionsAndTextBlockGiveWayAfterTheFirstCursorKey) {
  const auto run = RunFromMenu("g shot:intro.png Right shot:live.png");
  ASSERT_EQ(run.shots.size(), 2u);
  const ColourRoles& c = run.colours();
  struct Line {
    int x, y;
    const int& colour;
    int font;
    const char* text;
  };
  const Line introLines[] = {
      {45, 32, c.ink15, kSmallFont, "Dargestellt sind hier die 1. , 2. und 3.Harmonische oder"},
      {45, 42, c.ink15, kSmallFont, "anders ausgedrückt die Grundwelle und die 1. und 2. Oberwelle."},
      {44, 242, c.ink14, kSmallFont, "Das ist die Summenkurve aus den oben dargestellten Harmonischen."},
      {451, 211, c.ink15, kLightFont, "Merke: Jedes nichtsinusförmige"},
      {450, 385, c.ink15, kLightFont, "die Klangfarbe der einzelnen"},
      {451, 445, c.ink15, kLightFont, "Klirrfaktor des Verstärkers steigt."}};
  for (const Line& line : introLines) {
    EXPECT_TRUE(TextShown(run.shots[0], line.x, line.y, line.colour, line.font, line.text))
        << line.text;
    EXPECT_TRUE(TextGone(run.shots[1], line.x, line.y, line.colour, line.font, line.text))
        << line.text;
  }
}

TEST(BasicsScreen, LivePanelListsAll17TermsWithoutSignOrPhase) {
  // Order 2 lowered by 0.5 per press 60 times: -5, listed as 5.0 after a plus sign.
  const auto run = RunFromMenu("g Right Down*60");
  const Canvas& canvas = run.canvas;
  const ColourRoles& c = run.colours();
  EXPECT_TRUE(TextShown(canvas, 451, 213, c.ink8, kLightFont, "mathematische Funktion dazu:"));
  EXPECT_TRUE(TextShown(canvas, 451, 227, c.ink8, kSmallFont, "u(t) ="));
  const char* rows[] = {"  =  50.0 * sin( 1wt +  0°) +", "  +   5.0 * sin( 2wt +  0°) +",
                        "  +  16.7 * sin( 3wt +  0°) +", "  +   0.0 * sin( 4wt +  0°) +",
                        "  +   0.0 * sin( 9wt +  0°) +", "  +   0.0 * sin(10wt +  0°) +",
                        "  +   0.0 * sin(17wt +  0°) +"};
  const int orders[] = {1, 2, 3, 4, 9, 10, 17};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(TextShown(canvas, 451, 237 + 10 * (orders[i] - 1), c.ink8, kSmallFont, rows[i]))
        << rows[i];
  }
  // The negative amplitude turns the bar downward.
  EXPECT_EQ(VerticalRun(canvas, BarX(2), 122, c.ink1 & 15).bottom, 125);
}

struct LimitCase {
  const char* keys;
  int order;
  float amplitude;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class BasicsLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BasicsLimits, UpAndDownStopAtTheirLimits) {
  const LimitCase& c = GetParam();
  const auto run = RunFromMenu(c.keys, 0.05);
  const Program& p = run.program();
  EXPECT_EQ(p.selectedHarmonic, static_cast<float>(c.order));
  EXPECT_FLOAT_EQ(p.harmonicAmplitude[static_cast<std::size_t>(c.order)], c.amplitude);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BasicsLimits,
    ::testing::Values(LimitCase{"g wait:1 Down*49", 1, 1.0f},  // steps of 1 on the fundamental
                      LimitCase{"g wait:1 Down*130", 1, -50.0f},  // its lower limit is -Uo
                      LimitCase{"g wait:1 Up*60", 1, 100.0f},
                      LimitCase{"g wait:1 Right Down*260", 2, -100.0f},
                      LimitCase{"g wait:1 Right*2 Up*900", 3, 100.0f},
                      LimitCase{"g wait:1 Right*20 Down*1001", 17, -100.0f},
                      LimitCase{"g wait:1 Right Left*3", 1, 50.0f}),
    [](const ::testing::TestParamInfo<LimitCase>& testCase) { return testing::TestName(testCase.param.keys); });

TEST(BasicsScreen, FundamentalHeldAtMinus50InBarAndCurve) {
  const auto run = RunFromMenu("g wait:1 Down*120", 0.05);
  const Canvas& canvas = run.canvas;
  const ColourRoles& c = run.colours();
  const auto bar = VerticalRun(canvas, BarX(1), 150, c.ink4 & 15);
  EXPECT_EQ(bar.top, 120);
  EXPECT_EQ(bar.bottom, 170);
  EXPECT_EQ(canvas.At(80, 170), c.ink4 & 15) << "the fundamental's curve is inverted";
}

TEST(BasicsScreen, SelectionStopsAtBothEnds) {
  const auto right = RunFromMenu("g Right*25");
  EXPECT_EQ(right.program().selectedHarmonic, 17.0f);
  EXPECT_EQ(right.program().selectedLabel, " 17");
  EXPECT_EQ(right.program().overtoneLabel, " 16");
  const auto left = RunFromMenu("g Right*2 Left*5");
  EXPECT_EQ(left.program().selectedHarmonic, 1.0f);
  EXPECT_EQ(left.program().selectedLabel, " 1");
}

TEST(BasicsScreen, UntrappedKeyLeavesAndTypedAheadKeysAreDropped) {
  // x and g arrive together: x ends the screen, g must not reopen it from the menu.
  const auto run = RunFromMenu("g wait:1 x g", 0);
  const Canvas& canvas = run.canvas;
  EXPECT_EQ(canvas.At(5, 5), run.colours().paper1 & 15) << "the menu's title band";
}

TEST(BasicsScreen, F12PausesOnTheScreenUntilAKeyThatThenLeaves) {
  const auto run = RunFromMenu("g F12 shot:pause.png x");
  ASSERT_EQ(run.shots.size(), 1u);
  const ColourRoles& c = run.colours();
  EXPECT_EQ(run.shots[0].At(5, 5), c.paper7 & 15) << "still on the basics screen";
  EXPECT_EQ(run.canvas.At(5, 5), c.paper1 & 15) << "back on the menu";
}

TEST(BasicsScreen, InformationPageClosedDuringTheWaitActsLikeACursorKey) {
  // F1's page takes x as the key that closes it; the screen stays and shows its panel.
  const auto run = RunFromMenu("g F1 x");
  const Canvas& canvas = run.canvas;
  const ColourRoles& c = run.colours();
  EXPECT_EQ(canvas.At(5, 5), c.paper7 & 15);
  EXPECT_TRUE(TextShown(canvas, 451, 213, c.ink8, kLightFont, "mathematische Funktion dazu:"));
}

TEST(BasicsScreen, EveryTextHasItsGlyphs) {
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
  p.ApplyColourScheme(ColourScheme::FullColour);
  headless.display().painter().ClearScreen();
  p.introDrawn = false;
  DrawBasicsTextBlock(p);
  DrawBasicsFormulaPanel(p);
  EXPECT_EQ(headless.display().painter().missingGlyphs(), 0);
}

}  // namespace
}  // namespace fourierlab
