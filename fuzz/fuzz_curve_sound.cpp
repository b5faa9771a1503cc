// The sound of a curve (Alt+H): any components, however large, small, negative or not
// finite, give silence or samples within the peak, never a sample that is not a number.
//
// Input: one byte of sample rate choice, one of length, then 24 bytes per component:
// order, amplitude and phase in degrees as doubles.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/listen.h"
#include "fuzz_check.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const int kRates[] = {8000, 22050, 44100, 48000};
  const int rate = kRates[data[0] % 4];
  // Short sounds keep the fuzzer fast; the length does not change the arithmetic.
  const double seconds = (1 + data[1] % 64) / 1000.0;
  std::vector<SignalComponent> components;
  for (std::size_t at = 2; at + 24 <= size && components.size() < 80; at += 24) {
    double values[3];
    std::memcpy(values, data + at, sizeof values);
    components.push_back({values[0], values[1], values[2]});
  }
  const float peak = 0.5f;
  const std::vector<float> samples = SynthesizeCurve(components, rate, seconds, peak);
  Require(samples.size() == static_cast<std::size_t>(seconds * rate), "the sound has " + std::to_string(samples.size()) +
                                                                          " samples");
  for (float sample : samples)
    Require(std::fabs(sample) <= peak * 1.0001f, "a sample of " + std::to_string(sample) + " (peak 0.5)");
  return 0;
}
