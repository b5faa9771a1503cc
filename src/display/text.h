#pragma once
// Texts on the screen are code-page-437 codes. Program texts are written as UTF-8
// literals; Text turns them into codes where they are drawn.

#include <string>
#include <string_view>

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

// The code-page-437 code of a Unicode code point, or -1 when the code page has none.
// Code points below 128 are their own codes.
int Cp437FromUnicode(char32_t codePoint);

// Decodes UTF-8 into code-page-437 codes. A character without a code becomes '?' and is
// counted in *unmapped when given; a byte that is not valid UTF-8 is taken as a code of
// its own, so key codes read from the keyboard pass through unchanged.
std::string Cp437FromUtf8(std::string_view utf8, int* unmapped = nullptr);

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
