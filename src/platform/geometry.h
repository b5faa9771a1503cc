#pragma once
// Positions on the canvas: x to the right from 0 to 639, y downward from 0 to 479, always
// x first. A position may fall between pixels or off the canvas; the drawing rounds it
// half to even and drops what lies outside.

#include <concepts>

namespace fourierlab {

template <typename T>
concept Coordinate = std::integral<T> || std::floating_point<T>;

struct Point {
  double x = 0;
  double y = 0;
  constexpr Point() = default;
  // Any pair of numbers, whole or not: a pixel's column and row or a curve's exact place.
  template <Coordinate X, Coordinate Y>
  constexpr Point(X atX, Y atY) : x(static_cast<double>(atX)), y(static_cast<double>(atY)) {}
  bool operator==(const Point&) const = default;
};

// A rectangle by its corners, both included: (left, top) to (right, bottom). The drawing
// takes the corners in either order.
struct Rect {
  double left = 0;
  double top = 0;
  double right = -1;
  double bottom = -1;
  constexpr Rect() = default;
  template <Coordinate L, Coordinate T, Coordinate R, Coordinate B>
  constexpr Rect(L x1, T y1, R x2, B y2)
      : left(static_cast<double>(x1)), top(static_cast<double>(y1)), right(static_cast<double>(x2)),
        bottom(static_cast<double>(y2)) {}
  constexpr Rect(Point first, Point last) : left(first.x), top(first.y), right(last.x), bottom(last.y) {}
  bool operator==(const Rect&) const = default;
  constexpr bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

}  // namespace fourierlab
