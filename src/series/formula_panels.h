#pragma once
// The formula panels in the lower right of the series screens: the textbook series on
// the text grid, and the live list of the current amplitudes and phases.

#include <array>
#include <string>

#include "app/program_state.h"

namespace fourierlab {

// Texts of |harmonicAmplitude[n]| and harmonicPhase[n], n = 1 to 17 (index 0 unused).
inline std::array<std::string, kHarmonicCount + 1> amplitudeText;
inline std::array<std::string, kHarmonicCount + 1> phaseText;

// Prints the textbook series of `item` (1 to 4) on text rows 17 to 28 in the current ink.
void DrawSeriesFormula(int item);
// amplitudeText[n] = |harmonicAmplitude[n]| with "###.#" for n = 1 to 17.
void FormatAmplitudes();
// amplitudeText[n] = |harmonicAmplitude[n]| with "###.##" for odd n only.
void FormatAmplitudesFine();
// Builds the texts (phases included) and draws the live panel of `item` over
// (450, 238)-(638, 462).
void DrawLiveFormula(int item);

}  // namespace fourierlab
