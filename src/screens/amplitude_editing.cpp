/*
 * Turns key presses and pointer input into changes of the selected harmonic and its amplitude,
 * both held in Program. Keys and the spectrum area share SelectedOrder and AmplitudeStep, but each
 * works out the lower limit for itself, so a change to that limit has to be made in both places.
 */
#include "screens/amplitude_editing.h"

#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "screens/pointer_areas.h"
#include "screens/topic_geometry.h"
#include "state/program.h"

namespace fourierlab {

namespace {

void BlankMarkerEdge(Program& p) {
  p.painter.FillBox({topic::kMarkerEdgeLeft, topic::kMarkerEdgeTop, topic::kMarkerEdgeRight, topic::kMarkerEdgeBottom}, p.colours.paper7);
}

void MoveSelection(Program& p, float delta) {
  float next = p.selectedHarmonic + delta;
  if (next > kHarmonicCount) next = kHarmonicCount;
  if (next < 1) next = 1;
  // A selection left by another screen may be anything; keep it a valid order here.
  if (!(next >= 1)) next = 1;
  p.selectedHarmonic = next;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  BlankMarkerEdge(p);
}

void ChangeAmplitude(Program& p, bool fine, float direction) {
  const int order = SelectedOrder(p);
  float amplitude = p.harmonicAmplitude[order] + direction * AmplitudeStep(order, fine);
  // With baseAmplitude 60, fine steps take order 1 down to -60 and stop there, while coarse steps
  // go on to -kAmplitudeLimit.
  const float lowerLimit = fine && order == 1 ? -p.baseAmplitude : -kAmplitudeLimit;
  if (amplitude > kAmplitudeLimit) amplitude = kAmplitudeLimit;
  if (amplitude < lowerLimit) amplitude = lowerLimit;
  p.harmonicAmplitude[order] = amplitude;
}

}  // namespace

int SelectedOrder(Program& p) {
  // The negated comparison also catches NaN, which fails every comparison and would otherwise
  // reach lround.
  if (!(p.selectedHarmonic >= 1)) return 1;
  if (p.selectedHarmonic >= kHarmonicCount) return kHarmonicCount;
  // The selection is a float and may lie between two orders: 2.5 gives order 3.
  return static_cast<int>(std::lround(p.selectedHarmonic));
}

float AmplitudeStep(int order, bool fine) {
  if (order <= 1) return 1.0f;
  if (order == 2) return 0.5f;
  if (fine) return 0.1f;
  return order <= 9 ? 0.5f : 0.2f;
}

void SelectNextHarmonic(Program& p) { MoveSelection(p, p.selectionStep); }
void SelectPreviousHarmonic(Program& p) { MoveSelection(p, -p.selectionStep); }
void RaiseAmplitude(Program& p) { ChangeAmplitude(p, false, 1); }
void LowerAmplitude(Program& p) { ChangeAmplitude(p, false, -1); }
void RaiseAmplitudeFine(Program& p) { ChangeAmplitude(p, true, 1); }
void LowerAmplitudeFine(Program& p) { ChangeAmplitude(p, true, -1); }

void AddSeriesSpectrumArea(Program& p, bool fineSteps) {
  SpectrumArea area;
  // Both handlers keep a reference to p, so p must outlive the area; fineSteps is captured by
  // value because the parameter ends with this call.
  area.selectTowards = [&p](Point at) -> std::optional<InputEvent> {
    const std::optional<int> order = SeriesBarAt(at.x);
    if (!order) return std::nullopt;
    return SelectTowards(p.selectedHarmonic, *order, p.selectionStep);
  };
  area.amplitudeTowards = [&p, fineSteps](Point at) -> std::optional<InputEvent> {
    // The bar runs from the spectrum's zero line up to its amplitude.
    const int order = SelectedOrder(p);
    const float lower = fineSteps && order == 1 ? -p.baseAmplitude : -kAmplitudeLimit;
    return StepTowards(p.harmonicAmplitude[static_cast<std::size_t>(order)], topic::BarAmplitudeAtRow(at.y),
                       AmplitudeStep(order, fineSteps), lower, kAmplitudeLimit);
  };
  AddSpectrumArea(p.display, std::move(area));
}

}  // namespace fourierlab
