// The formula panels: the textbook series on the text grid and the live panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "screens/amplitude_texts.h"
#include "series/formula_panels.h"
#include "screens/amplitude_editing.h"
#include "series/series_model.h"
#include "series_test_support.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// Checks the two formula panels of the series screens: the static one by reading text cells back,
// the live one pixel by pixel. SetUp resets the program and clears the screen in known colours,
// and Enter loads a screen's amplitudes. LivePanel builds on this fixture: its ExpectPanel lets
// the program draw, then paints the expected rows itself and counts the pixels that differ.
// Amplitudes are signed in the program but shown as magnitudes, a negative one with a phase of
// 180°.
class SeriesFormula : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseDistinctColours(p);
    p.ResetForMenu();
    d.painter().SetColours(p.colours.ink8, p.colours.paper7.AsBackground());
    d.painter().ClearScreen();
  }
  void Enter(int item) {
    const SeriesItem& data = *FindSeriesItem(item);
    p.selectionStep = data.selectionStep;
    p.baseAmplitude = data.baseAmplitude;
    data.setAmplitudes(p);
  }
  std::string Grid(int row, int column, int length) {
    return testing::GridText(headless.canvas(), row, column, length);
  }
  // Must stay above d and p: members are initialised in declaration order, and both refer to what
  // headless hands out.
  testing::HeadlessDisplay headless;
  Display& d = headless.display();
  Program& p = headless.program();
};

struct GridCase {
  int item;
  int row;
  int column;
  const char* text;
};

TEST_F(SeriesFormula, StaticPanelsStandOnTheirRowsAndColumns) {
  const GridCase cases[] = {
      {1, 17, 58, "Fourier-Reihe dazu:"},       {1, 18, 58, "u(t)="},
      {1, 19, 58, "=1/1 *Uo * sin 1wt +0°"},    {1, 24, 58, "+1/11*Uo * sin11wt +0°"},
      {1, 27, 58, "+ usw. alle ungerad-"},      {1, 28, 58, " zahligen Harmonischen"},
      {2, 19, 59, "=1/1*Uo* sin 1wt+  0°"},     {2, 20, 59, "+1/2*Uo* sin 2wt+180°"},
      {2, 26, 59, "+1/8*Uo* sin 8wt+180°"},     {2, 27, 58, "+usw.alle Harmonischen"},
      {2, 28, 59, "mit wechselnder Phase"},     {3, 20, 59, "+1/2*Uo* sin 2wt+  0°"},
      {3, 28, 59, " mit gleicher Phase"},       {4, 17, 58, "Fourier-Reihe dazu:"},
      {4, 20, 59, "+1/9 *Uo*sin 3wt+180°"},     {4, 24, 58, "+1/121*Uo*sin11wt+180°"},
      {4, 25, 59, "+ usw. alle ungerad- "},     {4, 28, 59, "  Amplitudenabnahme  "},
  };
  for (const GridCase& c : cases) {
    // Starts each case from a cleared screen, or text left by the previous item could satisfy or
    // spoil the check.
    SetUp();
    DrawSeriesFormula(p, c.item);
    // The degree sign is two bytes in UTF-8 but one in code page 437, so the converted text has
    // one byte for each screen cell.
    const std::string expected = Cp437FromUtf8(c.text);
    EXPECT_EQ(testing::GridTextAs(headless.canvas(), c.row, c.column, expected), expected)
        << "item " << c.item << " row " << c.row;
    // A blank cell to the left pins the column where the text starts.
    EXPECT_EQ(Grid(c.row, c.column - 1, 1), " ") << "item " << c.item << " row " << c.row;
  }
}

TEST_F(SeriesFormula, AmplitudeTextsShowMagnitudesWithTheirPictures) {
  Enter(4);
  p.harmonicAmplitude[2] = -33.3f;
  FormatAmplitudes(p);
  EXPECT_EQ(p.amplitudeText[1], "100.0");
  EXPECT_EQ(p.amplitudeText[2], " 33.3");
  EXPECT_EQ(p.amplitudeText[3], " 11.1");
  p.amplitudeText[2] = "kept";
  FormatAmplitudesFine(p);
  // The second decimal widens the text from five to six characters: 100/9 gives 11.11 and 100/289
  // gives 0.35.
  EXPECT_EQ(p.amplitudeText[3], " 11.11");
  EXPECT_EQ(p.amplitudeText[17], "  0.35");
  EXPECT_EQ(p.amplitudeText[1], "100.00");
  EXPECT_EQ(p.amplitudeText[2], "kept");  // even orders are left as they were
}

// The live panel drawn by the screen against the same rows drawn here from the texts the
// users are meant to read.
class LivePanel : public SeriesFormula {
 protected:
  void ExpectPanel(int item, const std::vector<std::string>& rows) {
    DrawLiveFormula(p, item);
    // Keeps a copy of the canvas, as the expected rows are drawn onto the same screen next.
    const Canvas drawn = headless.canvas();
    d.painter().ClearScreen();
    d.painter().DrawText({451, 243}, LightFont, p.colours.ink8, "mathematische Funktion dazu:");
    d.painter().DrawText({451, 257}, SmallFont, p.colours.ink8, "u(t) =");
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // Rows are 10 pixels apart, so the longest list, with 17 rows, has its last at y 427, still
      // inside the compared area.
      d.painter().DrawText({451, 267 + 10 * static_cast<int>(k)}, SmallFont, p.colours.ink8, rows[k]);
    }
    int differences = 0;
    for (int y = 230; y < 470; ++y) {
      for (int x = 440; x < 640; ++x) differences += drawn.At(x, y) != headless.Pixel(x, y);
    }
    EXPECT_EQ(differences, 0) << "item " << item;
  }
};

TEST_F(LivePanel, SquareWaveListsTheNineOddOrders) {
  Enter(1);
  // Replaces order 5, otherwise 100/5, with a negative value: its row must read 33.3 at 180°
  // instead of 20.0 at 0°.
  p.harmonicAmplitude[5] = -33.3f;
  ExpectPanel(1, {"  = 100.0 * sin(1wt +   0°) +", "  +  33.3 * sin(3wt +   0°) +",
                  "  +  33.3 * sin(5wt + 180°) +", "  +  14.3 * sin(7wt +   0°) +",
                  "  +  11.1 * sin(9wt +   0°) +", "  +   9.1 * sin(11wt +   0°) +",
                  "  +   7.7 * sin(13wt +   0°) +", "  +   6.7 * sin(15wt +   0°) +",
                  "  +   5.9 * sin(17wt +   0°) +"});
}

TEST_F(LivePanel, SawtoothListsAllOrdersRightAligned) {
  Enter(2);
  SelectNextHarmonic(p);
  RaiseAmplitude(p);
  std::vector<std::string> rows;
  for (int n = 1; n <= 17; ++n) {
    // Order 2 was raised once from -40 to -39.5; the others still have the magnitude 80/n, such as
    // 4.7 for order 17.
    const std::string amplitude = n == 2 ? " 39.5" : FormatNumber("###.#", 80.0 / n);
    const std::string order = (n < 10 ? " " : "") + std::to_string(n);
    const std::string phase = n % 2 == 0 ? "180" : "  0";
    rows.push_back((n == 1 ? "  = " : "  + ") + amplitude + " * sin(" + order + "wt + " + phase +
                   "°) +");
  }
  ExpectPanel(2, rows);
}

TEST_F(LivePanel, TriangleShowsTwoDecimalsAndZeroAmplitudes) {
  Enter(4);
  // A zero amplitude keeps its row and counts as not negative, so its phase is 0°.
  p.harmonicAmplitude[9] = 0;
  ExpectPanel(4, {"  = 100.00 * sin(1wt +   0°) +", "  +  11.11 * sin(3wt + 180°) +",
                  "  +   4.00 * sin(5wt +   0°) +", "  +   2.04 * sin(7wt + 180°) +",
                  "  +   0.00 * sin(9wt +   0°) +", "  +   0.83 * sin(11wt + 180°) +",
                  "  +   0.59 * sin(13wt +   0°) +", "  +   0.44 * sin(15wt + 180°) +",
                  "  +   0.35 * sin(17wt +   0°) +"});
}

TEST_F(LivePanel, ErasesTheStaticPanel) {
  Enter(1);
  DrawSeriesFormula(p, 1);
  DrawLiveFormula(p, 1);
  // The nine rows of the live panel end at y 355; the static rows below them are gone.
  for (int row = 24; row <= 28; ++row) EXPECT_EQ(Grid(row, 58, 22), std::string(22, ' ')) << row;
  // Looks at single pixels as well, so that remnants which form no whole character are caught too.
  EXPECT_EQ(testing::CountColour(headless.canvas(), 450, 360, 638, 462, 8), 0);
}

}  // namespace
}  // namespace fourierlab
