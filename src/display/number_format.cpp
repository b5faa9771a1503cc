#include "display/number_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace fourierlab {
namespace {

#if defined(__cpp_lib_to_chars)
template <typename T>
std::to_chars_result ScientificText(char* first, char* last, T value) {
  return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
// The C++ libraries of the browser build and of libc++ before version 20 (Apple's too)
// have no floating-point to_chars and from_chars; the same digits come from
// ShortestScientific (number_digits.cpp), strtof reads correctly rounded as well.
template <typename T>
std::to_chars_result ScientificText(char* first, char* last, T value) {
  const std::string text = ShortestScientific(value);
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // Out of range as from_chars says it: too large, or so small that only 0 is left; a
  // tiny number that still has digits is kept.
  if (errno == ERANGE && (read == 0 || std::isinf(read)))
    return {first + (end - text.c_str()), std::errc::result_out_of_range};
  value = read;
  return {first + (end - text.c_str()), std::errc{}};
}
#endif

// The screens work with single-precision numbers, which hold about 7 decimal digits.
constexpr long long kSignificantDigits = 7;

// A finite number as decimal digits: value = 0.digits * 10^point. No leading or
// trailing zeros in `digits`; zero has no digits at all.
struct Decimal {
  bool negative = false;
  std::string digits;
  long long point = 0;

  bool IsZero() const { return digits.empty(); }
};

// The shortest decimal text that reads back as the same number. A value that is a float
// (all numbers of the screens are) is written as that float, so 0.25f stays "0.25" and
// 0.1f stays "0.1" instead of showing the digits of its binary value.
Decimal ToDecimal(double value) {
  char buffer[64];
  std::to_chars_result result{};
  double magnitude = std::fabs(value);
  if (magnitude <= static_cast<double>(FLT_MAX) &&
      static_cast<double>(static_cast<float>(value)) == value) {
    result = ScientificText(buffer, buffer + sizeof buffer, static_cast<float>(value));
  } else {
    result = ScientificText(buffer, buffer + sizeof buffer, value);
  }
  Decimal decimal;
  if (result.ec != std::errc{}) {
    return decimal;
  }
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    decimal.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      decimal.digits += text[i];
    }
  }
  long long exponent = 0;
  bool exponentNegative = false;
  if (i < text.size()) {
    ++i;  // the 'e'
  }
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    exponentNegative = text[i] == '-';
    ++i;
  }
  for (; i < text.size(); ++i) {
    exponent = exponent * 10 + (text[i] - '0');
  }
  // Scientific text has exactly one digit before its point.
  decimal.point = (exponentNegative ? -exponent : exponent) + 1;
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
  }
  if (decimal.digits.empty()) {
    decimal.point = 0;
  }
  return decimal;
}

// Keeps the first `keep` digits; a first dropped digit of 5 or more rounds the
// magnitude up, so an exact half rounds away from zero.
void RoundToDigits(Decimal& decimal, long long keep) {
  auto size = static_cast<long long>(decimal.digits.size());
  if (keep >= size) {
    return;
  }
  if (keep < 0) {
    decimal.digits.clear();
    decimal.point = 0;
    return;
  }
  bool roundUp = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(keep));
  if (roundUp) {
    long long i = keep - 1;
    while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
      decimal.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.point;
    } else {
      ++decimal.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
  }
  if (decimal.digits.empty()) {
    decimal.point = 0;
  }
}

// The digit at a place of the number: place 0 is the first digit left of the point,
// place -1 the first right of it.
char DigitAt(const Decimal& decimal, long long place) {
  long long index = decimal.point - 1 - place;
  if (index < 0 || index >= static_cast<long long>(decimal.digits.size())) {
    return '0';
  }
  return decimal.digits[static_cast<std::size_t>(index)];
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) {
    return " NAN";
  }
  return value > 0 ? " INF" : "-INF";
}

struct Field {
  std::size_t begin = 0;  // first character of the field, the "+" included
  std::size_t end = 0;    // one past its last character
  bool plusSign = false;
  long long integerPositions = 0;
  bool hasPoint = false;
  long long decimals = 0;
};

bool StartsDigitRun(std::string_view pattern, std::size_t i) {
  if (i >= pattern.size()) {
    return false;
  }
  if (pattern[i] == '#') {
    return true;
  }
  return pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#';
}

std::optional<Field> FindField(std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    bool plusSign = pattern[i] == '+' && StartsDigitRun(pattern, i + 1);
    if (!plusSign && !StartsDigitRun(pattern, i)) {
      continue;
    }
    Field field;
    field.begin = i;
    field.plusSign = plusSign;
    std::size_t j = plusSign ? i + 1 : i;
    for (; j < pattern.size(); ++j) {
      if (pattern[j] == '#') {
        ++(field.hasPoint ? field.decimals : field.integerPositions);
      } else if (pattern[j] == '.' && !field.hasPoint) {
        field.hasPoint = true;
      } else {
        break;
      }
    }
    field.end = j;
    return field;
  }
  return std::nullopt;
}

}  // namespace

std::string FormatFree(double value) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  Decimal decimal = ToDecimal(value);
  RoundToDigits(decimal, kSignificantDigits);
  if (decimal.IsZero()) {
    return " 0";
  }
  std::string text(1, decimal.negative ? '-' : ' ');
  const auto digitCount = static_cast<long long>(decimal.digits.size());
  const long long point = decimal.point;
  if (point > 0 && point <= kSignificantDigits) {
    for (long long place = point - 1; place >= 0; --place) {
      text += DigitAt(decimal, place);
    }
    if (digitCount > point) {
      text += '.';
      text.append(decimal.digits, static_cast<std::size_t>(point));
    }
  } else if (point <= 0 && digitCount - point <= kSignificantDigits) {
    text += "0.";
    text.append(static_cast<std::size_t>(-point), '0');
    text += decimal.digits;
  } else {
    text += decimal.digits[0];
    if (digitCount > 1) {
      text += '.';
      text.append(decimal.digits, 1);
    }
    long long exponent = point - 1;
    text += exponent < 0 ? "E-" : "E+";
    std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentDigits.size() < 2) {
      text += '0';
    }
    text += exponentDigits;
  }
  return text;
}

std::string FormatPattern(std::string_view pattern, double value) {
  std::optional<Field> found = FindField(pattern);
  if (!found) {
    // A pattern without a digit field still shows the number rather than losing it.
    return std::string(pattern) + FormatFree(value);
  }
  const Field& field = *found;
  std::string text(pattern.substr(0, field.begin));
  const std::string_view after = pattern.substr(field.end);

  // The overflow text of a number with more than 7 integer digits, or one that is not
  // finite, is the free format: its further digits would not be significant anyway.
  auto freeOverflow = [&] {
    std::string free = FormatFree(value);
    text += '%';
    if (free[0] == '-') {
      text += '-';
    } else if (field.plusSign) {
      text += '+';
    }
    text.append(free, 1);
    text += after;
    return text;
  };
  if (!std::isfinite(value)) {
    return freeOverflow();
  }

  Decimal decimal = ToDecimal(value);
  // One rounding at the coarser of the last shown place and the 7th significant digit,
  // so no digit is rounded twice.
  RoundToDigits(decimal, std::min(kSignificantDigits, decimal.point + field.decimals));
  // A number that rounds to zero is shown without a minus sign.
  const bool negative = decimal.negative && !decimal.IsZero();

  std::string integerDigits;
  for (long long place = decimal.point - 1; place >= 0; --place) {
    integerDigits += DigitAt(decimal, place);
  }
  if (integerDigits.size() > static_cast<std::size_t>(kSignificantDigits) &&
      integerDigits.size() > static_cast<std::size_t>(field.integerPositions)) {
    return freeOverflow();
  }
  std::string sign = negative ? "-" : (field.plusSign ? "+" : "");
  if (integerDigits.empty() && field.integerPositions > 0) {
    integerDigits = "0";
  }
  const long long available = field.integerPositions + (field.plusSign ? 1 : 0);
  auto needed = static_cast<long long>(sign.size() + integerDigits.size());
  // Like the classic print-using: a leading zero gives way to the minus sign ("#.#" of
  // -0.3 is "-.3") rather than letting the number overflow.
  if (needed > available && integerDigits == "0" && decimal.point <= 0) {
    integerDigits.clear();
    --needed;
  }
  if (needed > available) {
    text += '%';
  } else {
    text.append(static_cast<std::size_t>(available - needed), ' ');
  }
  text += sign;
  text += integerDigits;
  if (field.hasPoint) {
    text += '.';
    for (long long place = -1; place >= -field.decimals; --place) {
      text += DigitAt(decimal, place);
    }
  }
  text += after;
  return text;
}

float ParseTypedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  auto isDigit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  // The significant digits without leading zeros, and the place of the point.
  std::string digits;
  long long point = 0;
  bool anyDigit = false;
  for (; isDigit(i); ++i) {
    anyDigit = true;
    if (!digits.empty() || text[i] != '0') {
      digits += text[i];
      ++point;
    }
  }
  // German pupils write a decimal comma; it reads as the point.
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    for (; isDigit(i); ++i) {
      anyDigit = true;
      if (!digits.empty() || text[i] != '0') {
        digits += text[i];
      } else {
        --point;
      }
    }
  }
  if (!anyDigit) {
    return 0.0f;
  }
  // An exponent counts only with at least one digit: "1e" and "1e+" are just 1.
  if (i < text.size() &&
      (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponentNegative = text[j] == '-';
      ++j;
    }
    if (isDigit(j)) {
      // Held far beyond the float range, so huge exponents cannot overflow.
      long long exponent = 0;
      for (; isDigit(j); ++j) {
        exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000LL);
      }
      point += exponentNegative ? -exponent : exponent;
    }
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  if (digits.empty()) {
    return 0.0f;
  }
  const float largest = negative ? -FLT_MAX : FLT_MAX;
  // 0.d * 10^point: beyond 10^39 no float reaches, below 10^-46 every float rounds to 0.
  if (point > 39) {
    return largest;
  }
  if (point < -46) {
    return 0.0f;
  }
  std::string clean = "0." + digits + "e" + std::to_string(point);
  float magnitude = 0.0f;
  std::from_chars_result result =
      ReadFloat(clean.data(), clean.data() + clean.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    return point > 0 ? largest : 0.0f;
  }
  if (result.ec != std::errc{} || magnitude == 0.0f) {
    return 0.0f;
  }
  if (std::isinf(magnitude)) {
    return largest;
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace fourierlab
