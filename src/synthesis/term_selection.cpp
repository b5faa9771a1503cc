// Picking one of the typed terms with Left and Right, and the marker under the spectrum
// that shows the pick.
#include <cmath>

#include "state/program.h"
#include "display/font.h"
#include "screens/pointer_areas.h"
#include "screens/topic_geometry.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// The marker shows the term the index stands at now; the index then moves.
void TakeSelectionAndMove(Program& p, int delta) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  p.selectedHarmonic = p.Term(p.selectionIndex).order;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  g.FillBox({topic::kMarkerEdgeLeft, topic::kMarkerEdgeTop, topic::kMarkerEdgeRight, topic::kMarkerEdgeBottom}, c.paper7);
  p.selectionIndex += delta;
  if (p.selectionIndex > p.termCount) p.selectionIndex = p.termCount;
  if (p.selectionIndex < 1) p.selectionIndex = 1;
}

}  // namespace

void SelectNextTerm(Program& p) { TakeSelectionAndMove(p, 1); }

void SelectPreviousTerm(Program& p) { TakeSelectionAndMove(p, -1); }

void DrawTermMarker(Program& p, float scale, float arrowBase, float labelBase) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // An order that leaves the float range gives an infinite position; DrawText leaves out
  // texts that start far off the canvas.
  const float harmonic = p.selectedHarmonic;
  g.DrawText({SinglePrecisionPosition(arrowBase, scale, harmonic), topic::kMarkerArrowY}, BoldFont, c.ink14, Text::Code(kArrowUp));
  g.DrawText({SinglePrecisionPosition(labelBase, scale, harmonic), topic::kMarkerLabelY}, SmallFont, c.ink14, p.selectedLabel + "H");
}

namespace {

// How far left or right of a term's bar a tap still takes that term.
constexpr double kTermReachPixels = 4;

// The term whose bar stands nearest to pixel column x, if one is within reach.
int TermAt(Program& p, BarGeometry geometry, int lastTerm, double x) {
  int nearest = 0;
  double nearestGap = kTermReachPixels;
  for (int k = 1; k <= lastTerm && k <= p.termCount; ++k) {
    const SeriesTerm& term = p.Term(k);
    if (term.order == 0) continue;
    const double gap = std::fabs(geometry.barBase + geometry.barScale * static_cast<double>(term.order) - x);
    if (gap <= nearestGap) {
      nearest = k;
      nearestGap = gap;
    }
  }
  return nearest;
}

}  // namespace

void AddTermSpectrumArea(Program& p, BarGeometry geometry, int lastTerm) {
  SpectrumArea area;
  area.selectTowards = [&p, geometry, lastTerm](Point at) -> std::optional<InputEvent> {
    const int k = TermAt(p, geometry, lastTerm, at.x);
    if (k == 0 || p.selectedHarmonic == p.Term(k).order) return std::nullopt;
    if (p.selectionIndex < k) return ExtendedPress(scan::Right);
    if (p.selectionIndex > k) return ExtendedPress(scan::Left);
    // The index stands there: one press takes it, towards the side where it stays.
    return ExtendedPress(k == 1 ? scan::Left : scan::Right);
  };
  area.amplitudeTowards = [&p, lastTerm](Point at) -> std::optional<InputEvent> {
    for (int k = 1; k <= lastTerm; ++k) {
      const SeriesTerm& term = p.Term(k);
      if (term.order != p.selectedHarmonic) continue;
      // Upward bars end at the zero line's row minus the amplitude, the others plus it.
      const bool upward = term.phaseShift >= 0 && term.phaseShift < 180;
      const float goal = upward ? topic::BarAmplitudeAtRow(at.y) : -topic::BarAmplitudeAtRow(at.y);
      return StepTowards(term.amplitude, goal, 1.0f, -kAmplitudeLimit, kAmplitudeLimit);
    }
    return std::nullopt;
  };
  AddSpectrumArea(p.display, std::move(area));
}

std::vector<ScreenKey> TermKeys(Program& p, std::function<void()> raise, std::function<void()> lower) {
  return {{trap::Left, [&p] { SelectPreviousTerm(p); }},
          {trap::Right, [&p] { SelectNextTerm(p); }},
          {trap::Up, std::move(raise)},
          {trap::Down, std::move(lower)}};
}

}  // namespace fourierlab
