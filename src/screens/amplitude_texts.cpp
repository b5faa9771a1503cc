/*
 * Writes the amplitudes as text without their sign, so -12.5 and 12.5 read the same.
 */
#include "screens/amplitude_texts.h"

#include <cmath>

#include "display/number_format.h"
#include "state/program.h"

namespace fourierlab {

void FormatAmplitudes(Program& p) {
  for (int n = 1; n <= kHarmonicCount; ++n) {
    p.amplitudeText[n] = FormatNumber("###.#", std::fabs(p.harmonicAmplitude[n]));
  }
}

void FormatAmplitudesFine(Program& p) {
  // Even entries keep the text they had before.
  for (int n = 1; n <= kHarmonicCount; n += 2) {
    p.amplitudeText[n] = FormatNumber("###.##", std::fabs(p.harmonicAmplitude[n]));
  }
}

}  // namespace fourierlab
