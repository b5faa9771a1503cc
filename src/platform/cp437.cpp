/*
 * Converts text between UTF-8 and the single-byte codes of the display, with one table serving
 * both directions. Towards codes, DecodeUtf8 takes one sequence at a time and Cp437FromUnicode
 * searches the table for its code point. Back to UTF-8, the code indexes the table directly and
 * the code point is encoded in two or three bytes. The two directions are not exact inverses,
 * since control codes turn into blanks and unmapped characters into question marks.
 */
#include "platform/cp437.h"

#include <array>

namespace fourierlab {
namespace {

// Unicode code points of the code-page-437 codes 128 to 255.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

}  // namespace

int Cp437FromUnicode(char32_t codePoint) {
  if (codePoint < 128) return static_cast<int>(codePoint);
  for (int i = 0; i < 128; ++i)
    if (kUpperHalf[i] == codePoint) return 128 + i;
  // The table holds only the sharp s at 225, so a beta converted to a code and back returns as a
  // sharp s.
  if (codePoint == 0x03B2) return 225;  // Greek beta shares the glyph of the sharp s
  return -1;
}

Utf8Sequence DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The high bits of the lead byte give the length; 0 marks a byte that cannot start a sequence,
  // such as a continuation byte 0x80 to 0xBF.
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  const Utf8Sequence broken{false, 0, 1};
  // Subtracting is sound because `at` lies inside the text; a sequence that would run past the end
  // counts as broken.
  if (length == 0 || length > text.size() - at) return broken;
  // The mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E2 88 9E starts as 2, becomes 0x88 and ends as 0x221E, which the table has at 236.
  char32_t codePoint = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return broken;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return {true, codePoint, length};
}

std::string Cp437FromUtf8(std::string_view utf8, int* unmapped) {
  std::string codes;
  codes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // ASCII, most of every text, is its own code: a run of it is copied as it stands.
    std::size_t asciiEnd = i;
    while (asciiEnd < utf8.size() && static_cast<unsigned char>(utf8[asciiEnd]) < 0x80) ++asciiEnd;
    if (asciiEnd != i) {
      codes.append(utf8.substr(i, asciiEnd - i));
      i = asciiEnd;
      continue;
    }
    const Utf8Sequence sequence = DecodeUtf8(utf8, i);
    if (!sequence.valid) {
      // Only this one byte is consumed, so decoding starts afresh at the next one and a valid
      // character right after it is still recognised.
      codes.push_back(utf8[i++]);
      continue;
    }
    i += sequence.length;
    const int code = Cp437FromUnicode(sequence.codePoint);
    if (code < 0) {
      // The count is added to, never reset, so the caller sets it to zero first or sums over
      // several texts.
      if (unmapped) ++*unmapped;
      codes.push_back('?');
    } else {
      codes.push_back(static_cast<char>(code));
    }
  }
  return codes;
}

std::string Utf8FromCp437(std::string_view codes) {
  std::string utf8;
  for (const char byte : codes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 32 || code == 127) {
      utf8 += ' ';
      continue;
    }
    if (code < 128) {
      utf8 += static_cast<char>(code);
      continue;
    }
    const char32_t c = kUpperHalf[code - 128];
    // Three bytes are enough for the whole table. Code 130 is U+00E9 and gives C3 A9; code 219 is
    // U+2588 and gives E2 96 88.
    if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return utf8;
}

}  // namespace fourierlab
