#include "series/series_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <string>

#include "state/program.h"
#include "display/display.h"
#include "series/ideal_curve.h"
#include "display/listen.h"
#include "display/font.h"
#include "screens/pointer_areas.h"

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

void DrawPlotLabels(Program& p, const PlotGeometry& plot);

void DrawPlot(Program& p, const PlotGeometry& plot) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.DrawBox(20, plot.top, 440, plot.bottom, c.ink8);
  d.DrawLine(20, plot.zeroY, 440, plot.zeroY, c.ink8);
  for (int y = plot.top + 10; y <= plot.bottom - 10; y += 10) {
    d.DrawLine(21, y, 439, y, c.ink8, kDotted);
  }
  for (int x = 40; x <= 420; x += 20) d.DrawLine(x, plot.top + 1, x, plot.bottom - 1, c.ink8, kDotted);
  for (int x = 20; x <= 440; x += 20) {
    d.DrawLine(x, plot.zeroY - plot.tickHalf, x, plot.zeroY + plot.tickHalf, c.ink8);
  }
  DrawPlotLabels(p, plot);
}

// The value and time labels, drawn last: the value labels stand left of the erased area.
void DrawPlotLabels(Program& p, const PlotGeometry& plot) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  for (const AxisLabel& label : kValueLabels) {
    d.DrawText(label.x, label.y + plot.labelShift, c.ink1, kSmallFont, 1, label.text);
    if (label.y == 18) {
      // The arrow of the value axis stands between "100" and "80".
      d.DrawText(8, 27 + plot.labelShift, c.ink1, kBoldFont, 1, Text::Code(kArrowUp));
    }
  }
  d.DrawText(420, plot.timeLabelY, c.ink8, kBoldFont, 1,
           Text::Codes(std::string(1, kSmallArrowRight) + " t"));
}

constexpr PlotGeometry kUpperPlot = {20, 220, 120, 1, 0, 140};
constexpr PlotGeometry kLowerPlot = {230, 450, 340, 2, 220, 340};

// Canvas row of a spectrum geometry value; far-off values stay far off.
double Row(float value) { return std::nearbyint(static_cast<double>(value)); }

void DrawKeySymbol(Program& p, int x, int y, char arrow) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.DrawText(x + 2, y + 2, c.special4, kBoldFont, 1, Text::Code(arrow));
  d.DrawText(x, y, c.special4, kBoldFont, 1, Text::Code(kKeyCap));
}

const SeriesItem& ItemOrFirst(int item) {
  const SeriesItem* data = FindSeriesItem(item);
  return data ? *data : *FindSeriesItem(kFirstSeriesItem);
}

}  // namespace

void DrawSeriesFrame(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox(0, 0, 639, 16, c.paper7);
  d.FillBox(0, 463, 639, 479, c.paper7);
  d.DrawBox(0, 0, 639, 479, c.ink15);
  d.DrawBox(0, 16, 639, 16, c.ink15);
  d.DrawLine(446, 17, 446, 462, c.ink15);
  d.DrawLine(0, 463, 639, 463, c.ink15);
  d.DrawText(555, 466, c.ink15, kBoldFont, 1, versionTag);
}

void OpenTopicScreen(Program& p, double titleX, const Text& title) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.SetColours(c.ink8, c.paper7);
  d.ClearScreen();
  d.pointer.targets.Clear();
  DrawSeriesFrame(p);
  d.DrawText(titleX, 2, c.ink1, kBoldFont, 1, title);
}

void DrawSeriesPlots(Program& p, int eraseBottomY) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  // Inside the erased area the picture depends on nothing but these colours, and outside
  // it only the labels draw; so while they stay, the area is copied back and the labels
  // drawn again over it, which gives the same pixels as drawing it all.
  Program::SavedPlots& saved = p.savedPlots;
  // What the curves drew outside the erased rows goes too; from here on the display notes
  // every curve point that falls there.
  d.EraseCurveMarks();
  d.SetPlotRows(17, eraseBottomY);
  const double spectrumBottom = Row(p.spectrumBottom);
  d.SetSpectrumRows(17, std::isfinite(spectrumBottom) ? static_cast<int>(std::clamp(spectrumBottom, 17.0, 479.0)) : 17);
  if (saved.bottomY == eraseBottomY && saved.frameColour == c.ink8 && saved.labelColour == c.ink1 &&
      saved.paperColour == c.paper7 && !saved.pixels.empty()) {
    d.RestoreBox(20, 17, 442, eraseBottomY, saved.pixels);
    DrawPlotLabels(p, kUpperPlot);
    DrawPlotLabels(p, kLowerPlot);
    return;
  }
  d.FillBox(20, 17, 442, eraseBottomY, c.paper7);
  DrawPlot(p, kUpperPlot);
  DrawPlot(p, kLowerPlot);
  saved.pixels = d.SaveBox(20, 17, 442, eraseBottomY);
  saved.bottomY = eraseBottomY;
  saved.frameColour = c.ink8;
  saved.labelColour = c.ink1;
  saved.paperColour = c.paper7;
}

void DrawSpectrumGrid(Program& p) {
  // At most one line per 10 rows of the canvas, whatever geometry another screen left.
  for (int k = 1; k <= kCanvasHeight / 10; ++k) {
    const float y = p.spectrumTop + 10.0f * static_cast<float>(k);
    if (!(y <= p.spectrumBottom - 10.0f)) break;
    p.display.DrawLine(461, y, 635, y, p.colours.ink8, kDotted);
  }
}

void DrawSpectrumPanel(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox(453, 17, 638, p.spectrumBottom, c.paper7);
  d.DrawText(468, 22, c.ink15, kSmallFont, 1, p.texts.spectrumCaption);
  for (const AxisLabel& label : kOrderLabels) {
    d.DrawText(label.x, Row(p.spectrumLabelY), c.ink8, kSmallFont, 1, label.text);
  }
  d.DrawBox(460, p.spectrumTop, 635, p.spectrumBottom, c.ink8, kDotted);
  d.DrawLine(460, 120, 635, 120, c.ink8);
  DrawSpectrumGrid(p);
  for (int x = 470; x <= 630; x += 10) d.DrawLine(x, 119, x, 121, c.ink8);
}

void DrawSeriesAxes(Program& p) {
  DrawSeriesPlots(p, 462);
  DrawSpectrumPanel(p);
}

void DrawEditBar(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox(1, 464, 550, 478, c.paper7);
  d.DrawText(5, 466, c.special4, kBoldFont, 1, p.texts.editBarChange);
  d.DrawText(60, 466, c.special4, kBoldFont, 1, "f<>=");
  DrawKeySymbol(p, 93, 466, kArrowLeft);
  DrawKeySymbol(p, 108, 466, kArrowRight);
  d.DrawText(129, 466, c.special4, kBoldFont, 1, "Uharm<>");
  DrawKeySymbol(p, 184, 466, kArrowUp);
  DrawKeySymbol(p, 199, 466, kArrowDown);
  d.DrawText(490, 466, c.special4, kBoldFont, 1, p.texts.editBarMenu);
  for (int x : {124, 215, 331, 485, 552}) d.DrawLine(x, 464, x, 478, c.ink15);
  AddEditBarButtons(d);
}

void DrawHarmonicBars(Program& p, HarmonicSet set, const OrderColours& colours) {
  Display& d = p.display;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(set)) {
    if (colours[n] == nullptr) continue;
    const float x = 450.0f + 10.0f * static_cast<float>(n);
    d.DrawBar(x, 120.0f - p.harmonicAmplitude[n], 120, p.colours[colours[n]]);
  }
}

void DrawSpectrumBars(Program& p, int item) {
  const SeriesItem& data = ItemOrFirst(item);
  DrawHarmonicBars(p, data.set, data.barColours);
}

void DrawSelectionMarker(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  const double arrowX = std::nearbyint(10.0f * p.selectedHarmonic + 447.0f);
  const double labelX = std::nearbyint(10.0f * p.selectedHarmonic + 440.0f);
  d.DrawText(arrowX, 221, c.ink14, kBoldFont, 1, Text::Code(kArrowUp));
  d.DrawText(labelX, 231, c.ink14, kSmallFont, 1, p.selectedLabel + "H");
}

void PlotHarmonicCurves(Program& p, HarmonicSet set, const OrderColours& curveColours, int sumColour) {
  Display& d = p.display;
  // The orders with a single curve, gathered once so that a pass does no table walks.
  std::array<int, kHarmonicCount + 1> orders{};
  std::array<int, kHarmonicCount + 1> colours{};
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
  SampleSeries(p, set, [&](const SeriesSample& sample) {
    const int column = Display::PixelColumn(sample.x);
    if (column < 0) return;
    for (int k = 0; k < curveCount; ++k) {
      d.SetCurvePoint(column, 120.0f + sample.v[orders[k]], colours[k]);
    }
    d.SetCurvePoint(column, 340.0f + sample.sum, sumColour);
  });
}

void PlotSeriesCurves(Program& p, int item) {
  const ColourRoles& c = p.colours;
  const SeriesItem& data = ItemOrFirst(item);
  DrawSelectionMarker(p);
  PlotHarmonicCurves(p, data.set, data.curveColours, c.ink14);
}

void DrawSeriesCycle(Program& p, int item) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.PollKeyTraps();
  d.FillBox(447, 220, 635, 240, c.paper7);
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  PlotSeriesCurves(p, item);
  if (d.idealCurveShown()) DrawIdealCurveWithFigures(p, item);
  d.PollKeyTraps();
  DrawSpectrumBars(p, item);
}

}  // namespace fourierlab
