#include "script/key_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "script/key_script.h"

namespace fourierlab {
namespace {

constexpr std::string_view kBlanks = " \t\r";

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

}  // namespace

std::optional<std::string> KeyScriptFromLines(std::string_view text, std::string_view name, std::string* error) {
  std::string script;
  std::size_t lineNumber = 0;
  std::size_t position = 0;
  while (position <= text.size()) {
    const std::size_t end = std::min(text.find('\n', position), text.size());
    const std::string_view line = WithoutComment(text.substr(position, end - position));
    ++lineNumber;
    std::string lineError;
    if (!ParseKeyScript(line, &lineError)) {
      if (error) *error = std::string(name) + ", line " + std::to_string(lineNumber) + ": " + lineError;
      return std::nullopt;
    }
    script.append(line);
    script.push_back('\n');
    position = end + 1;
  }
  // Each line is a script of its own; together they may still exceed the press limit.
  std::string scriptError;
  if (!ParseKeyScript(script, &scriptError)) {
    if (error) *error = std::string(name) + ": " + scriptError;
    return std::nullopt;
  }
  return script;
}

std::optional<std::string> ReadKeyScriptFile(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = "cannot read key file " + path + ": " + why;
    return std::nullopt;
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail("it is a folder");
  if (!S_ISREG(info.st_mode)) return fail("it is not a plain file");
  if (static_cast<std::size_t>(info.st_size) > kMaxKeyFileBytes)
    return fail("larger than " + std::to_string(kMaxKeyFileBytes / (1024 * 1024)) + " MB, no key script");
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(std::strerror(errno));
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return fail("read error");
  if (text.size() > kMaxKeyFileBytes) return fail("it grew while it was read");
  return KeyScriptFromLines(text, "key file " + path, error);
}

}  // namespace fourierlab
