// One pass of the interactive phase of the own synthesis (six terms: seven curves of
// 3150 points) and of the multiplication screen (three curves of 6301 points), the Up key
// on each, and the plain loops of their sines and point stores.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/display.h"
#include "plain_loop.h"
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

// Six terms of orders 1 to 6; the first is selected.
void EnterSynthesis(SynthesisBench& bench) {
  Program& p = bench.program();
  for (int k = 1; k <= kTermCount; ++k) {
    bench.SetTerm(k, static_cast<float>(k), 30.0f * static_cast<float>(k),
                  60.0f / static_cast<float>(k));
  }
  p.termCount = kTermCount;
  p.selectedHarmonic = 1;
  p.selectedLabel = " 1";
}

// Orders 2 and 3; the second is selected.
void EnterProduct(SynthesisBench& bench) {
  Program& p = bench.program();
  bench.SetTerm(1, 2, 0, 50);
  bench.SetTerm(2, 3, 45, 40);
  p.termCount = 2;
  p.selectedHarmonic = 2;
  p.selectedLabel = " 2";
  p.sumOrder = 5;
  p.differenceOrder = 1;
}

void SynthesisPass(benchmark::State& state) {
  SynthesisBench bench;
  EnterSynthesis(bench);
  Program& p = bench.program();
  for (auto _ : state) {
    DrawSynthesisPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SynthesisPass)->Unit(benchmark::kMicrosecond);

void SynthesisUpKey(benchmark::State& state) {
  SynthesisBench bench;
  EnterSynthesis(bench);
  Program& p = bench.program();
  for (auto _ : state) {
    p.Term(1).amplitude = 60;
    RaiseTermAmplitude(p);
    DrawSynthesisPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(SynthesisUpKey)->Unit(benchmark::kMicrosecond);

// The terms as the plain loops take them, indexed from 1.
std::array<PlainTerm, kTermCount + 1> PlainTerms(Program& p) {
  std::array<PlainTerm, kTermCount + 1> terms{};
  for (int k = 1; k <= kTermCount; ++k) {
    const SeriesTerm& term = p.Term(k);
    terms[static_cast<std::size_t>(k)] = {term.order, term.phaseShift, term.amplitude};
  }
  return terms;
}

// The plain loop of the own synthesis (plain_loop.h): six sines a sample, six single
// curves and the sum; built as the rest, and with -O3 -march=native.
template <bool kNative>
void PlainSynthesisLoop(benchmark::State& state) {
  SynthesisBench bench;
  EnterSynthesis(bench);
  const auto terms = PlainTerms(bench.program());
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    if constexpr (kNative) {
      native::PlainSynthesisPass(pixels.data(), terms.data(), kTermCount);
    } else {
      PlainSynthesisPass(pixels.data(), terms.data(), kTermCount);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

void SynthesisPlainLoop(benchmark::State& state) { PlainSynthesisLoop<false>(state); }
BENCHMARK(SynthesisPlainLoop)->Unit(benchmark::kMicrosecond);

void SynthesisPlainLoopNative(benchmark::State& state) { PlainSynthesisLoop<true>(state); }
BENCHMARK(SynthesisPlainLoopNative)->Unit(benchmark::kMicrosecond);

// The floor proper (plain_loop.h): the plots cleared and their grid drawn, each term's
// unit curve made once, points rounded by one instruction.
void SynthesisTableFloor(benchmark::State& state) {
  SynthesisBench bench;
  EnterSynthesis(bench);
  const auto terms = PlainTerms(bench.program());
  std::vector<PlainUnitCurve> curves(kTermCount + 1);
  for (int k = 1; k <= kTermCount; ++k) PlainMakeSineCurve(curves[static_cast<std::size_t>(k)], terms[static_cast<std::size_t>(k)]);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    PlainSynthesisTablePass(pixels.data(), terms.data(), curves.data(), kTermCount);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(SynthesisTableFloor)->Unit(benchmark::kMicrosecond);

void ProductPass(benchmark::State& state) {
  SynthesisBench bench;
  EnterProduct(bench);
  Program& p = bench.program();
  for (auto _ : state) {
    DrawProductPass(p);
    UpdateProductAmplitude(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(ProductPass)->Unit(benchmark::kMicrosecond);

void ProductUpKey(benchmark::State& state) {
  SynthesisBench bench;
  EnterProduct(bench);
  Program& p = bench.program();
  for (auto _ : state) {
    p.Term(2).amplitude = 40;
    RaiseFactorAmplitude(p);
    DrawProductPass(p);
    UpdateProductAmplitude(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(ProductUpKey)->Unit(benchmark::kMicrosecond);

// The plain loop of the multiplication screen (plain_loop.h): two cosines a sample, both
// factors and their product; built as the rest, and with -O3 -march=native.
template <bool kNative>
void PlainProductLoop(benchmark::State& state) {
  SynthesisBench bench;
  EnterProduct(bench);
  const auto terms = PlainTerms(bench.program());
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    if constexpr (kNative) {
      native::PlainProductPass(pixels.data(), terms[1], terms[2]);
    } else {
      PlainProductPass(pixels.data(), terms[1], terms[2]);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

void ProductPlainLoop(benchmark::State& state) { PlainProductLoop<false>(state); }
BENCHMARK(ProductPlainLoop)->Unit(benchmark::kMicrosecond);

void ProductPlainLoopNative(benchmark::State& state) { PlainProductLoop<true>(state); }
BENCHMARK(ProductPlainLoopNative)->Unit(benchmark::kMicrosecond);

// The floor proper of the multiplication screen: both factors' unit curves made once.
void ProductTableFloor(benchmark::State& state) {
  SynthesisBench bench;
  EnterProduct(bench);
  const auto terms = PlainTerms(bench.program());
  std::vector<PlainUnitCurve> curves(2);
  PlainMakeCosineCurve(curves[0], terms[1]);
  PlainMakeCosineCurve(curves[1], terms[2]);
  std::vector<std::uint8_t> pixels(kPlainWidth * kPlainHeight);
  for (auto _ : state) {
    PlainProductTablePass(pixels.data(), terms[1], terms[2], curves[0], curves[1]);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(ProductTableFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
