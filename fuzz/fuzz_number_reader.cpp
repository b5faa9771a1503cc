// The reader of typed lines: any text gives a finite number, the same text always the same
// number, and a plain decimal number reads as the nearest float, as the C library reads it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/number_format.h"
#include "fuzz_check.h"

using fourierlab::ParseTypedNumber;
using fourierlab::fuzz::Require;

namespace {

// True for blanks, a sign, digits and at most one point with at least one digit: text the
// C library reads the same way. Short, so strtof's rounding is exact.
bool PlainDecimal(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit && text.size() < 40;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const float value = ParseTypedNumber(text);
  Require(std::isfinite(value), "'" + text + "' read as a number that is not finite");
  Require(ParseTypedNumber(text) == value, "'" + text + "' read differently the second time");
  if (PlainDecimal(text)) {
    const float expected = std::strtof(text.c_str(), nullptr);
    if (std::isfinite(expected))
      Require(value == expected || (value == 0 && expected == 0),
              "'" + text + "' read as " + std::to_string(value) + ", the C library reads " + std::to_string(expected));
  }
  // A decimal comma reads exactly as a point.
  if (text.find(',') != std::string::npos) {
    std::string withPoints = text;
    for (char& c : withPoints)
      if (c == ',') c = '.';
    Require(ParseTypedNumber(withPoints) == value, "'" + text + "' read unlike '" + withPoints + "'");
  }
  return 0;
}
