#include <algorithm>

#include "state/program.h"
#include "basics/decomposition_screen.h"

namespace fourierlab {
namespace {

// The fundamental of the upper sum is whatever the lower sum does not hold, so the two
// always add up to the whole fundamental, even after a press handled while the screen
// was still loading its table.
void MoveIntoLowerSum(Program& p, float units) {
  p.lowerSumFundamental = std::max(std::min(p.lowerSumFundamental + units, p.baseAmplitude), 0.0f);
  p.harmonicAmplitude[1] = p.baseAmplitude - p.lowerSumFundamental;
}

}  // namespace

void DecompositionUp(Program& p) { MoveIntoLowerSum(p, -1.0f); }

void DecompositionDown(Program& p) { MoveIntoLowerSum(p, 1.0f); }

}  // namespace fourierlab
