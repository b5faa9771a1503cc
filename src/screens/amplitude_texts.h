#pragma once
// The amplitudes as the formula panels of the series and basics screens show them.

namespace fourierlab {

struct Program;

// amplitudeText[n] = |harmonicAmplitude[n]| with "###.#" for n = 1 to 17.
void FormatAmplitudes(Program& p);
// amplitudeText[n] = |harmonicAmplitude[n]| with "###.##" for odd n only.
void FormatAmplitudesFine(Program& p);

}  // namespace fourierlab
