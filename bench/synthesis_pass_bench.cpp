// One pass of the interactive phase of the own synthesis (six terms: seven curves of
// 3150 points) and of the multiplication screen (three curves of 6301 points).
#include <benchmark/benchmark.h>

#include "display/display.h"
#include "platform/headless/headless_platform.h"
#include "state/program.h"
#include "synthesis/multiplication.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// A display over the headless platform and a fresh program with the terms a dialogue
// leaves.
class SynthesisBench {
 public:
  SynthesisBench() : platform_({}, 1.0), display_(platform_), program_(display_) {
    ClearTerms(program_, 18);
  }
  void SetTerm(int k, float order, float phaseDegrees, float amplitude) {
    SeriesTerm& term = program_.Term(k);
    term.order = order;
    term.phaseDegrees = phaseDegrees;
    term.phaseShift = PhaseShiftOf(phaseDegrees, order);
    term.amplitude = amplitude;
  }
  Program& program() { return program_; }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
  Program program_;
};

void SynthesisPass(benchmark::State& state) {
  SynthesisBench bench;
  Program& p = bench.program();
  for (int k = 1; k <= kTermCount; ++k) {
    bench.SetTerm(k, static_cast<float>(k), 30.0f * static_cast<float>(k),
                  60.0f / static_cast<float>(k));
  }
  p.termCount = kTermCount;
  p.selectedHarmonic = 1;
  p.selectedLabel = " 1";
  for (auto _ : state) {
    DrawSynthesisPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SynthesisPass)->Unit(benchmark::kMicrosecond);

void ProductPass(benchmark::State& state) {
  SynthesisBench bench;
  Program& p = bench.program();
  bench.SetTerm(1, 2, 0, 50);
  bench.SetTerm(2, 3, 45, 40);
  p.termCount = 2;
  p.selectedHarmonic = 2;
  p.selectedLabel = " 2";
  p.sumOrder = 5;
  p.differenceOrder = 1;
  for (auto _ : state) {
    DrawProductPass(p);
    UpdateProductAmplitude(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(ProductPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
