/*
 * Restores the selection a menu entry starts from, delegating the falling amplitude series to
 * SetAmplitudesReciprocal.
 */
#include "state/selection_state.h"

#include "display/number_format.h"

namespace fourierlab {

void SelectionState::SetAmplitudesReciprocal() {
  harmonicAmplitude[1] = baseAmplitude;
  for (int order = 2; order <= kHarmonicCount; ++order) {
    // With baseAmplitude 60, order 2 gets 30 and order 3 gets 20.
    harmonicAmplitude[static_cast<std::size_t>(order)] = baseAmplitude / static_cast<float>(order);
  }
  lowerSumFundamental = 0;
}

void SelectionState::ResetForMenu() {
  spectrumLabelY = 122;
  spectrumTop = 20;
  spectrumBottom = 220;
  decompositionChoice = "";
  SetAmplitudesReciprocal();
  harmonicPhase.fill(0);
  selectedHarmonic = 1;
  selectionStep = 0;
  // Derived from selectedHarmonic, so it has to follow that assignment.
  selectedLabel = NumberToText(selectedHarmonic);
}

}  // namespace fourierlab
