// The colour selection over the lower part of the menu.
#include <gtest/gtest.h>

#include "app_screens.h"

namespace fourierlab {
namespace {

using testing::Box;
using testing::CellShows;
using testing::CountColour;
using testing::HasMark;
using testing::RunScenario;
using testing::RunWithShotHook;
using testing::ScenarioResult;
using testing::SignRuns;
using testing::TextBox;

const std::string kInverted(1, static_cast<char>(168));

TEST(ColourSelection, ListsTheSchemesOverTheMenu) {
  const ScenarioResult run = RunWithShotHook(
      "shot:m.png f wait:1", 1, [](int, Program& p) { testing::MarkScreen(p.display); });
  const Canvas& canvas = run.canvas;
  EXPECT_TRUE(HasMark(canvas)) << "the upper part of the menu stays";
  EXPECT_TRUE(CellShows(canvas, 10, 70, 'f', 6)) << "the menu's echo of the key";
  // Each line of the list and each key holds ink; the rest of the area is background.
  const std::vector<Box> lines = {
      TextBox(30, 360, kBoldFont, 1, "* Farbdarstellung in vollen Farben"),
      TextBox(30, 375, kBoldFont, 1, "* Hintergrund weiß,    sonst farbig für Farbdruck"),
      TextBox(30, 390, kBoldFont, 1, "* Hintergrund schwarz, sonst farbig"),
      TextBox(30, 405, kBoldFont, 1, "* Hintergrund weiß, Schrift und Darstellungen schwarz - einfarbig"),
      TextBox(30, 420, kBoldFont, 1, "* Hintergrund schwarz, Schrift und Darstellungen weiß - einfarbig"),
      TextBox(470, 360, kBoldFont, 1, "=  RETURN ="),
      {558, 359, 575, 371},  // the RETURN key's symbol
      TextBox(470, 375, kBoldFont, 1, "=  c"),
      TextBox(470, 390, kBoldFont, 1, "=  f"),
      TextBox(470, 405, kBoldFont, 1, "=  s"),
      TextBox(470, 420, kBoldFont, 1, "=  w")};
  for (const Box& box : lines) EXPECT_GT(CountColour(canvas, box, 8), 0) << box.left << "," << box.top;
  for (int y = 344; y <= 462; ++y)
    for (int x = 1; x <= 638; ++x) {
      const int colour = canvas.At(x, y);
      const bool inList = std::any_of(lines.begin(), lines.end(),
                                      [&](const Box& box) { return box.Contains(x, y); });
      const bool inPrompt = Box{560, 390, 569, 401}.Contains(x, y);
      if (inList && colour == 8) continue;
      if (inPrompt && (colour == 12 || colour == 10)) continue;
      ASSERT_EQ(colour, 15) << x << "," << y;
    }
  for (int x = 0; x < kCanvasWidth; ++x) ASSERT_EQ(canvas.At(x, 463), 8) << x;
}

TEST(ColourSelection, PromptBlinksLightRedQuestionAndLightGreenInverted) {
  std::string keys = "f";
  for (int i = 0; i < 30; ++i) keys += " shot:s.png";
  const ScenarioResult run = RunScenario(keys, 0.1);
  // In scheme c "?" is ink4 = 12 and the inverted sign ink10 = 10.
  const std::string runs = SignRuns(run.shots, 560, 390, 12, 10);
  const std::string middle = runs.substr(runs.find_first_of("?" + kInverted));
  ASSERT_GE(middle.size(), 8u) << runs;
  for (std::size_t i = 0; i + 1 < middle.size(); ++i)
    EXPECT_EQ(middle[i], i % 2 == 0 ? '?' : kInverted[0]) << i << " in " << runs;
}

TEST(ColourSelection, PageOverTheSelectionLeavesTheChoiceWorking) {
  // F1 covers the list; the key that closes the page is not the choice; "w" then is.
  const ScenarioResult run = RunScenario("f F1 c w wait:1");
  EXPECT_EQ(run.canvas.background(), 0);
  EXPECT_EQ(run.canvas.At(5, 8), 0) << "black band of scheme w";
  EXPECT_EQ(run.canvas.At(0, 240), 15);
}

}  // namespace
}  // namespace fourierlab
