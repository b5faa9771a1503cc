// The cursor-key handlers of the series screens: selection, steps and limits.
#include <gtest/gtest.h>

#include <cmath>

#include "scenario.h"
#include "screens/amplitude_editing.h"
#include "series/series_model.h"
#include "series_test_support.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// Presses the cursor-key handlers of the series screens on a headless program and checks the
// selection, amplitudes and pixels they leave behind. Enter loads a screen's settings and
// amplitudes, and Press repeats a handler. The amplitude handlers change the entry that
// selectedHarmonic names, so a test either steps to an order or writes the selection itself.
// Amplitudes are compared with exact float equality, so expected values must go through the same
// roundings as the handlers.
class SeriesEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseDistinctColours(p);
    p.ResetForMenu();
  }
  void Enter(int item) {
    const SeriesItem& data = *FindSeriesItem(item);
    p.selectionStep = data.selectionStep;
    p.baseAmplitude = data.baseAmplitude;
    data.setAmplitudes(p);
  }
  void Press(void (*handler)(Program&), int times) {
    for (int k = 0; k < times; ++k) handler(p);
  }
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
};

TEST_F(SeriesEditing, OddScreensStepOverEvenOrdersAndStopAtTheEnds) {
  Enter(1);
  for (float expected : {3.0f, 5.0f, 7.0f, 9.0f}) {
    SelectNextHarmonic(p);
    EXPECT_EQ(p.selectedHarmonic, expected);
  }
  // From 9, four presses reach 17 and the fifth must change nothing; on the way back eight reach 1
  // and the ninth is held.
  Press(SelectNextHarmonic, 5);
  EXPECT_EQ(p.selectedHarmonic, 17.0f);
  EXPECT_EQ(p.selectedLabel, " 17");
  Press(SelectPreviousHarmonic, 9);
  EXPECT_EQ(p.selectedHarmonic, 1.0f);
  SelectPreviousHarmonic(p);
  EXPECT_EQ(p.selectedHarmonic, 1.0f);
  EXPECT_EQ(p.selectedLabel, " 1");
}

TEST_F(SeriesEditing, SawtoothSelectionTakesEveryOrder) {
  Enter(2);
  SelectNextHarmonic(p);
  EXPECT_EQ(p.selectedHarmonic, 2.0f);
  EXPECT_EQ(p.selectedLabel, " 2");
  Press(SelectNextHarmonic, 20);
  EXPECT_EQ(p.selectedHarmonic, 17.0f);
}

TEST_F(SeriesEditing, SelectionBlanksTheLowerEdgeOfTheSpectrum) {
  // The painted box is larger than the area to be blanked, so the probes pin its edges: x 455 to
  // 630 and y 202 to 220 are cleared, one pixel further keeps colour 9.
  headless.display().painter().FillBox({440, 195, 639, 230}, Colour(9));
  SelectNextHarmonic(p);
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
    p.harmonicAmplitude[c.order] = 10;
    p.selectedHarmonic = static_cast<float>(c.order);
    (c.fine ? RaiseAmplitudeFine : RaiseAmplitude)(p);
    EXPECT_EQ(p.harmonicAmplitude[c.order], 10 + c.step) << c.order << (c.fine ? " fine" : "");
    (c.fine ? LowerAmplitudeFine : LowerAmplitude)(p);
    (c.fine ? LowerAmplitudeFine : LowerAmplitude)(p);
    // Subtracts one step at a time, since 10 + 0.1 - 0.1 - 0.1 is rounded after each operation and
    // need not equal 10 - 0.1.
    EXPECT_EQ(p.harmonicAmplitude[c.order], 10 + c.step - c.step - c.step) << c.order;
  }
}

struct LimitCase {
  const char* what;
  int item;
  float base;
  int order;
  void (*handler)(Program&);
  int presses;
  float start;
  float end;
};

TEST_F(SeriesEditing, AmplitudesAreHeldAtTheirLimits) {
  // Several rows press further than the range allows: 260 steps of 1 from 100 would give -160.
  // Order 10 goes by 0.2 from 99.9 past 100 and is cut back. With base 50, order 1 stops at -50
  // while order 2 still reaches -100.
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
    p.baseAmplitude = c.base;
    p.selectedHarmonic = static_cast<float>(c.order);
    p.harmonicAmplitude[c.order] = c.start;
    Press(c.handler, c.presses);
    EXPECT_EQ(p.harmonicAmplitude[c.order], c.end) << c.what;
  }
}

TEST_F(SeriesEditing, EightyHalfStepsBringTheFlatSawtoothsSecondOrderToZero) {
  Enter(2);
  SelectNextHarmonic(p);
  RaiseAmplitude(p);
  EXPECT_EQ(p.harmonicAmplitude[2], -39.5f);
  // The way from -40 goes in steps of 0.5, which are exact in binary, so 80 raises land on 0
  // itself.
  Press(RaiseAmplitude, 79);
  EXPECT_EQ(p.harmonicAmplitude[2], 0.0f);
}

TEST_F(SeriesEditing, FineStepsDriftAsInSinglePrecision) {
  Enter(4);
  SelectNextHarmonic(p);
  // 0.1 has no exact float value, so the sum is built by the same 50 additions; start + 5 could
  // differ by the accumulated rounding.
  float expected = p.harmonicAmplitude[3];
  for (int k = 0; k < 50; ++k) {
    RaiseAmplitudeFine(p);
    expected += 0.1f;
    ASSERT_EQ(p.harmonicAmplitude[3], expected) << k;
  }
}

TEST_F(SeriesEditing, ForeignSelectionsAreKeptInsideTheTable) {
  // 0 and -3 lie below the table, 40 above it and 2.4 between two orders. NaN makes both < and >
  // false, so a limit check cannot count on either to catch it.
  for (float odd : {0.0f, -3.0f, 40.0f, 2.4f, std::nanf("")}) {
    p.selectedHarmonic = odd;
    EXPECT_GE(SelectedOrder(p), 1) << odd;
    EXPECT_LE(SelectedOrder(p), 17) << odd;
    RaiseAmplitude(p);  // must not write outside the table
  }
  p.selectedHarmonic = 0.0f;
  // With no step to add, 0 would stay 0, so the expected 1 comes from the lower limit alone.
  p.selectionStep = 0;
  SelectNextHarmonic(p);
  EXPECT_EQ(p.selectedHarmonic, 1.0f);
}

}  // namespace
}  // namespace fourierlab
