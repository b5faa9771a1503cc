#pragma once
// The drawing surface: 640 x 480 colour numbers plus the background value. The palette
// turns them into RGB only when a picture is handed out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/colour.h"

namespace fourierlab {

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 480;

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The displayed colour of a 6-bit display code r g b R G B (bit 5 red low ... bit 0 blue
// high): two thirds of a channel for its high bit, one third for its low bit.
Rgb RgbFromDisplayCode(DisplayCode displayCode);
// The same for a code as a number, taken modulo 64 (what Canvas::background() returns).
inline Rgb RgbFromDisplayCode(int code) { return RgbFromDisplayCode(DisplayCode(code)); }

// The standard 16 colours of colour numbers 1 to 15 as 6-bit display codes (index 0 is
// black; colour 0 itself shows the background value).
inline constexpr std::array<int, 16> kStandardDisplayCodes = {0, 1, 2, 3, 4, 5, 20, 7,
                                                              56, 57, 58, 59, 60, 61, 62, 63};

// Rounds a canvas coordinate half to even; nullopt when it is not finite or so large that
// it cannot be an integer pixel of any line worth drawing.
inline std::optional<int> PixelCoordinate(double value) {
  if (!(value > -1e9 && value < 1e9)) return std::nullopt;  // also false for NaN
  return static_cast<int>(std::nearbyint(value));
}

class Canvas {
 public:
  Canvas() { pixels_.fill(0); }

  int At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kCanvasWidth + x)]; }
  void Put(int x, int y, Colour colour) {
    pixels_[static_cast<std::size_t>(y * kCanvasWidth + x)] = static_cast<std::uint8_t>(colour.number());
  }
  // Sets pixels x1 to x2 of row y (all inside the canvas, x1 <= x2 + 1).
  void FillSpan(int x1, int x2, int y, Colour colour) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y * kCanvasWidth);
    std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(colour.number()));
  }
  // Sets `count` pixels of row y from x on to the colour numbers (0 to 15) at `colours`,
  // as a row of this canvas read them.
  void PutSpan(int x, int y, const std::uint8_t* colours, int count) {
    std::copy(colours, colours + count, pixels_.begin() + static_cast<std::ptrdiff_t>(y * kCanvasWidth + x));
  }
  static bool Inside(int x, int y) {
    return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight;
  }

  // The display code that colour 0 shows, as a number 0 to 63.
  int background() const { return background_; }
  void SetBackground(DisplayCode displayCode) { background_ = displayCode.code(); }

  void Fill(Colour colour) { pixels_.fill(static_cast<std::uint8_t>(colour.number())); }
  // Moves every pixel row up by `rows`, filling the bottom with colour 0.
  void ScrollUp(int rows);

  // The displayed colour of colour number `colour`.
  Rgb Displayed(Colour colour) const;
  // The same for a colour number as a pixel holds it (At), taken AND 15.
  Rgb Displayed(int colourNumber) const { return Displayed(Colour(colourNumber)); }
  // The picture as displayed, 640 x 480 RGB triples row by row.
  void ToRgb(std::vector<std::uint8_t>& out) const;

  const std::array<std::uint8_t, kCanvasWidth * kCanvasHeight>& pixels() const { return pixels_; }
  // The colour numbers row by row, for the display's point stores in long loops.
  std::uint8_t* data() { return pixels_.data(); }

 private:
  std::array<std::uint8_t, kCanvasWidth * kCanvasHeight> pixels_;
  int background_ = 0;
};

}  // namespace fourierlab
