#pragma once
// The curve heard (Alt+T): a tone whose pitch follows the height of the lower plot's curve
// as it sweeps once from left to right, so that a pupil who cannot see the plot hears its
// shape: a flat top sounds as a steady tone, ripples as a warble, a jump as a leap, and a
// soft click marks each crossing of the zero line.

#include <vector>

#include "display/listen.h"

namespace fourierlab {

// Two periods of the fundamental in about three seconds, as the lower plot shows them.
inline constexpr double kTraceSeconds = 3;
inline constexpr double kTracePeriods = 2;
// The bottom of the plot sounds at 220 Hz, its top at 880 Hz, two octaves higher; a
// height of 0 (the zero line) in the middle, at 440 Hz.
inline constexpr double kTraceLowestHz = 220;
inline constexpr double kTraceHighestHz = 880;

// The pitch at which a curve height `value` sounds, for a plot reaching `halfHeight`
// above and below its zero line: exponential in the height, held to the plot's range.
double TracePitchHz(double value, double halfHeight);

// The trace of the sum of `components` at `sampleRate`: kTraceSeconds of a sine tone at
// TracePitchHz of the curve's height, with a click at each zero crossing, faded in and
// out. Silence when there is no curve.
std::vector<float> TraceCurve(const std::vector<SignalComponent>& components, int sampleRate, double halfHeight);

}  // namespace fourierlab
