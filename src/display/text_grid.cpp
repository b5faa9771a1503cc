// The text grid: 80 x 30 cells of 8 x 16 pixels with opaque characters.
#include <algorithm>

#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

constexpr int kRows = 30;
constexpr int kColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

}  // namespace

void Display::LineEnd() {
  cursorColumn = 1;
  if (cursorRow >= kRows) {
    canvas_.ScrollUp(kCellHeight);
    cursorRow = kRows;
  } else {
    ++cursorRow;
  }
}

void Display::PutCell(unsigned char code) {
  const Glyph& glyph = kGridFontTable.glyphs[code];
  if (!kGridFontTable.drawn[code] && code != ' ' && code != 0) CountMissingGlyph();
  Canvas& canvas = canvas_;
  const int left = (cursorColumn - 1) * kCellWidth;
  const int top = (cursorRow - 1) * kCellHeight;
  for (int row = 0; row < kCellHeight; ++row)
    for (int column = 0; column < kCellWidth; ++column) {
      const bool set = row < glyph.height && column < glyph.width && glyph.PixelSet(column, row);
      canvas.Put(left + column, top + row, set ? ink : 0);
    }
}

void Display::MoveCursor(int row, int column) {
  cursorRow = std::clamp(row, 1, kRows);
  cursorColumn = std::clamp(column, 1, kColumns);
}

void Display::PrintText(const Text& text, bool lineEnd) {
  for (char c : text.codes()) {
    PutCell(static_cast<unsigned char>(c));
    if (++cursorColumn > kColumns) LineEnd();
  }
  if (lineEnd) LineEnd();
}

void Display::PrintAt(int row, int column, const Text& text, bool lineEnd) {
  MoveCursor(row, column);
  PrintText(text, lineEnd);
}

// Inverts the cell at the text cursor: colour c becomes 15 - c. Used by the line input.
void Display::InvertCursorCell() {
  Canvas& canvas = canvas_;
  const int left = (cursorColumn - 1) * kCellWidth;
  const int top = (cursorRow - 1) * kCellHeight;
  for (int y = top; y < top + kCellHeight; ++y)
    for (int x = left; x < left + kCellWidth; ++x) canvas.Put(x, y, 15 - canvas.At(x, y));
}

}  // namespace fourierlab
