/*
 * Turns stored colour numbers into RGB when a picture is asked for, and scrolls the stored
 * numbers. Colour 0 is looked up through the current background, so a new background recolours
 * those pixels without rewriting them. The conversions all end in RgbFromDisplayCode.
 */
#include "platform/canvas.h"

#include <algorithm>

namespace fourierlab {

Rgb RgbFromDisplayCode(DisplayCode displayCode) {
  const int code = displayCode.code();
  // Code 20 is binary 010100: bit 2 gives red 0xAA, bit 4 gives green 0x55, and blue stays 0.
  auto channel = [code](int lowBit, int highBit) {
    const int value = ((code >> highBit) & 1) * 0xAA + ((code >> lowBit) & 1) * 0x55;
    return static_cast<std::uint8_t>(value);
  };
  return {channel(5, 2), channel(4, 1), channel(3, 0)};
}

void Canvas::ScrollUp(int rows) {
  rows = std::clamp(rows, 0, kCanvasHeight);
  const auto shift = static_cast<std::ptrdiff_t>(rows) * kCanvasWidth;
  // The ranges overlap; a forward copy is right because the destination lies before the source.
  std::copy(pixels_.begin() + shift, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - shift, pixels_.end(), std::uint8_t{0});
}

Rgb Canvas::Displayed(Colour colour) const {
  const int number = colour.number();
  return RgbFromDisplayCode(DisplayCode(number == 0 ? background_ : kStandardDisplayCodes[static_cast<std::size_t>(number)]));
}

void Canvas::ToRgb(std::vector<std::uint8_t>& out) const {
  std::array<Rgb, 16> palette{};
  for (int c = 0; c < 16; ++c) palette[static_cast<std::size_t>(c)] = Displayed(Colour(c));
  out.resize(pixels_.size() * 3);
  std::size_t o = 0;
  for (std::uint8_t p : pixels_) {
    const Rgb& rgb = palette[p];
    out[o++] = rgb.r;
    out[o++] = rgb.g;
    out[o++] = rgb.b;
  }
}

}  // namespace fourierlab
