// One redraw cycle of each series screen, and the handling of one Up key on the flat
// sawtooth, against a bare loop that does the same sines and pixel stores without the
// display layer: the ratio shows what the layer and its poll points cost.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/display.h"
#include "plain_loop.h"
#include "platform/headless/headless_platform.h"
#include "series/formula_panels.h"
#include "screens/amplitude_editing.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "series/series_pass.h"
#include "series/series_model.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// A display over the headless platform and a fresh program with the state a screen entry
// leaves.
class SeriesBench {
 public:
  explicit SeriesBench(int item) : platform_({}, 1.0), display_(platform_), program_(display_) {
    const SeriesItem& data = *FindSeriesItem(item);
    program_.selectionStep = data.selectionStep;
    program_.baseAmplitude = data.baseAmplitude;
    data.setAmplitudes(program_);
  }
  Program& program() { return program_; }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
  Program program_;
};

void SeriesCycle(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  SeriesBench bench(item);
  Program& p = bench.program();
  for (auto _ : state) {
    DrawSeriesCycle(p, item);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SeriesCycle)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// Up on the second order of the screen's set (2 on the sawtooths, 3 on the square wave and
// the triangle): the handler, the live panel and the next cycle.
void SeriesUpKey(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  SeriesBench bench(item);
  Program& p = bench.program();
  SelectNextHarmonic(p);
  const int order = static_cast<int>(p.selectedHarmonic);
  const float start = p.harmonicAmplitude[order];
  const bool fine = FindSeriesItem(item)->fineSteps;
  for (auto _ : state) {
    p.harmonicAmplitude[order] = start;
    fine ? RaiseAmplitudeFine(p) : RaiseAmplitude(p);
    DrawLiveFormula(p, item);
    DrawSeriesCycle(p, item);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SeriesUpKey)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The floor, the plain loop of a series screen (plain_loop.h): its sines, its single
// curves and the sum; built as the rest, and with -O3 -march=native.
template <bool kNative>
void PlainSeriesLoop(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  SeriesBench bench(item);
  Program& p = bench.program();
  const SeriesItem& data = *FindSeriesItem(item);
  const int orderStep = OrderStep(data.set);
  std::array<bool, kHarmonicCount + 1> drawn{};
  for (int n = 1; n <= kHarmonicCount; ++n) drawn[n] = data.curveColours[n] != nullptr;
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    if constexpr (kNative) {
      native::PlainSeriesPass(pixels.data(), p.harmonicAmplitude.data(), orderStep, drawn.data());
    } else {
      PlainSeriesPass(pixels.data(), p.harmonicAmplitude.data(), orderStep, drawn.data());
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

void SeriesSineFloor(benchmark::State& state) { PlainSeriesLoop<false>(state); }
BENCHMARK(SeriesSineFloor)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void SeriesSineFloorNative(benchmark::State& state) { PlainSeriesLoop<true>(state); }
BENCHMARK(SeriesSineFloorNative)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The floor proper (plain_loop.h): the plots cleared and their grid drawn, the sines read
// from a table made once, points rounded by one instruction.
void SeriesTableFloor(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  SeriesBench bench(item);
  Program& p = bench.program();
  const SeriesItem& data = *FindSeriesItem(item);
  const int orderStep = OrderStep(data.set);
  std::array<bool, kHarmonicCount + 1> drawn{};
  for (int n = 1; n <= kHarmonicCount; ++n) drawn[n] = data.curveColours[n] != nullptr;
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  PlainSines();
  for (auto _ : state) {
    PlainSeriesTablePass(pixels.data(), p.harmonicAmplitude.data(), orderStep, drawn.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(SeriesTableFloor)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
