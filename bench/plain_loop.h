#pragma once
// The plain loops the passes are measured against: the same sines and the same point
// stores, with the same rounding and the same dropping of points off the canvas, into a
// plain array, and nothing else: no display layer, no poll points, no axes, no text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace fourierlab {

class PlainCanvas {
 public:
  PlainCanvas() : pixels_(kCanvasWidth * kCanvasHeight) {}
  void Put(float x, float y, int colour) {
    const long px = std::lrint(x);
    const long py = std::lrint(y);
    if (px >= 0 && px < kCanvasWidth && py >= 0 && py < kCanvasHeight) {
      pixels_[static_cast<std::size_t>(py * kCanvasWidth + px)] = static_cast<std::uint8_t>(colour);
    }
  }
  const std::uint8_t* data() const { return pixels_.data(); }

 private:
  std::vector<std::uint8_t> pixels_;
};

}  // namespace fourierlab
