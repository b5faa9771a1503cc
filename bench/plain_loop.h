#pragma once
// The plain loops the passes are measured against: the same sines and the same point
// stores, with the same rounding and the same dropping of points off the canvas, into a
// plain array, and nothing else: no display layer, no poll points, no axes, no text.
//
// The benchmarks compile them with the build's flags, and plain_loop_native.cpp compiles
// them once more with -O3 -march=native. So this header includes nothing of the program
// and no container: an inline function compiled with other flags in that second
// translation unit could otherwise take the place of the program's own copy in the
// benchmark programme. The unnamed namespace gives each translation unit its own loops.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "plain_loop_native.h"

namespace fourierlab {
namespace {

constexpr int kPlainWidth = 640;
constexpr int kPlainHeight = 480;
// The program's PI, its sampling and its number of harmonics.
constexpr float kPlainPi = 3.1415927f;
constexpr float kPlainRadiansPerDegree = (kPlainPi * 2.0f) / 360.0f;
constexpr float kPlainEndDegrees = 630.0f;
constexpr float kPlainStepDegrees = 0.2f;
constexpr float kPlainProductStepDegrees = 0.1f;
constexpr int kPlainHarmonics = 17;

inline void PlainPut(std::uint8_t* pixels, float x, float y, int colour) {
  const long px = std::lrint(x);
  const long py = std::lrint(y);
  if (px >= 0 && px < kPlainWidth && py >= 0 && py < kPlainHeight) {
    pixels[static_cast<std::size_t>(py * kPlainWidth + px)] = static_cast<std::uint8_t>(colour);
  }
}

// The basics screen: 17 sines a sample, 17 single curves and the sum.
inline void PlainBasicsPass(std::uint8_t* pixels, const float* amplitude) {
  for (float t = 0; t <= kPlainEndDegrees; t += kPlainStepDegrees) {
    const float x = t / 1.5f + 20.0f;
    float sum = 0;
    for (int n = 1; n <= kPlainHarmonics; ++n) {
      const float v = -amplitude[n] * std::sin(kPlainRadiansPerDegree * t * static_cast<float>(n));
      PlainPut(pixels, x, 120.0f + v, n);
      sum += v;
    }
    PlainPut(pixels, x, 340.0f + sum, 14);
  }
}

// A series screen: the sines of its orders, its single curves and the sum.
inline void PlainSeriesPass(std::uint8_t* pixels, const float* amplitude, int orderStep, const bool* drawn) {
  for (float t = 0; t <= kPlainEndDegrees; t += kPlainStepDegrees) {
    const float x = t / 1.5f + 20.0f;
    float sum = 0;
    for (int n = 1; n <= kPlainHarmonics; n += orderStep) {
      const float v = -amplitude[n] * std::sin(kPlainRadiansPerDegree * t * static_cast<float>(n));
      if (drawn[n]) PlainPut(pixels, x, 120.0f + v, n);
      sum += v;
    }
    PlainPut(pixels, x, 340.0f + sum, 14);
  }
}

// The own synthesis: a sine for each term, its single curve and the sum.
inline void PlainSynthesisPass(std::uint8_t* pixels, const PlainTerm* terms, int count) {
  for (float t = 0; t <= kPlainEndDegrees; t += kPlainStepDegrees) {
    const float x = t / 1.5f + 20.0f;
    float sum = 0;
    for (int k = 1; k <= count; ++k) {
      const PlainTerm& term = terms[k];
      const float value =
          term.amplitude * std::sin(2.0f * kPlainPi * term.order / 360.0f * (term.phaseShift + t));
      PlainPut(pixels, x, 120.0f - value, k);
      sum += value;
    }
    PlainPut(pixels, x, 340.0f - sum, 14);
  }
}

// The multiplication screen: two cosines a sample, both factors and their product.
inline void PlainProductPass(std::uint8_t* pixels, const PlainTerm& a, const PlainTerm& b) {
  for (float t = 0; t <= kPlainEndDegrees; t += kPlainProductStepDegrees) {
    const float x = t / 1.5f + 20.0f;
    const float c1 = a.amplitude * std::cos(2.0f * kPlainPi * a.order / 360.0f * (a.phaseShift + t));
    const float c2 = b.amplitude * std::cos(2.0f * kPlainPi * b.order / 360.0f * (b.phaseShift + t));
    PlainPut(pixels, x, 120.0f - c1, 2);
    PlainPut(pixels, x, 120.0f - c2, 5);
    PlainPut(pixels, x, 340.0f - c1 * c2 / 25.0f, 14);
  }
}

// The floor proper: what a pass cannot do without. The plots' area is cleared and its
// frames, zero lines and dotted grid drawn again; the sines (or a term's unit curve) are
// read from a table made once, the column of each sample too, and a point is rounded by
// one processor instruction where there is one. The loops below cost what the curves
// themselves cost and nothing else.
// Each is a function of its own (not inlined), so that a profile counts each pass.
constexpr int kPlainMaxSamples = 6400;

// Half to even, as the program rounds; INT_MIN for NaN and values beyond int, which the
// range test below drops.
inline int PlainRound(float v) {
#if defined(__SSE__)
  return _mm_cvtss_si32(_mm_set_ss(v));
#else
  return static_cast<int>(std::lrint(v));
#endif
}

inline void PlainPutAt(std::uint8_t* pixels, int column, float y, int colour) {
  const int row = PlainRound(y);
  if (static_cast<unsigned>(row) < static_cast<unsigned>(kPlainHeight))
    pixels[static_cast<std::size_t>(row * kPlainWidth + column)] = static_cast<std::uint8_t>(colour);
}

// The column of each sample (or -1 off the canvas), and, for the sines, their values for
// orders 1 to 17.
struct PlainSampleTable {
  int samples = 0;
  int column[kPlainMaxSamples] = {};
  float sine[kPlainMaxSamples][kPlainHarmonics + 1] = {};
};

inline int PlainColumn(float t) {
  const int column = PlainRound(t / 1.5f + 20.0f);
  return column >= 0 && column < kPlainWidth ? column : -1;
}

// The sines of the series, basics and split screens, made on first use.
inline const PlainSampleTable& PlainSines() {
  static const PlainSampleTable* const table = [] {
    auto* made = new PlainSampleTable;
    int i = 0;
    for (float t = 0; t <= kPlainEndDegrees && i < kPlainMaxSamples; t += kPlainStepDegrees, ++i) {
      made->column[i] = PlainColumn(t);
      for (int n = 1; n <= kPlainHarmonics; ++n)
        made->sine[i][n] = std::sin(kPlainRadiansPerDegree * t * static_cast<float>(n));
    }
    made->samples = i;
    return made;
  }();
  return *table;
}

// A term's curve at amplitude 1 over its sampling, made once while the term stays.
struct PlainUnitCurve {
  int samples = 0;
  int column[kPlainMaxSamples] = {};
  float value[kPlainMaxSamples] = {};
};

inline void PlainMakeSineCurve(PlainUnitCurve& curve, const PlainTerm& term) {
  int i = 0;
  for (float t = 0; t <= kPlainEndDegrees && i < kPlainMaxSamples; t += kPlainStepDegrees, ++i) {
    curve.column[i] = PlainColumn(t);
    curve.value[i] = std::sin(2.0f * kPlainPi * term.order / 360.0f * (term.phaseShift + t));
  }
  curve.samples = i;
}

inline void PlainMakeCosineCurve(PlainUnitCurve& curve, const PlainTerm& term) {
  int i = 0;
  for (float t = 0; t <= kPlainEndDegrees && i < kPlainMaxSamples; t += kPlainProductStepDegrees, ++i) {
    curve.column[i] = PlainColumn(t);
    curve.value[i] = std::cos(2.0f * kPlainPi * term.order / 360.0f * (term.phaseShift + t));
  }
  curve.samples = i;
}

// The erased area (20, 17) to (442, bottom) in the paper colour, the frames and zero lines
// of both plots and their dotted grid, every 30 pixels across and every other pixel down.
[[gnu::noinline]] inline void PlainClearAndGrid(std::uint8_t* pixels, int eraseBottom) {
  for (int row = 17; row <= eraseBottom; ++row)
    std::memset(pixels + row * kPlainWidth + 20, 7, 442 - 20 + 1);
  const int plots[2][3] = {{20, 220, 120}, {230, 450, 340}};
  for (const auto& plot : plots) {
    for (int row : plot) std::memset(pixels + row * kPlainWidth + 20, 0, 440 - 20 + 1);
    for (int row = plot[0]; row <= plot[1]; ++row) {
      pixels[row * kPlainWidth + 20] = 0;
      pixels[row * kPlainWidth + 440] = 0;
      if (row % 2 == 0)
        for (int column = 50; column < 440; column += 30) pixels[row * kPlainWidth + column] = 8;
    }
  }
}

// The basics screen: 17 single curves and their sum.
[[gnu::noinline]] inline void PlainBasicsTablePass(std::uint8_t* pixels, const float* amplitude) {
  PlainClearAndGrid(pixels, 462);
  const PlainSampleTable& table = PlainSines();
  for (int i = 0; i < table.samples; ++i) {
    const int column = table.column[i];
    if (column < 0) continue;
    float sum = 0;
    for (int n = 1; n <= kPlainHarmonics; ++n) {
      const float v = -amplitude[n] * table.sine[i][n];
      PlainPutAt(pixels, column, 120.0f + v, n);
      sum += v;
    }
    PlainPutAt(pixels, column, 340.0f + sum, 14);
  }
}

// A series screen: the curves of its orders that it draws, and the sum of all of them.
[[gnu::noinline]] inline void PlainSeriesTablePass(std::uint8_t* pixels, const float* amplitude, int orderStep, const bool* drawn) {
  PlainClearAndGrid(pixels, 462);
  const PlainSampleTable& table = PlainSines();
  for (int i = 0; i < table.samples; ++i) {
    const int column = table.column[i];
    if (column < 0) continue;
    float sum = 0;
    for (int n = 1; n <= kPlainHarmonics; n += orderStep) {
      const float v = -amplitude[n] * table.sine[i][n];
      if (drawn[n]) PlainPutAt(pixels, column, 120.0f + v, n);
      sum += v;
    }
    PlainPutAt(pixels, column, 340.0f + sum, 14);
  }
}

// A split screen: each order's value is its weight (amplitude, sign and, on the triangle,
// the division by the order, worked out once a pass) times its sine; the single curves
// `curveOrders` (count `curves`), the upper sum, the lower sum (the fundamental with
// `lowerWeight`) and the fundamental alone.
[[gnu::noinline]] inline void PlainSplitTablePass(std::uint8_t* pixels, const float* weight, float lowerWeight, int orderStep,
                                const int* curveOrders, int curves) {
  PlainClearAndGrid(pixels, 462);
  const PlainSampleTable& table = PlainSines();
  float value[kPlainHarmonics + 1] = {};
  for (int i = 0; i < table.samples; ++i) {
    const int column = table.column[i];
    if (column < 0) continue;
    value[1] = weight[1] * table.sine[i][1];
    const float lower = lowerWeight * table.sine[i][1];
    float overtones = 0;
    for (int n = 1 + orderStep; n <= kPlainHarmonics; n += orderStep) {
      value[n] = weight[n] * table.sine[i][n];
      overtones += value[n];
    }
    for (int k = 0; k < curves; ++k) PlainPutAt(pixels, column, 120.0f - value[curveOrders[k]], curveOrders[k]);
    PlainPutAt(pixels, column, 120.0f - (value[1] + overtones), 14);
    PlainPutAt(pixels, column, 340.0f - (lower + overtones), 15);
    PlainPutAt(pixels, column, 340.0f - value[1], 4);
  }
}

// The own synthesis: each term's unit curve times its amplitude, its single curve and the
// sum. `curves` indexed from 1, all of the same sampling.
[[gnu::noinline]] inline void PlainSynthesisTablePass(std::uint8_t* pixels, const PlainTerm* terms, const PlainUnitCurve* curves,
                                    int count) {
  PlainClearAndGrid(pixels, 462);
  for (int i = 0; i < curves[1].samples; ++i) {
    const int column = curves[1].column[i];
    if (column < 0) continue;
    float sum = 0;
    for (int k = 1; k <= count; ++k) {
      const float value = terms[k].amplitude * curves[k].value[i];
      PlainPutAt(pixels, column, 120.0f - value, k);
      sum += value;
    }
    PlainPutAt(pixels, column, 340.0f - sum, 14);
  }
}

// The multiplication screen: both factors and their product from the factors' unit curves.
[[gnu::noinline]] inline void PlainProductTablePass(std::uint8_t* pixels, const PlainTerm& a, const PlainTerm& b,
                                  const PlainUnitCurve& unitA, const PlainUnitCurve& unitB) {
  PlainClearAndGrid(pixels, 452);
  for (int i = 0; i < unitA.samples; ++i) {
    const int column = unitA.column[i];
    if (column < 0) continue;
    const float c1 = a.amplitude * unitA.value[i];
    const float c2 = b.amplitude * unitB.value[i];
    PlainPutAt(pixels, column, 120.0f - c1, 2);
    PlainPutAt(pixels, column, 120.0f - c2, 5);
    PlainPutAt(pixels, column, 340.0f - c1 * c2 / 25.0f, 14);
  }
}

}  // namespace
}  // namespace fourierlab
