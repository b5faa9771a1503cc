// textc: compiles the text catalogues of texts/*.texts into a C++ header and source of
// constant tables, one table for each language.
//
// Usage: textc OUTPUT.h OUTPUT.cpp first.texts [more.texts ...]
// The source includes the header as "state/" and its file name.
//
// A catalogue holds one text a line; '#' at the start of a line begins a comment and
// empty lines are skipped. The first line that is no comment names the table:
//   catalogue <TableName>            (kGermanTexts, kEnglishTexts, ...)
// and every other line is
//   <name> = "<text>"
// with the text everything between the first and the last double quote, blanks kept, in
// UTF-8. A name on several lines in a row is a list of that many texts. The first
// catalogue sets the names and the length of each list; every other catalogue must have
// the same names with lists of the same lengths. Every character must exist in code page
// 437, the screen's character set.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct Entry {
  std::string name;
  std::vector<std::string> texts;
};

struct Catalogue {
  std::string path;
  std::string tableName;
  std::vector<Entry> entries;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  std::cerr << file << ":" << line << ": " << message << "\n";
  std::exit(1);
}

bool IsName(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

Catalogue ReadCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  Catalogue catalogue;
  catalogue.path = path;
  std::map<std::string, int> seen;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (catalogue.tableName.empty()) {
      std::istringstream words(line);
      std::string keyword;
      words >> keyword >> catalogue.tableName;
      if (keyword != "catalogue" || !IsName(catalogue.tableName))
        Fail(path, lineNumber, "the first line must be 'catalogue <TableName>'");
      continue;
    }
    const auto equals = line.find('=');
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (equals == std::string::npos || open == std::string::npos || open < equals || close == open)
      Fail(path, lineNumber, "expected: name = \"text\"");
    std::string name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!IsName(name)) Fail(path, lineNumber, "'" + name + "' is no name (letters and digits)");
    for (std::size_t i = equals + 1; i < open; ++i)
      if (line[i] != ' ') Fail(path, lineNumber, "only blanks may stand between '=' and the text");
    for (std::size_t i = close + 1; i < line.size(); ++i)
      if (line[i] != ' ') Fail(path, lineNumber, "nothing may follow the closing quote");
    const std::string text = line.substr(open + 1, close - open - 1);
    int unmapped = 0;
    fourierlab::Cp437FromUtf8(text, &unmapped);
    if (unmapped > 0) Fail(path, lineNumber, "the text has characters that code page 437 lacks");
    for (unsigned char c : text)
      if (c < 32) Fail(path, lineNumber, "the text has a control character");
    if (!catalogue.entries.empty() && catalogue.entries.back().name == name) {
      catalogue.entries.back().texts.push_back(text);
      continue;
    }
    if (seen.count(name)) Fail(path, lineNumber, "'" + name + "' again; the lines of a list stand together");
    seen[name] = lineNumber;
    catalogue.entries.push_back({name, {text}});
  }
  if (catalogue.tableName.empty()) Fail(path, lineNumber, "no 'catalogue <TableName>' line");
  return catalogue;
}

// Every catalogue has the names of the first, with lists of the same lengths.
void CheckLike(const Catalogue& first, const Catalogue& other) {
  std::map<std::string, const Entry*> byName;
  for (const Entry& entry : other.entries) byName[entry.name] = &entry;
  for (const Entry& entry : first.entries) {
    const auto found = byName.find(entry.name);
    if (found == byName.end()) Fail(other.path, 0, "'" + entry.name + "' is missing");
    if (found->second->texts.size() != entry.texts.size())
      Fail(other.path, 0, "'" + entry.name + "' has " + std::to_string(found->second->texts.size()) +
                              " lines, " + first.path + " has " + std::to_string(entry.texts.size()));
    byName.erase(found);
  }
  if (!byName.empty()) Fail(other.path, 0, "'" + byName.begin()->first + "' is not in " + first.path);
}

const Entry& EntryNamed(const Catalogue& catalogue, const std::string& name) {
  for (const Entry& entry : catalogue.entries)
    if (entry.name == name) return entry;
  std::abort();
}

std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WriteHeader(const std::string& path, const std::vector<Catalogue>& catalogues) {
  std::ofstream out(path);
  if (!out) Fail(path, 0, "cannot write");
  const Catalogue& first = catalogues.front();
  out << "// Generated by textc from the text catalogues; edit those instead.\n"
         "#pragma once\n\n#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
         "namespace fourierlab {\n\n"
         "// Every text of the screens in one language.\n"
         "struct Catalogue {\n";
  for (const Entry& entry : first.entries) {
    if (entry.texts.size() == 1)
      out << "  std::string_view " << entry.name << ";\n";
    else
      out << "  std::array<std::string_view, " << entry.texts.size() << "> " << entry.name << ";\n";
  }
  out << "};\n\n";
  for (const Catalogue& catalogue : catalogues) out << "extern const Catalogue " << catalogue.tableName << ";\n";
  out << "\n// Calls visit(name, index, text) for every text of the catalogue, lines of a list by index.\n"
         "template <typename Visit>\n"
         "void ForEachText(const Catalogue& texts, Visit visit) {\n";
  for (const Entry& entry : first.entries) {
    if (entry.texts.size() == 1)
      out << "  visit(std::string_view(\"" << entry.name << "\"), std::size_t{0}, texts." << entry.name << ");\n";
    else
      out << "  for (std::size_t i = 0; i < texts." << entry.name << ".size(); ++i) visit(std::string_view(\""
          << entry.name << "\"), i, texts." << entry.name << "[i]);\n";
  }
  out << "}\n\n}  // namespace fourierlab\n";
}

void WriteSource(const std::string& path, const std::string& headerName, const std::vector<Catalogue>& catalogues) {
  std::ofstream out(path);
  if (!out) Fail(path, 0, "cannot write");
  out << "// Generated by textc from the text catalogues; edit those instead.\n"
         "#include \"" << headerName << "\"\n\nnamespace fourierlab {\n";
  for (const Catalogue& catalogue : catalogues) {
    out << "\n// " << catalogue.path << "\nconst Catalogue " << catalogue.tableName << " = {\n";
    for (const Entry& firstEntry : catalogues.front().entries) {
      const Entry& entry = EntryNamed(catalogue, firstEntry.name);
      out << "    ." << entry.name << " = ";
      if (entry.texts.size() == 1) {
        out << Literal(entry.texts[0]) << ",\n";
      } else {
        out << "{{\n";
        for (const std::string& text : entry.texts) out << "        " << Literal(text) << ",\n";
        out << "    }},\n";
      }
    }
    out << "};\n";
  }
  out << "\n}  // namespace fourierlab\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: textc OUTPUT.h OUTPUT.cpp first.texts [more.texts ...]\n";
    return 2;
  }
  std::vector<Catalogue> catalogues;
  for (int i = 3; i < argc; ++i) catalogues.push_back(ReadCatalogue(argv[i]));
  for (std::size_t i = 1; i < catalogues.size(); ++i) CheckLike(catalogues.front(), catalogues[i]);
  const std::string headerPath = argv[1];
  const auto slash = headerPath.rfind('/');
  WriteHeader(headerPath, catalogues);
  WriteSource(argv[2], "state/" + (slash == std::string::npos ? headerPath : headerPath.substr(slash + 1)), catalogues);
  return 0;
}
