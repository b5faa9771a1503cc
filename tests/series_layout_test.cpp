// The frame, plots, spectrum, marker, curves and edit bar of the series screens, checked
// pixel by pixel on a canvas that starts out in a colour none of them uses.
#include <gtest/gtest.h>

#include "scenario.h"
#include "screens/amplitude_editing.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "series/series_pass.h"
#include "series/series_model.h"
#include "series_test_support.h"
#include "state/program.h"

namespace fourierlab {
namespace {

constexpr int kUntouched = 9;  // ink9 is only a bar and curve colour of some orders

class SeriesLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseDistinctColours(p);
    p.ResetForMenu();
    d.painter().FillBox({0, 0, 639, 479}, Colour(kUntouched));
  }
  void Enter(int item) {
    const SeriesItem& data = *FindSeriesItem(item);
    p.selectionStep = data.selectionStep;
    p.baseAmplitude = data.baseAmplitude;
    data.setAmplitudes(p);
  }
  int Pixel(int x, int y) { return headless.Pixel(x, y); }
  int Count(int x1, int y1, int x2, int y2, int colour) {
    return testing::CountColour(headless.canvas(), x1, y1, x2, y2, colour);
  }
  testing::HeadlessDisplay headless;
  Display& d = headless.display();
  Program& p = headless.program();
};

struct PixelCase {
  int x;
  int y;
  int colour;
};

void ExpectPixels(testing::HeadlessDisplay& headless, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    EXPECT_EQ(headless.Pixel(c.x, c.y), c.colour) << "at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(SeriesLayout, FrameHasBandsBoxAndDividers) {
  DrawSeriesFrame(p);
  ExpectPixels(headless, {
      {0, 0, 15}, {639, 479, 15}, {0, 240, 15}, {639, 240, 15},  // outer box
      {320, 16, 15}, {320, 15, 0}, {320, 1, 0},                   // title band and its line
      {446, 17, 15}, {446, 462, 15}, {445, 300, kUntouched},      // divider
      {320, 463, 15}, {320, 464, 0}, {320, 478, 0},               // bottom band
      {447, 300, kUntouched}, {100, 300, kUntouched},
  });
}

TEST_F(SeriesLayout, PlotsHaveFramesGridsTicksAndErasedInsides) {
  DrawSeriesAxes(p);
  ExpectPixels(headless, {
      // erased area and its edges
      {19, 300, kUntouched}, {443, 300, kUntouched}, {20, 16, kUntouched}, {20, 463, kUntouched},
      {30, 25, 0}, {441, 225, 0}, {442, 462, 0},
      // upper plot: frame, zero line, dotted grid from its first pixel, ticks
      {20, 20, 8}, {440, 220, 8}, {230, 120, 8}, {21, 30, 8}, {22, 30, 0}, {21, 210, 8},
      {40, 21, 8}, {40, 22, 0}, {420, 219, 8}, {60, 119, 8}, {60, 121, 8}, {60, 122, 0},
      // lower plot
      {20, 230, 8}, {440, 450, 8}, {230, 340, 8}, {21, 240, 8}, {21, 440, 8}, {22, 440, 0},
      {40, 231, 8}, {60, 338, 8}, {60, 342, 8}, {60, 344, 0}, {50, 338, 0},
      // between the plots nothing but the erased background
      {230, 225, 0},
  });
  // The value labels stand left of the plots in ink1, the time labels in ink8.
  EXPECT_GT(Count(2, 18, 19, 25, 1), 0);
  EXPECT_GT(Count(2, 238, 19, 245, 1), 0);
  EXPECT_GT(Count(420, 140, 440, 151, 8), 0);
  EXPECT_GT(Count(420, 340, 440, 351, 8) - Count(420, 340, 440, 340, 8), 0);
}

TEST_F(SeriesLayout, SpectrumPanelFollowsItsGeometry) {
  struct Geometry {
    float labelY, top, bottom;
  };
  for (Geometry g : {Geometry{122, 20, 220}, Geometry{172, 70, 170}}) {
    SetUp();
    p.spectrumLabelY = g.labelY;
    p.spectrumTop = g.top;
    p.spectrumBottom = g.bottom;
    DrawSpectrumPanel(p);
    const int top = static_cast<int>(g.top);
    const int bottom = static_cast<int>(g.bottom);
    ExpectPixels(headless, {
        {452, 100, kUntouched}, {639, 100, kUntouched}, {453, 17, 0}, {638, bottom, 0},
        {500, bottom + 1, kUntouched},
        {460, top, 8}, {461, top, 0}, {635, bottom, 8}, {460, bottom - 1, 0},  // dotted box
        {461, top + 10, 8}, {462, top + 10, 0}, {461, bottom - 10, 8},        // dotted grid
        {470, 119, 8}, {630, 121, 8}, {465, 119, 0}, {500, 120, 8}, {460, 120, 8},
    });
    EXPECT_GT(Count(468, 22, 630, 29, 15), 0) << "title";
    const int labelY = static_cast<int>(g.labelY);
    EXPECT_GT(Count(459, labelY, 470, labelY + 7, 8), 0) << "order labels";
  }
}

struct BarCase {
  int item;
  int x;
  int topY;
  int bottomY;
  int colour;
};

TEST_F(SeriesLayout, BarsShowTheStartAmplitudesInTheirColours) {
  const BarCase cases[] = {
      {1, 460, 20, 120, 4},  {1, 480, 87, 120, 1},  {1, 600, 113, 120, 15}, {1, 620, 114, 120, 14},
      {2, 470, 120, 160, 1}, {2, 620, 115, 120, 12}, {3, 470, 80, 120, 1},  {3, 620, 115, 120, 8},
      {4, 480, 120, 131, 1}, {4, 500, 116, 120, 2},  {4, 620, 120, 120, 8},
  };
  for (const BarCase& c : cases) {
    SetUp();
    Enter(c.item);
    DrawSpectrumBars(p, c.item);
    for (int y = c.topY; y <= c.bottomY; ++y) {
      EXPECT_EQ(Pixel(c.x, y), c.colour) << "item " << c.item << " x " << c.x << " y " << y;
    }
    EXPECT_EQ(Pixel(c.x, c.topY - 1), kUntouched) << "item " << c.item << " x " << c.x;
    EXPECT_EQ(Pixel(c.x, c.bottomY + 1), kUntouched) << "item " << c.item << " x " << c.x;
  }
}

TEST_F(SeriesLayout, OddScreensDrawNoBarsForEvenOrders) {
  Enter(1);  // the even orders hold 50, 25, ... all the same
  DrawSpectrumBars(p, 1);
  for (int x = 470; x <= 630; x += 20) EXPECT_EQ(Count(x, 0, x, 479, kUntouched), 480) << x;
}

TEST_F(SeriesLayout, ZeroAmplitudeIsOnePointOnTheZeroLine) {
  Enter(3);
  p.harmonicAmplitude[5] = 0;
  DrawSpectrumBars(p, 3);
  EXPECT_EQ(Pixel(500, 120), 5);
  EXPECT_EQ(Pixel(500, 119), kUntouched);
  EXPECT_EQ(Pixel(500, 121), kUntouched);
}

TEST_F(SeriesLayout, MarkerStandsUnderTheSelectedBar) {
  struct MarkerCase {
    int presses;
    int arrowX;
  };
  for (MarkerCase c : {MarkerCase{0, 457}, MarkerCase{3, 487}, MarkerCase{16, 617}}) {
    SetUp();
    Enter(2);
    for (int k = 0; k < c.presses; ++k) SelectNextHarmonic(p);
    d.painter().FillBox({440, 220, 639, 245}, Colour(kUntouched));
    DrawSelectionMarker(p);
    EXPECT_GT(Count(c.arrowX, 221, c.arrowX + 6, 227, 14), 0) << c.arrowX;
    EXPECT_EQ(Count(440, 221, c.arrowX - 1, 229, 14), 0) << c.arrowX;
    EXPECT_EQ(Count(c.arrowX + 7, 221, 639, 229, 14), 0) << c.arrowX;
    // The label " nH" starts with a blank, so its first ink lies right of x = 10n + 440.
    const int labelX = c.arrowX - 7;
    EXPECT_GT(Count(labelX, 231, labelX + 30, 238, 14), 0) << labelX;
    EXPECT_EQ(Count(labelX, 231, labelX + 3, 238, 14), 0) << labelX;
  }
}

TEST_F(SeriesLayout, CurvesAreSinglePointsOfEachHarmonicAndTheSum) {
  Enter(1);
  DrawSeriesAxes(p);
  PlotHarmonicCurves(p, HarmonicSet::OddOrders, FindSeriesItem(1)->curveColours, p.colours.ink14);
  // The fundamental peaks at t = 90 (x = 80) on the top edge of the upper frame and
  // has its trough at t = 270 (x = 200) on the bottom edge.
  EXPECT_EQ(Pixel(80, 20), 4);
  EXPECT_EQ(Pixel(200, 220), 4);
  // Orders 15 and 17 have no single curve on the square wave.
  EXPECT_EQ(Count(20, 17, 442, 229, 15), 0);
  // The sum of the square wave stays between y 247 and 433.
  EXPECT_GT(Count(20, 230, 442, 462, 14), 1000);
  EXPECT_EQ(Count(20, 17, 442, 245, 14), 0);
  EXPECT_EQ(Count(20, 435, 442, 479, 14), 0);
}

TEST_F(SeriesLayout, CurvePointsRoundHalfToEvenAndFallOffTheCanvasQuietly) {
  struct PointCase {
    double x, y;
    int expectX, expectY;  // -1: dropped
  };
  const PointCase cases[] = {{10.5, 20.5, 10, 20},   {11.5, 21.5, 12, 22}, {12.49, 23.51, 12, 24},
                             {-0.5, 30.5, 0, 30},    {639.4, 479.4, 639, 479},
                             {639.5, 40, -1, -1},    {50, 479.5, -1, -1}, {60, -0.6, -1, -1},
                             {70, 481.2, -1, -1},    {80, 1e300, -1, -1}};
  for (const PointCase& c : cases) {
    SetUp();
    d.painter().SetPixel({c.x, c.y}, Colour(3));
    const int drawn = Count(0, 0, 639, 479, 3);
    if (c.expectX < 0) {
      EXPECT_EQ(drawn, 0) << c.x << ", " << c.y;
    } else {
      EXPECT_EQ(drawn, 1) << c.x << ", " << c.y;
      EXPECT_EQ(Pixel(c.expectX, c.expectY), 3) << c.x << ", " << c.y;
    }
  }
}

TEST_F(SeriesLayout, SawtoothSumIsNotClippedToItsFrame) {
  Enter(2);
  DrawSeriesFrame(p);
  DrawEditBar(p);
  DrawSeriesCycle(p, 2);
  // It rises into the upper plot and falls into the bottom band over the edit bar.
  EXPECT_GT(Count(20, 195, 442, 229, 14), 0);
  const int inBand = Count(0, 463, 639, 479, 14);
  EXPECT_GT(inBand, 0);
  // The next cycle erases the plots but not the band.
  DrawSeriesCycle(p, 2);
  EXPECT_EQ(Count(0, 463, 639, 479, 14), inBand);
}

TEST_F(SeriesLayout, CycleErasesTheOldMarker) {
  Enter(1);
  DrawSeriesCycle(p, 1);
  SelectNextHarmonic(p);
  DrawSeriesCycle(p, 1);
  EXPECT_EQ(Count(447, 221, 463, 240, 14), 0);
  EXPECT_GT(Count(477, 221, 483, 227, 14), 0);
}

TEST_F(SeriesLayout, EditBarNamesTheKeys) {
  DrawEditBar(p);
  for (int x : {124, 215, 331, 485, 552}) {
    EXPECT_EQ(Count(x, 464, x, 478, 15), 15) << x;
    EXPECT_EQ(Pixel(x, 463), kUntouched) << x;
  }
  EXPECT_EQ(Pixel(1, 464), 0);
  EXPECT_EQ(Pixel(0, 464), kUntouched);
  EXPECT_EQ(Pixel(551, 470), kUntouched);
  EXPECT_GT(Count(5, 466, 55, 477, 7), 0) << "Ändern:";
  EXPECT_GT(Count(93, 466, 103, 476, 7), 20) << "key cap";
  EXPECT_GT(Count(490, 466, 545, 477, 7), 0) << "RETURN";
  EXPECT_EQ(Count(230, 464, 480, 478, 7), 0);
}

}  // namespace
}  // namespace fourierlab
