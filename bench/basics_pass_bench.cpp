// One pass of the basics screen (17 single curves and their sum) and of each of the four
// split screens, each as the screen draws it after a cursor key.
#include <benchmark/benchmark.h>

#include "basics/basics_screen.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "platform/headless/headless_platform.h"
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

void BasicsPass(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  p.spectrumLabelY = 172;
  p.spectrumTop = 70;
  p.spectrumBottom = 170;
  p.selectionStep = 1;
  p.baseAmplitude = 50;
  for (int n = 1; n <= kHarmonicCount; ++n)
    p.harmonicAmplitude[n] = p.baseAmplitude / static_cast<float>(n);
  p.introDrawn = true;
  for (auto _ : state) {
    DrawBasicsFormulaPanel(p);
    DrawBasicsPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(BasicsPass)->Unit(benchmark::kMicrosecond);

// Range 0 to 3: square wave, flat sawtooth, steep sawtooth, triangle.
void DecompositionPass(benchmark::State& state) {
  ScreenBench bench;
  Program& p = bench.program();
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  p.baseAmplitude = DataOf(waveform).baseAmplitude;
  p.SetAmplitudesReciprocal();
  DecompositionDown(p);
  for (auto _ : state) {
    DrawDecompositionPass(p, waveform);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DecompositionPass)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
