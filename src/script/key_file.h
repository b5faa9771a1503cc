#pragma once
// Key scripts kept in a file (--keys-file): the tokens of a script over as many lines as
// a lesson needs, one token or more a line; a token that begins with # starts a comment
// that runs to the end of its line (to press the # key itself, write text:#).

#include <optional>
#include <string>
#include <string_view>

#include "state/language.h"

namespace fourierlab {

// A file larger than this is no key script; the limit keeps a wrong file name (a video,
// a disk image) from filling the memory.
inline constexpr std::size_t kMaxKeyFileBytes = 4 * 1024 * 1024;

// The script that the lines of `text` hold, comments removed, or nullopt with a message
// that names `name` and the line of the first bad token in *error, in the language
// `messages`.
std::optional<std::string> KeyScriptFromLines(std::string_view text, std::string_view name, std::string* error,
                                              Language messages = Language::English);

// The same for the file at `path`; also fails with a message when the file cannot be read.
std::optional<std::string> ReadKeyScriptFile(const std::string& path, std::string* error,
                                             Language messages = Language::English);

}  // namespace fourierlab
