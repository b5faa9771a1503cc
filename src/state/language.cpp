#include "state/language.h"

#include <cstdlib>

namespace fourierlab {

const Catalogue& TextsOf(Language language) {
  return language == Language::English ? kEnglishTexts : kGermanTexts;
}

std::optional<Language> LanguageNamed(std::string_view code) {
  if (code == "de") return Language::German;
  if (code == "en") return Language::English;
  return std::nullopt;
}

Language LanguageOfLocale(const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("en") ? Language::English : Language::German;
  }
  return Language::German;
}

Language LanguageOfLocale() {
  return LanguageOfLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace fourierlab
