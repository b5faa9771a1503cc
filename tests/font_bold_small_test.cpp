// Metrics and shapes of BoldFont and SmallFont: the widths the screens' layouts rely on,
// the symbols the screens draw, and the German letters of their texts.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "display/font.h"
#include "display/text.h"

namespace fourierlab {
namespace {

// Widths of the printable codes 32 to 126, in code order. The screens place texts by
// these widths, so every entry matters.
constexpr std::array<int, 95> kBoldWidths = {
    4, 3, 6, 8, 7, 9, 7, 3, 4, 4, 5, 7, 4, 5, 3, 6,   // 32 to 47
    7, 5, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 6, 7, 6, 7,   // 48 to 63
    12, 9, 7, 8, 8, 7, 7, 8, 8, 3, 6, 8, 7, 9, 8, 8,  // 64 to 79
    8, 8, 8, 7, 7, 8, 9, 9, 9, 9, 9, 4, 6, 4, 6, 7,   // 80 to 95
    3, 7, 7, 7, 7, 7, 4, 7, 7, 3, 3, 7, 3, 9, 7, 7,   // 96 to 111
    7, 7, 4, 6, 4, 7, 7, 9, 6, 6, 6, 5, 3, 5, 8};     // 112 to 126
constexpr std::array<int, 95> kSmallWidths = {
    4, 2, 4, 6, 6, 6, 6, 3, 4, 4, 6, 6, 3, 6, 3, 6,  // 32 to 47
    6, 4, 6, 6, 6, 6, 6, 6, 6, 6, 2, 3, 5, 6, 5, 6,  // 48 to 63
    6, 6, 6, 6, 6, 6, 6, 6, 6, 2, 5, 6, 6, 6, 6, 6,  // 64 to 79
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 5, 6, 6,  // 80 to 95
    3, 6, 6, 6, 6, 6, 4, 6, 6, 2, 4, 5, 2, 6, 6, 6,  // 96 to 111
    6, 6, 5, 6, 3, 6, 6, 6, 6, 6, 6, 4, 3, 4, 6};    // 112 to 126

// Where the letters of a font stand, in glyph rows from the top.
struct FontCase {
  const char* name;
  const Font* font;
  int number;
  int height;
  const std::array<int, 95>* widths;
  int capitalTop;  // top row of capitals, digits and ascenders
  int xHeightTop;  // top row of small letters such as a, e, o
  int baseline;    // bottom row of letters without descenders
};

const FontCase kFontCases[] = {
    {"BoldFont", &kBoldFontTable, kBoldFont, 12, &kBoldWidths, 1, 4, 9},
    {"SmallFont", &kSmallFontTable, kSmallFont, 8, &kSmallWidths, 1, 3, 6},
};

int TopRow(const Glyph& glyph) {
  for (int row = 0; row < glyph.height; ++row)
    for (int column = 0; column < glyph.width; ++column)
      if (glyph.PixelSet(column, row)) return row;
  return -1;
}

int BottomRow(const Glyph& glyph) {
  for (int row = glyph.height - 1; row >= 0; --row)
    for (int column = 0; column < glyph.width; ++column)
      if (glyph.PixelSet(column, row)) return row;
  return -1;
}

int PixelsInRow(const Glyph& glyph, int row) {
  int count = 0;
  for (int column = 0; column < glyph.width; ++column) count += glyph.PixelSet(column, row);
  return count;
}

int PixelsInColumn(const Glyph& glyph, int column) {
  int count = 0;
  for (int row = 0; row < glyph.height; ++row) count += glyph.PixelSet(column, row);
  return count;
}

bool SameBitmap(const Glyph& a, const Glyph& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int row = 0; row < a.height; ++row)
    for (int column = 0; column < a.width; ++column)
      if (a.PixelSet(column, row) != b.PixelSet(column, row)) return false;
  return true;
}

std::string CodeName(int code) { return "code " + std::to_string(code); }

class BoldAndSmallFont : public testing::TestWithParam<FontCase> {};

TEST_P(BoldAndSmallFont, RegistersUnderItsNumberWithItsHeight) {
  const FontCase& c = GetParam();
  EXPECT_EQ(c.font->number, c.number);
  EXPECT_EQ(c.font->height, c.height);
  EXPECT_EQ(FontByNumber(c.number), c.font);
}

TEST_P(BoldAndSmallFont, EveryPrintableCodeHasItsWidthAndFullHeight) {
  const FontCase& c = GetParam();
  for (int code = 32; code <= 126; ++code) {
    SCOPED_TRACE(CodeName(code));
    const Glyph& glyph = c.font->glyphs[code];
    EXPECT_TRUE(c.font->drawn[code]);
    EXPECT_EQ(glyph.width, (*c.widths)[code - 32]);
    EXPECT_EQ(glyph.height, c.height);
    if (code != ' ') {
      EXPECT_GE(TopRow(glyph), 0) << "the glyph is blank";
    }
  }
  EXPECT_EQ(TopRow(c.font->glyphs[' ']), -1);
}

// Letters of one text must sit on one line: a letter one row off shows in every word.
TEST_P(BoldAndSmallFont, LettersAndDigitsShareBaselineCapitalAndXHeight) {
  const FontCase& c = GetParam();
  const std::string capitals = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789bdfhklt";
  const std::string tall = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789bdhkl";
  const std::string small = "acemnorsuvwxz";
  const std::string descending = "gjpqy";
  for (char letter : capitals + small) {
    SCOPED_TRACE(std::string("letter ") + letter);
    EXPECT_EQ(BottomRow(c.font->glyphs[static_cast<unsigned char>(letter)]), c.baseline);
  }
  for (char letter : tall) {
    SCOPED_TRACE(std::string("letter ") + letter);
    EXPECT_EQ(TopRow(c.font->glyphs[static_cast<unsigned char>(letter)]), c.capitalTop);
  }
  for (char letter : small) {
    SCOPED_TRACE(std::string("letter ") + letter);
    EXPECT_EQ(TopRow(c.font->glyphs[static_cast<unsigned char>(letter)]), c.xHeightTop);
  }
  for (char letter : descending) {
    SCOPED_TRACE(std::string("letter ") + letter);
    EXPECT_GT(BottomRow(c.font->glyphs[static_cast<unsigned char>(letter)]), c.baseline);
  }
}

// The German letters of the screens' texts, with the letter each one is built on.
struct Accented {
  int code;
  char base;
};
const Accented kGermanLetters[] = {
    {132, 'a'}, {148, 'o'}, {129, 'u'}, {142, 'A'}, {153, 'O'}, {154, 'U'}, {130, 'e'}};

TEST_P(BoldAndSmallFont, GermanLettersCarryTheirMarksAboveTheLetter) {
  const FontCase& c = GetParam();
  for (const Accented& letter : kGermanLetters) {
    SCOPED_TRACE(CodeName(letter.code));
    const Glyph& glyph = c.font->glyphs[letter.code];
    const Glyph& base = c.font->glyphs[static_cast<unsigned char>(letter.base)];
    EXPECT_TRUE(c.font->drawn[letter.code]);
    EXPECT_EQ(glyph.height, c.height);
    EXPECT_EQ(glyph.width, base.width);
    EXPECT_LT(TopRow(glyph), TopRow(base));
    EXPECT_EQ(BottomRow(glyph), c.baseline);
  }
  const Glyph& sharpS = c.font->glyphs[225];
  EXPECT_TRUE(c.font->drawn[225]);
  EXPECT_EQ(TopRow(sharpS), c.capitalTop);
  EXPECT_EQ(BottomRow(sharpS), c.baseline);
}

TEST_P(BoldAndSmallFont, DrawsTheSignsOfTheScreens) {
  const FontCase& c = GetParam();
  // degree, box line and corner, guillemets, inverted question mark, the two middle dots,
  // plus-minus, squared and mu
  for (int code : {248, 196, 217, 175, 174, 168, 249, 250, 241, 253, 230, 227}) {
    SCOPED_TRACE(CodeName(code));
    const Glyph& glyph = c.font->glyphs[code];
    EXPECT_TRUE(c.font->drawn[code]);
    EXPECT_GT(glyph.width, 0);
    EXPECT_GE(TopRow(glyph), 0);
  }
  // The box line fills its cell from edge to edge, so that pieces drawn side by side join.
  const Glyph& line = c.font->glyphs[196];
  const int lineRow = TopRow(line);
  for (int column = 0; column < line.width; ++column) EXPECT_TRUE(line.PixelSet(column, lineRow));
  // The corner's arm starts at the left edge on the line's row and its stem reaches the top.
  const Glyph& corner = c.font->glyphs[217];
  EXPECT_TRUE(corner.PixelSet(0, lineRow));
  EXPECT_EQ(TopRow(corner), 0);
  // The prompt blinks between "?" and "¿" in one place: same width, different shape.
  const Glyph& question = c.font->glyphs['?'];
  const Glyph& inverted = c.font->glyphs[168];
  ASSERT_EQ(inverted.width, question.width);
  EXPECT_FALSE(SameBitmap(question, inverted));
}

INSTANTIATE_TEST_SUITE_P(Fonts, BoldAndSmallFont, testing::ValuesIn(kFontCases),
                         [](const testing::TestParamInfo<FontCase>& param) {
                           return std::string(param.param.name);
                         });

// The symbols of BoldFont below code 32 and at 197, as the screens place them.
struct SymbolCase {
  int code;
  int width;
  int height;
};

TEST(BoldFontSymbols, HaveTheirSizes) {
  const SymbolCase cases[] = {{kArrowHeadLeft, 5, 7}, {kRegisteredMark, 8, 8}, {kKeyCap, 11, 11},
                              {kArrowUp, 7, 7},       {kArrowDown, 7, 7},      {kArrowRight, 7, 7},
                              {kArrowLeft, 7, 7},     {197, 8, 9}};
  for (const SymbolCase& symbol : cases) {
    SCOPED_TRACE(CodeName(symbol.code));
    const Glyph& glyph = kBoldFontTable.glyphs[static_cast<unsigned char>(symbol.code)];
    EXPECT_TRUE(kBoldFontTable.drawn[static_cast<unsigned char>(symbol.code)]);
    EXPECT_EQ(glyph.width, symbol.width);
    EXPECT_EQ(glyph.height, symbol.height);
  }
}

TEST(BoldFontSymbols, KeyCapIsAnOutlineOfElevenByEleven) {
  const Glyph& cap = kBoldFontTable.glyphs[kKeyCap];
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 11; ++column) {
      const bool edge = row == 0 || row == 10 || column == 0 || column == 10;
      EXPECT_EQ(cap.PixelSet(column, row), edge) << "column " << column << ", row " << row;
    }
  }
}

// A solid arrow has a single pixel at its tip and a broad side opposite it; the key
// symbols only read right when each arrow points its own way.
TEST(BoldFontSymbols, SolidArrowsPointTheirWay) {
  const Glyph& up = kBoldFontTable.glyphs[kArrowUp];
  EXPECT_EQ(PixelsInRow(up, 0), 1);
  EXPECT_GT(PixelsInRow(up, 6), 1);
  const Glyph& down = kBoldFontTable.glyphs[kArrowDown];
  EXPECT_EQ(PixelsInRow(down, 6), 1);
  EXPECT_GT(PixelsInRow(down, 0), 1);
  const Glyph& right = kBoldFontTable.glyphs[kArrowRight];
  EXPECT_EQ(PixelsInColumn(right, 6), 1);
  EXPECT_GT(PixelsInColumn(right, 0), 1);
  const Glyph& left = kBoldFontTable.glyphs[kArrowLeft];
  EXPECT_EQ(PixelsInColumn(left, 0), 1);
  EXPECT_GT(PixelsInColumn(left, 6), 1);
  // The arrowhead of the RETURN symbol: tip on the middle row, a full-height back.
  const Glyph& head = kBoldFontTable.glyphs[kArrowHeadLeft];
  EXPECT_EQ(PixelsInColumn(head, 0), 1);
  EXPECT_TRUE(head.PixelSet(0, 3));
  EXPECT_EQ(PixelsInColumn(head, 4), 7);
}

TEST(BoldFontSymbols, SmallRightArrowStandsInRowsFourToEight) {
  const Glyph& arrow = kBoldFontTable.glyphs[static_cast<unsigned char>(kSmallArrowRight)];
  for (int row = 0; row < 4; ++row) EXPECT_EQ(PixelsInRow(arrow, row), 0) << "row " << row;
  for (int row = 4; row <= 8; ++row) EXPECT_GT(PixelsInRow(arrow, row), 0) << "row " << row;
  // Its tip is the rightmost pixel, on the shaft's row in the middle.
  EXPECT_EQ(PixelsInColumn(arrow, 7), 1);
  EXPECT_TRUE(arrow.PixelSet(7, 6));
  EXPECT_EQ(PixelsInRow(arrow, 6), 8);
}

TEST(BoldFontSymbols, RegisteredMarkIsARingInTheTopEightRows) {
  const Glyph& mark = kBoldFontTable.glyphs[kRegisteredMark];
  EXPECT_EQ(TopRow(mark), 0);
  EXPECT_EQ(BottomRow(mark), 7);
  EXPECT_GT(PixelsInColumn(mark, 0), 0);
  EXPECT_GT(PixelsInColumn(mark, 7), 0);
}

}  // namespace
}  // namespace fourierlab
