/*
 * Chooses languages from codes, locale names and the environment, and fills placeholders in texts.
 * Both environment searches pass each candidate through LanguageOfLocaleName, which relies on
 * LanguageNamed. They differ in order and fallback: the screens' language reads LANGUAGE first and
 * ends at German, while the message language first checks that a real locale is set and ends at
 * English.
 */
#include "state/language.h"

#include <algorithm>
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
  // The codeset is already cut off, so "C.UTF-8" counts as C here.
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  // The full name goes first, so a catalogue for a territory wins over the one for the bare
  // language.
  if (const auto exact = LanguageNamed(name)) return exact;
  return LanguageNamed(name.substr(0, name.find('_')));
}

Language LanguageOfLocale(const std::function<const char*(const char*)>& variable) {
  if (const char* list = variable("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      // Without a colon the whole rest is the entry. Empty or unknown entries give no language,
      // and the search moves on to the next one.
      if (const auto language = LanguageOfLocaleName(rest.substr(0, colon))) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    // The first variable that is set decides, even if it names no known language: LC_ALL=C with
    // LANG=fr_FR gives German, not French.
    return LanguageOfLocaleName(value).value_or(Language::German);
  }
  return Language::German;
}

Language LanguageOfLocale() {
  return LanguageOfLocale([](const char* name) { return std::getenv(name); });
}

Language MessageLanguageOfLocale(const std::function<const char*(const char*)>& variable) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // This check and the one for C and POSIX come before LANGUAGE is read, so LANGUAGE=fr with
  // LC_ALL=C still gives English.
  if (locale == nullptr) return Language::English;
  const std::string_view name = std::string_view(locale).substr(0, std::string_view(locale).find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return Language::English;
  if (const char* list = variable("LANGUAGE")) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      if (const auto language = LanguageOfLocaleName(rest.substr(0, colon))) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return LanguageOfLocaleName(locale).value_or(Language::English);
}

Language MessageLanguageOfLocale() {
  return MessageLanguageOfLocale([](const char* name) { return std::getenv(name); });
}

std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string filled;
  filled.reserve(text.size());
  std::size_t at = 0;
  // Only `text` is scanned, never the inserted values, so a value that contains braces is not
  // expanded again.
  while (at < text.size()) {
    const auto open = text.find('{', at);
    const auto close = open == std::string_view::npos ? open : text.find('}', open);
    // An opening brace that is never closed ends the search; the rest, brace included, is copied
    // after the loop.
    if (close == std::string_view::npos) break;
    // In "option {option} needs a value" the braces stand at 7 and 14, so the name is the 6
    // characters from 8 and the scan resumes at 15.
    const std::string_view name = text.substr(open + 1, close - open - 1);
    filled += text.substr(at, open - at);
    const auto value = std::find_if(values.begin(), values.end(), [&](const auto& pair) { return pair.first == name; });
    if (value != values.end())
      filled += value->second;
    else
      filled += text.substr(open, close - open + 1);
    at = close + 1;
  }
  // Copies what follows the last placeholder, which is empty when the text ends with one.
  filled += text.substr(std::min(at, text.size()));
  return filled;
}

}  // namespace fourierlab
