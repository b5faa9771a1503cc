// One pass of the basics screen (17 single curves and their sum) and of each of the four
// split screens, each as the screen draws it after a cursor key, against plain loops of
// the same sines and point stores.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "basics/basics_colours.h"
#include "basics/basics_screen.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "plain_loop.h"
#include "platform/headless/headless_platform.h"
#include "screens/amplitude_editing.h"
#include "series/series_model.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// A display over the headless platform and a fresh program with the menu's selection
// state.
class ScreenBench {
 public:
  ScreenBench() : platform_({}, 1.0), display_(platform_), program_(display_) {}
  Program& program() { return program_; }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
  Program program_;
};

// The state the basics screen has after its entry.
void EnterBasics(Program& p) {
  p.spectrumLabelY = 172;
  p.spectrumTop = 70;
  p.spectrumBottom = 170;
  p.selectionStep = 1;
  p.baseAmplitude = 50;
  for (int n = 1; n <= kHarmonicCount; ++n)
    p.harmonicAmplitude[n] = p.baseAmplitude / static_cast<float>(n);
  p.introDrawn = true;
}

void BasicsPass(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  EnterBasics(p);
  for (auto _ : state) {
    DrawBasicsFormulaPanel(p);
    DrawBasicsPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(BasicsPass)->Unit(benchmark::kMicrosecond);

// Up on the fundamental: the handler, the live panel and the pass.
void BasicsUpKey(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  EnterBasics(p);
  for (auto _ : state) {
    p.harmonicAmplitude[1] = 40;
    RaiseAmplitudeFine(p);
    DrawBasicsFormulaPanel(p);
    DrawBasicsPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(BasicsUpKey)->Unit(benchmark::kMicrosecond);

// The plain loop of the basics screen (plain_loop.h), built as the rest and with
// -O3 -march=native.
void BasicsPlainLoop(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  EnterBasics(p);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    PlainBasicsPass(pixels.data(), p.harmonicAmplitude.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BasicsPlainLoop)->Unit(benchmark::kMicrosecond);

void BasicsPlainLoopNative(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  EnterBasics(p);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    native::PlainBasicsPass(pixels.data(), p.harmonicAmplitude.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BasicsPlainLoopNative)->Unit(benchmark::kMicrosecond);

// The floor proper (plain_loop.h): the plots cleared and their grid drawn, the sines read
// from a table made once, points rounded by one instruction.
void BasicsTableFloor(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  EnterBasics(p);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  PlainSines();
  for (auto _ : state) {
    PlainBasicsTablePass(pixels.data(), p.harmonicAmplitude.data());
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BasicsTableFloor)->Unit(benchmark::kMicrosecond);

// Range 0 to 3: square wave, flat sawtooth, steep sawtooth, triangle.
void EnterDecomposition(Program& p, DecompositionWaveform waveform) {
  p.baseAmplitude = DataOf(waveform).baseAmplitude;
  p.SetAmplitudesReciprocal();
}

void DecompositionPass(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  EnterDecomposition(p, waveform);
  DecompositionDown(p);
  for (auto _ : state) {
    DrawDecompositionPass(p, waveform);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DecompositionPass)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Down: one unit of the fundamental into the lower sum, and the pass.
void DecompositionDownKey(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  EnterDecomposition(p, waveform);
  for (auto _ : state) {
    p.lowerSumFundamental = 0;
    DecompositionDown(p);
    DrawDecompositionPass(p, waveform);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DecompositionDownKey)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The plain loop of a split screen: the sines of the fundamental and of the overtones,
// the single curves, both sums and the fundamental on its own.
void DecompositionPlainLoop(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  EnterDecomposition(p, waveform);
  DecompositionDown(p);
  const DecompositionData& data = DataOf(waveform);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  float value[kHarmonicCount + 1] = {};
  for (auto _ : state) {
    for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees) {
      const float fundamentalSine = std::sin(kRadiansPerDegree * t);
      value[1] = HarmonicValue(waveform, 1, p.harmonicAmplitude[1], fundamentalSine);
      const float lower = HarmonicValue(waveform, 1, p.lowerSumFundamental, fundamentalSine);
      float overtones = 0;
      for (int n = 1 + data.orderStep; n <= kHarmonicCount; n += data.orderStep) {
        value[n] = HarmonicValue(waveform, n, p.harmonicAmplitude[n],
                                 std::sin(kRadiansPerDegree * t * static_cast<float>(n)));
        overtones += value[n];
      }
      const float x = t / 1.5f + 20.0f;
      for (const SingleCurve& curve : data.singleCurves) PlainPut(pixels.data(), x, 120 - value[curve.order], curve.order);
      PlainPut(pixels.data(), x, 120 - (value[1] + overtones), 14);
      PlainPut(pixels.data(), x, 340 - (lower + overtones), 15);
      PlainPut(pixels.data(), x, 340 - value[1], 4);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(DecompositionPlainLoop)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The floor proper of a split screen: each order's weight (HarmonicValue of a unit sine)
// worked out once a pass, the sines from the table, the same curves.
void DecompositionTableFloor(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  EnterDecomposition(p, waveform);
  DecompositionDown(p);
  const DecompositionData& data = DataOf(waveform);
  int curveOrders[kHarmonicCount + 1] = {};
  int curves = 0;
  for (const SingleCurve& curve : data.singleCurves) curveOrders[curves++] = curve.order;
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  PlainSines();
  float weight[kHarmonicCount + 1] = {};
  for (auto _ : state) {
    for (int n = 1; n <= kHarmonicCount; ++n) weight[n] = HarmonicValue(waveform, n, p.harmonicAmplitude[n], 1.0f);
    const float lowerWeight = HarmonicValue(waveform, 1, p.lowerSumFundamental, 1.0f);
    PlainSplitTablePass(pixels.data(), weight, lowerWeight, data.orderStep, curveOrders, curves);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(DecompositionTableFloor)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
