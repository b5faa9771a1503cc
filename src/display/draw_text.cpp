// Pixel-positioned text in the three registered fonts, with a transparent background.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/painter.h"
#include "display/font.h"

namespace fourierlab {

const Font* FontByNumber(int number) {
  for (const Font* font : {&kBoldFontTable, &kSmallFontTable, &kLightFontTable}) {
    if (font->number == number) return font;
  }
  return nullptr;
}

namespace {

// The set pixels of a font's glyphs, as offsets from the glyph's top-left pixel on the
// canvas (row * kCanvasWidth + column): a glyph wholly on the canvas is drawn by one store
// a pixel, without walking its bits. Each glyph's are made the first time it draws, so a
// start that draws a few texts does not work out all of them.
class GlyphPixels {
 public:
  explicit GlyphPixels(const Font& font) : font_(font) {}

  // The offsets of code c, from `begin` to `end`.
  struct Span {
    const std::uint32_t* begin;
    const std::uint32_t* end;
  };
  Span Of(unsigned char code) {
    if (!made_[code]) Make(code);
    const std::uint32_t* data = offsets_.data();
    return {data + first_[code], data + first_[code] + count_[code]};
  }

 private:
  void Make(unsigned char code) {
    first_[code] = static_cast<std::uint32_t>(offsets_.size());
    const Glyph& glyph = font_.glyphs[code];
    const int bytesPerRow = glyph.BytesPerRow();
    for (int row = 0; row < glyph.height; ++row) {
      const std::uint8_t* bits = glyph.bits + row * bytesPerRow;
      for (int byte = 0; byte < bytesPerRow; ++byte) {
        for (unsigned set = bits[byte]; set != 0; set &= set - 1) {
          const int column = byte * 8 + 7 - std::countr_zero(set);
          if (column < glyph.width) offsets_.push_back(static_cast<std::uint32_t>(row * kCanvasWidth + column));
        }
      }
    }
    count_[code] = static_cast<std::uint32_t>(offsets_.size()) - first_[code];
    made_[code] = true;
  }

  const Font& font_;
  std::array<std::uint32_t, 256> first_{};
  std::array<std::uint32_t, 256> count_{};
  std::array<bool, 256> made_{};
  std::vector<std::uint32_t> offsets_;
};

// The pixels of the three pixel-positioned fonts.
GlyphPixels* GlyphPixelsOf(const Font& font) {
  if (&font == &kSmallFontTable) {
    static GlyphPixels small(kSmallFontTable);
    return &small;
  }
  if (&font == &kBoldFontTable) {
    static GlyphPixels bold(kBoldFontTable);
    return &bold;
  }
  if (&font == &kLightFontTable) {
    static GlyphPixels light(kLightFontTable);
    return &light;
  }
  return nullptr;
}

}  // namespace

int TextAdvance(const Font& font, const std::string& codes, int spacing) {
  int advance = 0;
  for (char c : codes) advance += font.glyphs[static_cast<unsigned char>(c)].width + spacing;
  return advance;
}

void Painter::DrawText(Point at, const Font& fontTable, Colour colour, const Text& text, int spacing) {
  const Font* font = &fontTable;
  const double x = at.x, y = at.y;
  // A text that starts far off the canvas draws nothing; inside, glyph pixels beyond an
  // edge are dropped one by one.
  if (!(x > -1e6 && x < 1e6 && y > -1e6 && y < 1e6)) return;
  long penX = static_cast<long>(std::nearbyint(x));
  const long top = static_cast<long>(std::nearbyint(y));
  const long advanceSpacing = spacing < 0 ? 0 : spacing > 64 ? 64 : spacing;
  if (textObserver) {
    TextAboutToBeDrawn drawn{text.codes(), static_cast<int>(penX), static_cast<int>(top), colour.number(), false, {}, 0};
    long pen = penX;
    for (char c : text.codes()) {
      const Glyph& glyph = font->glyphs[static_cast<unsigned char>(c)];
      for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
          const long px = pen + column, py = top + row;
          if (!glyph.PixelSet(column, row)) continue;
          if (px >= 0 && px < kCanvasWidth && py >= 0 && py < kCanvasHeight) {
            drawn.pixels.push_back(static_cast<int>(py * kCanvasWidth + px));
          } else {
            ++drawn.pixelsOffCanvas;
          }
        }
      }
      pen += glyph.width + advanceSpacing;
    }
    textObserver(drawn);
  }
  Canvas& canvas = canvas_;
  const Colour colourNumber = colour;
  GlyphPixels* const glyphPixels = GlyphPixelsOf(*font);
  for (char c : text.codes()) {
    const auto code = static_cast<unsigned char>(c);
    if (!font->drawn[code] && code != ' ') CountMissingGlyph();
    const Glyph& glyph = font->glyphs[code];
    if (penX >= kCanvasWidth) break;
    if (penX >= 0 && penX + glyph.width <= kCanvasWidth && top >= 0 &&
        top + glyph.height <= kCanvasHeight) {
      if (glyphPixels != nullptr) {
        std::uint8_t* origin = canvas.data() + top * kCanvasWidth + penX;
        const auto colourByte = static_cast<std::uint8_t>(colourNumber.number());
        const GlyphPixels::Span pixels = glyphPixels->Of(code);
        for (const std::uint32_t* offset = pixels.begin; offset != pixels.end; ++offset) origin[*offset] = colourByte;
        penX += glyph.width + advanceSpacing;
        continue;
      }
      // Wholly on the canvas: walk the set bits of each row.
      const int bytesPerRow = glyph.BytesPerRow();
      for (int row = 0; row < glyph.height; ++row) {
        const std::uint8_t* bits = glyph.bits + row * bytesPerRow;
        const int py = static_cast<int>(top) + row;
        for (int byte = 0; byte < bytesPerRow; ++byte) {
          for (unsigned set = bits[byte]; set != 0; set &= set - 1) {
            const int column = byte * 8 + 7 - __builtin_ctz(set);
            if (column < glyph.width) canvas.Put(static_cast<int>(penX) + column, py, colourNumber);
          }
        }
      }
      penX += glyph.width + advanceSpacing;
      continue;
    }
    for (int row = 0; row < glyph.height; ++row) {
      const long py = top + row;
      if (py < 0 || py >= kCanvasHeight) continue;
      for (int column = 0; column < glyph.width; ++column) {
        const long px = penX + column;
        if (px < 0 || px >= kCanvasWidth || !glyph.PixelSet(column, row)) continue;
        canvas.Put(static_cast<int>(px), static_cast<int>(py), colourNumber);
      }
    }
    penX += glyph.width + advanceSpacing;
  }
}

}  // namespace fourierlab
