#pragma once
// The harmonics every topic screen plots: which orders a screen draws, the sampling of
// the time axis and the sines of all 17 orders at every sample time. Everything is single
// precision, as on the original machine, so that the sample positions and the drift of
// repeated steps match.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "display/display.h"
#include "state/program.h"

namespace fourierlab {

// The orders a screen draws, sums and lists.
enum class HarmonicSet {
  OddOrders,  // 1, 3, 5, ..., 17
  AllOrders,  // 1 to 17
};

// 2 for the odd orders, 1 for all orders.
int OrderStep(HarmonicSet set);

// Colour roles by order (index 1 to 17, index 0 unused); nullptr means "not drawn". The
// entries point at the role variables, so a change of colour scheme shows at once.
using OrderColours = std::array<ColourRole, kHarmonicCount + 1>;

// Sampling of the time axis: t in degrees of the fundamental from 0 in single-precision
// steps of 0.2 while t <= 630, which gives 3150 samples, the last at t = 629.82.
inline constexpr float kSampleStepDegrees = 0.2f;
inline constexpr float kSampleEndDegrees = 630.0f;
inline constexpr int kSampleCount = 3150;

// Radians per degree as the program computes them: (PI * 2) / 360 in single precision.
inline constexpr float kRadiansPerDegree = (PI * 2.0f) / 360.0f;
// The screen column of time t: t / 1.5 + 20.
inline float SampleX(float t) { return t / 1.5f + 20.0f; }
// sin(((PI * 2) / 360) * t * n) in single precision, the phase-free harmonic of order n.
inline float HarmonicSine(float t, int order) {
  return std::sin(kRadiansPerDegree * t * static_cast<float>(order));
}

// The number of sample times of the 0.2 sampling, counted with the same float steps.
constexpr int CountSampleTimes() {
  int count = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees) ++count;
  return count;
}
static_assert(CountSampleTimes() == kSampleCount);

// HarmonicSine(t, n) for every sample time t of the 0.2 sampling and every order n from 1
// to 17, computed once in the program's life: the same floats as the direct calls, so
// the curves drawn from the table are the same pixels, and a pass does no sines at all.
class SampleSines {
 public:
  static constexpr int kStride = kHarmonicCount + 1;
  // The table, filled on first use.
  static const SampleSines& Get();
  // The sines of sample number `sample` (0 to 3149), indexed by order (index 0 unused).
  const float* Row(int sample) const { return &values_[static_cast<std::size_t>(sample * kStride)]; }

 private:
  SampleSines();
  std::vector<float> values_;
};

// One sample of SampleSeries. v[n] is the downward value -harmonicAmplitude[n] · sin(...)
// of every order n of the set (the others are 0); sum is their sum in increasing order.
struct SeriesSample {
  float t;
  float x;
  std::array<float, kHarmonicCount + 1> v;
  float sum;
};

// Calls `plot(const SeriesSample&)` once per sample for the orders of `set`, with a
// key-trap poll point before every sample, so a cursor key pressed during a pass changes
// the rest of the pass. A template, so that the plotting is compiled into the loop.
//
// The values are worked out a block of samples ahead, which lets the processor add up
// several sums at once; a block is worked out again from the current sample whenever the
// amplitudes differ from those it was made with, so every sample uses the amplitudes that
// hold at its poll point.
// Always compiled into its caller: a plot that reaches its state through a closure would
// otherwise read it again after every pixel it stores.
template <typename Plot>
[[gnu::always_inline]] inline void SampleSeries(Program& p, HarmonicSet set, Plot&& plot) {
  constexpr int kBlock = 32;
  using Amplitudes = std::array<float, kHarmonicCount + 1>;
  const int orderStep = OrderStep(set);
  const SampleSines& sines = SampleSines::Get();
  std::array<std::array<float, kHarmonicCount + 1>, kBlock> values{};
  std::array<float, kBlock> sums{};
  Amplitudes used{};
  int blockStart = 0;
  int blockEnd = 0;
  SeriesSample sample{};
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
    p.display.PollKeyTraps();
    if (i >= blockEnd || std::memcmp(used.data(), p.harmonicAmplitude.data(), sizeof(Amplitudes)) != 0) {
      std::memcpy(used.data(), p.harmonicAmplitude.data(), sizeof(Amplitudes));
      blockStart = i;
      blockEnd = std::min(i + kBlock, kSampleCount);
      for (int j = 0; j < blockEnd - blockStart; ++j) {
        const float* sine = sines.Row(blockStart + j);
        float* v = values[static_cast<std::size_t>(j)].data();
        for (int n = 1; n <= kHarmonicCount; n += orderStep) v[n] = -used[n] * sine[n];
      }
      // Each sum adds its orders in increasing order; the samples of the block side by
      // side, so that the additions of different sums overlap.
      sums.fill(0.0f);
      for (int n = 1; n <= kHarmonicCount; n += orderStep) {
        for (int j = 0; j < blockEnd - blockStart; ++j) {
          sums[static_cast<std::size_t>(j)] += values[static_cast<std::size_t>(j)][static_cast<std::size_t>(n)];
        }
      }
    }
    const auto j = static_cast<std::size_t>(i - blockStart);
    sample.t = t;
    sample.x = SampleX(t);
    sample.v = values[j];
    sample.sum = sums[j];
    plot(static_cast<const SeriesSample&>(sample));
  }
}

// The bare time sweep of SampleSeries for screens with their own curve rules: calls
// `step(float t, const float* sine)`, or `step(float t)`, for each of the 3150 samples,
// with a poll point before each; sine[n] is HarmonicSine(t, n).
template <typename Step>
void SweepSampleTimes(Display& d, Step&& step) {
  const SampleSines& sines = SampleSines::Get();
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
    d.PollKeyTraps();
    if constexpr (std::is_invocable_v<Step, float, const float*>) {
      step(t, sines.Row(i));
    } else {
      step(t);
    }
  }
}

}  // namespace fourierlab
