#include "platform/changed_area.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace fourierlab {
namespace {

constexpr int kTileColumns = kCanvasWidth / kChangeTileWidth;
constexpr int kTileRows = kCanvasHeight / kChangeTileHeight;

// The changed pixels of one tile within its row of tiles: their columns and rows.
struct TileChange {
  int left = kCanvasWidth;
  int right = -1;  // the last changed column; below `left` while nothing changed
  int top = kCanvasHeight;
  int bottom = -1;
  bool changed() const { return right >= left; }
};

// Eight pixels of a row as one number.
std::uint64_t Word(const std::uint8_t* pixels) {
  std::uint64_t word;
  std::memcpy(&word, pixels, sizeof word);
  return word;
}

// Whether two rows differ anywhere. The browser build's C library compares memory one
// byte at a time: there the whole row goes without an early exit, 32 pixels a step in
// four words of their own, which the processor compares side by side.
bool RowsDiffer(const std::uint8_t* before, const std::uint8_t* after) {
#if defined(__EMSCRIPTEN__)
  static_assert(kCanvasWidth % 32 == 0);
  std::uint64_t d0 = 0, d1 = 0, d2 = 0, d3 = 0;
  for (int x = 0; x < kCanvasWidth; x += 32) {
    d0 |= Word(before + x) ^ Word(after + x);
    d1 |= Word(before + x + 8) ^ Word(after + x + 8);
    d2 |= Word(before + x + 16) ^ Word(after + x + 16);
    d3 |= Word(before + x + 24) ^ Word(after + x + 24);
  }
  return (d0 | d1 | d2 | d3) != 0;
#else
  return std::memcmp(before, after, kCanvasWidth) != 0;
#endif
}

// Adds to the tiles the pixels of row `y` that differ between the two rows.
void MarkRow(const std::uint8_t* before, const std::uint8_t* after, int y,
             std::array<TileChange, kTileColumns>& tiles) {
  static_assert(kChangeTileWidth % 8 == 0);
  for (int column = 0; column < kTileColumns; ++column) {
    const int start = column * kChangeTileWidth;
    bool same = true;
    for (int k = 0; k < kChangeTileWidth; k += 8) same = same && Word(before + start + k) == Word(after + start + k);
    if (same) continue;
    int first = start;
    while (before[first] == after[first]) ++first;
    int last = start + kChangeTileWidth - 1;
    while (before[last] == after[last]) --last;
    TileChange& tile = tiles[static_cast<std::size_t>(column)];
    tile.left = std::min(tile.left, first);
    tile.right = std::max(tile.right, last);
    tile.top = std::min(tile.top, y);
    tile.bottom = y;
  }
}

}  // namespace

std::vector<CanvasRect> ChangedAreas(const Canvas& before, const Canvas& after) {
  if (before.background() != after.background()) return {{0, 0, kCanvasWidth, kCanvasHeight}};
  std::vector<CanvasRect> rects;
  // The rectangles that end at the row of tiles above, which a run of the same columns
  // that begins at the top of its row extends.
  std::vector<std::size_t> open;
  std::vector<std::size_t> nextOpen;
  for (int tileRow = 0; tileRow < kTileRows; ++tileRow) {
    std::array<TileChange, kTileColumns> tiles{};
    for (int y = tileRow * kChangeTileHeight; y < (tileRow + 1) * kChangeTileHeight; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * kCanvasWidth;
      const std::uint8_t* rowBefore = before.pixels().data() + at;
      const std::uint8_t* rowAfter = after.pixels().data() + at;
      if (RowsDiffer(rowBefore, rowAfter)) MarkRow(rowBefore, rowAfter, y, tiles);
    }
    nextOpen.clear();
    for (int column = 0; column < kTileColumns;) {
      if (!tiles[static_cast<std::size_t>(column)].changed()) {
        ++column;
        continue;
      }
      // A run of changed tiles becomes the rectangle around its changed pixels.
      TileChange run;
      for (; column < kTileColumns && tiles[static_cast<std::size_t>(column)].changed(); ++column) {
        const TileChange& tile = tiles[static_cast<std::size_t>(column)];
        run.left = std::min(run.left, tile.left);
        run.right = std::max(run.right, tile.right);
        run.top = std::min(run.top, tile.top);
        run.bottom = std::max(run.bottom, tile.bottom);
      }
      const CanvasRect r{run.left, run.top, run.right - run.left + 1, run.bottom - run.top + 1};
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return rects[i].x == r.x && rects[i].width == r.width && rects[i].y + rects[i].height == r.y;
      });
      if (above != open.end()) {
        rects[*above].height += r.height;
        if (r.y + r.height == (tileRow + 1) * kChangeTileHeight) nextOpen.push_back(*above);
      } else {
        rects.push_back(r);
        if (r.y + r.height == (tileRow + 1) * kChangeTileHeight) nextOpen.push_back(rects.size() - 1);
      }
    }
    open.swap(nextOpen);
  }
  if (rects.size() > static_cast<std::size_t>(kMostChangedRects)) return {Enclosing(rects)};
  return rects;
}

CanvasRect Enclosing(const std::vector<CanvasRect>& rects) {
  if (rects.empty()) return {};
  int left = kCanvasWidth;
  int top = kCanvasHeight;
  int right = 0;
  int bottom = 0;
  for (const CanvasRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace fourierlab
