// The one UTF-8 decoder of the program: the window's typed text, the browser's key names
// and every text the screens draw pass through it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace fourierlab {
namespace {

// Checks the decoder one sequence at a time, then the conversion to code page text. The table
// gives a start offset and the expected outcome, with length 1 for each broken sequence.
struct SequenceCase {
  const char* what;
  std::string_view text;
  std::size_t at;
  bool valid;
  char32_t codePoint;
  std::size_t length;
};

TEST(Utf8, EachSequenceHasItsCodePointAndLengthAndABrokenOneIsOneByte) {
  // "\x80" "a" is split because a hex escape would take the a as another digit.
  const SequenceCase cases[] = {
      {"plain ASCII", "A", 0, true, U'A', 1},
      {"two bytes", "\xC3\xA4", 0, true, U'\u00E4', 2},
      {"three bytes", "\xE2\x82\xAC", 0, true, U'\u20AC', 3},
      {"four bytes", "\xF0\x9D\x84\x9E", 0, true, U'\U0001D11E', 4},
      {"inside a text", "x\xC3\x9F" "y", 1, true, U'\u00DF', 2},
      {"a stray continuation byte", "\x80" "a", 0, false, 0, 1},
      {"a byte that starts nothing", "\xF8\x80\x80\x80\x80", 0, false, 0, 1},
      {"cut short at the end", "a\xE2\x82", 1, false, 0, 1},
      {"broken by a byte that does not continue it", "\xC3(", 0, false, 0, 1},
  };
  for (const SequenceCase& c : cases) {
    const Utf8Sequence sequence = DecodeUtf8(c.text, c.at);
    EXPECT_EQ(sequence.valid, c.valid) << c.what;
    // A broken sequence promises no code point here, only its length.
    if (c.valid) {
      EXPECT_EQ(sequence.codePoint, c.codePoint) << c.what;
    }
    EXPECT_EQ(sequence.length, c.length) << c.what;
  }
}

TEST(Utf8, CodePageTextKeepsBrokenBytesAndCountsCharactersWithoutACode) {
  int unmapped = 0;
  EXPECT_EQ(Cp437FromUtf8("a\xC3(\x84" "\xC3\xA4", &unmapped), "a\xC3(\x84\x84");
  EXPECT_EQ(unmapped, 0);
  // Three bytes without a code become one '?' and count once.
  EXPECT_EQ(Cp437FromUtf8("\xE2\x82\xAC" "1", &unmapped), "?1");
  EXPECT_EQ(unmapped, 1);
}

}  // namespace
}  // namespace fourierlab
