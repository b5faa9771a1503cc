#include "drawing/drawing_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/font.h"
#include "display/number_format.h"
#include "drawing/drawing_screen.h"
#include "screens/pointer_areas.h"
#include "screens/amplitude_editing.h"
#include "screens/harmonic_sampling.h"
#include "screens/topic_frame.h"
#include "screens/topic_geometry.h"
#include "screens/topic_plots.h"
#include "state/program.h"

namespace fourierlab {
namespace {

constexpr int kZeroRow = topic::kLowerPlot.zeroY;
constexpr int kUpperZeroRow = topic::kUpperPlot.zeroY;
constexpr int kFirstColumn = topic::kPlotLeft;
constexpr int kLastColumn = topic::kPlotRight;
constexpr int kCursorWidth = 6;
// A drawn curve's harmonics can be larger than the plots (a square wave of ±100 has a
// fundamental of 127): their points keep to the rows that every pass erases, which are
// the plot rows of the pass (DrawSeriesPlots), so that nothing stays behind in the title
// band or the bottom band: a point whose row lies outside them is dropped, not marked.
static_assert(Painter::CurvePoints::kOffsetBlock == kSeriesBlock);
// Bars longer than the spectrum's grid stop at its edge; the series shows their values.
constexpr float kLongestBar = 100;

// The single curves of the upper plot and the bars, in the colours of the screens of all
// orders (the sawtooth's); the mean stands at order 0 in the bright ink.
constexpr OrderColours kCurveColours = {
    nullptr, &ColourRoles::ink4, &ColourRoles::ink1, &ColourRoles::ink2, &ColourRoles::ink3, &ColourRoles::ink5,
    &ColourRoles::ink6, &ColourRoles::ink8, &ColourRoles::ink9, &ColourRoles::ink12};
constexpr OrderColours kBarColours = {
    &ColourRoles::ink15, &ColourRoles::ink4,  &ColourRoles::ink1,  &ColourRoles::ink2,  &ColourRoles::ink3,
    &ColourRoles::ink5,  &ColourRoles::ink6,  &ColourRoles::ink8,  &ColourRoles::ink9,  &ColourRoles::ink12,
    &ColourRoles::ink14, &ColourRoles::ink13, &ColourRoles::ink12, &ColourRoles::ink11, &ColourRoles::ink10,
    &ColourRoles::ink14, &ColourRoles::ink9,  &ColourRoles::ink12};
// The most curves of a pass: the single curves in colour, the selected harmonic where it
// has none, and the sum.
constexpr std::size_t kPointCurves = [] {
  std::size_t n = 2;
  for (ColourRole role : kCurveColours) n += role != nullptr ? 1 : 0;
  return n;
}();

// cos(((PI * 2) / 360) · t · n) at every sample time of the 0.2 sampling, beside the sines
// of SampleSines: a harmonic with a phase is b·sin + a·cos.
// Kept order by order, as SampleSines::Order keeps the sines, with zeros past the end.
class SampleCosines {
 public:
  static const SampleCosines& Get() {
    static const SampleCosines table;
    return table;
  }
  // The cosines of order `order` (1 to 17), indexed by sample number.
  const float* Order(int order) const { return &values_[static_cast<std::size_t>(order * SampleSines::kOrderStride)]; }

 private:
  SampleCosines() : values_(static_cast<std::size_t>((kHarmonicCount + 1) * SampleSines::kOrderStride)) {
    int i = 0;
    for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
      for (int n = 1; n <= kHarmonicCount; ++n)
        values_[static_cast<std::size_t>(n * SampleSines::kOrderStride + i)] = std::cos(kRadiansPerDegree * t * static_cast<float>(n));
    }
  }
  std::vector<float> values_;
};

int Advance(int fontNumber, const Text& text) {
  const Font* font = FontByNumber(fontNumber);
  return font ? TextAdvance(*font, text.codes(), 1) : 0;
}

// Where the band's parts stand, as in the edit bar of the series screens: the way to
// draw, the four key caps, the starting shapes and listening between separators.
struct BarLayout {
  int keyCaps[4];
  int separators[2];
  int shapesX;
  int listenX;
};
constexpr BarLayout kBar = {{166, 181, 196, 211}, {228, 345}, 233, 350};

void DrawKeySymbol(Program& p, int x, int y, char arrow) {
  Painter& g = p.painter;
  g.DrawText({x + 2, y + 2}, BoldFont, p.colours.special4, Text::Code(arrow));
  g.DrawText({x, y}, BoldFont, p.colours.special4, Text::Code(kKeyCap));
}

std::string Figure(double value, int decimals) { return FixedDecimals(value, decimals); }

// "  = " and the mean, then "  + " and A·sin(k wt + φ) for each order, in the number forms
// of the own synthesis (an amplitude shown as 0 with the phase 0); the selected order in
// the marker's ink.
void DrawSeriesPanel(Program& p, const HarmonicTable& table) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({450, 238, 638, 462}, c.paper7);
  g.DrawText({451, 243}, LightFont, c.ink8, p.texts.functionCaption);
  g.DrawText({451, 257}, SmallFont, c.ink8, "u(t) =");
  const int selected = SelectedOrder(p);
  int y = 267;
  for (int k = 0; k <= kHarmonicCount; ++k) {
    const HarmonicRow& row = table[static_cast<std::size_t>(k)];
    std::string text = k == 0 ? "  = " + FormatNumber("####", row.amplitude)
                              : "  + " + FormatNumber("####", row.amplitude) + " * sin(" + FormatNumber("##", k) +
                                    "wt+" + FormatNumber("####", std::fabs(row.amplitude) < 0.5 ? 0.0 : row.phaseDegrees) + "°)";
    g.DrawText({451, y}, SmallFont, k == selected ? c.ink14 : c.ink8, text);
    y += 10;
  }
  const double hz = p.drawnCurve.fundamentalHz;
  if (hz > 0 && std::isfinite(hz)) {
    const auto& words = p.texts.drawingFrequency;
    g.DrawText({451, 450}, SmallFont, c.ink14, std::string(words[0]) + Figure(hz, 0) + std::string(words[1]));
  }
}

// The sum of the curve's harmonics and over it the drawn curve over both periods, as
// straight pieces from column to column; above, the single harmonics.
void DrawCurves(Program& p, const HarmonicTable& table) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const DrawnCurve& curve = p.drawnCurve;
  auto heightAt = [&](int x) { return curve.heights[static_cast<std::size_t>((x - kFirstColumn) % kCurvePoints)]; };
  // A·sin(kt + φ) = b·sin kt + a·cos kt with b = A·cos φ and a = A·sin φ.
  std::array<float, kHarmonicCount + 1> sinePart{};
  std::array<float, kHarmonicCount + 1> cosinePart{};
  for (int k = 1; k <= kHarmonicCount; ++k) {
    const HarmonicRow& row = table[static_cast<std::size_t>(k)];
    const double phase = row.phaseDegrees * (PI / 180.0);
    sinePart[static_cast<std::size_t>(k)] = static_cast<float>(row.amplitude * std::cos(phase));
    cosinePart[static_cast<std::size_t>(k)] = static_cast<float>(row.amplitude * std::sin(phase));
  }
  const auto mean = static_cast<float>(table[0].amplitude);
  std::array<int, kHarmonicCount + 1> orders{};
  std::array<Colour, kHarmonicCount + 1> colours{};
  int curveCount = 0;
  const int selected = SelectedOrder(p);
  for (int k = 1; k <= kHarmonicCount; ++k) {
    const ColourRole role = kCurveColours[static_cast<std::size_t>(k)] ? kCurveColours[static_cast<std::size_t>(k)]
                            : k == selected ? kBarColours[static_cast<std::size_t>(k)]
                                            : nullptr;
    if (!role) continue;
    orders[static_cast<std::size_t>(curveCount)] = k;
    colours[static_cast<std::size_t>(curveCount)] = c[role];
    ++curveCount;
  }
  // A block of samples at a time (the curve's table does not change during a pass): every
  // order's term of every sample of the block side by side, each sum added in increasing
  // order as before, then the points sample by sample (SetBlockPoints).
  const SampleSines& sines = SampleSines::Get();
  const SampleCosines& cosines = SampleCosines::Get();
  const Painter::CurvePoints painterPoints(g);
  // The sum's points after the single curves', in the bright ink.
  colours[static_cast<std::size_t>(curveCount)] = c.ink14;
  SweepSampleBlocks(
      p.display, [] {},
      [&](int first, int count) {
        // All the loop reads in locals of its own: a pixel stored may change anything
        // whose address has gone elsewhere, as far as the compiler knows.
        const Painter::CurvePoints points = painterPoints;
        const auto curveOrders = orders;
        const auto curveColours = colours;
        const int curves = curveCount;
        alignas(32) std::array<std::array<float, kSeriesBlock>, kHarmonicCount + 1> terms;
        alignas(32) std::array<float, kSeriesBlock> sums;
        sums.fill(mean);
        for (std::size_t k = 1; k <= kHarmonicCount; ++k) {
          const float* sine = sines.Order(static_cast<int>(k)) + first;
          const float* cosine = cosines.Order(static_cast<int>(k)) + first;
          const float b = sinePart[k];
          const float a = cosinePart[k];
          float* term = terms[k].data();
          for (int j = 0; j < kSeriesBlock; ++j) {
            term[j] = b * sine[j] + a * cosine[j];
            sums[static_cast<std::size_t>(j)] += term[j];
          }
        }
        // The canvas offsets of the block's points, curve by curve, the sum last; a point
        // outside the erased rows (the plot rows) is dropped. Then the points sample by
        // sample, curve by curve. The columns of the block; past the last sample, none.
        alignas(16) std::array<int, kSeriesBlock> lastColumns;
        const int* columns = sines.Columns() + first;
        if (count < kSeriesBlock) {
          for (int j = 0; j < kSeriesBlock; ++j) lastColumns[static_cast<std::size_t>(j)] = j < count ? columns[j] : -1;
          columns = lastColumns.data();
        }
        alignas(16) std::array<std::array<int, kSeriesBlock>, kPointCurves> offsets;
        for (int n = 0; n < curves; ++n) {
          points.DroppingOffsets(columns, static_cast<float>(kUpperZeroRow),
                                 terms[static_cast<std::size_t>(curveOrders[static_cast<std::size_t>(n)])].data(),
                                 offsets[static_cast<std::size_t>(n)].data());
        }
        points.DroppingOffsets(columns, static_cast<float>(kZeroRow), sums.data(), offsets[static_cast<std::size_t>(curves)].data());
        for (auto n = static_cast<std::size_t>(curves) + 1; n < kPointCurves; ++n) offsets[n].fill(-1);
        for (int j = 0; j < count; ++j) {
          // Every place of a point in turn, a count known when compiling.
          [&]<std::size_t... n>(std::index_sequence<n...>) {
            ((offsets[n][static_cast<std::size_t>(j)] >= 0 ? points.SetAt(offsets[n][static_cast<std::size_t>(j)], curveColours[n])
                                                           : void()),
             ...);
          }(std::make_index_sequence<kPointCurves>{});
        }
      });
  // The drawing over the sum, as the ideal curve stands over the sum on the series screens.
  std::array<double, kLastColumn - kFirstColumn + 1> rows;
  for (int x = kFirstColumn; x <= kLastColumn; ++x) rows[static_cast<std::size_t>(x - kFirstColumn)] = kZeroRow - heightAt(x);
  g.DrawColumnSteps(kFirstColumn, rows.data(), static_cast<int>(rows.size()), c.idealCurve);
}

// The keyboard's drawing cursor: its columns marked in both periods, an arrow under the
// first.
void DrawCursor(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  if (!p.drawnCurve.drawingMode) return;
  for (int period = 0; period < 2; ++period) {
    const int x = kFirstColumn + p.drawnCurve.cursor + period * kCurvePoints;
    if (x > kLastColumn) continue;
    g.DrawLine({x, 231}, {x, 449}, c.ink14, kDotted);
    g.DrawLine({std::min(x + kCursorWidth - 1, kLastColumn), 231}, {std::min(x + kCursorWidth - 1, kLastColumn), 449}, c.ink14, kDotted);
  }
  g.DrawText({kFirstColumn + p.drawnCurve.cursor, 452}, BoldFont, c.ink14, Text::Code(kArrowUp));
}

void DrawBars(Program& p, const HarmonicTable& table) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Order 0 stands left of the panel, on ground that the panel does not erase.
  g.FillBox({447, 17, 452, 219}, c.paper7);
  for (int k = 0; k <= kHarmonicCount; ++k) {
    const double value = k == 0 ? table[0].amplitude : table[static_cast<std::size_t>(k)].amplitude;
    const double length = std::clamp(value, -double{kLongestBar}, double{kLongestBar});
    const double x = topic::SeriesBarX(k);
    g.DrawLine({x, topic::kSpectrumZeroY - length}, {x, topic::kSpectrumZeroY}, c[kBarColours[static_cast<std::size_t>(k)]]);
  }
}

std::string FitCaption(const Program& p, const CurveFit& fit) {
  const auto& words = p.texts.drawingFitFigures;
  return std::string(words[0]) + Figure(fit.rmsDeviationPercent, 1) + std::string(words[1]) +
         Figure(fit.overshootPercent, 1) + std::string(words[2]);
}

}  // namespace

void DrawDrawingBar(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const BarLayout& bar = kBar;
  g.FillBox({1, 464, 550, 478}, c.paper7);
  g.DrawText({5, 466}, BoldFont, c.special4, p.texts.drawingBar[0]);
  const char arrows[4] = {kArrowLeft, kArrowRight, kArrowUp, kArrowDown};
  for (int i = 0; i < 4; ++i) DrawKeySymbol(p, bar.keyCaps[i], 466, arrows[i]);
  g.DrawText({bar.shapesX, 466}, BoldFont, c.special4, p.texts.drawingBar[1]);
  g.DrawText({bar.listenX, 466}, BoldFont, c.special4, p.texts.drawingBar[2]);
  g.DrawText({490, 466}, BoldFont, c.special4, p.texts.editBarMenu);
  for (int x : {bar.separators[0], bar.separators[1], 485, 552}) g.DrawLine({x, 464}, {x, 478}, c.ink15);
}

void AddDrawingBarButtons(Program& p) {
  Display& d = p.display;
  const BarLayout& bar = kBar;
  const int scans[4] = {scan::Left, scan::Right, scan::Up, scan::Down};
  for (int i = 0; i < 4; ++i) {
    PointerTarget target = KeyArea(bar.keyCaps[i] - 3, 464, bar.keyCaps[i] + 12, 479, {ExtendedPress(scans[i])});
    target.repeats = true;
    d.pointer.targets.Add(std::move(target));
  }
  d.pointer.targets.Add(KeyArea(topic::kMenuButtonLeft, topic::kEditBarTop, topic::kMenuButtonRight, 479,
                                {CharacterPress(kReturn)}));
}

void OpenDrawingScreen(Program& p) {
  const Text title(p.texts.drawingTitle);
  OpenTopicScreen(p, std::max(0, (640 - Advance(kBoldFont, title)) / 2), title);
  DrawDrawingBar(p);
}

namespace {

// CurveHarmonics of the drawn curve and its CoefficientTable in the pass caches, made
// again only when a height differs in any bit from those they were made from.
HarmonicTable AnalysedHarmonics(Program& p) {
  CurveAnalysis& analysis = p.drawnCurveAnalysis;
  const auto& heights = p.drawnCurve.heights;
  HarmonicTable table{};
  if (analysis.heights && std::memcmp(analysis.heights->data(), heights.data(), sizeof heights) == 0) {
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = {analysis.harmonics[k][0], analysis.harmonics[k][1]};
    return table;
  }
  table = CurveHarmonics(p.drawnCurve);
  for (std::size_t k = 0; k < table.size(); ++k) analysis.harmonics[k] = {table[k].amplitude, table[k].phaseDegrees};
  analysis.copyText = CoefficientTable(table);
  analysis.heights = heights;
  return table;
}

}  // namespace

void DrawDrawingPass(Program& p) {
  Painter& g = p.painter;
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.PollKeyTraps();
  const HarmonicTable table = AnalysedHarmonics(p);
  d.SetLowerPlotSignal(HarmonicComponents(table));
  // The same table as --coefficients writes, for copying beside the picture.
  d.OfferCopy(p.drawnCurveAnalysis.copyText);
  g.FillBox({topic::kMarkerStripLeft, topic::kMarkerStripTop, topic::kMarkerStripRight, topic::kMarkerStripBottom}, c.paper7);
  DrawSeriesPlots(p, topic::kPlotsEraseBottom);
  DrawSpectrumPanel(p);
  d.PollKeyTraps();
  DrawSeriesPanel(p, table);
  DrawSelectionMarker(p);
  DrawCurves(p, table);
  d.PollKeyTraps();
  DrawCursor(p);
  DrawBars(p, table);
  if (d.idealCurveShown()) d.SetCaption(FitCaption(p, CompareSumWithCurve(p.drawnCurve.heights, table)));
}

}  // namespace fourierlab
