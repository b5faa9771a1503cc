#include "screens/harmonic_sampling.h"

namespace fourierlab {

int OrderStep(HarmonicSet set) { return set == HarmonicSet::OddOrders ? 2 : 1; }

SampleSines::SampleSines() : values_(static_cast<std::size_t>(kSampleCount * kStride), 0.0f) {
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
    for (int n = 1; n <= kHarmonicCount; ++n) {
      values_[static_cast<std::size_t>(i * kStride + n)] = HarmonicSine(t, n);
    }
  }
}

const SampleSines& SampleSines::Get() {
  static const SampleSines table;
  return table;
}

}  // namespace fourierlab
