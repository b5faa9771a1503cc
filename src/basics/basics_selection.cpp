#include "app/program_state.h"
#include "basics/basics_screen.h"
#include "basics/basics_state.h"
#include "display/display.h"

namespace fourierlab {
namespace {

void UpdateSelectionLabels() {
  selectedLabel = NumberToText(selectedHarmonic);
  overtoneLabel = NumberToText(selectedHarmonic - 1);
}

}  // namespace

void BasicsRight() {
  selectedHarmonic += selectionStep;
  if (selectedHarmonic > kHarmonicCount) selectedHarmonic = static_cast<float>(kHarmonicCount);
  UpdateSelectionLabels();
}

void BasicsLeft() {
  selectedHarmonic -= selectionStep;
  if (selectedHarmonic < 1) selectedHarmonic = 1;
  UpdateSelectionLabels();
}

}  // namespace fourierlab
