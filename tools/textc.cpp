// textc: compiles the screen texts into a C++ header and source of constant tables, one
// table for each language, and writes the translators' template.
//
// Usage: textc OUTPUT.h OUTPUT.cpp german.texts FONT.font... LANGUAGE.po... [PAGE.js]
//        textc --template OUTPUT.pot german.texts
// PAGE.js, when given, receives the languages for the browser page: a JavaScript array of
// each language's code, name and the page's own texts (an object of their NAMEs).
// The source includes the header as "state/" and its file name.
//
// The German catalogue (texts/german.texts) holds one text a line; '#' at the start of a
// line begins a comment and empty lines are skipped. The first line that is no comment
// names the table:
//   catalogue <TableName>
// and every other line is
//   <name> = "<text>"  [<font> <room>]
// with the text everything between the first and the last double quote, blanks kept, in
// UTF-8, and after it the text's room on the screen: its font (bold, small, light) and
// the pixels from its first column to the edge of its place, or "grid" and the columns
// on the text grid; "[keys]" for letters that are read, not drawn, "[free]" for a text
// shown beside the picture, and "[page NAME]" for a text of the browser page, which the
// page knows by NAME (it needs no code page 437), and "[terminal]" for --help and the
// program's messages, printed on the terminal in any letters, where \n breaks a line (the
// English ones must be translated, as scripts read them). A name on several lines in a
// row is a list of that many texts. The comment lines above a text are its notes for the
// translators.
//
// Every other language is a gettext catalogue po/<code>.po: the German text as msgid, the
// text's name as msgctxt ("menuTitle", or "menuEntries[3]" for a line of a list). A text
// that is missing, empty or marked fuzzy there, or whose msgid is no longer the German
// text, shows the English text (English itself falls back to German); the build names
// those texts. Every text must exist in code page 437, the screen's character set, and
// every letter of it in the font it is drawn in.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct Room {
  std::string font;  // bold, small, light, grid, keys, free, page or terminal
  int size = 0;      // pixels, or columns for the grid
  std::string key;   // for a text of the browser page: the name the page knows it by
};

struct Line {
  std::string text;
  Room room;
  int lineNumber = 0;
  std::string notes;  // the comment lines above it, joined by newlines
};

struct Entry {
  std::string name;
  std::vector<Line> lines;
};

struct Catalogue {
  std::string path;
  std::string tableName;
  std::vector<Entry> entries;
};

// The letters a font draws (codes without a glyph of their own are not drawn).
using FontLetters = std::map<std::string, std::array<bool, 256>>;

struct Translation {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  int lineNumber = 0;
};

struct PoFile {
  std::string path;
  std::string code;
  std::map<std::string, Translation> byContext;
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

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Room ReadRoom(const std::string& path, int lineNumber, const std::string& after) {
  const std::string room = Trim(after);
  const std::string hint =
      "after the text comes its room: [bold|small|light PIXELS], [grid COLUMNS], [keys], [free], [page NAME] or "
      "[terminal]";
  if (room.size() < 2 || room.front() != '[' || room.back() != ']') Fail(path, lineNumber, hint);
  std::istringstream words(room.substr(1, room.size() - 2));
  Room result;
  words >> result.font;
  if (result.font == "keys" || result.font == "free" || result.font == "terminal") {
    std::string more;
    if (words >> more) Fail(path, lineNumber, hint);
    return result;
  }
  if (result.font == "page") {
    std::string more;
    if (!(words >> result.key) || !IsName(result.key) || (words >> more)) Fail(path, lineNumber, hint);
    return result;
  }
  if (result.font != "bold" && result.font != "small" && result.font != "light" && result.font != "grid")
    Fail(path, lineNumber, hint);
  std::string more;
  if (!(words >> result.size) || result.size <= 0 || result.size > 640 || (words >> more))
    Fail(path, lineNumber, hint);
  return result;
}

void CheckText(const std::string& path, int lineNumber, const std::string& text, const Room& room,
               const FontLetters& fonts) {
  for (unsigned char c : text)
    if (c < 32 && !(c == '\n' && room.font == "terminal")) Fail(path, lineNumber, "the text has a control character");
  if (room.font == "page" || room.font == "terminal") return;  // the browser or the terminal draws it, in any letters
  int unmapped = 0;
  const std::string codes = fourierlab::Cp437FromUtf8(text, &unmapped);
  if (unmapped > 0) Fail(path, lineNumber, "the text has characters that code page 437 lacks: \"" + text + "\"");
  const auto font = fonts.find(room.font);
  if (font == fonts.end()) return;
  for (unsigned char code : codes) {
    if (code == ' ' || font->second[code]) continue;
    Fail(path, lineNumber, "the " + room.font + " font has no letter for code " + std::to_string(code) +
                               " of \"" + text + "\"; draw it in fonts/" + room.font + ".font");
  }
}

Catalogue ReadCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  Catalogue catalogue;
  catalogue.path = path;
  std::map<std::string, int> seen;
  std::string line;
  std::string notes;
  bool notesEnded = false;  // a text follows the comment block
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (notesEnded) notes.clear();
      notesEnded = false;
      std::string comment = line.substr(1);
      if (!comment.empty() && comment[0] == ' ') comment.erase(0, 1);
      notes += (notes.empty() ? "" : "\n") + comment;
      continue;
    }
    notesEnded = true;
    if (catalogue.tableName.empty()) {
      std::istringstream words(line);
      std::string keyword;
      words >> keyword >> catalogue.tableName;
      if (keyword != "catalogue" || !IsName(catalogue.tableName))
        Fail(path, lineNumber, "the first line must be 'catalogue <TableName>'");
      notes.clear();
      continue;
    }
    const auto equals = line.find('=');
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (equals == std::string::npos || open == std::string::npos || open < equals || close == open)
      Fail(path, lineNumber, "expected: name = \"text\"  [room]");
    std::string name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!IsName(name)) Fail(path, lineNumber, "'" + name + "' is no name (letters and digits)");
    for (std::size_t i = equals + 1; i < open; ++i)
      if (line[i] != ' ') Fail(path, lineNumber, "only blanks may stand between '=' and the text");
    Line text;
    text.text = line.substr(open + 1, close - open - 1);
    text.room = ReadRoom(path, lineNumber, line.substr(close + 1));
    text.lineNumber = lineNumber;
    text.notes = notes;
    if (text.text.empty()) Fail(path, lineNumber, "a text is never empty (a blank stands for nothing)");
    if (text.room.font == "terminal") {
      // \n breaks a line of a text on the terminal.
      std::string broken;
      for (std::size_t at = 0; at < text.text.size(); ++at) {
        const bool newLine = text.text[at] == '\\' && at + 1 < text.text.size() && text.text[at + 1] == 'n';
        broken += newLine ? '\n' : text.text[at];
        if (newLine) ++at;
      }
      text.text = broken;
      if (text.text.find('\\') != std::string::npos) Fail(path, lineNumber, "a backslash is only \\n, a new line");
    }
    if (!catalogue.entries.empty() && catalogue.entries.back().name == name) {
      const std::vector<Line>& lines = catalogue.entries.back().lines;
      if ((text.room.font == "page") != (lines.front().room.font == "page"))
        Fail(path, lineNumber, "the lines of a list are all texts of the page, [page NAME], or none is");
      for (const Line& before : lines)
        if (!text.room.key.empty() && before.room.key == text.room.key)
          Fail(path, lineNumber, "the page's text " + text.room.key + " again (line " +
                                     std::to_string(before.lineNumber) + ")");
      catalogue.entries.back().lines.push_back(text);
      continue;
    }
    if (seen.count(name)) Fail(path, lineNumber, "'" + name + "' again; the lines of a list stand together");
    seen[name] = lineNumber;
    catalogue.entries.push_back({name, {text}});
  }
  if (catalogue.tableName.empty()) Fail(path, lineNumber, "no 'catalogue <TableName>' line");
  return catalogue;
}

// The letters of one text-art font: a glyph block drawn unless its label says it stands
// in for a missing one ("placeholder", "blank", "empty"); a later block replaces an
// earlier one.
std::array<bool, 256> ReadFontLetters(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  std::array<bool, 256> drawn{};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword, codes;
    if (!(words >> keyword) || keyword != "glyph" || !(words >> codes)) continue;
    const auto dash = codes.find('-', 1);
    const int first = std::atoi(codes.substr(0, dash).c_str());
    const int last = dash == std::string::npos ? first : std::atoi(codes.substr(dash + 1).c_str());
    bool standIn = false;
    std::string word;
    while (words >> word && word != "width")
      standIn = standIn || word == "placeholder" || word == "blank" || word == "empty";
    for (int code = std::max(first, 0); code <= std::min(last, 255); ++code) drawn[code] = !standIn;
  }
  return drawn;
}

// A text's msgctxt: its name, a list's line by its index, a text of the page by the name
// the page knows it by (so that a new one anywhere in the list moves no other).
std::string Context(const Entry& entry, std::size_t line) {
  if (!entry.lines[line].room.key.empty()) return entry.name + "[" + entry.lines[line].room.key + "]";
  return entry.lines.size() == 1 ? entry.name : entry.name + "[" + std::to_string(line) + "]";
}

// --- PO files ------------------------------------------------------------------------

std::string Unquote(const std::string& path, int lineNumber, const std::string& quoted) {
  const std::string text = Trim(quoted);
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') Fail(path, lineNumber, "expected a quoted string");
  std::string out;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '"') Fail(path, lineNumber, "a double quote inside a string needs a backslash");
    if (c == '\\') {
      if (i + 2 >= text.size()) Fail(path, lineNumber, "a backslash ends the string");
      c = text[++i];
      switch (c) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case '"': case '\\': break;
        default: Fail(path, lineNumber, std::string("unknown escape \\") + c);
      }
    }
    out += c;
  }
  return out;
}

PoFile ReadPo(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  PoFile po;
  po.path = path;
  const auto slash = path.rfind('/');
  po.code = path.substr(slash == std::string::npos ? 0 : slash + 1);
  po.code = po.code.substr(0, po.code.size() - 3);
  for (char c : po.code)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') Fail(path, 0, "a language code is letters, digits and _");

  struct Pending {
    std::optional<std::string> context, msgid, msgstr;
    bool fuzzy = false;
    int lineNumber = 0;
  } entry;
  std::string* field = nullptr;  // the string that continuation lines extend
  const auto finish = [&]() {
    if (entry.msgid) {
      if (!entry.msgstr) Fail(path, entry.lineNumber, "msgid without msgstr");
      if (entry.context) {
        if (po.byContext.count(*entry.context)) Fail(path, entry.lineNumber, "msgctxt \"" + *entry.context + "\" again");
        po.byContext[*entry.context] = {*entry.msgid, *entry.msgstr, entry.fuzzy, entry.lineNumber};
      } else if (!entry.msgid->empty()) {
        Fail(path, entry.lineNumber, "every text has its msgctxt, the name of the text");
      }
    }
    entry = Pending{};
    field = nullptr;
  };
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) {
      finish();
      continue;
    }
    if (trimmed[0] == '#') {
      if (entry.msgid) finish();
      if (trimmed.rfind("#,", 0) == 0 && trimmed.find("fuzzy") != std::string::npos) entry.fuzzy = true;
      continue;  // notes, references, previous texts (#|) and obsolete ones (#~)
    }
    if (trimmed[0] == '"') {
      if (!field) Fail(path, lineNumber, "a string continues nothing");
      *field += Unquote(path, lineNumber, trimmed);
      continue;
    }
    const auto blank = trimmed.find(' ');
    const std::string keyword = trimmed.substr(0, blank);
    const std::string value = blank == std::string::npos ? "" : Unquote(path, lineNumber, trimmed.substr(blank));
    if (keyword == "msgctxt") {
      if (entry.msgid) finish();
      entry.context = value;
      field = &*entry.context;
    } else if (keyword == "msgid") {
      if (entry.msgid) finish();
      entry.msgid = value;
      entry.lineNumber = lineNumber;
      field = &*entry.msgid;
    } else if (keyword == "msgstr") {
      if (!entry.msgid || entry.msgstr) Fail(path, lineNumber, "msgstr without its msgid");
      entry.msgstr = value;
      field = &*entry.msgstr;
    } else {
      Fail(path, lineNumber, "unknown keyword '" + keyword + "' (screen texts have no plural forms)");
    }
  }
  finish();
  return po;
}

// One language's texts, each line's text in the order of the German catalogue.
struct LanguageTexts {
  std::string code;
  std::string path;
  std::vector<std::vector<std::string>> texts;
  std::vector<std::string> fuzzy, missing;
};

LanguageTexts Translate(const Catalogue& german, const PoFile& po, const LanguageTexts* fallback,
                        const FontLetters& fonts) {
  LanguageTexts result{po.code, po.path, {}, {}, {}};
  std::map<std::string, bool> used;
  for (std::size_t e = 0; e < german.entries.size(); ++e) {
    const Entry& entry = german.entries[e];
    result.texts.emplace_back();
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      const Line& line = entry.lines[i];
      const std::string context = Context(entry, i);
      const auto found = po.byContext.find(context);
      std::string text = fallback ? fallback->texts[e][i] : line.text;
      if (found == po.byContext.end() || found->second.msgstr.empty()) {
        result.missing.push_back(context);
      } else if (found->second.fuzzy || found->second.msgid != line.text) {
        result.fuzzy.push_back(context);
        used[context] = true;
      } else {
        text = found->second.msgstr;
        CheckText(po.path, found->second.lineNumber, text, line.room, fonts);
        used[context] = true;
      }
      result.texts.back().push_back(text);
    }
  }
  for (const auto& [context, translation] : po.byContext)
    if (!used.count(context) && !translation.msgstr.empty() && !context.empty())
      std::cerr << po.path << ":" << translation.lineNumber << ": warning: \"" << context
                << "\" is no text of the German catalogue (run make po)\n";
  const auto report = [&](const char* what, const std::vector<std::string>& contexts) {
    if (contexts.empty()) return;
    std::cerr << po.path << ": warning: " << contexts.size() << " texts " << what << ", shown in "
              << (fallback ? "English" : "German") << ":";
    for (const std::string& context : contexts) std::cerr << " " << context;
    std::cerr << "\n";
  };
  // The English messages and --help are what scripts and their callers read: they never
  // fall back to German.
  if (!fallback)
    for (std::size_t e = 0; e < german.entries.size(); ++e)
      for (std::size_t i = 0; i < german.entries[e].lines.size(); ++i) {
        if (german.entries[e].lines[i].room.font != "terminal") continue;
        const std::string context = Context(german.entries[e], i);
        if (std::find(result.fuzzy.begin(), result.fuzzy.end(), context) != result.fuzzy.end() ||
            std::find(result.missing.begin(), result.missing.end(), context) != result.missing.end())
          Fail(po.path, 0, "\"" + context + "\" is a text of the terminal (--help, a message), fuzzy or missing here; "
                           "the English one must always be there, as scripts read it");
      }
  report("fuzzy (their German text changed)", result.fuzzy);
  report("not translated", result.missing);
  return result;
}

// --- Output ----------------------------------------------------------------------------

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') {
      out += "\\u003c";  // the list stands inside a script element
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The languages for the browser page, as a JavaScript array: each language's code, its
// own name and the page's own texts, the catalogue's texts [page NAME] as an object of
// those names.
void WritePageLanguages(const std::string& path, const Catalogue& german, const std::vector<LanguageTexts>& languages);

std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string PoString(const std::string& text) { return Literal(text); }

std::size_t EnglishIndex(const std::vector<LanguageTexts>& languages) {
  std::size_t index = 1;
  while (languages[index - 1].code != "en") ++index;
  return index;
}

std::string TableName(const std::string& code) { return "kTexts_" + code; }

void WriteFile(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary);
    out << contents;
    if (!out) Fail(temporary, 0, "cannot write");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail(path, 0, "cannot rename the written file to it");
}

void WriteHeader(const std::string& path, const Catalogue& german, const std::vector<LanguageTexts>& languages) {
  std::ostringstream out;
  out << "// Generated by textc from texts/german.texts and po/*.po; edit those instead.\n"
         "#pragma once\n\n#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
         "namespace fourierlab {\n\n"
         "// Every text of the screens in one language.\n"
         "struct Catalogue {\n";
  for (const Entry& entry : german.entries) {
    if (entry.lines.size() == 1)
      out << "  std::string_view " << entry.name << ";\n";
    else
      out << "  std::array<std::string_view, " << entry.lines.size() << "> " << entry.name << ";\n";
  }
  out << "};\n\n"
         "extern const Catalogue " << german.tableName << ";\n";
  for (const LanguageTexts& language : languages) out << "extern const Catalogue " << TableName(language.code) << ";\n";
  out << "extern const Catalogue& kEnglishTexts;\n\n"
         "// A language of the screens: its code (the file name in po/, \"de\" for German) and\n"
         "// its texts, and the texts its catalogue lacks or has fuzzy (shown in English).\n"
         "struct CatalogueLanguage {\n"
         "  std::string_view code;\n"
         "  const Catalogue* texts;\n"
         "  std::size_t fuzzyTexts;\n"
         "  std::size_t missingTexts;\n"
         "};\n\n"
         "// German first, then the languages of po/ in the order of their codes.\n"
         "extern const std::array<CatalogueLanguage, " << languages.size() + 1 << "> kCatalogueLanguages;\n"
         "// English's place in the list.\n"
         "inline constexpr std::size_t kEnglishLanguage = " << EnglishIndex(languages) << ";\n\n"
         "// The room of a text on the screen: its font (\"bold\", \"small\", \"light\", \"grid\", or\n"
         "// \"keys\", \"free\" and \"page\" for texts that are not drawn on the canvas) and its\n"
         "// pixels, or columns on the text grid.\n"
         "struct TextRoom {\n"
         "  std::string_view name;\n"
         "  std::size_t line;\n"
         "  std::string_view font;\n"
         "  int size;\n"
         "};\n\n"
         "extern const std::array<TextRoom, ";
  std::size_t lines = 0;
  for (const Entry& entry : german.entries) lines += entry.lines.size();
  out << lines << "> kTextRooms;\n\n"
         "// Calls visit(name, index, text) for every text of the catalogue, lines of a list by index.\n"
         "template <typename Visit>\n"
         "void ForEachText(const Catalogue& texts, Visit visit) {\n";
  for (const Entry& entry : german.entries) {
    if (entry.lines.size() == 1)
      out << "  visit(std::string_view(\"" << entry.name << "\"), std::size_t{0}, texts." << entry.name << ");\n";
    else
      out << "  for (std::size_t i = 0; i < texts." << entry.name << ".size(); ++i) visit(std::string_view(\""
          << entry.name << "\"), i, texts." << entry.name << "[i]);\n";
  }
  out << "}\n\n}  // namespace fourierlab\n";
  WriteFile(path, out.str());
}

void WriteTable(std::ostream& out, const std::string& comment, const std::string& table, const Catalogue& german,
                const std::vector<std::vector<std::string>>& texts) {
  out << "\n// " << comment << "\nconst Catalogue " << table << " = {\n";
  for (std::size_t e = 0; e < german.entries.size(); ++e) {
    const Entry& entry = german.entries[e];
    out << "    ." << entry.name << " = ";
    if (entry.lines.size() == 1) {
      out << Literal(texts[e][0]) << ",\n";
    } else {
      out << "{{\n";
      for (const std::string& text : texts[e]) out << "        " << Literal(text) << ",\n";
      out << "    }},\n";
    }
  }
  out << "};\n";
}

void WriteSource(const std::string& path, const std::string& headerName, const Catalogue& german,
                 const std::vector<LanguageTexts>& languages) {
  std::ostringstream out;
  out << "// Generated by textc from texts/german.texts and po/*.po; edit those instead.\n"
         "#include \"" << headerName << "\"\n\nnamespace fourierlab {\n";
  std::vector<std::vector<std::string>> germanTexts;
  for (const Entry& entry : german.entries) {
    germanTexts.emplace_back();
    for (const Line& line : entry.lines) germanTexts.back().push_back(line.text);
  }
  WriteTable(out, german.path, german.tableName, german, germanTexts);
  for (const LanguageTexts& language : languages)
    WriteTable(out, language.path, TableName(language.code), german, language.texts);
  out << "\nconst Catalogue& kEnglishTexts = " << TableName("en") << ";\n\n"
      << "const std::array<CatalogueLanguage, " << languages.size() + 1 << "> kCatalogueLanguages = {{\n"
      << "    {\"de\", &" << german.tableName << ", 0, 0},\n";
  for (const LanguageTexts& language : languages)
    out << "    {" << Literal(language.code) << ", &" << TableName(language.code) << ", " << language.fuzzy.size()
        << ", " << language.missing.size() << "},\n";
  out << "}};\n\nconst std::array<TextRoom, ";
  std::size_t lines = 0;
  for (const Entry& entry : german.entries) lines += entry.lines.size();
  out << lines << "> kTextRooms = {{\n";
  for (const Entry& entry : german.entries)
    for (std::size_t i = 0; i < entry.lines.size(); ++i)
      out << "    {\"" << entry.name << "\", " << i << ", \"" << entry.lines[i].room.font << "\", "
          << entry.lines[i].room.size << "},\n";
  out << "}};\n\n}  // namespace fourierlab\n";
  WriteFile(path, out.str());
}

void WritePageLanguages(const std::string& path, const Catalogue& german, const std::vector<LanguageTexts>& languages) {
  std::size_t nameEntry = german.entries.size();
  for (std::size_t e = 0; e < german.entries.size(); ++e)
    if (german.entries[e].name == "languageName") nameEntry = e;
  if (nameEntry == german.entries.size()) Fail(german.path, 0, "the page's languages need the text languageName");
  std::ostringstream out;
  const auto write = [&](const std::string& code, const std::vector<std::vector<std::string>>& texts) {
    out << "  { code: " << JsonString(code) << ", name: " << JsonString(texts[nameEntry][0]) << ", texts: {";
    const char* separator = "";
    for (std::size_t e = 0; e < german.entries.size(); ++e)
      for (std::size_t i = 0; i < german.entries[e].lines.size(); ++i) {
        const std::string& key = german.entries[e].lines[i].room.key;
        if (key.empty()) continue;
        out << separator << "\n      " << key << ": " << JsonString(texts[e][i]);
        separator = ",";
      }
    out << " } },\n";
  };
  out << "[\n";
  std::vector<std::vector<std::string>> germanTexts;
  for (const Entry& entry : german.entries) {
    germanTexts.emplace_back();
    for (const Line& line : entry.lines) germanTexts.back().push_back(line.text);
  }
  write("de", germanTexts);
  for (const LanguageTexts& language : languages) write(language.code, language.texts);
  out << "]";
  WriteFile(path, out.str());
}

std::string RoomNote(const Room& room) {
  if (room.font == "keys") return "Not drawn: the letters that answer the question, each in both cases.";
  if (room.font == "free") return "Not drawn on the screen: shown beside it (window title, page, command line), no fixed room.";
  if (room.font == "terminal")
    return "Not drawn: printed on the terminal (--help or a message), in any letters. \\n starts a new line; a line "
           "of --help has at most 79 characters with its indent (55 for an option's text). Keep each word in braces, "
           "{option}, as it is: the program puts a value there.";
  if (room.font == "page")
    return "Not drawn on the screen: a text of the browser page around the picture (" + room.key +
           "), no fixed room; buttons and lines stand in one row, so keep them as short as the German.";
  if (room.font == "grid")
    return "Room: " + std::to_string(room.size) + " characters on the text grid; every blank counts, it covers what stood there.";
  return "Room: " + std::to_string(room.size) + " pixels in the " + room.font +
         " font.";
}

void WriteTemplate(const std::string& path, const Catalogue& german) {
  std::ostringstream out;
  out << "# The screen texts of fourierlab, made from " << german.path << " by make po.\n"
         "# The German text is the msgid; the context names the text (a list's line by its\n"
         "# index). Each text must fit its room, noted above it, in the screen's character\n"
         "# set (code page 437). A text not translated here shows the English one.\n"
         "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Project-Id-Version: fourierlab\\n\"\n"
         "\"Report-Msgid-Bugs-To: \\n\"\n"
         "\"Language: \\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const Entry& entry : german.entries) {
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      const Line& line = entry.lines[i];
      out << "\n";
      std::istringstream notes(line.notes);
      std::string note;
      while (std::getline(notes, note)) out << "#." << (note.empty() ? "" : " ") << note << "\n";
      out << "#. " << RoomNote(line.room) << "\n";
      out << "#: " << german.path << ":" << line.lineNumber << "\n";
      out << "msgctxt " << PoString(Context(entry, i)) << "\n"
          << "msgid " << PoString(line.text) << "\n"
          << "msgstr \"\"\n";
    }
  }
  WriteFile(path, out.str());
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Stem(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && arguments[0] == "--template") {
    WriteTemplate(arguments[1], ReadCatalogue(arguments[2]));
    return 0;
  }
  if (arguments.size() < 3) {
    std::cerr << "usage: textc OUTPUT.h OUTPUT.cpp german.texts FONT.font... LANGUAGE.po... [PAGE.js]\n"
                 "       textc --template OUTPUT.pot german.texts\n";
    return 2;
  }
  const Catalogue german = ReadCatalogue(arguments[2]);
  FontLetters fonts;
  std::vector<PoFile> files;
  std::string pagePath;
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    if (EndsWith(arguments[i], ".js"))
      pagePath = arguments[i];
    else if (EndsWith(arguments[i], ".font"))
      fonts[Stem(arguments[i])] = ReadFontLetters(arguments[i]);
    else if (EndsWith(arguments[i], ".po"))
      files.push_back(ReadPo(arguments[i]));
    else
      Fail(arguments[i], 0, "neither a .font nor a .po file");
  }
  for (const Entry& entry : german.entries)
    for (const Line& line : entry.lines) CheckText(german.path, line.lineNumber, line.text, line.room, fonts);
  // English first: the others fall back to it.
  std::vector<LanguageTexts> languages;
  std::optional<LanguageTexts> english;
  for (const PoFile& po : files)
    if (po.code == "en") english = Translate(german, po, nullptr, fonts);
  if (!english) Fail("po/en.po", 0, "the English catalogue is missing; every other language falls back to it");
  for (const PoFile& po : files) {
    if (po.code == "de") Fail(po.path, 0, "German is the catalogue's own language, texts/german.texts");
    languages.push_back(po.code == "en" ? *english : Translate(german, po, &*english, fonts));
  }
  std::sort(languages.begin(), languages.end(),
            [](const LanguageTexts& a, const LanguageTexts& b) { return a.code < b.code; });
  for (std::size_t i = 1; i < languages.size(); ++i)
    if (languages[i].code == languages[i - 1].code) Fail(languages[i].path, 0, "the language is given twice");
  const std::string& headerPath = arguments[0];
  const auto slash = headerPath.rfind('/');
  WriteHeader(headerPath, german, languages);
  WriteSource(arguments[1], "state/" + (slash == std::string::npos ? headerPath : headerPath.substr(slash + 1)),
              german, languages);
  if (!pagePath.empty()) WritePageLanguages(pagePath, german, languages);
  return 0;
}
