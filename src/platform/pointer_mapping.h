#pragma once
// From a window's or a page's coordinates to canvas pixels, for the platforms that see a
// pointer: the picture stands in the window at (left, top) with the size width x height,
// in the same units as the pointer's coordinates.

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/geometry.h"

namespace fourierlab {

// The canvas pixel a pointer stands over, as a Point of whole numbers.
struct CanvasPoint : Point {
  bool onCanvas = false;  // false: outside the picture; x and y are then its nearest edge
  bool valid = false;     // false: no sensible point at all (an empty picture, NaN ...)
};

inline CanvasPoint CanvasPointAt(double pointerX, double pointerY, double left, double top, double width,
                                 double height) {
  CanvasPoint point;
  if (!std::isfinite(pointerX) || !std::isfinite(pointerY) || !std::isfinite(left) || !std::isfinite(top) ||
      !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return point;
  const double x = std::floor((pointerX - left) * kCanvasWidth / width);
  const double y = std::floor((pointerY - top) * kCanvasHeight / height);
  if (!std::isfinite(x) || !std::isfinite(y)) return point;
  point.valid = true;
  point.onCanvas = x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight;
  point.x = std::clamp(x, 0.0, double{kCanvasWidth - 1});
  point.y = std::clamp(y, 0.0, double{kCanvasHeight - 1});
  return point;
}

}  // namespace fourierlab
