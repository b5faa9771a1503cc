#pragma once
// What the browser page says of a lesson link that is wrong: a part of the link out of its
// range, worded in the page's language, and the step a key script message names.

#include <string>
#include <string_view>

#include "state/language.h"

namespace fourierlab {

// The parts of a lesson link besides its keys (#puzzle=N, &gap=SECONDS, &seed=N).
enum class LinkPart { Puzzle, Gap, Seed };

// The message on the link's `part` whose value `value` is out of its range, in `language`:
// "gap needs a number of seconds from 0 to 3600, not 'x'".
std::string LinkPartMessage(LinkPart part, std::string_view value, Language language);

// The step a key script message names, as it stands there in single quotes ("'Dwn'"), or
// "" when it names none. It is looked for in the English message: a translation may hold
// an apostrophe of its own before it.
std::string StepNamed(std::string_view englishMessage);
// The same for a message on `script`: the longest of its steps that the message quotes, so
// that a step with an apostrophe of its own ("x'") is named whole; else as above.
std::string StepNamed(std::string_view englishMessage, std::string_view script);

}  // namespace fourierlab
