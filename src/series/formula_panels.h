#pragma once
// The formula panels in the lower right of the series screens: the textbook series on
// the text grid, and the live list of the current amplitudes and phases.

#include <array>
#include <string>

#include "state/program.h"

namespace fourierlab {

// Prints the textbook series of `item` (1 to 4) on text rows 17 to 28 in the current ink.
void DrawSeriesFormula(Program& p, int item);
// Builds the texts (phases included) and draws the live panel of `item` over
// (450, 238)-(638, 462).
void DrawLiveFormula(Program& p, int item);

}  // namespace fourierlab
