// Picking one of the typed terms with Left and Right, and the marker under the spectrum
// that shows the pick.
#include <cmath>

#include "app/program_state.h"
#include "display/font.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// The marker shows the term the index stands at now; the index then moves.
void TakeSelectionAndMove(int delta) {
  selectedHarmonic = Term(selectionIndex).order;
  selectedLabel = NumberToText(selectedHarmonic);
  FillBox(455, 202, 630, 220, paper7);
  selectionIndex += delta;
  if (selectionIndex > termCount) selectionIndex = termCount;
  if (selectionIndex < 1) selectionIndex = 1;
}

}  // namespace

void SelectNextTerm() { TakeSelectionAndMove(1); }

void SelectPreviousTerm() { TakeSelectionAndMove(-1); }

void DrawTermMarker(double scale, double arrowBase, double labelBase) {
  // In double, so that no order makes the position overflow; DrawText leaves out texts
  // that start far off the canvas.
  const double harmonic = selectedHarmonic;
  DrawText(221, std::nearbyint(scale * harmonic + arrowBase), ink14, kBoldFont, 1,
           Text::Code(kArrowUp));
  DrawText(231, std::nearbyint(scale * harmonic + labelBase), ink14, kSmallFont, 1,
           selectedLabel + "H");
}

}  // namespace fourierlab
