#pragma once
// Helpers of the basics and decomposition tests: the program run from the menu in the
// full-colour scheme, where the colour roles the screens use are told apart, and checks
// that a text stands on the canvas the way the fonts draw it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens.h"
#include "display/font.h"
#include "scenario.h"
#include "state/colour_roles.h"
#include "state/program.h"

namespace fourierlab::testing {

struct ScreenRun {
  std::vector<Canvas> shots;  // the pictures of the shot: tokens, in order
  Canvas canvas;              // the picture when the script had run out
  int missingGlyphs = 0;
  // The display and program that ran the script.
  std::unique_ptr<HeadlessDisplay> headless;
  const Program& program() const { return headless->program(); }
  // The colour roles the screens drew with.
  const ColourRoles& colours() const { return headless->program().colours; }
};

// Starts at the main menu and presses `keys`. The model stays as the script left it.
inline ScreenRun RunFromMenu(const std::string& keys, double keyGapSeconds = 1) {
  ScreenRun run;
  run.headless = std::make_unique<HeadlessDisplay>(keys, keyGapSeconds);
  HeadlessDisplay& headless = *run.headless;
  std::vector<Canvas>& shots = run.shots;
  headless.platform().SetShotHandler(
      [&shots](const std::string&, const Canvas& canvas) { shots.push_back(canvas); });
  Program& p = headless.program();
  p.ApplyColourScheme(ColourScheme::FullColour);
  headless.display().painter().ClearScreen();
  headless.RunUntilDone([&p] {
    for (;;) ShowMainMenu(p);
  });
  headless.platform().SetShotHandler({});
  run.canvas = headless.canvas();
  run.missingGlyphs = headless.display().painter().missingGlyphs();
  return run;
}

// How many pixels the glyphs of `text` set when DrawText draws it with spacing 1, and
// how many of those have `colour` on the canvas.
struct TextPixels {
  int glyphPixels = 0;
  int inColour = 0;
};

inline TextPixels MatchText(const Canvas& canvas, int x, int y, int colour, int fontNumber,
                            const Text& text) {
  TextPixels result;
  const Font* font = FontByNumber(fontNumber);
  if (!font) return result;
  int penX = x;
  for (char c : text.codes()) {
    const Glyph& glyph = font->glyphs[static_cast<unsigned char>(c)];
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        const int px = penX + column;
        const int py = y + row;
        if (!glyph.PixelSet(column, row) || !Canvas::Inside(px, py)) continue;
        ++result.glyphPixels;
        if (canvas.At(px, py) == (colour & 15)) ++result.inColour;
      }
    }
    penX += glyph.width + 1;
  }
  return result;
}

// Every pixel of the text's glyphs has the colour.
inline ::testing::AssertionResult TextShown(const Canvas& canvas, int x, int y, int colour,
                                            int fontNumber, const Text& text) {
  const TextPixels pixels = MatchText(canvas, x, y, colour, fontNumber, text);
  if (pixels.inColour == pixels.glyphPixels) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << pixels.inColour << " of " << pixels.glyphPixels
                                       << " glyph pixels in colour " << (colour & 15);
}

// Not one pixel of the text's glyphs has the colour.
inline ::testing::AssertionResult TextGone(const Canvas& canvas, int x, int y, int colour,
                                           int fontNumber, const Text& text) {
  const TextPixels pixels = MatchText(canvas, x, y, colour, fontNumber, text);
  if (pixels.inColour == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << pixels.inColour << " of " << pixels.glyphPixels
                                       << " glyph pixels still in colour " << (colour & 15);
}

// The vertical run of pixels of `colour` at column x that contains (x, y).
struct Run {
  int top;
  int bottom;
};
inline Run VerticalRun(const Canvas& canvas, int x, int y, int colour) {
  Run run{y, y};
  while (run.top > 0 && canvas.At(x, run.top - 1) == colour) --run.top;
  while (run.bottom < kCanvasHeight - 1 && canvas.At(x, run.bottom + 1) == colour) ++run.bottom;
  return run;
}

}  // namespace fourierlab::testing
