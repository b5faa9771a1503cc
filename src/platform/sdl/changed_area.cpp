/*
 * Finds where two canvases differ and returns the places as rectangles on a grid of tiles. Each
 * tile row is compared pixel row by pixel row, MarkRow noting the tiles that differ; ChangedAreas
 * then turns each run of neighbouring marked tiles into a rectangle, or lengthens one from the
 * tile row above. The rows have to be taken from top to bottom, because only rectangles that reach
 * the previous tile row can grow.
 */
#include "platform/sdl/changed_area.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fourierlab {
namespace {

constexpr int kTileColumns = kCanvasWidth / kChangeTileWidth;
constexpr int kTileRows = kCanvasHeight / kChangeTileHeight;

// Marks in `changed` the tiles of pixel row `y` that hold a pixel differing between the rows.
void MarkRow(const std::uint8_t* before, const std::uint8_t* after, std::array<bool, kTileColumns>& changed) {
  for (int column = 0; column < kTileColumns; ++column) {
    const std::size_t at = static_cast<std::size_t>(column) * kChangeTileWidth;
    if (!changed[static_cast<std::size_t>(column)] && std::memcmp(before + at, after + at, kChangeTileWidth) != 0)
      changed[static_cast<std::size_t>(column)] = true;
  }
}

}  // namespace

std::vector<CanvasRect> ChangedAreas(const Canvas& before, const Canvas& after) {
  // The loop below compares only pixel bytes and would miss a new background, so that counts as a
  // change of the whole canvas.
  if (before.background() != after.background()) return {{0, 0, kCanvasWidth, kCanvasHeight}};
  std::vector<CanvasRect> rects;
  // The rectangles that end at the tile row above, which a run of the same columns extends.
  std::vector<std::size_t> open;
  std::vector<std::size_t> nextOpen;
  int top = kCanvasHeight;
  int bottom = 0;
  int left = kCanvasWidth;
  int right = 0;
  for (int tileRow = 0; tileRow < kTileRows; ++tileRow) {
    std::array<bool, kTileColumns> changed{};
    bool any = false;
    for (int y = tileRow * kChangeTileHeight; y < (tileRow + 1) * kChangeTileHeight; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * kCanvasWidth;
      const std::uint8_t* rowBefore = before.pixels().data() + at;
      const std::uint8_t* rowAfter = after.pixels().data() + at;
      // Most of the work is saved here: an unchanged pixel row is never looked at tile by tile.
      if (std::memcmp(rowBefore, rowAfter, kCanvasWidth) == 0) continue;
      MarkRow(rowBefore, rowAfter, changed);
      any = true;
    }
    nextOpen.clear();
    if (any) {
      const int y = tileRow * kChangeTileHeight;
      top = std::min(top, y);
      bottom = y + kChangeTileHeight;
      for (int column = 0; column < kTileColumns;) {
        if (!changed[static_cast<std::size_t>(column)]) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < kTileColumns && changed[static_cast<std::size_t>(column)]) ++column;
        const int x = first * kChangeTileWidth;
        const int width = (column - first) * kChangeTileWidth;
        left = std::min(left, x);
        right = std::max(right, x + width);
        // Only a run with the same left edge and width extends a rectangle. Tiles 2 to 4 changed
        // in two rows running give one rectangle two tiles high; if the second row has tiles 2 to
        // 5, a new rectangle starts. The open ones are kept as indices because push_back may move
        // the elements of `rects`.
        const auto same = std::find_if(open.begin(), open.end(),
                                       [&](std::size_t r) { return rects[r].x == x && rects[r].width == width; });
        if (same != open.end()) {
          rects[*same].height += kChangeTileHeight;
          nextOpen.push_back(*same);
        } else {
          rects.push_back({x, y, width, kChangeTileHeight});
          nextOpen.push_back(rects.size() - 1);
        }
      }
    }
    // After a tile row without changes nextOpen is empty, so a later run starts a new rectangle
    // instead of bridging the gap.
    open.swap(nextOpen);
  }
  if (rects.size() > static_cast<std::size_t>(kMostChangedRects)) return {{left, top, right - left, bottom - top}};
  return rects;
}

}  // namespace fourierlab
