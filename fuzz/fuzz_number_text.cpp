// The texts of numbers: the free format and every digit pattern of the screens, for any
// double. A number that fits its field fills exactly the pattern's width; one that does
// not fit is marked with "%"; the free format reads back as the number to 7 digits.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "display/number_format.h"
#include "fuzz_check.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

namespace {

// The patterns the screens print with, and a few of their relatives.
constexpr std::string_view kPatterns[] = {"###.#", "##.#", "###", " ###", "####", "##", "##.", "###.##",
                                          "+###", "+##.#", "#", ".#", "#.#", "", "x", "##.#.#", "+"};

void CheckFree(double value) {
  const std::string text = FormatFree(value);
  Require(!text.empty() && (text[0] == ' ' || text[0] == '-'), "free format of a number starts with '" + text + "'");
  Require(text.size() <= 16, "free format '" + text + "' is too long");
  if (!std::isfinite(value)) return;
  // A float is written with the fewest digits that read back as that float; tiny floats
  // have few significant digits of their own. The text is read as a double: rounded to 7
  // digits, the largest floats (3.4028235e38) lie beyond the largest float
  // (3.402824E+38), which is still the number to 7 digits.
  const bool isFloat = std::fabs(value) <= FLT_MAX && static_cast<double>(static_cast<float>(value)) == value;
  if (isFloat) {
    const double readBack = std::strtod(text.c_str(), nullptr);
    Require(static_cast<float>(readBack) == static_cast<float>(value) ||
                std::fabs(readBack - value) <= std::fabs(value) * 1e-6,
            "free format '" + text + "' does not read back as the float " + std::to_string(value));
    return;
  }
  const double read = std::strtod(text.c_str(), nullptr);
  const double tolerance = std::fabs(value) * 1e-6 + 1e-300;
  Require(std::fabs(read - value) <= tolerance || (std::fabs(value) > DBL_MAX / 2 && std::isinf(read)),
          "free format '" + text + "' does not read back as " + std::to_string(value));
}

void CheckPattern(std::string_view pattern, double value) {
  const std::string text = FormatPattern(pattern, value);
  if (pattern.find('#') == std::string_view::npos) return;
  if (text.find('%') == std::string::npos)
    Require(text.size() == pattern.size(),
            "'" + std::string(pattern) + "' of " + std::to_string(value) + " gave '" + text + "' of another width");
  Require(text.size() <= pattern.size() + 20, "'" + std::string(pattern) + "' gave the long text '" + text + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value = 0;
  std::memcpy(&value, data, sizeof value);
  CheckFree(value);
  CheckFree(static_cast<double>(static_cast<float>(value)));
  for (std::string_view pattern : kPatterns) {
    CheckPattern(pattern, value);
    CheckPattern(pattern, static_cast<double>(static_cast<float>(value)));
  }
  // The rest of the input is a pattern of its own.
  const std::string_view pattern(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);
  CheckPattern(pattern, value);
  return 0;
}
