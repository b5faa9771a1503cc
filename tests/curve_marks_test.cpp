// Curves are not clipped to their plots: where one runs over the title band, the bottom
// band or the note line, it draws there. What it drew there goes again when the curve
// changes, so a screen whose curves have been out and back in looks as if they had never
// left.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/canvas.h"
#include "scenario.h"

namespace fourierlab::testing {
namespace {

// The rows that no pass of a topic screen erases: the title band with its frame line and
// the bottom band with its frame line.
bool BandsEqual(const Canvas& a, const Canvas& b, std::string* first) {
  for (int y = 0; y < kCanvasHeight; ++y) {
    if (y > 16 && y < 463) continue;
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
      }
    }
  }
  return true;
}

int DifferingPixels(const Canvas& a, const Canvas& b) {
  int count = 0;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

// Pixels of `colour` in the rows y1..y2 between x 20 and 440, where the curves run.
int CurvePixels(const Canvas& canvas, int y1, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = 20; x <= 440; ++x) count += canvas.At(x, y) == colour;
  return count;
}

const std::string kFourFiftyTerms = [] {
  std::string keys;
  for (int k = 0; k < 4; ++k) keys += "1 Return 0 Return text:50 Return ";
  return keys + "Return";
}();
const std::string kTwoFiftyFactors = "1 Return 0 Return text:50 Return 1 Return 0 Return text:50 Return";

struct OutAndBackCase {
  const char* name;
  std::string keys;       // the curve leaves its plot on the way and comes back
  std::string reference;  // the same end state, reached with the curve inside
  bool wholePicture;      // else only the bands are compared
};

void PrintTo(const OutAndBackCase& test, std::ostream* out) { *out << test.name; }

class CurveMarksTest : public ::testing::TestWithParam<OutAndBackCase> {};

TEST_P(CurveMarksTest, GoWhenTheCurveComesBack) {
  const OutAndBackCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys);
  const ScenarioResult reference = RunScenario(test.reference);
  std::string first;
  EXPECT_TRUE(BandsEqual(run.canvas, reference.canvas, &first)) << "first difference at " << first;
  if (test.wholePicture) {
    EXPECT_EQ(DifferingPixels(run.canvas, reference.canvas), 0);
  }
}

const OutAndBackCase kOutAndBack[] = {
    {"SquareOrder7RaisedAndLowered", "1 Right*3 Up*100 Down*90", "1 Right*3 Up*10", true},
    {"SquareOrder7DraggedHighAndBack", "1 drag:520,100,520,20 drag:520,20,520,103", "1 Right*3", false},
    {"SquareInformationPageOverTheMarks", "1 Right*3 Up*100 F1 Return Down*90", "1 Right*3 Up*10", false},
    {"FlatSawtoothOrder2", "2 Right Up*100 Down*100", "2 Right Up Down", true},
    {"BasicsFirstTwoRaisedAndLowered", "g Up*50 Right Up*50 Down*50 Left Down*50", "g Right Left", true},
    {"OwnSynthesisSumRaisedAndLowered", "5 " + kFourFiftyTerms + " Up*50 Down*50", "5 " + kFourFiftyTerms + " Up Down",
     true},
    {"OwnSynthesisBarAboveTheTitleBand", "5 1 Return 0 Return text:150 Return Return Down*60",
     "5 1 Return 0 Return text:90 Return Return Up Down", true},
    {"MultiplicationProductOverTheNoteLine", "6 " + kTwoFiftyFactors + " Up*50 Down*50",
     "6 " + kTwoFiftyFactors + " Up Down", true},
};

INSTANTIATE_TEST_SUITE_P(Screens, CurveMarksTest, ::testing::ValuesIn(kOutAndBack),
                         [](const ::testing::TestParamInfo<OutAndBackCase>& param) { return param.param.name; });

TEST(CurveMarksTest, TheSumOfTheDialogueGoesWhenTheNextSumIsDrawnAndTheHarmonicsStay) {
  // Term 1 runs over the title band, the sum of terms 1 and 2 over the bottom band, and
  // term 3 cancels that sum.
  const std::string terms = "5 1 Return 0 Return text:150 Return 1 Return 0 Return text:100 Return ";
  const ScenarioResult twoTerms = RunScenario(terms);
  const ScenarioResult threeTerms = RunScenario(terms + "1 Return text:180 Return text:250 Return");
  const int sumColour = twoTerms.colours.ink14;
  const int firstTermColour = twoTerms.colours.ink4;
  EXPECT_GT(CurvePixels(twoTerms.canvas, 464, 478, sumColour), 0);
  EXPECT_EQ(CurvePixels(threeTerms.canvas, 464, 478, sumColour), 0);
  EXPECT_EQ(CurvePixels(threeTerms.canvas, 1, 15, firstTermColour), CurvePixels(twoTerms.canvas, 1, 15, firstTermColour));
  EXPECT_GT(CurvePixels(threeTerms.canvas, 1, 15, firstTermColour), 0);
}

}  // namespace
}  // namespace fourierlab::testing
