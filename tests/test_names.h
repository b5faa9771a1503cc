#pragma once
// Readable, stable names for the cases of parameterised tests, made from what a case
// presses or shows: "1 Right*3" becomes "1_Right_x3", "wait:1" "wait_1", "ä" "ae". Names hold only
// letters, digits and underscores, as googletest and `ctest -R` want them.

#include <string>
#include <string_view>

namespace fourierlab::testing {

inline std::string TestName(std::string_view text) {
  struct Spelling {
    std::string_view from, to;
  };
  static constexpr Spelling kSpellings[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
      {":", "_"}, {"*", "_x"}, {"+", "_plus_"}, {"-", "_minus_"}, {".", "_dot_"}, {",", "_comma_"}, {" ", "_"},
  };
  std::string name;
  for (std::size_t i = 0; i < text.size();) {
    bool spelt = false;
    for (const Spelling& s : kSpellings) {
      if (text.substr(i, s.from.size()) == s.from) {
        name += s.to;
        i += s.from.size();
        spelt = true;
        break;
      }
    }
    if (spelt) continue;
    const auto c = static_cast<unsigned char>(text[i++]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
      name += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      name += std::string("_") + kHex[c >> 4] + kHex[c & 15];
    }
  }
  // Runs of underscores become one, and none stands at either end.
  std::string tidy;
  for (char c : name)
    if (c != '_' || (!tidy.empty() && tidy.back() != '_')) tidy += c;
  while (!tidy.empty() && tidy.back() == '_') tidy.pop_back();
  return tidy.empty() ? "none" : tidy;
}

}  // namespace fourierlab::testing
