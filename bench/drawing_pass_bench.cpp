// The drawing screen: one stroke and its pass, one key of the drawing cursor and its pass,
// one key of the selection (the curve unchanged) and its pass, and the harmonics alone,
// beside the series screens' key (series_pass_bench.cpp), so that a stroke can be seen to
// cost no more than a key there and the analysis to be a small part of it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "display/display.h"
#include "drawing/drawing_layout.h"
#include "drawing/drawing_screen.h"
#include "drawing/starting_shapes.h"
#include "platform/headless/headless_platform.h"
#include "screens/amplitude_editing.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// A display over the headless platform and a program on the drawing screen with the
// square wave.
class DrawingBench {
 public:
  DrawingBench() : platform_({}, 1.0), display_(platform_), program_(display_) {
    FillStartingShape('a', program_.drawnCurve.heights);
    program_.selectionStep = 1;
    OpenDrawingScreen(program_);
  }
  Program& program() { return program_; }
  const Canvas& canvas() const { return display_.canvas(); }

 private:
  HeadlessPlatform platform_;
  Display display_;
  Program program_;
};

// A stroke across 80 columns of the lower plot, up and down in turn, and the pass.
void DrawingStroke(benchmark::State& state) {
  DrawingBench bench;
  Program& p = bench.program();
  int turn = 0;
  for (auto _ : state) {
    const int y = turn++ % 2 == 0 ? 300 : 380;
    DrawStroke(p.drawnCurve, {100, 340}, {180, y});
    DrawDrawingPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DrawingStroke)->Unit(benchmark::kMicrosecond);

// Up at the drawing cursor: six points raised by 5 (and lowered again every other time),
// and the pass.
void DrawingCursorKey(benchmark::State& state) {
  DrawingBench bench;
  Program& p = bench.program();
  int turn = 0;
  for (auto _ : state) {
    const float step = turn++ % 2 == 0 ? 5.0f : -5.0f;
    for (int i = 30; i < 36; ++i) p.drawnCurve.heights[static_cast<std::size_t>(i)] += step;
    DrawDrawingPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DrawingCursorKey)->Unit(benchmark::kMicrosecond);

// Right outside the drawing mode: the next harmonic selected (round all 17), the curve
// unchanged, and the pass.
void DrawingSelectionKey(benchmark::State& state) {
  DrawingBench bench;
  Program& p = bench.program();
  for (auto _ : state) {
    SelectNextHarmonic(p);
    DrawDrawingPass(p);
    benchmark::DoNotOptimize(bench.canvas().pixels().data());
  }
}
BENCHMARK(DrawingSelectionKey)->Unit(benchmark::kMicrosecond);

// The harmonics 0 to 17 of the curve alone.
void DrawingHarmonics(benchmark::State& state) {
  DrawingBench bench;
  Program& p = bench.program();
  for (auto _ : state) {
    const HarmonicTable table = CurveHarmonics(p.drawnCurve);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(DrawingHarmonics)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
