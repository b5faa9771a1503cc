#include "screens/topic_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/font.h"
#include "display/listen.h"
#include "screens/standard_waveforms.h"
#include "screens/topic_geometry.h"
#include "state/program.h"

namespace fourierlab {

namespace {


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

using topic::PlotGeometry;

void DrawPlotLabels(Program& p, const PlotGeometry& plot);

// One plot: frame, zero line, dotted grid, ticks and labels.
void DrawPlot(Program& p, const PlotGeometry& plot) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  constexpr int left = topic::kPlotLeft, right = topic::kPlotRight;
  g.DrawBox({left, plot.top, right, plot.bottom}, c.ink8);
  g.DrawLine({left, plot.zeroY}, {right, plot.zeroY}, c.ink8);
  for (int y = plot.top + 10; y <= plot.bottom - 10; y += 10) {
    g.DrawLine({left + 1, y}, {right - 1, y}, c.ink8, kDotted);
  }
  for (int x = left + 20; x <= right - 20; x += 20) g.DrawLine({x, plot.top + 1}, {x, plot.bottom - 1}, c.ink8, kDotted);
  for (int x = left; x <= right; x += 20) {
    g.DrawLine({x, plot.zeroY - plot.tickHalf}, {x, plot.zeroY + plot.tickHalf}, c.ink8);
  }
  DrawPlotLabels(p, plot);
}

// The value and time labels, drawn last: the value labels stand left of the erased area.
void DrawPlotLabels(Program& p, const PlotGeometry& plot) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  for (const AxisLabel& label : kValueLabels) {
    g.DrawText({label.x, label.y + plot.labelShift}, SmallFont, c.ink1, label.text);
    if (label.y == 18) {
      // The arrow of the value axis stands between "100" and "80".
      g.DrawText({8, 27 + plot.labelShift}, BoldFont, c.ink1, Text::Code(kArrowUp));
    }
  }
  g.DrawText({420, plot.timeLabelY}, BoldFont, c.ink8, Text::Codes(std::string(1, kSmallArrowRight) + " t"));
}

// Canvas row of a spectrum geometry value; far-off values stay far off.
double Row(float value) { return std::nearbyint(static_cast<double>(value)); }

}  // namespace

void DrawSeriesPlots(Program& p, int eraseBottomY) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Inside the erased area the picture depends on nothing but these colours, and outside
  // it only the labels draw; so while they stay, the area is copied back and the labels
  // drawn again over it, which gives the same pixels as drawing it all.
  SavedPlots& saved = p.savedPlots;
  // What the curves drew outside the erased rows goes too; from here on the display notes
  // every curve point that falls there.
  g.EraseCurveMarks();
  g.SetPlotRows(topic::kPlotsEraseTop, eraseBottomY);
  const double spectrumBottom = Row(p.spectrumBottom);
  g.SetSpectrumRows(topic::kPlotsEraseTop,
                    std::isfinite(spectrumBottom) ? static_cast<int>(std::clamp(spectrumBottom, 17.0, 479.0)) : 17);
  const SavedPlots::Key key = {.bottomY = eraseBottomY, .frameColour = c.ink8, .labelColour = c.ink1, .paperColour = c.paper7};
  if (saved.key == key && !saved.pixels.empty()) {
    g.RestoreBox(topic::kPlotsEraseLeft, topic::kPlotsEraseTop, topic::kPlotsEraseRight, eraseBottomY, saved.pixels);
    DrawPlotLabels(p, topic::kUpperPlot);
    DrawPlotLabels(p, topic::kLowerPlot);
    return;
  }
  g.FillBox({topic::kPlotsEraseLeft, topic::kPlotsEraseTop, topic::kPlotsEraseRight, eraseBottomY}, c.paper7);
  DrawPlot(p, topic::kUpperPlot);
  DrawPlot(p, topic::kLowerPlot);
  saved.pixels = g.SaveBox(topic::kPlotsEraseLeft, topic::kPlotsEraseTop, topic::kPlotsEraseRight, eraseBottomY);
  saved.key = key;
}

void DrawSpectrumGrid(Program& p) {
  // At most one line per 10 rows of the canvas, whatever geometry another screen left.
  for (int k = 1; k <= kCanvasHeight / 10; ++k) {
    const float y = p.spectrumTop + 10.0f * static_cast<float>(k);
    if (!(y <= p.spectrumBottom - 10.0f)) break;
    p.painter.DrawLine({461, y}, {635, y}, p.colours.ink8, kDotted);
  }
}

void DrawSpectrumPanel(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const Rect box = {topic::kSpectrumLeft, topic::kPlotsEraseTop, topic::kSpectrumRight, p.spectrumBottom};
  // The panel depends on nothing but its key, so a pass replays what the last one drew.
  RecordedPart<SpectrumPanelKey>& part = p.spectrumPanel;
  const SpectrumPanelKey key = {.paperColour = c.paper7,
                                .frameColour = c.ink8,
                                .captionColour = c.ink15,
                                .spectrumTop = p.spectrumTop,
                                .spectrumBottom = p.spectrumBottom,
                                .spectrumLabelY = p.spectrumLabelY};
  if (part.key == key) {
    g.ReplayAfterFill(part.drawing, box);
    return;
  }
  part.drawing = g.Record([&] {
    g.FillBox(box, c.paper7);
    g.DrawText({468, 22}, SmallFont, c.ink15, p.texts.spectrumCaption);
    for (const AxisLabel& label : kOrderLabels) {
      g.DrawText({label.x, Row(p.spectrumLabelY)}, SmallFont, c.ink8, label.text);
    }
    g.DrawBox({460, p.spectrumTop, 635, p.spectrumBottom}, c.ink8, kDotted);
    constexpr int zeroY = topic::kSpectrumZeroY;
    g.DrawLine({460, zeroY}, {635, zeroY}, c.ink8);
    DrawSpectrumGrid(p);
    for (int x = 470; x <= 630; x += 10) g.DrawLine({x, zeroY - 1}, {x, zeroY + 1}, c.ink8);
  });
  part.key = key;
}

void DrawSeriesAxes(Program& p) {
  DrawSeriesPlots(p, topic::kPlotsEraseBottom);
  DrawSpectrumPanel(p);
}

void DrawHarmonicBars(Program& p, HarmonicSet set, const OrderColours& colours) {
  Painter& g = p.painter;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) {
    if (colours[n] == nullptr) continue;
    const float x = topic::SeriesBarX(n);
    constexpr float zeroY = topic::kSpectrumZeroY;
    g.DrawBar({x, zeroY - p.harmonicAmplitude[n]}, zeroY, p.colours[colours[n]]);
  }
}

void DrawSpectrumBars(Program& p, int item) {
  DrawHarmonicBars(p, WaveformOrders(item), WaveformBarColours(item));
}

void DrawSelectionMarker(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const double arrowX = std::nearbyint(10.0f * p.selectedHarmonic + 447.0f);
  const double labelX = std::nearbyint(10.0f * p.selectedHarmonic + 440.0f);
  g.DrawText({arrowX, topic::kMarkerArrowY}, BoldFont, c.ink14, Text::Code(kArrowUp));
  g.DrawText({labelX, topic::kMarkerLabelY}, SmallFont, c.ink14, p.selectedLabel + "H");
}

void PlotHarmonicCurves(Program& p, HarmonicSet set, const OrderColours& curveColours, Colour sumColour) {
  Display& d = p.display;
  Painter& g = p.painter;
  // The orders with a single curve, gathered once so that a pass does no table walks.
  std::array<int, kHarmonicCount + 1> orders{};
  std::array<Colour, kHarmonicCount + 1> colours{};
  int curveCount = 0;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) {
    if (curveColours[n] == nullptr) continue;
    orders[curveCount] = n;
    colours[curveCount] = p.colours[curveColours[n]];
    ++curveCount;
  }
  std::vector<SignalComponent> sum;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) sum.push_back({double(n), p.harmonicAmplitude[n], 0});
  d.SetLowerPlotSignal(std::move(sum));
  constexpr float upperZeroY = topic::kUpperPlot.zeroY;
  constexpr float lowerZeroY = topic::kLowerPlot.zeroY;
  const Painter::CurvePoints points = g.curvePoints();
  colours[curveCount] = sumColour;
  SampleSeriesBlocks(p, set, [&](const SeriesBlock& block) {
    // The rows of the block's points, curve by curve, the samples side by side; the sum
    // last.
    alignas(32) BlockRows<kHarmonicCount + 1> rows;
    for (int k = 0; k < curveCount; ++k) {
      const std::array<float, kSeriesBlock>& values = block.values[static_cast<std::size_t>(orders[k])];
      for (int j = 0; j < kSeriesBlock; ++j) rows[k][j] = upperZeroY + values[j];
    }
    for (int j = 0; j < kSeriesBlock; ++j) rows[curveCount][j] = lowerZeroY + block.sums[j];
    SetBlockPoints(points, block.column, block.count, rows, colours.data(), curveCount + 1);
  });
}

}  // namespace fourierlab
