// The digits worked out with whole numbers against those of the C++ and C libraries,
// which the screens' numbers were formatted with before: the same text for the hard cases
// (powers of two and ten and their neighbours, the ends of the ranges, subnormals, exact
// ties) and for a spread of every magnitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "display/number_format.h"

namespace fourierlab {
namespace {

// The library's shortest scientific text: std::to_chars where the library has it. Else the
// fewest digits at which printf's correctly rounded text, or the text one unit above or
// below it in its last digit, reads back as the number (the nearest such text when more than
// one does), as to_chars chooses.
#if !defined(__cpp_lib_to_chars)
template <typename T>
bool ReadsBackAs(const std::string& text, T value) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text.c_str(), nullptr) == value;
  else
    return std::strtod(text.c_str(), nullptr) == value;
}

// The text of mantissa digits `digits` (as a whole number of `count` digits) and decimal
// exponent `exponent`, in printf's %e form.
inline std::string ScientificText(bool negative, std::uint64_t digits, int count, int exponent) {
  std::string mantissa = std::to_string(digits);
  std::string text = negative ? "-" : "";
  text += mantissa[0];
  if (count > 1) text += "." + mantissa.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text + tail;
}
#endif

template <typename T>
std::string LibraryText(T value) {
  char buffer[64];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return std::string(buffer, result.ptr);
#else
  if (!std::isfinite(value)) return std::signbit(value) ? (std::isnan(value) ? "-nan" : "-inf") : (std::isnan(value) ? "nan" : "inf");
  if (value == 0) return std::signbit(value) ? "-0e+00" : "0e+00";
  const bool negative = std::signbit(value);
  for (int count = 1;; ++count) {
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, static_cast<double>(value));
    if (ReadsBackAs(buffer, value) || count == std::numeric_limits<T>::max_digits10) return buffer;
    // The correctly rounded text's digits as one whole number, and its exponent.
    const std::string text(buffer + (negative ? 1 : 0));
    const std::size_t e = text.find('e');
    std::string digitText = text.substr(0, e);
    digitText.erase(std::remove(digitText.begin(), digitText.end(), '.'), digitText.end());
    const std::uint64_t digits = std::stoull(digitText);
    const int exponent = std::stoi(text.substr(e + 1));
    std::uint64_t low = 1;
    for (int i = 1; i < count; ++i) low *= 10;
    const std::uint64_t high = low * 10;
    // One unit up or down; a carry past the digits moves the exponent.
    std::vector<std::string> candidates;
    if (digits + 1 == high)
      candidates.push_back(ScientificText(negative, low, count, exponent + 1));
    else
      candidates.push_back(ScientificText(negative, digits + 1, count, exponent));
    if (digits == low)
      candidates.push_back(ScientificText(negative, high - 1, count, exponent - 1));
    else
      candidates.push_back(ScientificText(negative, digits - 1, count, exponent));
    std::string best;
    long double bestDistance = 0;
    for (const std::string& candidate : candidates) {
      if (!ReadsBackAs(candidate, value)) continue;
      const long double distance = std::fabs(std::strtold(candidate.c_str(), nullptr) - static_cast<long double>(value));
      if (best.empty() || distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
    if (!best.empty()) return best;
  }
#endif
}

template <typename T>
T FromBits(std::uint64_t bits) {
  T value;
  if constexpr (sizeof(T) == 4) {
    const auto narrow = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &narrow, sizeof value);
  } else {
    std::memcpy(&value, &bits, sizeof value);
  }
  return value;
}

// The hard cases of a type: zero, the ends of its range, subnormals, and the powers of two
// and of ten with their neighbours either side.
template <typename T>
std::vector<T> HardCases() {
  std::vector<T> cases = {T(0), -T(0), std::numeric_limits<T>::max(), std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::epsilon(),
                          T(0.1), T(0.2), T(0.3), T(1) / T(3), T(2) / T(3), T(100) / T(3), T(0.5),
                          T(9.5), T(0.95), T(123456789), T(16777216), T(16777217), T(9007199254740992.0)};
  const auto withNeighbours = [&](T value) {
    if (!std::isfinite(value) || value == 0) return;
    cases.push_back(value);
    cases.push_back(std::nextafter(value, T(0)));
    cases.push_back(std::nextafter(value, std::numeric_limits<T>::infinity()));
  };
  for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits; e <= std::numeric_limits<T>::max_exponent; ++e)
    withNeighbours(std::ldexp(T(1), e));
  for (int e = std::numeric_limits<T>::min_exponent10 - 20; e <= std::numeric_limits<T>::max_exponent10; ++e)
    withNeighbours(static_cast<T>(std::pow(10.0L, e)));
  // Whole numbers times small powers of two and ten, where digit ties lie.
  for (int m = 1; m < 200; ++m) {
    for (int e = -12; e <= 40; e += 4) withNeighbours(std::ldexp(static_cast<T>(m * 5), e));
  }
  const std::size_t positives = cases.size();
  for (std::size_t i = 0; i < positives; ++i) cases.push_back(-cases[i]);
  return cases;
}

TEST(NumberDigits, ShortestFloatTextIsTheLibrarysForTheHardCases) {
  for (float value : HardCases<float>()) EXPECT_EQ(ShortestScientific(value), LibraryText(value)) << value;
}

TEST(NumberDigits, ShortestDoubleTextIsTheLibrarysForTheHardCases) {
  for (double value : HardCases<double>()) EXPECT_EQ(ShortestScientific(value), LibraryText(value)) << value;
}

TEST(NumberDigits, ShortestTextIsTheLibrarysOverEveryMagnitude) {
  // Every float bit pattern in steps of a prime, and doubles of random bits.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
    const float value = FromBits<float>(bits);
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ShortestScientific(value), LibraryText(value)) << bits;
  }
  std::mt19937_64 random(20261225);
  for (int i = 0; i < 10000; ++i) {
    const double value = FromBits<double>(random());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ShortestScientific(value), LibraryText(value)) << value;
  }
}

TEST(NumberDigits, ShortestTextSaysWhatIsNotFinite) {
  EXPECT_EQ(ShortestScientific(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ShortestScientific(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(ShortestScientific(std::numeric_limits<double>::quiet_NaN()), "nan");
}

std::string PrintfFixed(double value, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

TEST(NumberDigits, FixedDecimalsArePrintfsForTheHardCases) {
  // Exact halves (0.25, 2.5, 0.125) go to the even digit; 0.35 and 1.005 lie just off a half.
  const std::vector<double> values = {0,      -0.0,   0.05,   -0.05,  0.25,    -0.25,   0.35,   0.45,   2.5,
                                      3.5,    -2.5,   0.125,  0.375,  1.005,   1.0005,  99.95,  99.949999, 100,
                                      0.0004, -0.0004, 1e-300, -1e-300, 123456.7, 4.9e-324, 1e15,  0x1p52 + 0.5,
                                      0x1p53 - 1, 0x1p53, 1e300, -1e300, 12.3456789, 8.95, 0.5, 1.5};
  for (double value : values) {
    for (int decimals = 0; decimals <= 3; ++decimals)
      EXPECT_EQ(FixedDecimals(value, decimals), PrintfFixed(value, decimals)) << value << " with " << decimals;
  }
  for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(FixedDecimals(value, 1), PrintfFixed(value, 1));
}

TEST(NumberDigits, FixedDecimalsArePrintfsOverEveryMagnitude) {
  std::mt19937_64 random(1225);
  std::uniform_real_distribution<double> exponent(-20, 17);
  for (int i = 0; i < 10000; ++i) {
    // Random magnitudes, and numbers on or next to a multiple of a tenth and of a thousandth.
    const double value = (i % 2 ? 1 : -1) * std::pow(10.0, exponent(random));
    const double tenths = std::nearbyint(value * 10) / 10 + (i % 3 == 0 ? 0.05 : 0);
    const double thousandths = std::nearbyint(value * 1000) / 1000 + (i % 3 == 0 ? 0.0005 : 0);
    for (double v : {value, tenths, thousandths, std::nextafter(tenths, 0.0), std::nextafter(thousandths, 1e300)}) {
      for (int decimals = 0; decimals <= 3; ++decimals)
        ASSERT_EQ(FixedDecimals(v, decimals), PrintfFixed(v, decimals)) << v << " with " << decimals;
    }
  }
}

}  // namespace
}  // namespace fourierlab
