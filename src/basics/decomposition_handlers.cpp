#include <algorithm>

#include "app/program_state.h"
#include "basics/decomposition_screen.h"

namespace fourierlab {
namespace {

// The fundamental of the upper sum is whatever the lower sum does not hold, so the two
// always add up to the whole fundamental, even after a press handled while the screen
// was still loading its table.
void MoveIntoLowerSum(float units) {
  lowerSumFundamental = std::max(std::min(lowerSumFundamental + units, baseAmplitude), 0.0f);
  harmonicAmplitude[1] = baseAmplitude - lowerSumFundamental;
}

}  // namespace

void DecompositionUp() { MoveIntoLowerSum(-1.0f); }

void DecompositionDown() { MoveIntoLowerSum(1.0f); }

}  // namespace fourierlab
