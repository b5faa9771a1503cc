#pragma once
// The languages of the screens and how the program chooses one. Every text a screen
// shows comes from the catalogue of the chosen language, compiled in: German from
// texts/german.texts, every other language from its po/<code>.po. The languages are
// those the build found there.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/catalogue.h"  // generated from texts/german.texts and po/*.po

namespace fourierlab {

// One language of the list: German first, then the others in the order of their codes.
class Language {
 public:
  constexpr Language() = default;  // German
  static const Language German;
  static const Language English;  // the language every other one falls back to
  static std::vector<Language> All();

  std::string_view code() const { return kCatalogueLanguages[index_].code; }
  const Catalogue& texts() const { return *kCatalogueLanguages[index_].texts; }
  std::string_view name() const { return texts().languageName; }
  bool operator==(const Language&) const = default;

 private:
  explicit constexpr Language(std::size_t index) : index_(index) {}
  std::size_t index_ = 0;
};

inline constexpr Language Language::German = Language(0);
inline constexpr Language Language::English = Language(kEnglishLanguage);

// The catalogue of `language`.
const Catalogue& TextsOf(Language language);

// The language of a code as the command line gives it ("de", "en", "fr", ...); nullopt
// for a code that is not in the list.
std::optional<Language> LanguageNamed(std::string_view code);

// The codes of every language, "de, en, es, fr", for messages and the help.
std::string LanguageCodes(std::string_view separator = ", ");

// The language a locale name asks for, with gettext's fallbacks: "fr_CA.UTF-8@euro"
// tries fr_CA, then fr; "C" and "POSIX" ask for none.
std::optional<Language> LanguageOfLocaleName(std::string_view locale);

// The language the environment asks for: the first entry of LANGUAGE (a colon list,
// "fr:en") that names a language, else the locale of messages, the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; German when none names a language.
// `variable` reads one environment variable (nullptr when unset).
Language LanguageOfLocale(const std::function<const char*(const char*)>& variable);
Language LanguageOfLocale();

// The language of the terminal, --help and the program's messages, that the environment
// asks for, as gettext programs choose theirs: English (the texts scripts have always
// read) in the C or POSIX locale or without one, whatever LANGUAGE says; else the first
// entry of LANGUAGE that names a language, then the locale of messages (the first of
// LC_ALL, LC_MESSAGES and LANG that is set); English when none is one.
Language MessageLanguageOfLocale(const std::function<const char*(const char*)>& variable);
Language MessageLanguageOfLocale();

// `text` with each {name} of `values` replaced by its value ("option {option} needs a
// value" with {"option", "--keys"}); braces of other names stay as they are.
std::string Filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace fourierlab
