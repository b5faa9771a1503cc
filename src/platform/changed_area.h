#pragma once
// The parts of the picture that changed between two presents, so that the window and the
// page convert, scale and hand on only those: a key on a topic screen changes a few
// thousand pixels spread over curves, bars and numbers, a tenth of the picture or less.

#include <vector>

#include "platform/canvas.h"

namespace fourierlab {

// A rectangle of canvas pixels.
struct CanvasRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const CanvasRect&) const = default;
};

// The canvas is compared in tiles of this size.
inline constexpr int kChangeTileWidth = 16;
inline constexpr int kChangeTileHeight = 16;
static_assert(kCanvasWidth % kChangeTileWidth == 0 && kCanvasHeight % kChangeTileHeight == 0);

// More rectangles than this are handed on as the one rectangle around them all.
inline constexpr int kMostChangedRects = 96;

// Rectangles, none overlapping another, that together cover every pixel whose colour
// number differs between `before` and `after`: in each row of tiles, one around the
// changed pixels of each run of tiles side by side that hold some, and a rectangle that
// reaches the bottom of its row of tiles joined with one of the same columns from the
// top of the next. Empty when the two show the same picture; the whole canvas when the
// background differs.
std::vector<CanvasRect> ChangedAreas(const Canvas& before, const Canvas& after);

// The smallest rectangle that holds all of `rects`; empty for none.
CanvasRect Enclosing(const std::vector<CanvasRect>& rects);

}  // namespace fourierlab
