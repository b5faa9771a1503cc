#pragma once
// The two kinds of colour value the canvas knows: a colour number that a pixel holds, and
// the 6-bit display code that colour 0 shows. Each has its own type, so that one cannot be
// passed where the other is meant.

#include <cstdint>

namespace fourierlab {

// A colour number 0 to 15. Any number is taken AND 15, so 63 is 15 and 24 is 8.
class Colour {
 public:
  constexpr Colour() = default;  // colour 0
  constexpr explicit Colour(int number) : number_(static_cast<std::uint8_t>(number & 15)) {}
  constexpr int number() const { return number_; }
  constexpr bool operator==(const Colour&) const = default;

 private:
  std::uint8_t number_ = 0;
};

// A display code r g b R G B (bit 5 red low ... bit 0 blue high), 0 to 63: the colour that
// colour 0 shows. Any number is reduced modulo 64.
class DisplayCode {
 public:
  constexpr DisplayCode() = default;  // black
  constexpr explicit DisplayCode(int code) : code_(static_cast<std::uint8_t>(code & 63)) {}
  constexpr int code() const { return code_; }
  constexpr bool operator==(const DisplayCode&) const = default;

 private:
  std::uint8_t code_ = 0;
};

}  // namespace fourierlab
