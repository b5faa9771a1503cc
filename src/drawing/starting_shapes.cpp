/*
 * Fills a buffer with one period of a waveform picked by letter. FillStartingShape turns each
 * index into a fraction of the period, and ShapeAt computes the height there from the fraction
 * alone.
 */
#include "drawing/starting_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fourierlab {
namespace {

// The height of a shape at the fraction `phase` (0 to 1) of its period; at a jump the
// middle of the jump.
double ShapeAt(char shape, double phase) {
  const double sine = std::sin(2 * std::numbers::pi * phase);
  switch (shape) {
    case 'a':
      // Exact comparison works because i / n gives exactly 0.5 at the middle index of an even
      // count.
      if (phase == 0 || phase == 0.5) return 0;
      return phase < 0.5 ? 100 : -100;
    case 'b':
      if (phase <= 0.25) return 400 * phase;
      if (phase <= 0.75) return 200 - 400 * phase;
      return 400 * phase - 400;
    case 'c':
      if (phase == 0.5) return 0;
      return phase < 0.5 ? 200 * phase : 200 * phase - 200;
    case 'd':
      if (phase == 0 || phase == 0.25) return 50;
      return phase < 0.25 ? 100 : 0;
    case 'e':
      return std::max(0.0, 100 * sine);
    case 'f':
      return std::fabs(100 * sine);
    default:
      return 0;
  }
}

}  // namespace

bool FillStartingShape(char shape, std::span<float> heights) {
  if (shape < 'a' || shape > 'f') return false;
  const double n = static_cast<double>(heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // Dividing by n leaves out the period's end, which repeats the start: four points of 'b' give
    // 0, 100, 0, -100.
    heights[i] = static_cast<float>(ShapeAt(shape, static_cast<double>(i) / n));
  }
  return true;
}

void FlattenCurve(std::span<float> heights) { std::fill(heights.begin(), heights.end(), 0.0f); }

}  // namespace fourierlab
