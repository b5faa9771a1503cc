/*
 * Steps the selected order, clamps it to the valid range and then rebuilds both labels from the
 * result.
 */
#include "state/program.h"
#include "basics/basics_screen.h"
#include "display/display.h"

namespace fourierlab {
namespace {

void UpdateSelectionLabels(Program& p) {
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  p.overtoneLabel = NumberToText(p.selectedHarmonic - 1);
}

}  // namespace

void BasicsRight(Program& p) {
  p.selectedHarmonic += p.selectionStep;
  // From 17 a step of 1 gives 18, which is set back to 17, so the selection doesn't wrap.
  if (p.selectedHarmonic > kHarmonicCount) p.selectedHarmonic = static_cast<float>(kHarmonicCount);
  UpdateSelectionLabels(p);
}

void BasicsLeft(Program& p) {
  p.selectedHarmonic -= p.selectionStep;
  if (p.selectedHarmonic < 1) p.selectedHarmonic = 1;
  UpdateSelectionLabels(p);
}

}  // namespace fourierlab
