#include "script/key_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "script/key_script.h"

namespace fourierlab {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line without its comment: everything from the first token that begins with #.
std::string_view WithoutComment(std::string_view line) {
  std::size_t position = 0;
  while (position < line.size()) {
    const std::size_t start = line.find_first_not_of(kBlanks, position);
    if (start == std::string_view::npos) break;
    if (line[start] == '#') return line.substr(0, start);
    position = line.find_first_of(kBlanks, start);
    if (position == std::string_view::npos) break;
  }
  return line;
}

// Turns the lines of `text` into the script in place, so a large file is held only once.
bool StripLines(std::string& text, std::string_view name, std::string* error, Language messages) {
  std::size_t position = 0;
  // Some editors begin a UTF-8 file with a byte-order mark; it is no token.
  if (std::string_view(text).starts_with(kByteOrderMark)) position = kByteOrderMark.size();
  // The presses of all lines so far: the file fails at the line that passes the limit,
  // before any later line is read.
  long presses = 0;
  const auto count = [](const ScriptStep&, long) {};
  std::size_t written = 0;
  std::size_t lineNumber = 0;
  const std::size_t size = text.size();
  while (position <= size) {
    const std::size_t end = std::min(text.find('\n', position), size);
    const std::string_view line = WithoutComment(std::string_view(text).substr(position, end - position));
    ++lineNumber;
    std::string lineError;
    if (!ReadKeyScript(line, count, presses, &lineError, messages)) {
      if (error)
        *error = Filled(messages.texts().keyFileLine,
                        {{"file", name}, {"line", std::to_string(lineNumber)}, {"message", lineError}});
      return false;
    }
    // The script never grows past what was read: each line ends with its newline or ends
    // the text, and at most one newline is added at the very end.
    const std::size_t length = line.size();
    if (written != position) std::memmove(text.data() + written, text.data() + position, length);
    written += length;
    position = end + 1;
    if (written < text.size()) {
      text[written++] = '\n';
    } else {
      text.push_back('\n');
      ++written;
    }
  }
  text.resize(written);
  return true;
}

}  // namespace

std::optional<std::string> KeyScriptFromLines(std::string_view text, std::string_view name, std::string* error,
                                              Language messages) {
  std::string script(text);
  if (!StripLines(script, name, error, messages)) return std::nullopt;
  return script;
}

std::optional<std::string> ReadKeyScriptFile(const std::string& path, std::string* error, Language messages) {
  const Catalogue& texts = messages.texts();
  auto fail = [&](std::string_view why) -> std::optional<std::string> {
    if (error) *error = Filled(texts.keyFileCannotRead, {{"path", path}, {"why", why}});
    return std::nullopt;
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail(texts.keyFileFolder);
  // A pipe (/dev/stdin from a pipe, a process substitution <(...)) is read to its end,
  // as far as the limit.
  const bool pipe = S_ISFIFO(info.st_mode);
  if (!S_ISREG(info.st_mode) && !pipe) return fail(texts.keyFileNotPlain);
  const std::string tooLarge =
      Filled(texts.keyFileTooLarge, {{"megabytes", std::to_string(kMaxKeyFileBytes / (1024 * 1024))}});
  if (static_cast<std::size_t>(info.st_size) > kMaxKeyFileBytes) return fail(tooLarge);
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(std::strerror(errno));
  std::string text;
  if (!pipe) text.reserve(static_cast<std::size_t>(info.st_size));
  char block[65536];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxKeyFileBytes) return fail(pipe ? std::string_view(tooLarge) : texts.keyFileGrew);
  }
  if (file.bad()) return fail(texts.keyFileReadError);
  if (!StripLines(text, Filled(texts.keyFileName, {{"path", path}}), error, messages)) return std::nullopt;
  return text;
}

}  // namespace fourierlab
