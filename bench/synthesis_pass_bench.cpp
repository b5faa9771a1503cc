// One pass of the interactive phase of the own synthesis (six terms: seven curves of
// 3150 points) and of the multiplication screen (three curves of 6301 points).
#include <benchmark/benchmark.h>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "display/display.h"
#include "display/display_state.h"
#include "platform/headless/headless_platform.h"
#include "synthesis/multiplication.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// A display over the headless platform with the terms a dialogue leaves.
class SynthesisBench {
 public:
  SynthesisBench() : platform_({}, 1.0), display_(platform_) {
    display_.Install();
    ApplyColourScheme(ColourScheme::WhiteColoured);
    spectrumLabelY = 122;
    spectrumTop = 20;
    spectrumBottom = 220;
    ClearTerms(18);
  }
  static void SetTerm(int k, float order, float phaseDegrees, float amplitude) {
    SeriesTerm& term = Term(k);
    term.order = order;
    term.phaseDegrees = phaseDegrees;
    term.phaseShift = PhaseShiftOf(phaseDegrees, order);
    term.amplitude = amplitude;
  }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
};

void SynthesisPass(benchmark::State& state) {
  SynthesisBench bench;
  for (int k = 1; k <= kTermCount; ++k) {
    SynthesisBench::SetTerm(k, static_cast<float>(k), 30.0f * static_cast<float>(k),
                            60.0f / static_cast<float>(k));
  }
  termCount = kTermCount;
  selectedHarmonic = 1;
  selectedLabel = " 1";
  for (auto _ : state) {
    DrawSynthesisPass();
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SynthesisPass)->Unit(benchmark::kMicrosecond);

void ProductPass(benchmark::State& state) {
  SynthesisBench bench;
  SynthesisBench::SetTerm(1, 2, 0, 50);
  SynthesisBench::SetTerm(2, 3, 45, 40);
  termCount = 2;
  selectedHarmonic = 2;
  selectedLabel = " 2";
  sumOrder = 5;
  differenceOrder = 1;
  for (auto _ : state) {
    DrawProductPass();
    UpdateProductAmplitude();
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(ProductPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
