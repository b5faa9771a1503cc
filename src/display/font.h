#pragma once
// Bitmap fonts: three pixel-positioned fonts for DrawText and the 8 x 16 font of the
// text grid. The tables are generated at build time from the text art in fonts/.

#include <array>
#include <cstdint>
#include <string>

namespace fourierlab {

// One glyph: `height` bitmap rows from the top, each padded to whole bytes, most
// significant bit = leftmost pixel. A width of 0 draws nothing and advances nothing.
struct Glyph {
  std::uint8_t width;
  std::uint8_t height;
  const std::uint8_t* bits;

  int BytesPerRow() const { return (width + 7) / 8; }
  bool PixelSet(int column, int row) const {
    return (bits[row * BytesPerRow() + column / 8] >> (7 - column % 8)) & 1;
  }
};

struct Font {
  int number;  // the registered font number: 31 bold, 32 small, 35 light (0 for the grid font)
  int height;  // rows of the font's tallest glyphs
  std::array<Glyph, 256> glyphs;
  // Codes whose glyph the font artist drew (the others are empty or placeholders).
  std::array<bool, 256> drawn;
};

extern const Font kBoldFontTable;
extern const Font kSmallFontTable;
extern const Font kLightFontTable;
extern const Font kGridFontTable;

// The three pixel-positioned fonts, as DrawText takes them, and the numbers they are
// registered under (Font::number).
inline constexpr const Font& BoldFont = kBoldFontTable;
inline constexpr const Font& SmallFont = kSmallFontTable;
inline constexpr const Font& LightFont = kLightFontTable;
inline constexpr int kBoldFont = 31;
inline constexpr int kSmallFont = 32;
inline constexpr int kLightFont = 35;

// The font registered under `number`, or nullptr.
const Font* FontByNumber(int number);

// How far DrawText moves its pen over `codes`: each glyph's width plus `spacing`.
int TextAdvance(const Font& font, const std::string& codes, int spacing);

}  // namespace fourierlab
