// The own synthesis screen (menu key 5) driven through typed keys: the dialogue, the
// curves, bars and sum it draws, the selection and the amplitude keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "synthesis/own_synthesis.h"
#include "display/display.h"
#include "state/program.h"
#include "synthesis/series_terms.h"
#include "synthesis_test_support.h"

namespace fourierlab {
namespace {

using testing::ScreenRun;
using testing::TextDrawnAt;
using testing::Typed;

// Term colours with distinct colours: term 1 ink4, 2 ink2, 3 ink1, 4 ink3, 5 ink5, 6 ink6.
constexpr int kTermColour[] = {0, 4, 2, 1, 3, 5, 6};
constexpr int kSum = 14;

class OwnSynthesis : public ::testing::Test {
 protected:
  static ScreenRun Run(const std::string& keys) {
    return ScreenRun(OwnSynthesisScreen, keys, testing::UseDistinctColoursAfterTheMenu);
  }
};

struct BarCase {
  const char* order;
  const char* phase;
  int barX;
  bool upward;
};

TEST_F(OwnSynthesis, BarDirectionFollowsThePhaseShiftNotTheTypedPhase) {
  const BarCase cases[] = {
      {"2", "90", 470, true},    // shift 45
      {"2", "200", 470, true},   // shift 100, although the typed phase is above 180
      {"1", "180", 460, false},  // shift 180
      {"1", "-10", 460, false},  // negative shift
      {"1", "0", 460, true},     // shift 0
      {"3", "540", 480, false},  // shift 180 again
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " / " + c.phase);
    ScreenRun run = Run(Typed({c.order, c.phase, "40", ""}));
    ASSERT_FALSE(run.returned());
    EXPECT_EQ(run.Pixel(c.barX, 120), kTermColour[1]);
    EXPECT_EQ(run.Pixel(c.barX, c.upward ? 81 : 159), kTermColour[1]);
    EXPECT_NE(run.Pixel(c.barX, c.upward ? 79 : 161), kTermColour[1]) << "bar longer than 40";
    EXPECT_NE(run.Pixel(c.barX, c.upward ? 150 : 90), kTermColour[1]) << "bar on the wrong side";
  }
}

TEST_F(OwnSynthesis, CurveIsTheSineOfOrderTimesTPlusPhase) {
  // Order 2, phase 90: 40 · sin(2t + 90°) = 40 · cos(2t); at t = 0 the curve stands at 80,
  // at t = 90 (x 80) at 160.
  ScreenRun run = Run(Typed({"2", "90", "40", ""}));
  EXPECT_EQ(run.Pixel(20, 80), kTermColour[1]);
  EXPECT_EQ(run.Pixel(80, 160), kTermColour[1]);
  // One term alone: the lower window shows it once more as the sum.
  EXPECT_EQ(run.Pixel(80, 380), kSum);
}

TEST_F(OwnSynthesis, FractionalOrderStandsBetweenTheBars) {
  ScreenRun run = Run(Typed({"2.5", "0", "30", ""}));
  EXPECT_EQ(run.Pixel(475, 100), kTermColour[1]);
  EXPECT_EQ(run.program().selectedHarmonic, 2.5f);
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kBoldFont, Text::Code(kArrowUp), 472, 221, 14));
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, " 2.5H", 465, 231, 14));
}

TEST_F(OwnSynthesis, EmptyFirstOrderLeavesSixEmptyTermsThatUpChangesAll) {
  ScreenRun run = Run(Typed({""}) + " Up");
  EXPECT_EQ(run.program().termCount, 6);
  EXPECT_EQ(run.program().selectedHarmonic, 0.0f);
  EXPECT_EQ(run.program().selectedLabel, " 0");
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kBoldFont, Text::Code(kArrowUp), 447, 221, 14));
  EXPECT_TRUE(TextDrawnAt(run.canvas(), kSmallFont, " 0H", 440, 231, 14));
  for (int k = 1; k <= kTermCount; ++k) {
    EXPECT_EQ(run.program().Term(k).amplitude, 1.0f) << k;
    EXPECT_EQ(testing::GridText(run.canvas(), 18 + k, 59, 4), "   1") << k;
    // No bars, and every curve stays on the zero line.
    EXPECT_TRUE(testing::ColourAbsent(run.canvas(), 455, 20, 635, 219, kTermColour[k])) << k;
    EXPECT_TRUE(testing::ColourAbsent(run.canvas(), 20, 21, 440, 119, kTermColour[k])) << k;
  }
}

TEST_F(OwnSynthesis, DialogueEndsOnOrderZeroOrAfterTheSixthTerm) {
  struct EndCase {
    std::string keys;
    int termCount;
  };
  const std::vector<EndCase> cases = {
      {Typed({"1", "0", "10", "2", "0", "10", "3", "0", "10", "0"}), 3},
      {Typed({"1", "0", "10", "2", "0", "10", "abc"}), 2},
      {Typed({"1", "0", "10", ""}), 1},
      {Typed({"1", "0", "10", "2", "0", "10", "3", "0", "10", "4", "0", "10", "5", "0", "10", "6",
              "0", "10"}),
       6},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.termCount);
    // Up reaches the handler only once the dialogue is over; in a field it is ignored.
    ScreenRun run = Run(c.keys + " Up");
    EXPECT_EQ(run.program().termCount, c.termCount);
    EXPECT_EQ(run.program().Term(1).amplitude, 11.0f);
    EXPECT_EQ(testing::GridText(run.canvas(), 25, 59, 6), " <\xC4\xC4\xC4\xC4") << "the sum note";
  }
}

TEST_F(OwnSynthesis, RightStopsAtTheLastTypedTerm) {
  ScreenRun run = Run(Typed({"1", "0", "10", "2", "0", "10", "3", "0", "10", "0"}) +
                      " Right Right Right Right");
  EXPECT_EQ(run.program().selectionIndex, 3);
  EXPECT_EQ(run.program().selectedHarmonic, 3.0f);
}

struct SelectionCase {
  const char* keys;
  float selected;
  int index;
};

TEST_F(OwnSynthesis, MarkerShowsTheTermTheIndexStoodAtBeforeTheKey) {
  const SelectionCase cases[] = {
      {"", 1, 1},
      {" Right", 1, 2},
      {" Right Right", 2, 3},
      {" Right Right Left", 3, 2},
      {" Right Right Left Left", 2, 1},
      {" Left", 1, 1},
  };
  const std::string terms = Typed({"1", "0", "10", "2", "0", "10", "3", "0", "10", "0"});
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.keys);
    ScreenRun run = Run(terms + c.keys);
    EXPECT_EQ(run.program().selectedHarmonic, c.selected);
    EXPECT_EQ(run.program().selectionIndex, c.index);
    const int arrowX = 10 * static_cast<int>(c.selected) + 447;
    EXPECT_TRUE(TextDrawnAt(run.canvas(), kBoldFont, Text::Code(kArrowUp), arrowX, 221, 14));
  }
}

struct AmplitudeCase {
  const char* typed;
  const char* keys;
  float expected;
  const char* shown;  // "####" at row 19, column 59
};

TEST_F(OwnSynthesis, UpAndDownStepByOneAndHoldAtTheLimits) {
  const AmplitudeCase cases[] = {
      {"10", " Up Up Up", 13, "  13"}, {"10", " Down", 9, "   9"},
      {"99", " Up Up", 100, " 100"},   {"100", " Up", 100, " 100"},
      {"-100", " Down", -100, "-100"}, {"-99", " Down Down", -100, "-100"},
      {"500", " Down", 499, " 499"},   {"-500", " Up", -499, "-499"},
  };
  for (const AmplitudeCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + c.keys);
    ScreenRun run = Run(Typed({"1", "0", c.typed, ""}) + c.keys);
    EXPECT_EQ(run.program().Term(1).amplitude, c.expected);
    EXPECT_EQ(testing::GridText(run.canvas(), 19, 59, 4), c.shown);
  }
}

TEST_F(OwnSynthesis, TermsOfTheSameOrderChangeTogether) {
  ScreenRun run = Run(Typed({"2", "0", "10", "3", "0", "30", "2", "0", "20", ""}) + " Up Up Up");
  EXPECT_EQ(run.program().Term(1).amplitude, 13.0f);
  EXPECT_EQ(run.program().Term(2).amplitude, 30.0f);
  EXPECT_EQ(run.program().Term(3).amplitude, 23.0f);
  EXPECT_EQ(testing::GridText(run.canvas(), 19, 59, 4), "  13");
  EXPECT_EQ(testing::GridText(run.canvas(), 21, 59, 4), "  23");
  // Both bars stand at order 2; term 3 is drawn after term 1.
  EXPECT_EQ(run.Pixel(470, 100), kTermColour[3]);
}

TEST_F(OwnSynthesis, SumWindowIsRedrawnFromTheSecondTermOn) {
  // Orders 1: the sum of 50 and 30 at t = 90 (x 80) stands at 340 - 80.
  const ScreenRun one = Run(Typed({"1", "0", "50"}));
  EXPECT_EQ(one.Pixel(80, 70), kTermColour[1]);
  EXPECT_NE(one.Pixel(80, 260), kSum) << "no sum after the first term";

  const ScreenRun two = Run(Typed({"1", "0", "50", "1", "0", "30"}));
  EXPECT_EQ(two.Pixel(80, 90), kTermColour[2]);
  EXPECT_EQ(two.Pixel(80, 260), kSum);

  // A third term that cancels the others: the old sum is erased, the new one is flat.
  const ScreenRun three = Run(Typed({"1", "0", "50", "1", "0", "30", "1", "0", "-80"}));
  EXPECT_NE(three.Pixel(80, 260), kSum);
  EXPECT_EQ(three.Pixel(80, 340), kSum);
  EXPECT_EQ(three.Pixel(80, 200), kTermColour[3]);
}

TEST_F(OwnSynthesis, SixFullTermsRunTheSumOffTheTopOfTheScreen) {
  std::initializer_list<std::string> term = {"1", "0", "100"};
  std::string keys;
  for (int k = 0; k < 6; ++k) keys += Typed(term) + ' ';
  ScreenRun run = Run(keys);
  // The sum crosses the upper window and the title band, and leaves the canvas near t = 90.
  EXPECT_GT(testing::CountColour(run.canvas(), 20, 0, 440, 16, kSum), 0);
  EXPECT_GT(testing::CountColour(run.canvas(), 20, 21, 440, 219, kSum), 0);
  EXPECT_EQ(testing::CountColour(run.canvas(), 80, 0, 80, 479, kSum), 0);
  EXPECT_EQ(run.Pixel(80, 20), kTermColour[6]) << "the last term covers the others";
}

TEST_F(OwnSynthesis, AnyKeyButTheCursorKeysReturnsWithAnEmptyBuffer) {
  ScreenRun run = Run(Typed({"1", "0", "10", ""}) + " Up x y");
  EXPECT_TRUE(run.returned());
  EXPECT_FALSE(run.headless().display().KeyWaiting());
  EXPECT_EQ(run.program().Term(1).amplitude, 11.0f);
}

// Values no prompt asks for: huge, tiny, negative, not a number, beyond the float range.
TEST_F(OwnSynthesis, AnyTypedValueKeepsTheScreenWorkingAndTheTermsFinite) {
  const char* values[] = {"1e38", "-1e38", "0.0001", "abc",    "1e999",        "-7",
                          "1e30", "1e39",  "1e-38",  "-1e999", "3.4028235e38", "2,5"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    const std::string keys =
        Typed({v, v, v, "2", v, "50", v, "1e38", "-1e38", "0.0001", "1e38", v}) +
        " Up Down Right Up Left Left Down Right Right Right";
    ScreenRun run = Run(keys);
    EXPECT_TRUE(testing::TermsFinite(run.program()));
    EXPECT_GE(run.program().selectionIndex, 1);
    EXPECT_LE(run.program().selectionIndex, run.program().termCount);
  }
}

struct WideCase {
  const char* order;
  const char* phase;
  const char* amplitude;
};

TEST_F(OwnSynthesis, NumbersTooWideForTheirFieldShowTheOverflow) {
  const WideCase cases[] = {
      {"1e30", "1e38", "-1e38"}, {"-12.5", "-1000", "5000"}, {"123.45", "12345", "-100"}};
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.order);
    ScreenRun run = Run(Typed({c.order, c.phase, c.amplitude, ""}));
    const SeriesTerm& term = run.program().Term(1);
    const std::string order = FormatNumber("##.#", term.order);
    const std::string phase = FormatNumber(" ###", term.phaseDegrees);
    const std::string amplitude = FormatNumber(" ###", term.amplitude);
    for (const std::string& shown : {order, phase, amplitude}) {
      EXPECT_NE(shown.find('%'), std::string::npos) << shown;
    }
    const int orderLength = static_cast<int>(order.size());
    EXPECT_EQ(testing::GridText(run.canvas(), 19, 68, orderLength), order);
    EXPECT_EQ(testing::GridText(run.canvas(), 19, 75, std::min(6, static_cast<int>(phase.size()))),
              phase.substr(0, 6));
    EXPECT_EQ(testing::GridText(run.canvas(), 19, 59, static_cast<int>(amplitude.size())),
              amplitude);
    EXPECT_TRUE(testing::TermsFinite(run.program()));
  }
}

TEST_F(OwnSynthesis, HugeOrderPutsTheMarkerOffTheCanvasWithoutDrawingIt) {
  ScreenRun run = Run(Typed({"1e38", "0", "10", ""}));
  EXPECT_EQ(run.program().selectedHarmonic, 1e38f);
  EXPECT_TRUE(testing::ColourAbsent(run.canvas(), 447, 220, 639, 240, 14));
}

// A cursor key pressed while a pass is drawn runs its handler at the next sample: the rest
// of the pass shows the new amplitude, and the press does not end the wait that follows.
TEST(OwnSynthesisInterrupted, KeyPressedDuringAPassChangesTheRestOfIt) {
  testing::InterruptingPlatform platform(
      testing::HeadlessDisplay::Parse(Typed({"1", "0", "10", ""})), 1.0);
  Display display(platform);
  Program program(display);
  testing::UseDistinctColoursAfterTheMenu(program);
  const Canvas& canvas = display.canvas();
  bool pressed = false;
  platform.onPoll = [&](InputSink& sink) {
    // The loop's pass has plotted up to x 200 (t = 270) but not yet x 300.
    // The separators of the edit bar (ink15) appear once the dialogue is over.
    const bool editBar = canvas.At(124, 471) == 15 && canvas.At(215, 471) == 15;
    if (pressed || !editBar || canvas.At(200, 130) != 4 || canvas.At(300, 111) == 4) return;
    pressed = true;
    sink.OnInput({InputEvent::Kind::Extended, scan::Up});
  };
  EXPECT_THROW(OwnSynthesisScreen(program), ScriptFinished);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(program.Term(1).amplitude, 11.0f);
  EXPECT_EQ(canvas.At(80, 110), 4) << "t = 90 still drawn with 10";
  EXPECT_NE(canvas.At(80, 109), 4) << "no second pass";
  EXPECT_EQ(canvas.At(320, 109), 4) << "t = 450 drawn with 11";
  EXPECT_EQ(testing::GridText(canvas, 19, 59, 4), "  11");
}

TEST(OwnSynthesisScenario, MenuKeyFiveDrawsTheTypedTermAndReturnsToTheMenu) {
  testing::ScenarioResult result =
      testing::RunScenario("5 " + Typed({"3", "0", "50", ""}) + " shot:synthesis.png x");
  ASSERT_EQ(result.shots.size(), 1u);
  const Canvas& shot = result.shots[0];
  EXPECT_EQ(shot.At(480, 71), result.colours.ink4 & 15) << "bar of order 3";
  EXPECT_EQ(shot.At(40, 70), result.colours.ink4 & 15) << "50 · sin(3 · 30°) at t = 30";
  EXPECT_EQ(result.missingGlyphs, 0);
  EXPECT_NE(result.canvas.At(480, 71), result.colours.ink4 & 15) << "the menu is shown again";
}

}  // namespace
}  // namespace fourierlab
