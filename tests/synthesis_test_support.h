#pragma once
// Helpers of the synthesis and multiplication screen tests: key scripts for typed
// values, a run of one screen over the headless platform, and a check of drawn texts.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "display/font.h"
#include "display/text.h"
#include "scenario.h"
#include "series_test_support.h"
#include "state/program.h"
#include "synthesis/series_terms.h"

namespace fourierlab::testing {

// The key script that types each value and ends it with RETURN; "" is an empty line.
inline std::string Typed(std::initializer_list<std::string> values) {
  std::string keys;
  for (const std::string& value : values) {
    if (!keys.empty()) keys += ' ';
    if (!value.empty()) keys += "text:" + value + ' ';
    keys += "Return";
  }
  return keys;
}

// Distinct colours for every role and the selection state as every entry of the main
// menu leaves it.
inline void UseDistinctColoursAfterTheMenu(Program& p) {
  UseDistinctColours(p);
  p.ResetForMenu();
}

// One screen run over a headless display and a fresh program until the script has run out
// (the screen then waits for a key that never comes) or the screen has returned. `prepare`
// sets the program up before the screen starts.
class ScreenRun {
 public:
  ScreenRun(void (*screen)(Program&), const std::string& keys,
            void (*prepare)(Program&) = nullptr)
      : headless_(std::make_unique<HeadlessDisplay>(keys)) {
    if (prepare) prepare(headless_->program());
    headless_->RunUntilDone([&] {
      screen(headless_->program());
      returned_ = true;
    });
  }
  const Canvas& canvas() const { return headless_->canvas(); }
  int Pixel(int x, int y) const { return headless_->Pixel(x, y); }
  bool returned() const { return returned_; }
  HeadlessDisplay& headless() { return *headless_; }
  // The program the screen ran on, with the model as the screen left it.
  Program& program() { return headless_->program(); }

 private:
  std::unique_ptr<HeadlessDisplay> headless_;
  bool returned_ = false;
};

// True when every pixel of `text`, as DrawText draws it with spacing 1 from (x, y), shows
// `colour` on the canvas (other pixels are not looked at). Texts of blanks only are not
// checked; any other text must have at least one pixel on the canvas.
inline ::testing::AssertionResult TextDrawnAt(const Canvas& canvas, int fontNumber,
                                              const Text& text, int x, int y, int colour) {
  const Font* font = FontByNumber(fontNumber);
  if (!font) return ::testing::AssertionFailure() << "no font " << fontNumber;
  int penX = x, checked = 0;
  bool anyInk = false;
  for (char c : text.codes()) {
    const Glyph& glyph = font->glyphs[static_cast<unsigned char>(c)];
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        if (!glyph.PixelSet(column, row)) continue;
        anyInk = true;
        const int px = penX + column, py = y + row;
        if (!Canvas::Inside(px, py)) continue;
        ++checked;
        if (canvas.At(px, py) != colour) {
          return ::testing::AssertionFailure()
                 << "pixel (" << px << ", " << py << ") of code "
                 << static_cast<int>(static_cast<unsigned char>(c)) << " shows "
                 << canvas.At(px, py) << ", not " << colour;
        }
      }
    }
    penX += glyph.width + 1;
  }
  if (anyInk && checked == 0)
    return ::testing::AssertionFailure() << "the text lies off the canvas";
  if (!anyInk && text.codes().find_first_not_of(' ') != std::string::npos) {
    return ::testing::AssertionFailure() << "the font has no pixels for this text";
  }
  return ::testing::AssertionSuccess();
}

// True when no pixel of the rectangle shows `colour`.
inline bool ColourAbsent(const Canvas& canvas, int x1, int y1, int x2, int y2, int colour) {
  return CountColour(canvas, x1, y1, x2, y2, colour) == 0;
}

inline bool TermsFinite(Program& p) {
  for (int k = 1; k <= kTermCount; ++k) {
    const SeriesTerm& term = p.Term(k);
    if (!std::isfinite(term.order) || !std::isfinite(term.phaseDegrees) ||
        !std::isfinite(term.phaseShift) || !std::isfinite(term.amplitude))
      return false;
  }
  return true;
}

}  // namespace fourierlab::testing
