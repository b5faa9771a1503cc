#pragma once
// Continuous listening (Alt+L): the curve of the lower plot as one period that the
// platform plays over and over, crossfading whenever the curve changes.

#include <vector>

#include "display/listen.h"

namespace fourierlab {

// One second: every component then fits whole periods into it once its frequency is
// rounded to a whole hertz, which the ear cannot tell from the exact one, and the
// orders of the series screens (whole multiples of 220 Hz) need no rounding at all.
inline constexpr double kLoopPeriodSeconds = 1;

// One period of the sound of `components` for PlayLoop: the same partials as
// SynthesizeCurve (220 Hz for order 1, nothing at or above half the rate), their phases
// counted from the period's first sample, scaled so the curve's peak reaches `peak`, with
// no fades (the loop has no ends). Empty when nothing is audible.
std::vector<float> SynthesizeLoopPeriod(const std::vector<SignalComponent>& components, int sampleRate,
                                        float peak = 0.5f);

}  // namespace fourierlab
