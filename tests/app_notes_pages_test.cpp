// The information pages on F1 and F2 over the menu, the exit prompt and each other.
#include <gtest/gtest.h>

#include "app_screens.h"

namespace fourierlab {
namespace {

using testing::Box;
using testing::CountColour;
using testing::HasMark;
using testing::RunScenario;
using testing::RunWithShotHook;
using testing::ScenarioResult;
using testing::TextBox;

const Box kLowerArea{1, 342, 638, 462};
const Box kHintArea{1, 464, 200, 478};

// Scheme c: ink15 = 8, ink14 = 6, ink1 = 1, paper7 and paper1 fill with 15.

// The lower area and the hint area show exactly what `before` shows there: a closed page
// leaves the interrupted screen as it was.
bool LowerAreaAsBefore(const Canvas& canvas, const Canvas& before) {
  for (const Box& box : {kLowerArea, kHintArea})
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x)
        if (canvas.At(x, y) != before.At(x, y)) return false;
  return true;
}

bool HintShown(const Canvas& canvas) {
  return CountColour(canvas, TextBox(5, 466, kBoldFont, 0, "-> Weiter mit beliebiger Taste !"),
                     6) > 0;
}

// Every line of the program notes has ink in its middle rows, in its role's colour.
void ExpectProgramNotes(const Canvas& canvas) {
  for (int y : {343, 354, 365, 376, 387, 398, 420, 431, 441})
    EXPECT_GT(CountColour(canvas, {5, y + 2, 637, y + 8}, 8), 0) << y;
  EXPECT_GT(CountColour(canvas, {5, 454, 637, 460}, 6), 0) << "the notice";
  EXPECT_EQ(CountColour(canvas, {5, 411, 637, 417}, 8), 0) << "the blank line";
  EXPECT_TRUE(HintShown(canvas));
}

bool PrintingNotesShown(const Canvas& canvas) {
  // The batch file's lines in ink1 at x 338 and their meaning in ink14 at x 433.
  return CountColour(canvas, {338, 393, 432, 420}, 1) > 0 &&
         CountColour(canvas, {433, 393, 637, 420}, 6) > 0 &&
         CountColour(canvas, {5, 343, 637, 352}, 8) > 0 && HintShown(canvas);
}

struct ClosingKey {
  const char* key;
};

class ProgramNotesOverTheMenu : public ::testing::TestWithParam<ClosingKey> {};

TEST_P(ProgramNotesOverTheMenu, ClosesOnAnyKeyThatTheMenuNeverSees) {
  const ScenarioResult run = RunWithShotHook(
      std::string("shot:m.png F1 shot:a.png ") + GetParam().key + " shot:b.png", 1,
      [](int shot, Program& p) {
        if (shot == 0) testing::MarkScreen(p.display);
      });
  ASSERT_EQ(run.shots.size(), 3u);
  ExpectProgramNotes(run.shots[1]);
  EXPECT_GT(CountColour(run.shots[1], {5, 466, 200, 477}, 6), 0);
  for (const Canvas* canvas : {&run.shots[2], &run.canvas}) {
    EXPECT_TRUE(LowerAreaAsBefore(*canvas, run.shots[0]));
    EXPECT_TRUE(HasMark(*canvas)) << "the menu is not drawn again";
  }
  EXPECT_TRUE(run.tones.empty()) << "no exit prompt";
  EXPECT_FALSE(run.ended);
  // The prompt goes on blinking in the grid.
  EXPECT_TRUE(testing::CellShows(run.canvas, 10, 70, '?', 6) ||
              testing::CellShows(run.canvas, 10, 70, 168, 6));
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramNotesOverTheMenu,
                         ::testing::Values(ClosingKey{"x"}, ClosingKey{"Return"},
                                           ClosingKey{"Esc"}, ClosingKey{"8"},
                                           ClosingKey{"f"}, ClosingKey{"Up"}),
                         [](const ::testing::TestParamInfo<ClosingKey>& testCase) {
                           return std::string(testCase.param.key);
                         });

TEST(PrintingNotes, ShowOverTheProgramNotesWhileTheyWait) {
  const ScenarioResult run =
      RunScenario("shot:m.png F1 shot:a.png F2 shot:b.png x shot:c.png Return shot:d.png");
  ASSERT_EQ(run.shots.size(), 5u);
  ExpectProgramNotes(run.shots[1]);
  EXPECT_FALSE(PrintingNotesShown(run.shots[1]));
  EXPECT_TRUE(PrintingNotesShown(run.shots[2]));
  // The printing notes have gone and the program notes stand again; they still wait for
  // their own key, which the RETURN is: it does not reach the menu.
  EXPECT_TRUE(LowerAreaAsBefore(run.shots[3], run.shots[1]));
  EXPECT_FALSE(PrintingNotesShown(run.shots[3]));
  EXPECT_TRUE(LowerAreaAsBefore(run.shots[4], run.shots[0]));
  EXPECT_TRUE(run.tones.empty());
}

TEST(PrintingNotes, KeyAfterBothPagesReachesTheMenu) {
  const ScenarioResult run = RunScenario("F1 F2 x y Return wait:1");
  EXPECT_EQ(run.tones.size(), 3u) << "the exit prompt's tones";
  EXPECT_GT(CountColour(run.canvas, {50, 439, 493, 451}, 12), 0);
}

TEST(ProgramNotes, SecondPressShowsThePageOnceMore) {
  const ScenarioResult run = RunScenario("shot:m.png F1 F1 x shot:a.png y shot:b.png");
  ASSERT_EQ(run.shots.size(), 3u);
  ExpectProgramNotes(run.shots[1]);
  EXPECT_TRUE(LowerAreaAsBefore(run.shots[2], run.shots[0]));
}

TEST(ProgramNotes, OverTheExitPromptLeaveTheBlinkingSign) {
  const ScenarioResult run = RunScenario("Return F1 shot:a.png x shot:b.png j wait:2");
  ASSERT_EQ(run.shots.size(), 2u);
  ExpectProgramNotes(run.shots[0]);
  // The question comes back with the closed page, and the sign at x 560 blinks on.
  EXPECT_GT(CountColour(run.shots[1], {50, 439, 493, 451}, 12), 0);
  EXPECT_EQ(CountColour(run.shots[1], {1, 342, 638, 462}, 8), 0) << "nothing of the page";
  const char sign = testing::BlinkingSign(run.shots[1], 560, 440, 12, 12);
  EXPECT_TRUE(sign == '?' || sign == static_cast<char>(168)) << int{sign};
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.tones.size(), 6u);
}

TEST(ShellTexts, EveryCharacterHasItsGlyph) {
  // Both pages, the colour selection and the exit prompt over the menu.
  const ScenarioResult run = RunScenario("F1 x F2 x f x Return F1 x F2 x Return wait:2");
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.missingGlyphs, 0);
}

}  // namespace
}  // namespace fourierlab
