#pragma once
// The harmonics every topic screen plots: which orders a screen draws, the sampling of
// the time axis and the sines of all 17 orders at every sample time. Everything is single
// precision, as on the original machine, so that the sample positions and the drift of
// repeated steps match.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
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
// The table also holds each sample's time, abscissa and canvas column, and the sines a
// second time order by order, so that a loop over many samples of one order reads them
// one after the other.
class SampleSines {
 public:
  static constexpr int kStride = kHarmonicCount + 1;
  // Samples of the order-by-order sines beyond the last one, zeros, so that a loop may
  // work out a whole block of samples past the end.
  static constexpr int kOrderPadding = 32;
  static constexpr int kOrderStride = kSampleCount + kOrderPadding;
  // The table, filled on first use.
  static const SampleSines& Get();
  // The sines of sample number `sample` (0 to 3149), indexed by order (index 0 unused).
  const float* Row(int sample) const { return &values_[static_cast<std::size_t>(sample * kStride)]; }
  // The sines of order `order` (1 to 17), indexed by sample number.
  const float* Order(int order) const { return &byOrder_[static_cast<std::size_t>(order * kOrderStride)]; }
  // Sample number `sample`'s time, abscissa SampleX(t) and the canvas column of that
  // abscissa (Painter::PixelColumn, -1 where no point is drawn).
  const float* Times() const { return times_.data(); }
  const float* Abscissae() const { return abscissae_.data(); }
  const int* Columns() const { return columns_.data(); }

 private:
  SampleSines();
  std::vector<float> values_;
  std::vector<float> byOrder_;
  std::vector<float> times_;
  std::vector<float> abscissae_;
  std::vector<int> columns_;
};

// How many samples SampleSeries works out together.
inline constexpr int kSeriesBlock = 16;

// The values of one sample of SampleSeries, order by order: v[n].
class SampleValues {
 public:
  explicit SampleValues(const float* first) : first_(first) {}
  float operator[](int order) const { return first_[static_cast<std::size_t>(order * kSeriesBlock)]; }

 private:
  const float* first_;
};

// One sample of SampleSeries. v[n] is the downward value -harmonicAmplitude[n] · sin(...)
// of every order n of the set (the others are 0); sum is their sum in increasing order;
// column is the canvas column of x (Painter::PixelColumn, -1 for none).
struct SeriesSample {
  float t;
  float x;
  int column;
  SampleValues v;
  float sum;
};

// Up to kSeriesBlock samples of SampleSeriesBlocks that follow each other: sample j has
// the time t[j], abscissa x[j] and canvas column column[j], the downward value
// values[n][j] of order n and the sum sums[j].
struct SeriesBlock {
  int count;
  const float* t;
  const float* x;
  const int* column;
  const std::array<std::array<float, kSeriesBlock>, kHarmonicCount + 1>& values;
  const float* sums;
  SeriesSample Sample(int j) const {
    return {t[j], x[j], column[j], SampleValues(&values[0][static_cast<std::size_t>(j)]), sums[j]};
  }
};

// The sweep of the 0.2 sampling a block at a time, for loops that keep what they read of
// the program in locals: a key-trap poll point before every sample, as SweepSampleTimes
// has, with `read()` at the start and again after every poll point at which a handler
// has run (the only place where a screen's model changes during a pass), and
// `block(first, count)` for samples first to first + count - 1 (count 1 to kSeriesBlock).
// A block holds samples whose poll points only count down (all but the first are passed
// at once, as the display allows), so nothing but the loop itself runs between them.
template <typename Read, typename Block>
[[gnu::always_inline]] inline void SweepSampleBlocks(Display& d, Read&& read, Block&& block) {
  std::uint64_t readAfter = d.handlerRuns() - 1;
  for (int i = 0; i < kSampleCount;) {
    d.PollKeyTraps();
    if (d.handlerRuns() != readAfter) {
      readAfter = d.handlerRuns();
      read();
    }
    // This sample and the following ones whose poll points only count down.
    const int quiet = std::min(d.QuietPolls(), kSampleCount - i - 1);
    d.PassQuietPolls(quiet);
    for (const int end = i + 1 + quiet; i < end;) {
      const int count = std::min(kSeriesBlock, end - i);
      block(i, count);
      i += count;
    }
  }
}

// Rows of a block's curve points: rows[k][j] for curve k at the block's sample j.
template <std::size_t kCurves>
using BlockRows = std::array<std::array<float, kSeriesBlock>, kCurves>;

// Canvas offsets of a block's curve points: offsets[k][j] for curve k at sample j, -1
// for none.
template <std::size_t kCurves>
using BlockOffsets = std::array<std::array<int, kSeriesBlock>, kCurves>;

// The points at the offsets of curves 0 to kCount - 1 of a whole block, sample by sample
// and in each sample curve by curve, in colours[k]; kEvery: no offset is -1. Without a
// loop over the curves, their colours held in registers.
template <bool kEvery, int kCount, std::size_t kCurves>
[[gnu::always_inline]] inline void StoreBlockOffsets(const Painter::CurvePoints& points, const BlockOffsets<kCurves>& offsets,
                                                     const Colour* colours) {
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    // Copies, which a pixel store cannot change as far as the compiler knows.
    const std::array<Colour, sizeof...(k)> colour = {colours[k]...};
    for (std::size_t j = 0; j < kSeriesBlock; ++j) {
      ((kEvery || offsets[k][j] >= 0 ? points.SetAt(offsets[k][j], colour[k]) : void()), ...);
    }
  }(std::make_index_sequence<static_cast<std::size_t>(kCount)>{});
}
template <bool kEvery, int kCount, std::size_t kCurves>
[[gnu::noinline]] void StoreBlockOffsetsApart(const Painter::CurvePoints& points, const BlockOffsets<kCurves>& offsets,
                                              const Colour* colours) {
  StoreBlockOffsets<kEvery, kCount>(points, offsets, colours);
}

// The same for a count of curves known when compiling (std::integral_constant), compiled
// into the caller, or known only when running (1 to kCurves), a call for each count.
template <bool kEvery, std::size_t kCurves, typename Curves>
[[gnu::always_inline]] inline void StoreBlockOffsets(const Painter::CurvePoints& points, const BlockOffsets<kCurves>& offsets,
                                                     const Colour* colours, Curves curves) {
  if constexpr (std::is_integral_v<Curves>) {
    [&]<std::size_t... n>(std::index_sequence<n...>) {
      static_cast<void>(((curves == static_cast<int>(n + 1) &&
                          (StoreBlockOffsetsApart<kEvery, static_cast<int>(n + 1)>(points, offsets, colours), true)) ||
                         ...));
    }(std::make_index_sequence<kCurves>{});
  } else {
    StoreBlockOffsets<kEvery, Curves::value>(points, offsets, colours);
  }
}

// The points of curves 0 to curves - 1 of a block, sample by sample and in each sample
// curve by curve, in colours[k], at the samples' canvas columns (-1: none): the pixels and
// marks of Painter::CurvePoints::Set point after point. The points inside the plot rows
// go first, with no call in the loop; then, only where one fell outside, the marks.
// `Curves` is a count that may be known when compiling (std::integral_constant), so that a
// few curves are stored without a loop over them.
template <std::size_t kCurves, typename Curves>
[[gnu::always_inline]] inline void SetBlockPoints(const Painter::CurvePoints& points, const int* columns, int count,
                                                  const BlockRows<kCurves>& rows, const Colour* colours, Curves curves) {
  const int curveCount = static_cast<int>(curves);
  bool outside = false;
#if defined(__SSE2__)
  static_assert(Painter::CurvePoints::kOffsetBlock == kSeriesBlock);
  if (count == kSeriesBlock) {
    // The offsets of every curve's points first, four samples at a time, then the stores
    // in the order of the loop below; without a test where every point is stored.
    alignas(16) BlockOffsets<kCurves> offsets;
    const __m128i drawn[] = {Painter::CurvePoints::DrawnColumns(columns), Painter::CurvePoints::DrawnColumns(columns + 4),
                             Painter::CurvePoints::DrawnColumns(columns + 8), Painter::CurvePoints::DrawnColumns(columns + 12)};
    __m128i missed = _mm_setzero_si128();
    for (int k = 0; k < curveCount; ++k) {
      missed = _mm_or_si128(missed, points.InsideOffsets(columns, drawn, rows[k].data(), offsets[k].data()));
    }
    outside = _mm_movemask_epi8(missed) != 0;
    const __m128i everyColumn = _mm_and_si128(_mm_and_si128(drawn[0], drawn[1]), _mm_and_si128(drawn[2], drawn[3]));
    if (!outside && _mm_movemask_epi8(everyColumn) == 0xffff) {
      StoreBlockOffsets<true>(points, offsets, colours, curves);
    } else {
      StoreBlockOffsets<false>(points, offsets, colours, curves);
    }
  } else
#endif
  {
    for (int j = 0; j < count; ++j) {
      const int column = columns[j];
      if (column < 0) continue;
      for (int k = 0; k < curveCount; ++k) outside |= points.SetInsidePlots(column, rows[k][j], colours[k]);
    }
  }
  if (!outside) return;
  for (int j = 0; j < count; ++j) {
    const int column = columns[j];
    if (column < 0) continue;
    for (int k = 0; k < curveCount; ++k) points.SetOutsidePlots(column, rows[k][j], colours[k]);
  }
}

// Calls `plotBlock(const SeriesBlock&)` for the samples of the 0.2 sampling, a block of
// them at a time (SweepSampleBlocks), with the orders of `set`; every sample has a
// key-trap poll point before it, so a cursor key pressed during a pass changes the rest
// of the pass, and the amplitudes are read again after every handler, so every sample
// uses the amplitudes that hold at its poll point. All orders of a block are worked out
// side by side, which lets the processor add up several sums at once. A template, so
// that the plotting is compiled into the loop.
// Always compiled into its caller: a plot that reaches its state through a closure would
// otherwise read it again after every pixel it stores.
template <typename PlotBlock>
[[gnu::always_inline]] inline void SampleSeriesBlocks(Program& p, HarmonicSet set, PlotBlock&& plotBlock) {
  constexpr int kBlock = kSeriesBlock;
  const int orderStep = OrderStep(set);
  const SampleSines& sines = SampleSines::Get();
  // values[n][j]: order n of the block's sample j; the orders outside the set stay 0.
  alignas(32) std::array<std::array<float, kBlock>, kHarmonicCount + 1> values{};
  alignas(32) std::array<float, kBlock> sums{};
  std::array<float, kHarmonicCount + 1> downward{};
  SweepSampleBlocks(
      p.display,
      [&] {
        for (int n = 1; n <= kHarmonicCount; n += orderStep) downward[n] = -p.harmonicAmplitude[n];
      },
      [&](int i, int count) {
        // Each sum adds its orders in increasing order, the samples of the block side by side.
        sums.fill(0.0f);
        for (int n = 1; n <= kHarmonicCount; n += orderStep) {
          const float* sine = sines.Order(n) + i;
          const float amplitude = downward[n];
          float* value = values[n].data();
          for (int j = 0; j < kBlock; ++j) {
            value[j] = amplitude * sine[j];
            sums[j] += value[j];
          }
        }
        plotBlock(static_cast<const SeriesBlock&>(
            SeriesBlock{count, sines.Times() + i, sines.Abscissae() + i, sines.Columns() + i, values, sums.data()}));
      });
}

// The same one sample at a time: calls `plot(const SeriesSample&)` once per sample.
template <typename Plot>
[[gnu::always_inline]] inline void SampleSeries(Program& p, HarmonicSet set, Plot&& plot) {
  SampleSeriesBlocks(p, set, [&](const SeriesBlock& block) {
    for (int j = 0; j < block.count; ++j) plot(block.Sample(j));
  });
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
