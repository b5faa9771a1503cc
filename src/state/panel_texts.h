#pragma once
// The texts of the formula panels of the series and basics screens, as the last panel
// showed them.

#include <array>
#include <string>

#include "state/constants.h"

namespace fourierlab {

struct PanelTexts {
  // Texts of |harmonicAmplitude[n]| and harmonicPhase[n], n = 1 to 17 (index 0 unused).
  std::array<std::string, kHarmonicCount + 1> amplitudeText;
  std::array<std::string, kHarmonicCount + 1> phaseText;
};

}  // namespace fourierlab
