#pragma once
// Listening to the curve of the lower plot (Alt+H, a key of the window). The screens tell
// the layer what the lower plot holds whenever their model changes; the layer turns it
// into sound when the user asks for it.

#include <vector>

namespace fourierlab {

// One sine component amplitude * sin(order * t + phase) of a curve over the angle t of
// the fundamental.
struct SignalComponent {
  double order;
  double amplitude;
  double phaseDegrees;
};

// The fundamental of the sound: the curve's order 1 sounds at 220 Hz.
inline constexpr double kListenFundamentalHz = 220;
inline constexpr double kListenSeconds = 2;

// The sound of a curve: its components at `sampleRate`, those at or above half the rate
// left out so nothing aliases, faded in and out over 10 ms and scaled so the curve's
// peak reaches `peak`. Silence for a curve without audible components.
std::vector<float> SynthesizeCurve(const std::vector<SignalComponent>& components, int sampleRate,
                                   double seconds = kListenSeconds, float peak = 0.5f);

}  // namespace fourierlab
