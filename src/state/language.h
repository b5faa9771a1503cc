#pragma once
// The languages of the screens and how the program chooses one. Every text a screen
// shows comes from the catalogue of the chosen language (texts/*.texts, compiled in).

#include <functional>
#include <optional>
#include <string_view>

#include "state/catalogue.h"  // generated from texts/*.texts

namespace fourierlab {

enum class Language { German, English };

// The catalogue of `language`.
const Catalogue& TextsOf(Language language);

// The language of a code as the command line gives it: "de" or "en"; nullopt otherwise.
std::optional<Language> LanguageNamed(std::string_view code);

// The language the locale asks for: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides; English when it starts with "en", German otherwise.
// `variable` reads one environment variable (nullptr when unset).
Language LanguageOfLocale(const std::function<const char*(const char*)>& variable);
Language LanguageOfLocale();

}  // namespace fourierlab
