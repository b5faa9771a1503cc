/*
 * Holds three functions to tables of exact results: FormatFree writes a number in at most seven
 * significant digits, FormatPattern fits one into a field of # marks, and ParseTypedNumber reads a
 * float from the start of a line. Each table's loop carries on after a mismatch and names the
 * failing input. The formatter cases share one rounding rule, and the last test feeds the free
 * format's text back through the parser.
 */
#include "display/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fourierlab {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Float inputs widen to double without change, yet the text follows the float's own shortest form:
// the smallest subnormal shows 1E-45, not 1.401298E-45.
struct FreeCase {
  double value;
  const char* text;
};

// The first character is the sign's place, blank unless negative. Plain form needs all digits
// within seven positions, a lone zero before the point not counted: 0.0000001 fits, but 1/30 would
// need 0.03333334, eight places, and so takes an exponent.
TEST(NumberFreeFormat, ShowsAtMostSevenSignificantDigits) {
  const std::vector<FreeCase> cases = {
      {1, " 1"},
      {-2.5, "-2.5"},
      {0, " 0"},
      {-0.0, " 0"},
      {17, " 17"},
      {100.0f / 3.0f, " 33.33333"},
      {-100.0f / 3.0f, "-33.33333"},
      {2.0f / 3.0f, " 0.6666667"},
      {0.5, " 0.5"},
      {-0.25, "-0.25"},
      {0.1f, " 0.1"},
      {1.1f, " 1.1"},
      {440.0f, " 440"},
      {523.25f, " 523.25"},
      {9999999.0f, " 9999999"},
      {1234567.8f, " 1234568"},
      {0.9999999f, " 0.9999999"},
      {0.99999996, " 1"},
      {0.0000001f, " 0.0000001"},
      {0.001f, " 0.001"},
      // Beyond 7 digit positions the exponent form takes over.
      {10000000.0f, " 1E+07"},
      {16777216.0f, " 1.677722E+07"},
      {123456789.0f, " 1.234568E+08"},
      {-123456789.0f, "-1.234568E+08"},
      {1.0f / 30.0f, " 3.333334E-02"},
      {0.00000001f, " 1E-08"},
      {1e30f, " 1E+30"},
      // FLT_MAX reads as 3.4028235E+38, whose 7-digit rounding ends in 4.
      {FLT_MAX, " 3.402824E+38"},
      {-FLT_MAX, "-3.402824E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {1.4e-45f, " 1E-45"},
      // Numbers beyond the float range still print, with their own exponent.
      {1e300, " 1E+300"},
      {-1e-300, "-1E-300"},
      {kInfinity, " INF"},
      {-kInfinity, "-INF"},
      {kNan, " NAN"},
      {-kNan, " NAN"},
  };
  for (const FreeCase& c : cases) {
    EXPECT_EQ(FormatFree(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberFreeFormat, StaysShortForEveryMagnitude) {
  // The range runs past double at both ends, so zeros and infinities turn up as well as
  // subnormals.
  for (int exponent = -330; exponent <= 310; ++exponent) {
    // The second mantissa gives the longest texts, such as -7.654322E-300 with 14 characters; the
    // third rounds up to 10 and carries into the exponent.
    for (double mantissa : {1.0, -7.654321987, 9.99999999}) {
      double value = mantissa * std::pow(10.0, exponent);
      std::string text = FormatFree(value);
      EXPECT_LE(text.size(), 15u) << text;
      // A negative mantissa times an underflowed power is -0.0, which is not below zero, so a
      // blank is expected there.
      EXPECT_EQ(text[0], value < 0 ? '-' : ' ') << text;
    }
  }
}

struct PatternCase {
  const char* pattern;
  double value;
  const char* text;
};

// Failures are reported at the line in this helper, so the message has to carry the pattern and
// value to identify the case.
void ExpectPatterns(const std::vector<PatternCase>& cases) {
  for (const PatternCase& c : cases) {
    EXPECT_EQ(FormatPattern(c.pattern, c.value), c.text)
        << "pattern \"" << c.pattern << "\" value " << c.value;
  }
}

// Numbers are right-aligned, a minus uses up one of the # positions, and decimals are padded with
// zeros. Rounding comes before alignment: 9.96 in ##.# becomes 10.0 and fills the field.
TEST(NumberPattern, ShapesTheScreensNumbers) {
  ExpectPatterns({
      {"###", 5, "  5"},
      {"###", 0, "  0"},
      {"###", 180, "180"},
      {"###", -45, "-45"},
      {"###", 100, "100"},
      {" ###", -90, " -90"},
      {" ###", 45, "  45"},
      {"####", 100, " 100"},
      {"####", 1250, "1250"},
      {"####", -100, "-100"},
      {"##", 7, " 7"},
      {"##", 17, "17"},
      {"##.", 5, " 5."},
      {"##.", 2.5, " 3."},
      {"##.", 0, " 0."},
      {"###.#", 12.34, " 12.3"},
      {"###.#", 50, " 50.0"},
      {"###.#", 100.0f / 6.0f, " 16.7"},
      {"###.#", 0, "  0.0"},
      {"###.#", 100, "100.0"},
      {"###.##", 12.345f, " 12.35"},
      {"###.##", 33.333332f, " 33.33"},
      {"###.##", 0.5, "  0.50"},
      {"##.#", 0.26, " 0.3"},
      {"##.#", 2.5, " 2.5"},
      {"##.#", -2.5, "-2.5"},
      {"##.#", 9.96, "10.0"},
  });
}

// For 1.2499999, rounding to seven digits first would give 1.250000 and then 1.3; one rounding
// straight to the shown place gives 1.2.
TEST(NumberPattern, RoundsAHalfAwayFromZeroOnTheShownDigits) {
  // 0.25, 0.35 and 2.675 have no exact binary value; they round as the decimals the
  // user sees, not as the binary number just below.
  ExpectPatterns({
      {"##.#", 0.25, " 0.3"},
      {"##.#", 0.25f, " 0.3"},
      {"##.#", 0.35f, " 0.4"},
      {"##.#", -0.25, "-0.3"},
      {"##.#", 0.24999, " 0.2"},
      {"###.##", 2.675, "  2.68"},
      {"###.##", 1.005f, "  1.01"},
      {"###", 0.5, "  1"},
      {"###", -0.5, " -1"},
      {"###", 2.5, "  3"},
      {"###", 99.5, "100"},
      {"###", 0.49, "  0"},
      // The 7 significant digits are rounded once with the shown places, never twice.
      {"#.#", 1.2499999, "1.2"},
      {"##.#", 0.04999999f, " 0.0"},
  });
}

// The sign is settled after rounding: -0.04 at one decimal is 0.0 and loses its minus, and in a +
// field it gets a plus.
TEST(NumberPattern, ShowsNoMinusSignOnAZero) {
  ExpectPatterns({
      {"##.#", -0.04, " 0.0"},
      {"##.#", -0.0, " 0.0"},
      {"###", -0.4, "  0"},
      {"###", -0.0, "  0"},
      {"+##", -0.4, " +0"},
      {"###.##", -0.004, "  0.00"},
  });
}

// The percent sign stands directly before the number, after any leading text, and the number is
// then written in full. The fit is judged after rounding, so 999.5 overflows ### as 1000.
TEST(NumberPattern, MarksANumberThatDoesNotFit) {
  ExpectPatterns({
      {"##.#", -12.5, "%-12.5"},
      {"###", 1234, "%1234"},
      {"###", -100, "%-100"},
      {"###", 999.5, "%1000"},
      {" ###", -1000, " %-1000"},
      {"##.#", 123.45f, "%123.5"},
      {"##", 100, "%100"},
      {"##.", 123, "%123."},
      {"####", 12345, "%12345"},
      {".##", 1.5, "%1.50"},
      {".##", -0.25, "%-.25"},
      // Beyond 7 integer digits the overflow shows the free format.
      {"###", 12345678, "%1.234568E+07"},
      {"###", 1e30, "%1E+30"},
      {"###.#", -1e30, "%-1E+30"},
      {"##.#", FLT_MAX, "%3.402824E+38"},
      {"###", 1e300, "%1E+300"},
      {"+##", 1e30, "%+1E+30"},
  });
}

// Width plays no part here: INF would fit in ###.# but is still marked.
TEST(NumberPattern, PrintsNonFiniteValuesAsAnOverflow) {
  ExpectPatterns({
      {"###.#", kInfinity, "%INF"},
      {"###.#", -kInfinity, "%-INF"},
      {"##", kNan, "%NAN"},
      {" ###", kNan, " %NAN"},
  });
}

// Places past the seventh significant digit are filled with zeros, so 0.1f shows no trace of its
// binary error. An eight-digit number takes the exponent form only when it overflows.
TEST(NumberPattern, FillsWideFieldsWithTheSignificantDigits) {
  ExpectPatterns({
      {"##########", 123456789.0f, " 123456800"},
      {"##########", -12345678.0f, " -12345680"},
      {"#.##########", 0.1f, "0.1000000000"},
      {"#.##########", 1.0f / 3.0f, "0.3333333000"},
  });
}

// The + counts towards the width and its sign sits right before the number. It also makes room for
// a minus: -0.25 fits +.## but overflows .## alone.
TEST(NumberPattern, UsesThePlusAsTheSignPosition) {
  ExpectPatterns({
      {"+##", 5, " +5"},
      {"+##", -5, " -5"},
      {"+##", 12, "+12"},
      {"+##", -12, "-12"},
      {"+##", 123, "%+123"},
      {"+##.#", 0.25, " +0.3"},
      {"+.##", -0.25, "-.25"},
      {"+###", 0, "  +0"},
      {" +##", 90, " +90"},
  });
}

// Only the first field is filled; later marks are copied as text, as is a + or point that belongs
// to no field. Without a field, the free format follows the text.
TEST(NumberPattern, CopiesTheTextAroundTheField) {
  ExpectPatterns({
      {"U=###V", 5, "U=  5V"},
      {"(##.#)", -1.5, "(-1.5)"},
      {"##.#.", 1.5, " 1.5."},
      {"## ##", 7, " 7 ##"},
      {"a.b ##", 3, "a.b  3"},
      {"x+", 3, "x+ 3"},
      {"", 3, " 3"},
      {"Wert", -2.5, "Wert-2.5"},
      // A zero before the point gives way to the minus sign rather than overflowing.
      {"#.#", -0.26, "-.3"},
      {"#.#", 0.26, "0.3"},
      {".#", 0.26, ".3"},
      {"#", -5, "%-5"},
  });
}

TEST(NumberPattern, KeepsTheOutputBoundedByThePattern) {
  const std::string field(300, '#');
  const std::string wide = "#." + field;
  // The casts keep the braced list to one type, which its deduction requires, since FLT_MAX is a
  // float.
  for (double value : {double{FLT_MAX}, double{-FLT_MAX}, 1e300, -1e-300, 1e-45, kInfinity, kNan}) {
    std::string huge = FormatPattern(field, value);
    // The extra character leaves room for the percent sign. 1e300 has 301 digits, one more than
    // the field holds.
    EXPECT_LE(huge.size(), field.size() + 1);
    EXPECT_LE(FormatPattern(wide, value).size(), wide.size() + 20);
    EXPECT_LE(FormatPattern("#", value).size(), 20u);
  }
  EXPECT_EQ(FormatPattern(field, 5).size(), 300u);
  EXPECT_EQ(FormatPattern(field, 5).back(), '5');
}

struct ParseCase {
  const char* text;
  float value;
};

// Reading stops at the first character that cannot continue the number, and no digits means zero.
// A comma serves as the point, d as well as e starts an exponent, and an exponent without digits
// is ignored.
TEST(NumberTypedLine, ReadsTheNumberAtTheStartOfTheLine) {
  const std::vector<ParseCase> cases = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"5", 5.0f},
      {"  12abc", 12.0f},
      {"+3", 3.0f},
      {"-45", -45.0f},
      {"90", 90.0f},
      {"180", 180.0f},
      {"2.5", 2.5f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {"-.", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"+", 0.0f},
      {"abc", 0.0f},
      {"x12", 0.0f},
      {"1,5", 1.5f},
      {",5", 0.5f},
      {"1.5.3", 1.5f},
      {"12 34", 12.0f},
      {"- 5", 0.0f},
      {"--5", 0.0f},
      {"\t7", 7.0f},
      {"007", 7.0f},
      {"0.000", 0.0f},
      {"1e2", 100.0f},
      {"1E2", 100.0f},
      {"1e+2", 100.0f},
      {"2.5e-1", 0.25f},
      {"1d3", 1000.0f},
      {"1D-3", 0.001f},
      {".5e1", 5.0f},
      {"1e", 1.0f},
      {"1e+", 1.0f},
      {"1e-x", 1.0f},
      {"e5", 0.0f},
      {".e5", 0.0f},
      {"3e2.5", 300.0f},
      {"0.1", 0.1f},
      {"3.4028235e38", FLT_MAX},
      {"1.17549435e-38", FLT_MIN},
      {"0.0000001", 1e-7f},
      {"100000000000000000000", 1e20f},
      {"0.000000000000000000000000000000000000000000001401298", 1.401298e-45f},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseTypedNumber(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// Too large a number becomes the largest float of its sign, never infinity; too small a one
// becomes zero. A zero mantissa stays zero whatever its exponent.
TEST(NumberTypedLine, HoldsNumbersBeyondTheFloatRangeAtTheLargestFloat) {
  const std::vector<ParseCase> cases = {
      {"1e999", FLT_MAX},
      {"-1e999", -FLT_MAX},
      {"1e39", FLT_MAX},
      {"3.5e38", FLT_MAX},
      {"-3.5e38", -FLT_MAX},
      {"1e99999999999999999999999", FLT_MAX},
      {"999999999999999999999999999999999999999999999", FLT_MAX},
      {"1e-999", 0.0f},
      {"-1e-999", 0.0f},
      {"1e-46", 0.0f},
      {"1e-99999999999999999999999", 0.0f},
      {"0e999999", 0.0f},
  };
  for (const ParseCase& c : cases) {
    float value = ParseTypedNumber(c.text);
    EXPECT_EQ(value, c.value) << "text \"" << c.text << "\"";
    EXPECT_TRUE(std::isfinite(value));
    // Needed beside the equality check, because -0.0 compares equal to 0.0.
    EXPECT_FALSE(std::signbit(value) && value == 0.0f) << "text \"" << c.text << "\"";
  }
}

TEST(NumberTypedLine, GivesAPlainZeroForANegativeZero) {
  EXPECT_FALSE(std::signbit(ParseTypedNumber("-0")));
  EXPECT_FALSE(std::signbit(ParseTypedNumber("-0.0e5")));
}

TEST(NumberTypedLine, SurvivesAnyBytes) {
  std::string line;
  for (int i = 0; i < 255; ++i) {
    // Since 37 is odd, the 255 bytes are all different and cover every byte value but one.
    line += static_cast<char>(i * 37 + 11);
  }
  EXPECT_TRUE(std::isfinite(ParseTypedNumber(line)));
  // The literal is split so that \0 and 34 are not read as one octal escape; the length of 5 keeps
  // the zero byte inside the string.
  EXPECT_EQ(ParseTypedNumber(std::string("12\0" "34", 5)), 12.0f);
  EXPECT_EQ(ParseTypedNumber("1" + std::string(254, '0')), FLT_MAX);
  EXPECT_EQ(ParseTypedNumber("0." + std::string(253, '0')), 0.0f);
  // The digits alone are 1e-201, far below float's range, so the exponent must be applied before
  // the range is judged: -201 + 205 gives 1e4.
  EXPECT_EQ(ParseTypedNumber("0." + std::string(200, '0') + "1e205"), 10000.0f);
}

// These values survive because seven digits are enough to name them. 16777216 would not: it shows
// as 1.677722E+07, which reads back as 16777220.
TEST(NumberTypedLine, ReadsBackWhatTheFreeFormatShows) {
  for (float value : {1.0f, -2.5f, 33.33333f, 0.6666667f, 1.234568e8f, 1e-8f, -3.402823e38f}) {
    EXPECT_EQ(ParseTypedNumber(FormatFree(value)), value) << FormatFree(value);
  }
}

}  // namespace
}  // namespace fourierlab
