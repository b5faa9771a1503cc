#include "state/language.h"

#include <cstdlib>

namespace fourierlab {

std::vector<Language> Language::All() {
  std::vector<Language> all;
  for (std::size_t i = 0; i < kCatalogueLanguages.size(); ++i) all.push_back(Language(i));
  return all;
}

const Catalogue& TextsOf(Language language) { return language.texts(); }

std::optional<Language> LanguageNamed(std::string_view code) {
  for (const Language& language : Language::All())
    if (language.code() == code) return language;
  return std::nullopt;
}

std::string LanguageCodes(std::string_view separator) {
  std::string codes;
  for (const Language& language : Language::All()) {
    if (!codes.empty()) codes += separator;
    codes += language.code();
  }
  return codes;
}

std::optional<Language> LanguageOfLocaleName(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  if (const auto exact = LanguageNamed(name)) return exact;
  return LanguageNamed(name.substr(0, name.find('_')));
}

Language LanguageOfLocale(const std::function<const char*(const char*)>& variable) {
  if (const char* list = variable("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      if (const auto language = LanguageOfLocaleName(rest.substr(0, colon))) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    return LanguageOfLocaleName(value).value_or(Language::German);
  }
  return Language::German;
}

Language LanguageOfLocale() {
  return LanguageOfLocale([](const char* name) { return std::getenv(name); });
}

}  // namespace fourierlab
