// The README, --help and the manual page describe one command line: the same options in
// their synopses, the same option list, the same exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fourierlab {
namespace {

std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(FOURIERLAB_SOURCE_DIR) + "/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string HelpText() {
  std::string text;
  if (std::FILE* pipe = ::popen(("LC_ALL=C " + std::string(FOURIERLAB_BINARY) + " --help").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

// The part of `text` from the first `from` to the next `to` after it (or the end).
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

std::set<std::string> Options(const std::string& text) {
  static const std::regex option("--[a-z][a-z-]*");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// Each match of `pattern`'s first group, one per line of `text`.
std::set<std::string> Column(const std::string& text, const std::string& pattern) {
  const std::regex line(pattern);
  std::set<std::string> found;
  std::istringstream in(text);
  std::string row;
  std::smatch match;
  while (std::getline(in, row))
    if (std::regex_search(row, match, line)) found.insert(match[1]);
  return found;
}

// The manual page as plain text: roff's escaped minus signs as minus signs.
std::string ManPage() {
  std::string page = ReadSource("data/fourierlab.1");
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.replace(at, 2, "-");
  return page;
}

TEST(CommandLineDocs, ReadmeHelpAndManualPageAgree) {
  const std::string help = HelpText();
  const std::string readme = Between(ReadSource("README.md"), "\n## The command line", "\n## ");
  const std::string man = ManPage();
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(readme.empty());

  // The synopses name the same options.
  const auto synopsis = Options(Between(help, "Usage:", "\n\n"));
  EXPECT_TRUE(synopsis.contains("--trace-latency"));
  EXPECT_EQ(Options(Between(readme, "```\n", "```")), synopsis);
  EXPECT_EQ(Options(Between(man, ".SH SYNOPSIS", ".SH ")), synopsis);

  // The option lists: every option of the synopses and "--".
  auto listed = synopsis;
  listed.insert("--");
  EXPECT_EQ(Column(Between(help, "Options:", "\n\n"), "^  (--[a-z-]*) "), listed);
  EXPECT_EQ(Column(Between(man, ".SH OPTIONS", ".SH "), "^\\.B[I]? (--[a-z-]*)"), listed);

  // The exit codes.
  const std::set<std::string> codes = {"0", "1", "2"};
  EXPECT_EQ(Column(Between(help, "Exit status:", "\n\n"), "^  ([0-9]+)  "), codes);
  EXPECT_EQ(Column(readme, "^\\| ([0-9]+) \\|"), codes);
  EXPECT_EQ(Column(Between(man, ".SH EXIT STATUS", ".SH "), "^\\.B ([0-9]+)$"), codes);
}

}  // namespace
}  // namespace fourierlab
