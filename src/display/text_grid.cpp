// The text grid: 80 x 30 cells of 8 x 16 pixels with opaque characters.
#include <algorithm>

#include "display/display.h"
#include "display/display_state.h"
#include "display/font.h"

namespace fourierlab {
namespace {

constexpr int kRows = 30;
constexpr int kColumns = 80;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

void LineEnd(Display& display) {
  display.cursorColumn = 1;
  if (display.cursorRow >= kRows) {
    display.canvas().ScrollUp(kCellHeight);
    display.cursorRow = kRows;
  } else {
    ++display.cursorRow;
  }
}

void PutCell(Display& display, unsigned char code) {
  const Glyph& glyph = kGridFontTable.glyphs[code];
  if (!kGridFontTable.drawn[code] && code != ' ' && code != 0) display.CountMissingGlyph();
  Canvas& canvas = display.canvas();
  const int left = (display.cursorColumn - 1) * kCellWidth;
  const int top = (display.cursorRow - 1) * kCellHeight;
  for (int row = 0; row < kCellHeight; ++row)
    for (int column = 0; column < kCellWidth; ++column) {
      const bool set = row < glyph.height && column < glyph.width && glyph.PixelSet(column, row);
      canvas.Put(left + column, top + row, set ? display.ink : 0);
    }
}

}  // namespace

void MoveCursor(int row, int column) {
  Display& display = CurrentDisplay();
  display.cursorRow = std::clamp(row, 1, kRows);
  display.cursorColumn = std::clamp(column, 1, kColumns);
}

void PrintText(const Text& text, bool lineEnd) {
  Display& display = CurrentDisplay();
  for (char c : text.codes()) {
    PutCell(display, static_cast<unsigned char>(c));
    if (++display.cursorColumn > kColumns) LineEnd(display);
  }
  if (lineEnd) LineEnd(display);
}

void PrintAt(int row, int column, const Text& text, bool lineEnd) {
  MoveCursor(row, column);
  PrintText(text, lineEnd);
}

namespace detail {
// Inverts the cell at the text cursor: colour c becomes 15 - c. Used by the line input.
void InvertCursorCell() {
  Display& display = CurrentDisplay();
  Canvas& canvas = display.canvas();
  const int left = (display.cursorColumn - 1) * kCellWidth;
  const int top = (display.cursorRow - 1) * kCellHeight;
  for (int y = top; y < top + kCellHeight; ++y)
    for (int x = left; x < left + kCellWidth; ++x) canvas.Put(x, y, 15 - canvas.At(x, y));
}
}  // namespace detail

}  // namespace fourierlab
