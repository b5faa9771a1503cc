#pragma once
// Helpers of the series screen tests: distinct colours for every role and readers for
// the text grid and the canvas.

#include <array>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "display/font.h"
#include "display/text.h"
#include "platform/headless/headless_platform.h"
#include "state/colour_roles.h"
#include "state/program.h"

namespace fourierlab::testing {

// All colour roles, so that a test can set every one of them.
inline std::array<ColourRole, 44> AllColourRoles() {
  using R = ColourRoles;
  return {&R::ink0,     &R::ink1,     &R::ink2,     &R::ink3,     &R::ink4,     &R::ink5,
          &R::ink6,     &R::ink7,     &R::ink8,     &R::ink9,     &R::ink10,    &R::ink11,
          &R::ink12,    &R::ink13,    &R::ink14,    &R::ink15,    &R::paper0,   &R::paper1,
          &R::paper2,   &R::paper3,   &R::paper4,   &R::paper5,   &R::paper6,   &R::paper7,
          &R::paper8,   &R::paper9,   &R::paper10,  &R::paper11,  &R::paper12,  &R::paper13,
          &R::paper14,  &R::paper15,  &R::paper24,  &R::special1, &R::special2, &R::special3,
          &R::special4, &R::special5, &R::special6, &R::special7, &R::special8, &R::special9,
          &R::special10, &R::special11};
}

// Every ink role of `p` shows its own colour number, so a pixel tells which role drew it.
// The paper is colour 0 and special4 (the edit bar) colour 7, which no ink of these
// screens uses.
inline void UseDistinctColours(Program& p) {
  const auto roles = AllColourRoles();
  for (std::size_t k = 0; k < 16; ++k) p.colours.*roles[k] = static_cast<int>(k);
  p.colours.paper7 = 0;
  p.colours.special4 = 7;
}

// True when the grid cell at (row, column) shows the glyph of `code` (ink = any colour
// but 0).
inline bool CellShows(const Canvas& canvas, int row, int column, int code) {
  const Glyph& glyph = kGridFontTable.glyphs[static_cast<std::size_t>(code & 0xFF)];
  if (glyph.width != 8 || glyph.height != 16) return false;
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (glyph.PixelSet(x, y) != (canvas.At(x0 + x, y0 + y) != 0)) return false;
    }
  }
  return true;
}

// The code-page-437 text in row `row` (1-based) from `column` on, `length` cells, read
// back by matching each cell with the glyphs of the grid font; '~' for a cell that shows
// no glyph. Printable codes are tried first, so a blank cell reads as a blank.
inline std::string GridText(const Canvas& canvas, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    char found = '~';
    for (int k = 0; k < 256; ++k) {
      const int code = (k + 32) % 256;
      if (CellShows(canvas, row, c, code)) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

// Like GridText for `expected.size()` cells, but a cell that shows the expected glyph
// reads as the expected code even where the font draws two codes alike.
inline std::string GridTextAs(const Canvas& canvas, int row, int column,
                              const std::string& expected) {
  std::string text = GridText(canvas, row, column, static_cast<int>(expected.size()));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (CellShows(canvas, row, column + static_cast<int>(k), static_cast<unsigned char>(expected[k]))) {
      text[k] = expected[k];
    }
  }
  return text;
}

// Pixels of `colour` in the rectangle, corners included.
inline int CountColour(const Canvas& canvas, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += canvas.At(x, y) == colour;
  }
  return count;
}

// A headless platform that lets a test press keys in the middle of a drawing: `onPoll`
// runs each time the layer looks for input and may deliver events itself.
class InterruptingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  std::function<void(InputSink&)> onPoll;
  void PollInput(InputSink& sink) override {
    HeadlessPlatform::PollInput(sink);
    if (onPoll) onPoll(sink);
  }
};

}  // namespace fourierlab::testing
