// The text grid: 80 x 30 cells of 8 x 16 pixels with opaque characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "display/painter.h"
#include "display/font.h"

namespace fourierlab {
namespace {

constexpr int kRows = 30;
constexpr int kColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// For each byte of a glyph's row, the cell's eight pixels as 0xFF where its bit is set
// (the highest bit the leftmost pixel) and 0 elsewhere.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kRowMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int column = 0; column < 8; ++column) masks[bits][column] = (bits >> (7 - column)) & 1u ? 0xFF : 0;
  return masks;
}();

}  // namespace

void Painter::LineEnd() {
  cursorColumn = 1;
  if (cursorRow >= kRows) {
    canvas_.ScrollUp(kCellHeight);
    cursorRow = kRows;
  } else {
    ++cursorRow;
  }
}

void Painter::PutCell(unsigned char code) {
  const Glyph& glyph = kGridFontTable.glyphs[code];
  if (!kGridFontTable.drawn[code] && code != ' ' && code != 0) CountMissingGlyph();
  Canvas& canvas = canvas_;
  const int left = (cursorColumn - 1) * kCellWidth;
  const int top = (cursorRow - 1) * kCellHeight;
  if (textObserver) {
    TextAboutToBeDrawn drawn{std::string(1, static_cast<char>(code)), left, top, ink.number(), true, {}, 0};
    for (int row = 0; row < kCellHeight; ++row)
      for (int column = 0; column < kCellWidth; ++column) drawn.pixels.push_back((top + row) * kCanvasWidth + left + column);
    textObserver(drawn);
  }
  // A row of the cell at a time, from the glyph's first byte of that row (the cell is 8
  // pixels wide), its columns beyond the glyph's width blank.
  static_assert(kCellWidth == 8);
  // Each row's eight pixels are its byte's mask with every byte the ink's number.
  const auto inkNumber = static_cast<std::uint8_t>(ink.number());
  const std::uint64_t inkRow = std::uint64_t{inkNumber} * 0x0101010101010101u;
  const unsigned inWidth = glyph.width >= 8 ? 0xFFu : (0xFF00u >> glyph.width) & 0xFFu;
  std::uint8_t* cellTop = canvas.data() + top * kCanvasWidth + left;
  for (int row = 0; row < kCellHeight; ++row) {
    const unsigned bits =
        glyph.width > 0 && row < glyph.height ? glyph.bits[row * glyph.BytesPerRow()] & inWidth : 0u;
    std::uint64_t pixels;
    std::memcpy(&pixels, kRowMasks[bits].data(), sizeof pixels);
    pixels &= inkRow;
    std::memcpy(cellTop + row * kCanvasWidth, &pixels, sizeof pixels);
  }
}

void Painter::MoveCursor(int row, int column) {
  cursorRow = std::clamp(row, 1, kRows);
  cursorColumn = std::clamp(column, 1, kColumns);
}

void Painter::PrintText(const Text& text, bool lineEnd) {
  for (char c : text.codes()) {
    PutCell(static_cast<unsigned char>(c));
    if (++cursorColumn > kColumns) LineEnd();
  }
  if (lineEnd) LineEnd();
}

void Painter::PrintAt(int row, int column, const Text& text, bool lineEnd) {
  MoveCursor(row, column);
  PrintText(text, lineEnd);
}

// Shows the line input's cursor: the cell at the text cursor inverted, colour c as 15 - c.
// Where both show alike (colour 0 over a white background and colour 15 are both white in
// the printing schemes) the pixel takes the grey of the other brightness instead, so the
// cursor is seen in every scheme. Returns the cell as it was, for putting it back.
Painter::KeptArea Painter::ShowCursorCell() {
  const int left = (cursorColumn - 1) * kCellWidth;
  const int top = (cursorRow - 1) * kCellHeight;
  KeptArea cell = KeepArea(left, top, left + kCellWidth - 1, top + kCellHeight - 1);
  Canvas& canvas = canvas_;
  constexpr int kDarkGrey = 8, kLightGrey = 7;
  for (int y = top; y < top + kCellHeight; ++y) {
    for (int x = left; x < left + kCellWidth; ++x) {
      const int colour = canvas.At(x, y);
      int inverted = 15 - colour;
      const Rgb shown = canvas.Displayed(Colour(colour));
      if (canvas.Displayed(Colour(inverted)) == shown) inverted = shown.r + shown.g + shown.b >= 3 * 128 ? kDarkGrey : kLightGrey;
      canvas.Put(x, y, Colour(inverted));
    }
  }
  return cell;
}

}  // namespace fourierlab
