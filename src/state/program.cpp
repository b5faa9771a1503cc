#include "state/program.h"

namespace fourierlab {

Program::Program(Display& programDisplay, const Catalogue& programTexts)
    : display(programDisplay), texts(programTexts), colours(RolesOf(ColourScheme::WhiteColoured)) {}

void Program::SetAmplitudesReciprocal() {
  harmonicAmplitude[1] = baseAmplitude;
  for (int order = 2; order <= kHarmonicCount; ++order) {
    harmonicAmplitude[static_cast<std::size_t>(order)] = baseAmplitude / static_cast<float>(order);
  }
  lowerSumFundamental = 0;
}

}  // namespace fourierlab
