#pragma once
// Texts on the screen are code-page-437 codes. Program texts are written as UTF-8
// literals; Text turns them into codes where they are drawn.

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace fourierlab {

// Symbols of BoldFont that have no Unicode meaning of their own.
inline constexpr char kArrowHeadLeft = 7;      // solid arrowhead pointing left, 5 x 7
inline constexpr char kRegisteredMark = 13;    // circled capital R
inline constexpr char kKeyCap = 18;            // empty 11 x 11 square frame
inline constexpr char kArrowUp = 21;           // solid 7 x 7 arrows
inline constexpr char kArrowDown = 22;
inline constexpr char kArrowRight = 23;
inline constexpr char kArrowLeft = 24;
inline constexpr char kSmallArrowRight = static_cast<char>(197);  // 8 wide, rows 4 to 8

// A text to draw, held as code-page-437 codes.
class Text {
 public:
  Text(const char* utf8) : codes_(Cp437FromUtf8(utf8)) {}  // NOLINT: literals convert
  Text(std::string_view utf8) : codes_(Cp437FromUtf8(utf8)) {}  // NOLINT
  Text(const std::string& utf8) : codes_(Cp437FromUtf8(utf8)) {}  // NOLINT

  // A text given directly as codes, such as a key read from the keyboard or a symbol.
  static Text Codes(std::string codes) {
    Text text("");
    text.codes_ = std::move(codes);
    return text;
  }
  static Text Code(char code) { return Codes(std::string(1, code)); }

  const std::string& codes() const { return codes_; }
  bool empty() const { return codes_.empty(); }

 private:
  std::string codes_;
};

}  // namespace fourierlab
