// fontc: compiles the text-art fonts of fonts/*.font into one C++ source of constant
// tables.
//
// Usage: fontc OUTPUT.cpp bold.font small.font light.font grid.font
//
// A font file holds header lines and glyph blocks; '#' at the start of a line begins a
// comment. The header:
//   font <TableName>      C++ name of the table (kBoldFontTable, ...)
//   number <n>            font number (31, 32, 35; 0 for the grid font)
//   height <rows>         height of the font
// A glyph block starts with
//   glyph <code>[-<last>] [label words ...] width <w>
// followed by its bitmap rows, one line each, '#' for a set pixel and '.' for a clear one,
// every line exactly <w> characters long; the block ends at the first empty line. A range
// gives every code in it the same glyph; a later block for a code replaces an earlier one.
// Codes without a block are empty (width 0, no rows). A block whose label has the word
// "placeholder", "blank" or "empty" stands in for glyphs the font does not have: such
// codes are not marked as drawn, so the program can tell when a text needs them.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GlyphArt {
  int width = 0;
  std::vector<std::string> rows;
  bool drawn = false;
};

struct FontArt {
  std::string tableName;
  int number = -1;
  int height = 0;
  std::array<GlyphArt, 256> glyphs;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  std::cerr << file << ":" << line << ": " << message << "\n";
  std::exit(1);
}

FontArt ReadFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  FontArt font;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "font") {
      words >> font.tableName;
    } else if (keyword == "number") {
      words >> font.number;
    } else if (keyword == "height") {
      words >> font.height;
    } else if (keyword == "glyph") {
      std::string codes;
      words >> codes;
      int first = 0, last = 0;
      const auto dash = codes.find('-', 1);
      try {
        first = std::stoi(codes.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(codes.substr(dash + 1));
      } catch (...) {
        Fail(path, lineNumber, "bad glyph code '" + codes + "'");
      }
      if (first < 0 || last > 255 || first > last) Fail(path, lineNumber, "glyph code out of range");
      int width = -1;
      bool standIn = false;
      std::string word;
      while (words >> word) {
        if (word == "width" && (words >> width)) break;
        standIn = standIn || word == "placeholder" || word == "blank" || word == "empty";
      }
      if (width < 0 || width > 32) Fail(path, lineNumber, "glyph needs 'width <0..32>'");
      GlyphArt art;
      art.width = width;
      art.drawn = !standIn;
      const int headerLine = lineNumber;
      while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        if (static_cast<int>(line.size()) != width)
          Fail(path, lineNumber, "row is " + std::to_string(line.size()) + " wide, glyph says " +
                                     std::to_string(width));
        for (char c : line)
          if (c != '#' && c != '.') Fail(path, lineNumber, "rows use only '#' and '.'");
        art.rows.push_back(line);
      }
      if (static_cast<int>(art.rows.size()) > font.height)
        Fail(path, headerLine, "glyph is taller than the font");
      if (width > 0 && art.rows.empty()) Fail(path, headerLine, "glyph has no rows");
      for (int code = first; code <= last; ++code) font.glyphs[code] = art;
    } else {
      Fail(path, lineNumber, "unknown keyword '" + keyword + "'");
    }
  }
  if (font.tableName.empty() || font.number < 0 || font.height <= 0)
    Fail(path, lineNumber, "font needs 'font', 'number' and 'height'");
  return font;
}

void WriteFont(std::ostream& out, const FontArt& font) {
  const std::string prefix = font.tableName + "Bits";
  for (int code = 0; code < 256; ++code) {
    const GlyphArt& g = font.glyphs[code];
    if (g.rows.empty()) continue;
    out << "const std::uint8_t " << prefix << code << "[] = {";
    for (const std::string& row : g.rows) {
      for (int byte = 0; byte < (g.width + 7) / 8; ++byte) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int column = byte * 8 + bit;
          if (column < g.width && row[column] == '#') value |= 0x80u >> bit;
        }
        out << value << ",";
      }
    }
    out << "};\n";
  }
  out << "}  // namespace\n\nconst Font " << font.tableName << " = {" << font.number << ", "
      << font.height << ", {{\n";
  for (int code = 0; code < 256; ++code) {
    const GlyphArt& g = font.glyphs[code];
    out << "  {" << g.width << ", " << g.rows.size() << ", "
        << (g.rows.empty() ? std::string("kNoBits") : prefix + std::to_string(code)) << "},\n";
  }
  out << "}}, {{";
  for (int code = 0; code < 256; ++code) out << (font.glyphs[code].drawn ? "true," : "false,");
  out << "}}};\n\nnamespace {\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: fontc OUTPUT.cpp FONT...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated by tools/fontc from the text art in fonts/*.font. Do not edit.\n"
      << "#include \"display/font.h\"\n\nnamespace fourierlab {\nnamespace {\n"
      << "const std::uint8_t kNoBits[] = {0};\n";
  for (int i = 2; i < argc; ++i) WriteFont(out, ReadFont(argv[i]));
  out << "}  // namespace\n}  // namespace fourierlab\n";
  const std::string temporary = std::string(argv[1]) + ".tmp";
  {
    std::ofstream file(temporary);
    file << out.str();
    if (!file) {
      std::cerr << "fontc: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[1]) != 0) {
    std::cerr << "fontc: cannot rename to " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
