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

}  // namespace
}  // namespace fourierlab
