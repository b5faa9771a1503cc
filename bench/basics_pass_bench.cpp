// One pass of the basics screen (17 single curves and their sum) and of each of the four
// split screens, each as the screen draws it after a cursor key.
#include <benchmark/benchmark.h>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "basics/basics_screen.h"
#include "basics/basics_state.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/display_state.h"
#include "platform/headless/headless_platform.h"

namespace fourierlab {
namespace {

// A display over the headless platform with the menu's selection state.
class ScreenBench {
 public:
  ScreenBench() : platform_({}, 1.0), display_(platform_) {
    display_.Install();
    ApplyColourScheme(ColourScheme::WhiteColoured);
    spectrumLabelY = 122;
    spectrumTop = 20;
    spectrumBottom = 220;
    selectedHarmonic = 1;
    selectedLabel = " 1";
  }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
};

void BasicsPass(benchmark::State& state) {
  ScreenBench bench;
  spectrumLabelY = 172;
  spectrumTop = 70;
  spectrumBottom = 170;
  selectionStep = 1;
  baseAmplitude = 50;
  for (int n = 1; n <= kHarmonicCount; ++n) harmonicAmplitude[n] = baseAmplitude / static_cast<float>(n);
  introDrawn = true;
  for (auto _ : state) {
    DrawBasicsFormulaPanel();
    DrawBasicsPass();
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(BasicsPass)->Unit(benchmark::kMicrosecond);

// Range 0 to 3: square wave, flat sawtooth, steep sawtooth, triangle.
void DecompositionPass(benchmark::State& state) {
  ScreenBench bench;
  const auto waveform = static_cast<DecompositionWaveform>(state.range(0));
  baseAmplitude = DataOf(waveform).baseAmplitude;
  SetAmplitudesReciprocal();
  DecompositionDown();
  for (auto _ : state) {
    DrawDecompositionPass(waveform);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DecompositionPass)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
