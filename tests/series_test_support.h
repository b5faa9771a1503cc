#pragma once
// Helpers of the series screen tests: distinct colours for every role, the state the
// main menu leaves behind, and readers for the text grid and the canvas.

#include <array>
#include <functional>
#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "platform/canvas.h"
#include "display/font.h"
#include "display/text.h"
#include "platform/headless/headless_platform.h"

namespace fourierlab::testing {

// All colour roles, so that a test can change them and put them back.
inline std::array<int*, 44> AllColourRoles() {
  return {&ink0,     &ink1,     &ink2,     &ink3,     &ink4,     &ink5,     &ink6,
          &ink7,     &ink8,     &ink9,     &ink10,    &ink11,    &ink12,    &ink13,
          &ink14,    &ink15,    &paper0,   &paper1,   &paper2,   &paper3,   &paper4,
          &paper5,   &paper6,   &paper7,   &paper8,   &paper9,   &paper10,  &paper11,
          &paper12,  &paper13,  &paper14,  &paper15,  &paper24,  &special1, &special2,
          &special3, &special4, &special5, &special6, &special7, &special8, &special9,
          &special10, &special11};
}

// Every ink role shows its own colour number, so a pixel tells which role drew it. The
// paper is colour 0 and special4 (the edit bar) colour 7, which no ink of these screens
// uses.
inline void UseDistinctColours() {
  const auto roles = AllColourRoles();
  for (std::size_t k = 0; k < 16; ++k) *roles[k] = static_cast<int>(k);
  paper7 = 0;
  special4 = 7;
}

// UseDistinctColours for the life of a test; the roles as they were come back after it.
class DistinctColours {
 public:
  DistinctColours() {
    const auto roles = AllColourRoles();
    for (std::size_t k = 0; k < roles.size(); ++k) saved_[k] = *roles[k];
    UseDistinctColours();
  }
  ~DistinctColours() {
    const auto roles = AllColourRoles();
    for (std::size_t k = 0; k < roles.size(); ++k) *roles[k] = saved_[k];
  }
  DistinctColours(const DistinctColours&) = delete;
  DistinctColours& operator=(const DistinctColours&) = delete;

 private:
  std::array<int, 44> saved_{};
};

// The selection state as every entry of the main menu leaves it.
inline void ResetSelectionAsTheMenuDoes() {
  spectrumLabelY = 122;
  spectrumTop = 20;
  spectrumBottom = 220;
  selectedHarmonic = 1;
  selectionStep = 0;
  selectedLabel = " 1";
  SetAmplitudesReciprocal();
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
