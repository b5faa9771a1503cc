/*
 * Moves the selected harmonic and changes its amplitude, both held in shared program state. Each
 * public action is a thin call with a direction and, for amplitudes, a coarse or fine step; the
 * limits are applied before a value is stored. The curves are not redrawn here.
 */
#include "series/series_editing.h"

#include <algorithm>
#include <cmath>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "display/display.h"

namespace fourierlab {

namespace {

constexpr float kAmplitudeLimit = 100;

void BlankMarkerEdge() { FillBox(455, 202, 630, 220, paper7); }

void MoveSelection(float delta) {
  float next = selectedHarmonic + delta;
  if (next > kHarmonicCount) next = kHarmonicCount;
  if (next < 1) next = 1;
  // A selection left by another screen may be anything; keep it a valid order here.
  if (!(next >= 1)) next = 1;
  selectedHarmonic = next;
  selectedLabel = NumberToText(selectedHarmonic);
  BlankMarkerEdge();
}

void ChangeAmplitude(bool fine, float direction) {
  const int order = SelectedOrder();
  float amplitude = harmonicAmplitude[order] + direction * AmplitudeStep(order, fine);
  // Only the fine change of order 1 stops at -baseAmplitude. With a base of 80, a fundamental
  // brought to -90 by coarse steps goes to -80 on the next fine step in either direction.
  const float lowerLimit = fine && order == 1 ? -baseAmplitude : -kAmplitudeLimit;
  if (amplitude > kAmplitudeLimit) amplitude = kAmplitudeLimit;
  if (amplitude < lowerLimit) amplitude = lowerLimit;
  harmonicAmplitude[order] = amplitude;
}

}  // namespace

int SelectedOrder() {
  // Written as a negation so that NaN, which fails every comparison, also gives order 1 and never
  // reaches lround.
  if (!(selectedHarmonic >= 1)) return 1;
  if (selectedHarmonic >= kHarmonicCount) return kHarmonicCount;
  return static_cast<int>(std::lround(selectedHarmonic));
}

float AmplitudeStep(int order, bool fine) {
  if (order <= 1) return 1.0f;
  if (order == 2) return 0.5f;
  // Orders 1 and 2 have returned by now, so `fine` makes no difference to them; order 12 moves by
  // 0.1 fine and 0.2 coarse.
  if (fine) return 0.1f;
  return order <= 9 ? 0.5f : 0.2f;
}

void SelectNextHarmonic() { MoveSelection(selectionStep); }
void SelectPreviousHarmonic() { MoveSelection(-selectionStep); }
void RaiseAmplitude() { ChangeAmplitude(false, 1); }
void LowerAmplitude() { ChangeAmplitude(false, -1); }
void RaiseAmplitudeFine() { ChangeAmplitude(true, 1); }
void LowerAmplitudeFine() { ChangeAmplitude(true, -1); }

}  // namespace fourierlab
