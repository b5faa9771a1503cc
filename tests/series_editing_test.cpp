// The cursor-key handlers of the series screens: selection, steps and limits.
#include <gtest/gtest.h>

#include <cmath>

#include "app/program_state.h"
#include "scenario.h"
#include "series/series_editing.h"
#include "series/series_model.h"
#include "series_test_support.h"

namespace fourierlab {
namespace {

class SeriesEditing : public ::testing::Test {
 protected:
  testing::DistinctColours colours;
  void SetUp() override {
    testing::ResetSelectionAsTheMenuDoes();
  }
  void Enter(int item) {
    const SeriesItem& data = *FindSeriesItem(item);
    selectionStep = data.selectionStep;
    baseAmplitude = data.baseAmplitude;
    data.setAmplitudes();
  }
  static void Press(void (*handler)(), int times) {
    for (int k = 0; k < times; ++k) handler();
  }
  testing::HeadlessDisplay headless;
};

TEST_F(SeriesEditing, OddScreensStepOverEvenOrdersAndStopAtTheEnds) {
  Enter(1);
  for (float expected : {3.0f, 5.0f, 7.0f, 9.0f}) {
    SelectNextHarmonic();
    EXPECT_EQ(selectedHarmonic, expected);
  }
  Press(SelectNextHarmonic, 5);
  EXPECT_EQ(selectedHarmonic, 17.0f);
  EXPECT_EQ(selectedLabel, " 17");
  Press(SelectPreviousHarmonic, 9);
  EXPECT_EQ(selectedHarmonic, 1.0f);
  SelectPreviousHarmonic();
  EXPECT_EQ(selectedHarmonic, 1.0f);
  EXPECT_EQ(selectedLabel, " 1");
}

TEST_F(SeriesEditing, SawtoothSelectionTakesEveryOrder) {
  Enter(2);
  SelectNextHarmonic();
  EXPECT_EQ(selectedHarmonic, 2.0f);
  EXPECT_EQ(selectedLabel, " 2");
  Press(SelectNextHarmonic, 20);
  EXPECT_EQ(selectedHarmonic, 17.0f);
}

TEST_F(SeriesEditing, SelectionBlanksTheLowerEdgeOfTheSpectrum) {
  FillBox(440, 195, 639, 230, 9);
  SelectNextHarmonic();
  EXPECT_EQ(headless.Pixel(455, 202), 0);
  EXPECT_EQ(headless.Pixel(630, 220), 0);
  EXPECT_EQ(headless.Pixel(454, 210), 9);
  EXPECT_EQ(headless.Pixel(631, 210), 9);
  EXPECT_EQ(headless.Pixel(500, 201), 9);
  EXPECT_EQ(headless.Pixel(500, 221), 9);
}

struct StepCase {
  int order;
  bool fine;
  float step;
};

TEST_F(SeriesEditing, StepsDependOnTheOrderAndTheScreen) {
  const StepCase cases[] = {{1, false, 1},    {2, false, 0.5f}, {3, false, 0.5f},
                            {9, false, 0.5f}, {10, false, 0.2f}, {17, false, 0.2f},
                            {1, true, 1},     {2, true, 0.5f},  {3, true, 0.1f},
                            {9, true, 0.1f},  {10, true, 0.1f}, {17, true, 0.1f}};
  for (const StepCase& c : cases) {
    harmonicAmplitude[c.order] = 10;
    selectedHarmonic = static_cast<float>(c.order);
    (c.fine ? RaiseAmplitudeFine : RaiseAmplitude)();
    EXPECT_EQ(harmonicAmplitude[c.order], 10 + c.step) << c.order << (c.fine ? " fine" : "");
    (c.fine ? LowerAmplitudeFine : LowerAmplitude)();
    (c.fine ? LowerAmplitudeFine : LowerAmplitude)();
    EXPECT_EQ(harmonicAmplitude[c.order], 10 + c.step - c.step - c.step) << c.order;
  }
}

struct LimitCase {
  const char* what;
  int item;
  float base;
  int order;
  void (*handler)();
  int presses;
  float start;
  float end;
};

TEST_F(SeriesEditing, AmplitudesAreHeldAtTheirLimits) {
  const LimitCase cases[] = {
      {"square, Up at 100", 1, 100, 1, RaiseAmplitude, 1, 100, 100},
      {"square, Down to -100", 1, 100, 1, LowerAmplitude, 200, 100, -100},
      {"square, Down past -100", 1, 100, 1, LowerAmplitude, 260, 100, -100},
      {"order 10 up to 100", 2, 80, 10, RaiseAmplitude, 1000, 99.9f, 100},
      {"triangle order 1 down", 4, 100, 1, LowerAmplitudeFine, 250, 100, -100},
      {"basics order 1 stops at -50", 4, 50, 1, LowerAmplitudeFine, 120, 50, -50},
      {"basics order 1 up to 100", 4, 50, 1, RaiseAmplitudeFine, 70, 50, 100},
      {"basics order 2 down to -100", 4, 50, 2, LowerAmplitudeFine, 300, 25, -100},
      {"fine order 3 up to 100", 4, 100, 3, RaiseAmplitudeFine, 1200, 0, 100},
  };
  for (const LimitCase& c : cases) {
    baseAmplitude = c.base;
    selectedHarmonic = static_cast<float>(c.order);
    harmonicAmplitude[c.order] = c.start;
    Press(c.handler, c.presses);
    EXPECT_EQ(harmonicAmplitude[c.order], c.end) << c.what;
  }
}

TEST_F(SeriesEditing, EightyHalfStepsBringTheFlatSawtoothsSecondOrderToZero) {
  Enter(2);
  SelectNextHarmonic();
  RaiseAmplitude();
  EXPECT_EQ(harmonicAmplitude[2], -39.5f);
  Press(RaiseAmplitude, 79);
  EXPECT_EQ(harmonicAmplitude[2], 0.0f);
}

TEST_F(SeriesEditing, FineStepsDriftAsInSinglePrecision) {
  Enter(4);
  SelectNextHarmonic();
  float expected = harmonicAmplitude[3];
  for (int k = 0; k < 50; ++k) {
    RaiseAmplitudeFine();
    expected += 0.1f;
    ASSERT_EQ(harmonicAmplitude[3], expected) << k;
  }
}

TEST_F(SeriesEditing, ForeignSelectionsAreKeptInsideTheTable) {
  for (float odd : {0.0f, -3.0f, 40.0f, 2.4f, std::nanf("")}) {
    selectedHarmonic = odd;
    EXPECT_GE(SelectedOrder(), 1) << odd;
    EXPECT_LE(SelectedOrder(), 17) << odd;
    RaiseAmplitude();  // must not write outside the table
  }
  selectedHarmonic = 0.0f;
  selectionStep = 0;
  SelectNextHarmonic();
  EXPECT_EQ(selectedHarmonic, 1.0f);
}

}  // namespace
}  // namespace fourierlab
