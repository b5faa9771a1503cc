// The multiplication screen (menu key 6) driven through typed keys: the formula with the
// sum and difference orders, the product curve and bars, the restart and the handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"
#include "state/program.h"
#include "synthesis_test_support.h"

namespace fourierlab {
namespace {

using testing::ScreenRun;
using testing::TextDrawnAt;
using testing::Typed;

// With distinct colours: H1 ink2, H2 ink5, product curve ink14, difference bar ink1, sum
// bar ink4, formula ink8.
constexpr int kFirst = 2, kSecond = 5, kProduct = 14, kDifferenceBar = 1, kSumBar = 4, kFormula = 8;

class Multiplication : public ::testing::Test {
 protected:
  static ScreenRun Run(const std::string& keys) {
    return ScreenRun(MultiplicationScreen, keys, testing::UseDistinctColoursAfterTheMenu);
  }
  // H1 and H2 with phase 0.
  static std::string Factors(const char* h1, const char* a1, const char* h2, const char* a2) {
    return Typed({h1, "0", a1, h2, "0", a2});
  }
};

struct OrderCase {
  const char* h1;
  const char* h2;
  const char* secondRow;  // "" when the row stays empty
  int sumX;
  int differenceX;
  const char* sumRow;
  const char* differenceRow;
};

TEST_F(Multiplication, FormulaAndProductBarsFollowTheSumAndDifferenceOfTheOrders) {
  const OrderCase cases[] = {
      {"2", "3", "      +0,5∙A1∙A2∙cos(H2-H1)∙wt", 480, 460, "     = 1250∙cos( 5∙wt)",
       "     + 1250∙cos( 1∙wt)"},
      {"3", "2", "      +0,5∙A1∙A2∙cos(H1-H2)∙wt", 480, 460, "     = 1250∙cos( 5∙wt)",
       "     + 1250∙cos( 1∙wt)"},
      {"4", "4", "", 495, 455, "     = 1250∙cos( 8∙wt)", "     + 1250∙cos( 0∙wt)"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.h1) + " x " + c.h2);
    ScreenRun run = Run(Factors(c.h1, "50", c.h2, "50"));
    ASSERT_FALSE(run.returned());
    const Canvas& canvas = run.canvas();
    EXPECT_TRUE(
        TextDrawnAt(canvas, kSmallFont, "     = 0,5∙A1∙A2∙cos(H1+H2)∙wt", 456, 290, kFormula));
    if (*c.secondRow)
      EXPECT_TRUE(TextDrawnAt(canvas, kSmallFont, c.secondRow, 456, 302, kFormula));
    else
      EXPECT_TRUE(testing::ColourAbsent(canvas, 456, 302, 639, 311, kFormula));
    EXPECT_TRUE(TextDrawnAt(canvas, kSmallFont, c.sumRow, 456, 314, kSumBar));
    EXPECT_TRUE(TextDrawnAt(canvas, kSmallFont, c.differenceRow, 456, 326, kDifferenceBar));
    // A1 · A2 / 50 = 50 pixels up from the zero line.
    EXPECT_EQ(run.Pixel(c.sumX, 71), kSumBar);
    EXPECT_NE(run.Pixel(c.sumX, 69), kSumBar);
    EXPECT_EQ(run.Pixel(c.differenceX, 71), kDifferenceBar);
    EXPECT_NE(run.Pixel(c.differenceX, 69), kDifferenceBar);
  }
}

TEST_F(Multiplication, FactorBarsStandAtFiveTimesTheOrder) {
  ScreenRun run = Run(Typed({"2", "0", "40", "3", "180", "30"}));
  EXPECT_EQ(run.Pixel(465, 81), kFirst);
  EXPECT_NE(run.Pixel(465, 79), kFirst);
  // H2's phase shift is 60: its bar points up too.
  EXPECT_EQ(run.Pixel(470, 91), kSecond);
  // Equal orders: H2 is drawn over H1.
  ScreenRun equal = Run(Factors("4", "40", "4", "30"));
  EXPECT_EQ(equal.Pixel(475, 95), kSecond);
  EXPECT_EQ(equal.Pixel(475, 85), kFirst);
}

TEST_F(Multiplication, ProductCurveSwingsAHundredPixelsForTwoFifties) {
  ScreenRun run = Run(Factors("2", "50", "3", "50"));
  // At t = 0 both cosines stand at 50: the factors at 70, the product at 340 - 2500 / 25.
  EXPECT_EQ(run.Pixel(20, 70), kSecond);
  EXPECT_EQ(run.Pixel(20, 240), kProduct);
  EXPECT_EQ(run.program().productAmplitude, 1250.0);
  EXPECT_EQ(run.program().productText, "1250");
}

TEST_F(Multiplication, CurvesAreSampledEveryTenthOfADegree) {
  // 144 · cos²(18t): near t = 3 the curve falls about 4 pixels per sample, so each of the
  // 15 samples of canvas column 22 lands on a pixel of its own.
  ScreenRun run = Run(Factors("18", "60", "18", "60"));
  EXPECT_EQ(testing::CountColour(run.canvas(), 22, 190, 22, 340, kProduct), 15);
}

TEST_F(Multiplication, OrderZeroForH2StartsTheDialogueAgain) {
  ScreenRun run = Run(Typed({"2", "0", "50", "0", "3", "0", "20", "4", "0", "10"}));
  ASSERT_FALSE(run.returned());
  EXPECT_EQ(run.program().Term(1).order, 3.0f);
  EXPECT_EQ(run.program().Term(1).amplitude, 20.0f);
  EXPECT_EQ(run.program().Term(2).order, 4.0f);
  // The first attempt's values stay under the new ones.
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, FormatNumber("##.#", 2), 544, 266, kFormula));
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, FormatNumber("##.#", 3), 544, 266, kFormula));
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, FormatNumber("##.#", 0), 544, 278, kFormula));
}

TEST_F(Multiplication, OrderZeroOrAnEmptyLineForH1LeavesAtOnce) {
  for (const char* order : {"0", "", "abc"}) {
    SCOPED_TRACE(order);
    ScreenRun run = Run(Typed({order}));
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(testing::ColourAbsent(run.canvas(), 20, 20, 440, 220, kFirst));
  }
}

struct FactorCase {
  const char* a1;
  const char* keys;
  float expected;
};

TEST_F(Multiplication, UpAndDownChangeTheSelectedFactorWithinItsLimits) {
  const FactorCase cases[] = {
      {"50", " Up", 51},       {"100", " Up", 100},     {"-99", " Down", -100},
      {"-100", " Down", -100}, {"10", " Down Down", 8},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(std::string(c.a1) + c.keys);
    ScreenRun run = Run(Factors("2", c.a1, "3", "50") + c.keys);
    EXPECT_EQ(run.program().Term(1).amplitude, c.expected);
    EXPECT_EQ(run.program().Term(2).amplitude, 50.0f) << "H2 is not selected";
    const std::string shown = FormatNumber("###", c.expected);
    EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, shown, 492, 266, kFormula));
    // The product rows follow, the new amplitude where the rows drew the first one.
    const std::string product = FormatNumber("####", 0.5 * c.expected * 50);
    EXPECT_EQ(run.program().productText, product);
    EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, "     = " + product, 456, 314, kSumBar));
    EXPECT_TRUE(
        TextDrawnAt(run.canvas(), kSmallFont, "     + " + product, 456, 326, kDifferenceBar));
  }
  EXPECT_EQ(FormatNumber("###", -100).front(), '%') << "-100 does not fit three places";
}

TEST_F(Multiplication, ACurveBackInsideThePlotsLeavesNothingOfItsWayOutside) {
  // The product of two hundreds swings 400 pixels about row 340: beyond the canvas both
  // ways, and on it above and below the plots, where its points are taken off again by
  // the next pass. Stepped back down, the curves' side of the screen (left of the panel,
  // every row) is that of the smaller factor typed.
  auto repeated = [](const char* key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += std::string(" ") + key;
    return keys;
  };
  struct Case {
    const char* what;
    std::string stepped;
    std::string typed;
  };
  const Case cases[] = {
      {"H1 from 100 to 40", Factors("2", "100", "3", "100") + repeated("Down", 60), Factors("2", "41", "3", "100") + " Down"},
      {"H2 from -100 to -30", Factors("2", "100", "7", "-100") + " Right Right" + repeated("Up", 70),
       Factors("2", "100", "7", "-31") + " Right Right Up"},
      {"H1 from 100 through 0", Factors("5", "100", "3", "90") + repeated("Down", 100), Factors("5", "1", "3", "90") + " Down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRun stepped = Run(c.stepped);
    ScreenRun typed = Run(c.typed);
    ASSERT_FALSE(stepped.returned());
    EXPECT_EQ(stepped.program().Term(1).amplitude, typed.program().Term(1).amplitude);
    EXPECT_EQ(stepped.program().Term(2).amplitude, typed.program().Term(2).amplitude);
    int differing = 0;
    for (int y = 0; y < kCanvasHeight; ++y) {
      for (int x = 0; x < 450; ++x) differing += stepped.Pixel(x, y) != typed.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(stepped.headless().display().painter().curveMarkCount(),
              typed.headless().display().painter().curveMarkCount());
  }
}

TEST_F(Multiplication, EqualOrdersChangeTogether) {
  ScreenRun run = Run(Factors("4", "10", "4", "20") + " Up Up");
  EXPECT_EQ(run.program().Term(1).amplitude, 12.0f);
  EXPECT_EQ(run.program().Term(2).amplitude, 22.0f);
}

TEST_F(Multiplication, SecondRightSelectsH2) {
  struct Case {
    const char* keys;
    float selected;
  };
  for (const Case& c : {Case{"", 2}, Case{" Right", 2}, Case{" Right Right", 3},
                        Case{" Right Right Right Left", 3}, Case{" Right Right Left Left", 2}}) {
    SCOPED_TRACE(c.keys);
    ScreenRun run = Run(Factors("2", "30", "3", "30") + c.keys);
    EXPECT_EQ(run.program().selectedHarmonic, c.selected);
    const int arrowX = 5 * static_cast<int>(c.selected) + 452;
    EXPECT_TRUE(TextDrawnAt(run.canvas(), kBoldFont, Text::Code(kArrowUp), arrowX, 221, 14));
  }
}

TEST_F(Multiplication, F12ShowsTheBrandLineAndTheNextKeyLeaves) {
  ScreenRun run = Run(Factors("2", "30", "3", "30") + " F12 x");
  EXPECT_TRUE(run.returned());
  EXPECT_FALSE(run.headless().display().KeyWaiting());
  EXPECT_EQ(run.headless().platform().tones().size(), 4u);
}

TEST_F(Multiplication, AnyTypedValueKeepsTheScreenWorkingAndEverythingFinite) {
  const char* values[] = {"1e38", "-1e38", "0.0001", "abc",    "1e999",        "-7",
                          "1e30", "1e39",  "1e-38",  "-1e999", "3.4028235e38", "2,5"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    for (const std::string& keys :
         {Typed({v, v, v, v, v, v}), Typed({"2", "1e38", v, v, "-1e38", "-1e38"}),
          Typed({v, "7", "1e38", "-1e38", v, "1e38"})}) {
      ScreenRun run = Run(keys + " Up Down Right Right Up Left Down F12 Up");
      EXPECT_TRUE(testing::TermsFinite(run.program()));
      EXPECT_TRUE(std::isfinite(run.program().productAmplitude));
      EXPECT_TRUE(std::isfinite(run.program().sumOrder));
      EXPECT_TRUE(std::isfinite(run.program().differenceOrder));
    }
  }
}

TEST_F(Multiplication, NumbersTooWideForTheirPatternShowTheOverflow) {
  ScreenRun run = Run(Typed({"1e30", "1e38", "-1e38", "123.5", "-5000", "1e39"}));
  ASSERT_FALSE(run.returned());
  Program& p = run.program();
  struct Shown {
    const char* pattern;
    float value;
    int x, y;
  };
  const Shown fields[] = {
      {"##.#", p.Term(1).order, 544, 266},       {"###", p.Term(1).phaseDegrees, 589, 266},
      {"###", p.Term(1).amplitude, 492, 266},    {"##.#", p.Term(2).order, 544, 278},
      {"###", p.Term(2).phaseDegrees, 589, 278}, {"###", p.Term(2).amplitude, 492, 278}};
  for (const Shown& field : fields) {
    const std::string text = FormatNumber(field.pattern, field.value);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.front(), '%');
    EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, text, field.x, field.y, kFormula));
  }
  EXPECT_EQ(p.productText.front(), '%');
  EXPECT_EQ(p.sumText.front(), '%');
  EXPECT_TRUE(testing::TermsFinite(p));
}

// A cursor key pressed while a pass is drawn runs its handler at the next sample: the rest
// of the pass shows the new amplitude of H1, and the press does not end the wait after it.
TEST(MultiplicationInterrupted, KeyPressedDuringAPassChangesTheRestOfIt) {
  testing::InterruptingPlatform platform(
      testing::HeadlessDisplay::Parse(Typed({"1", "0", "10", "2", "0", "50"})), 1.0);
  Display display(platform);
  Program program(display);
  testing::UseDistinctColoursAfterTheMenu(program);
  const Canvas& canvas = display.canvas();
  bool pressed = false;
  platform.onPoll = [&](InputSink& sink) {
    // The loop's pass has drawn H1 up to x 200 (t = 270) but not yet x 260 (t = 360).
    // The separators of the edit bar (ink15) appear once the dialogue is over.
    const bool editBar = canvas.At(124, 471) == 15 && canvas.At(215, 471) == 15;
    if (pressed || !editBar || canvas.At(200, 120) != kFirst || canvas.At(260, 110) == kFirst) return;
    pressed = true;
    sink.OnInput({InputEvent::Kind::Extended, scan::Up});
  };
  EXPECT_THROW(MultiplicationScreen(program), ScriptFinished);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(program.Term(1).amplitude, 11.0f);
  EXPECT_EQ(canvas.At(20, 110), kFirst) << "t = 0 still drawn with 10";
  EXPECT_NE(canvas.At(20, 109), kFirst) << "no second pass";
  EXPECT_EQ(canvas.At(260, 109), kFirst) << "t = 360 drawn with 11";
  // The product: 340 - 10 · 50 / 25 at t = 0, 340 - 11 · 50 / 25 at t = 360.
  EXPECT_EQ(canvas.At(20, 320), kProduct);
  EXPECT_NE(canvas.At(20, 318), kProduct);
  EXPECT_EQ(canvas.At(260, 318), kProduct);
}

TEST(MultiplicationScenario, MenuKeySixDrawsTheProductAndReturnsToTheMenu) {
  testing::ScenarioResult result =
      testing::RunScenario("6 " + Typed({"2", "0", "50", "3", "0", "50"}) + " shot:product.png x");
  ASSERT_EQ(result.shots.size(), 1u);
  const Canvas& shot = result.shots[0];
  EXPECT_EQ(shot.At(20, 240), result.colours.ink14 & 15);
  EXPECT_EQ(shot.At(480, 71), result.colours.ink4 & 15);
  EXPECT_EQ(result.missingGlyphs, 0);
}

}  // namespace
}  // namespace fourierlab
