/*
 * Fills one shared table of sines, sample times and canvas columns on the first call of Get, so
 * that the sweeps look values up instead of working them out during a pass.
 */
#include "screens/harmonic_sampling.h"

#include "display/painter.h"

namespace fourierlab {

int OrderStep(HarmonicSet set) { return set == HarmonicSet::OddOrders ? 2 : 1; }

SampleSines::SampleSines()
    : values_(static_cast<std::size_t>(kSampleCount * kStride), 0.0f),
      byOrder_(static_cast<std::size_t>(kStride * kOrderStride), 0.0f),
      times_(static_cast<std::size_t>(kSampleCount)),
      abscissae_(static_cast<std::size_t>(kSampleCount)),
      columns_(static_cast<std::size_t>(kSampleCount)) {
  int i = 0;
  // Time advances by repeated float addition, so i, not t, gives the index. Sample 10 of order 3
  // goes to values_[10 * 18 + 3] = 183 and to byOrder_[3 * 3182 + 10] = 9556.
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
    const auto sample = static_cast<std::size_t>(i);
    times_[sample] = t;
    abscissae_[sample] = SampleX(t);
    columns_[sample] = Painter::PixelColumn(SampleX(t));
    for (int n = 1; n <= kHarmonicCount; ++n) {
      const float sine = HarmonicSine(t, n);
      values_[static_cast<std::size_t>(i * kStride + n)] = sine;
      byOrder_[static_cast<std::size_t>(n * kOrderStride + i)] = sine;
    }
  }
}

const SampleSines& SampleSines::Get() {
  static const SampleSines table;
  return table;
}

}  // namespace fourierlab
