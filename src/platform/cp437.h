#pragma once
// The character set of the display: code page 437, the PC's 256 characters. Texts arrive
// as UTF-8 and are turned into codes here.

#include <cstddef>
#include <string>
#include <string_view>

namespace fourierlab {

// One UTF-8 sequence of a text: its code point and its length in bytes. A byte that
// starts no sequence, or a sequence cut short or broken by a byte that does not continue
// it, is one byte long and has no code point.
struct Utf8Sequence {
  bool valid;
  char32_t codePoint;
  std::size_t length;
};

// The sequence that starts at `text[at]`; `at` must lie inside the text.
Utf8Sequence DecodeUtf8(std::string_view text, std::size_t at);

// The code-page-437 code of a Unicode code point, or -1 when the code page has none.
// Code points below 128 are their own codes.
int Cp437FromUnicode(char32_t codePoint);

// Decodes UTF-8 into code-page-437 codes. A character without a code becomes '?' and is
// counted in *unmapped when given; a byte that is not valid UTF-8 is taken as a code of
// its own, so key codes read from the keyboard pass through unchanged.
std::string Cp437FromUtf8(std::string_view utf8, int* unmapped = nullptr);

// Encodes code-page-437 codes as UTF-8: codes 32 to 126 as themselves, 128 to 255 as the
// characters the code page shows; control codes and the symbols below 32 become blanks.
std::string Utf8FromCp437(std::string_view codes);

}  // namespace fourierlab
