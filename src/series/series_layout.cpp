#include "series/series_layout.h"

#include <cmath>
#include <cstdint>
#include <vector>
#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "display/display.h"
#include "display/listen.h"
#include "display/font.h"

namespace fourierlab {

namespace {

constexpr std::uint16_t kDotted = 0xAAAA;

// The value labels of the upper plot; the lower plot has them 220 pixels further down.
struct AxisLabel {
  int x;
  int y;
  const char* text;
};
constexpr AxisLabel kValueLabels[] = {{2, 18, "100"}, {5, 37, "80"}, {9, 47, "U"},
                                      {5, 57, "60"},  {5, 77, "40"}, {5, 97, "20"},
                                      {10, 117, "0"}};
constexpr AxisLabel kOrderLabels[] = {{459, 0, "1."},   {478, 0, "3."},  {498, 0, "5."},
                                      {518, 0, "7."},   {538, 0, "9."},  {556, 0, "11."},
                                      {576, 0, "13."},  {596, 0, "15."}, {615, 0, "17.H"}};

// One plot: frame, zero line, dotted grid, ticks and labels. `shift` moves the upper
// plot's labels down to the lower plot; the time label moves by `timeLabelShift` only.
struct PlotGeometry {
  int top;
  int bottom;
  int zeroY;
  int tickHalf;
  int labelShift;
  int timeLabelY;
};

void DrawPlot(const PlotGeometry& plot) {
  DrawBox(20, plot.top, 440, plot.bottom, ink8);
  DrawLine(20, plot.zeroY, 440, plot.zeroY, ink8);
  for (int y = plot.top + 10; y <= plot.bottom - 10; y += 10) {
    DrawLine(21, y, 439, y, ink8, kDotted);
  }
  for (int x = 40; x <= 420; x += 20) DrawLine(x, plot.top + 1, x, plot.bottom - 1, ink8, kDotted);
  for (int x = 20; x <= 440; x += 20) {
    DrawLine(x, plot.zeroY - plot.tickHalf, x, plot.zeroY + plot.tickHalf, ink8);
  }
  for (const AxisLabel& label : kValueLabels) {
    DrawText(label.y + plot.labelShift, label.x, ink1, kSmallFont, 1, label.text);
    if (label.y == 18) {
      // The arrow of the value axis stands between "100" and "80".
      DrawText(27 + plot.labelShift, 8, ink1, kBoldFont, 1, Text::Code(kArrowUp));
    }
  }
  DrawText(plot.timeLabelY, 420, ink8, kBoldFont, 1,
           Text::Codes(std::string(1, kSmallArrowRight) + " t"));
}

constexpr PlotGeometry kUpperPlot = {20, 220, 120, 1, 0, 140};
constexpr PlotGeometry kLowerPlot = {230, 450, 340, 2, 220, 340};

// Canvas row of a spectrum geometry value; far-off values stay far off.
double Row(float value) { return std::nearbyint(static_cast<double>(value)); }

void DrawKeySymbol(int x, int y, char arrow) {
  DrawText(y + 2, x + 2, special4, kBoldFont, 1, Text::Code(arrow));
  DrawText(y, x, special4, kBoldFont, 1, Text::Code(kKeyCap));
}

const SeriesItem& ItemOrFirst(int item) {
  const SeriesItem* data = FindSeriesItem(item);
  return data ? *data : *FindSeriesItem(kFirstSeriesItem);
}

}  // namespace

void DrawSeriesFrame() {
  FillBox(0, 0, 639, 16, paper7);
  FillBox(0, 463, 639, 479, paper7);
  DrawBox(0, 0, 639, 479, ink15);
  DrawBox(0, 16, 639, 16, ink15);
  DrawLine(446, 17, 446, 462, ink15);
  DrawLine(0, 463, 639, 463, ink15);
  DrawText(466, 555, ink15, kBoldFont, 1, versionTag);
}

void DrawSeriesTitle(int item) {
  const SeriesItem* data = FindSeriesItem(item);
  if (data) DrawText(2, data->titleX, ink1, kBoldFont, 1, data->title);
}

void DrawSeriesPlots(int eraseBottomY) {
  FillBox(20, 17, 442, eraseBottomY, paper7);
  DrawPlot(kUpperPlot);
  DrawPlot(kLowerPlot);
}

void DrawSpectrumPanel() {
  FillBox(453, 17, 638, spectrumBottom, paper7);
  DrawText(22, 468, ink15, kSmallFont, 1, "Spektrum der Harmonischen");
  for (const AxisLabel& label : kOrderLabels) {
    DrawText(Row(spectrumLabelY), label.x, ink8, kSmallFont, 1, label.text);
  }
  DrawBox(460, spectrumTop, 635, spectrumBottom, ink8, kDotted);
  DrawLine(460, 120, 635, 120, ink8);
  // The grid has at most one line per 10 rows of the canvas, whatever the geometry.
  for (int k = 1; k <= kCanvasHeight / 10; ++k) {
    const float y = spectrumTop + 10.0f * static_cast<float>(k);
    if (!(y <= spectrumBottom - 10.0f)) break;
    DrawLine(461, y, 635, y, ink8, kDotted);
  }
  for (int x = 470; x <= 630; x += 10) DrawLine(x, 119, x, 121, ink8);
}

void DrawSeriesAxes() {
  DrawSeriesPlots(462);
  DrawSpectrumPanel();
}

void DrawEditBar() {
  FillBox(1, 464, 550, 478, paper7);
  DrawText(466, 5, special4, kBoldFont, 1, "Ändern:");
  DrawText(466, 60, special4, kBoldFont, 1, "f<>=");
  DrawKeySymbol(93, 466, kArrowLeft);
  DrawKeySymbol(108, 466, kArrowRight);
  DrawText(466, 129, special4, kBoldFont, 1, "Uharm<>");
  DrawKeySymbol(184, 466, kArrowUp);
  DrawKeySymbol(199, 466, kArrowDown);
  DrawText(466, 490, special4, kBoldFont, 1, "<┘=Menü");
  for (int x : {124, 215, 331, 485, 552}) DrawLine(x, 464, x, 478, ink15);
}

void DrawHarmonicBars(HarmonicSet set, const OrderColours& colours) {
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) {
    if (colours[n] == nullptr) continue;
    const float x = 450.0f + 10.0f * static_cast<float>(n);
    DrawLine(x, 120.0f - harmonicAmplitude[n], x, 120, *colours[n]);
  }
}

void DrawSpectrumBars(int item) {
  const SeriesItem& data = ItemOrFirst(item);
  DrawHarmonicBars(data.set, data.barColours);
}

void DrawSelectionMarker() {
  const double arrowX = std::nearbyint(10.0f * selectedHarmonic + 447.0f);
  const double labelX = std::nearbyint(10.0f * selectedHarmonic + 440.0f);
  DrawText(221, arrowX, ink14, kBoldFont, 1, Text::Code(kArrowUp));
  DrawText(231, labelX, ink14, kSmallFont, 1, selectedLabel + "H");
}

void PlotHarmonicCurves(HarmonicSet set, const OrderColours& curveColours, int sumColour) {
  // The orders with a single curve, gathered once so that a pass does no table walks.
  std::array<int, kHarmonicCount + 1> orders{};
  std::array<int, kHarmonicCount + 1> colours{};
  int curveCount = 0;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) {
    if (curveColours[n] == nullptr) continue;
    orders[curveCount] = n;
    colours[curveCount] = *curveColours[n];
    ++curveCount;
  }
  std::vector<SignalComponent> sum;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) sum.push_back({double(n), harmonicAmplitude[n], 0});
  SetLowerPlotSignal(std::move(sum));
  SampleSeries(set, [&](const SeriesSample& sample) {
    for (int k = 0; k < curveCount; ++k) {
      SetPixel(sample.x, 120.0f + sample.v[orders[k]], colours[k]);
    }
    SetPixel(sample.x, 340.0f + sample.sum, sumColour);
  });
}

void PlotSeriesCurves(int item) {
  const SeriesItem& data = ItemOrFirst(item);
  DrawSelectionMarker();
  PlotHarmonicCurves(data.set, data.curveColours, ink14);
}

void DrawSeriesCycle(int item) {
  PollKeyTraps();
  FillBox(447, 220, 635, 240, paper7);
  PollKeyTraps();
  DrawSeriesAxes();
  PollKeyTraps();
  PlotSeriesCurves(item);
  PollKeyTraps();
  DrawSpectrumBars(item);
}

}  // namespace fourierlab
