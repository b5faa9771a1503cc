#pragma once
// Helpers for the scenarios of the menu, the colour selection, the pages and the exit:
// runs of the whole program whose shots may also mark the live screen, and looks at
// text boxes and grid cells.

#include <functional>
#include <memory>
#include <string>

#include "display/font.h"
#include "scenario.h"

namespace fourierlab::testing {

// A run of RunWithShotHook: the result, and the display and program that ran, so a test
// can look at the state the program was left in.
struct ShotHookRun : ScenarioResult {
  std::unique_ptr<HeadlessDisplay> headless;
  Program& program() const { return headless->program(); }
};

// Runs the program like RunScenario; after each shot `atShot` is called with the shot's
// index and the running program while the program is still waiting, so it can mark the
// screen or the state.
inline ShotHookRun RunWithShotHook(const std::string& keys, double keyGapSeconds,
                                   const std::function<void(int, Program&)>& atShot) {
  ShotHookRun result;
  result.headless = std::make_unique<HeadlessDisplay>(keys, keyGapSeconds);
  HeadlessDisplay& headless = *result.headless;
  headless.platform().SetShotHandler([&](const std::string&, const Canvas& canvas) {
    result.shots.push_back(canvas);
    if (atShot) atShot(static_cast<int>(result.shots.size()) - 1, headless.program());
  });
  result.ended = headless.RunUntilDone([&] { RunProgram(headless.program()); });
  headless.platform().SetShotHandler(nullptr);
  result.canvas = headless.canvas();
  result.tones = headless.platform().tones();
  result.endSeconds = headless.platform().NowSeconds();
  result.missingGlyphs = headless.display().painter().missingGlyphs();
  return result;
}

// A pixel in a corner of the menu that nothing on the menu, the colour selection or the
// pages draws: it survives everything but a cleared screen.
inline constexpr int kMarkX = 620;
inline constexpr int kMarkY = 250;
inline constexpr int kMarkColour = 5;
inline void MarkScreen(Display& display) { display.canvas().Put(kMarkX, kMarkY, Colour(kMarkColour)); }
inline bool HasMark(const Canvas& canvas) { return canvas.At(kMarkX, kMarkY) == kMarkColour; }

struct Box {
  int left, top, right, bottom;  // inclusive
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The pixels a DrawText call may touch: the advance of its glyphs by the font's height.
inline Box TextBox(int x, int y, int fontNumber, int spacing, const Text& text) {
  const Font& font = *FontByNumber(fontNumber);
  int width = 0;
  for (char c : text.codes())
    width += font.glyphs[static_cast<unsigned char>(c)].width + spacing;
  return {x, y, x + width - 1, y + font.height - 1};
}

inline int CountColour(const Canvas& canvas, const Box& box, int colour) {
  int count = 0;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      if (Canvas::Inside(x, y) && canvas.At(x, y) == colour) ++count;
  return count;
}

// True when the text-grid cell shows exactly the grid glyph of `code` in `ink` on colour 0.
inline bool CellShows(const Canvas& canvas, int row, int column, unsigned char code, int ink) {
  const Glyph& glyph = kGridFontTable.glyphs[code];
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = dy < glyph.height && dx < glyph.width && glyph.PixelSet(dx, dy);
      if (canvas.At((column - 1) * 8 + dx, (row - 1) * 16 + dy) != (set ? (ink & 15) : 0))
        return false;
    }
  return true;
}

inline bool CellBlank(const Canvas& canvas, int row, int column) {
  return CellShows(canvas, row, column, ' ', 0);
}

}  // namespace fourierlab::testing

namespace fourierlab::testing {

// True when every set pixel of the glyph, drawn at (x, y), has `colour`.
inline bool GlyphShows(const Canvas& canvas, int fontNumber, unsigned char code, int x, int y,
                       int colour) {
  const Glyph& glyph = FontByNumber(fontNumber)->glyphs[code];
  bool any = false;
  for (int row = 0; row < glyph.height; ++row)
    for (int column = 0; column < glyph.width; ++column)
      if (glyph.PixelSet(column, row)) {
        any = true;
        if (canvas.At(x + column, y + row) != (colour & 15)) return false;
      }
  return any;
}

// Which of the two blinking signs of a prompt at (x, y) in BoldFont a picture shows:
// '?', 168 for the inverted one, ' ' for none, 'x' for anything else.
inline char BlinkingSign(const Canvas& canvas, int x, int y, int questionColour,
                         int invertedColour) {
  const bool question = GlyphShows(canvas, kBoldFont, '?', x, y, questionColour);
  const bool inverted = GlyphShows(canvas, kBoldFont, 168, x, y, invertedColour);
  const Box box{x, y, x + 8, y + 11};
  int drawn = 0;
  for (int py = box.top; py <= box.bottom; ++py)
    for (int px = box.left; px <= box.right; ++px) {
      const int colour = canvas.At(px, py);
      drawn += colour == (questionColour & 15) || colour == (invertedColour & 15);
    }
  if (question && !inverted) return '?';
  if (inverted && !question) return static_cast<char>(168);
  if (drawn == 0) return ' ';
  return 'x';
}

// The signs of a series of pictures, with each run of equal signs counted once.
inline std::string SignRuns(const std::vector<Canvas>& shots, int x, int y, int questionColour,
                            int invertedColour) {
  std::string runs;
  for (const Canvas& shot : shots) {
    const char sign = BlinkingSign(shot, x, y, questionColour, invertedColour);
    if (runs.empty() || runs.back() != sign) runs += sign;
  }
  return runs;
}

}  // namespace fourierlab::testing
