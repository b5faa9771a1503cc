#include "series/formula_panels.h"

namespace fourierlab {

void DrawSeriesFormula(int) {}
void FormatAmplitudes() {}
void FormatAmplitudesFine() {}
void DrawLiveFormula(int) {}

}  // namespace fourierlab
