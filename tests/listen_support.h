#pragma once
// Measuring the sound of a curve: the amplitude of one frequency in a run of samples.

#include <cmath>
#include <numbers>
#include <vector>

namespace fourierlab::testing {

// The amplitude of the sine at `frequencyHz` in `samples` (Goertzel over whole periods of
// the listening fundamental, so neighbouring harmonics do not leak in).
template <typename Sample>
double AmplitudeAt(const std::vector<Sample>& samples, std::size_t first, std::size_t count, double frequencyHz,
                   int sampleRate, double scale = 1.0) {
  const double w = 2 * std::numbers::pi * frequencyHz / sampleRate;
  double re = 0, im = 0;
  for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
    const double v = static_cast<double>(samples[first + i]) / scale;
    re += v * std::cos(w * static_cast<double>(i));
    im -= v * std::sin(w * static_cast<double>(i));
  }
  return 2 * std::hypot(re, im) / static_cast<double>(count);
}

}  // namespace fourierlab::testing
