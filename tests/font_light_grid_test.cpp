// Metrics and shapes of LightFont and of the 8 x 16 text grid font: the widths the
// explanatory texts are laid out by, the placeholder and empty codes, the German letters,
// and box pieces whose lines join from cell to cell.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/text.h"

namespace fourierlab {
namespace {

// LightFont widths of the printable codes 32 to 126, in code order.
constexpr std::array<int, 95> kLightWidths = {
    3, 2, 4, 6, 6, 8, 6, 2, 3, 3, 4, 6, 3, 5, 2, 5,    // 32 to 47
    6, 4, 6, 6, 6, 6, 6, 6, 6, 6, 2, 3, 5, 7, 5, 6,    // 48 to 63
    11, 8, 6, 7, 7, 6, 6, 7, 7, 2, 5, 7, 6, 8, 6, 7,   // 64 to 79
    7, 7, 7, 6, 6, 7, 8, 12, 8, 8, 8, 3, 5, 3, 6, 7,   // 80 to 95
    2, 6, 6, 6, 6, 6, 3, 6, 6, 2, 2, 6, 2, 8, 6, 6,    // 96 to 111
    6, 6, 3, 5, 3, 6, 6, 8, 5, 5, 5, 4, 2, 4, 8};      // 112 to 126

// The letters and signs above 127 that LightFont draws (in code page 437).
constexpr std::array<char32_t, 18> kLightExtras = {
    U'ü', U'ä', U'Ä', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',
    U'ù', U'ÿ', U'Ö', U'Ü', U'ß', U'¢', U'£', U'¥', U'₧'};

// The letters of French and Spanish the code page has, drawn in LightFont's style: each
// a letter of the font with its accent above (or its cedilla below), and the Spanish and
// French marks.
struct AccentedLetter {
  // A table row ties one accented letter to the plain letter it must repeat, so a test can compare
  // the shared rows and leave the accent's rows free.
  char32_t letter;
  char base;     // the letter under the accent, 0 for a sign of its own
  // For é this is 3 although the e starts in row 4: row 3 is blank in the e, so comparing it too
  // forces a gap and keeps the accent within rows 0 to 2. É compares from row 2, where the E
  // itself begins, so its accent has rows 0 and 1 and needs no gap.
  int fromRow;   // the rows from here down are the base letter's
  // Inclusive. For ç and Ç it is 9, the baseline, which leaves rows 10 and 11 for the cedilla.
  int toRow;     // ... up to this row
};
const std::vector<AccentedLetter>& AccentedLetters() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for the callers. The code count in CodesWithoutALetterShowTheShortBar depends on the length of
  // this list.
  static const std::vector<AccentedLetter> letters = {
      {U'é', 'e', 3, 11}, {U'è', 'e', 3, 11}, {U'ê', 'e', 3, 11}, {U'ë', 'e', 3, 11},
      {U'á', 'a', 3, 11}, {U'à', 'a', 3, 11}, {U'â', 'a', 3, 11}, {U'ó', 'o', 3, 11},
      {U'ú', 'u', 3, 11}, {U'ñ', 'n', 3, 11}, {U'ç', 'c', 0, 9},  {U'Ç', 'C', 0, 9},
      {U'É', 'E', 2, 11}, {U'Ñ', 'N', 2, 11}, {U'í', 0, 0, 0},    {U'î', 0, 0, 0},
      {U'ï', 0, 0, 0},    {U'¿', 0, 0, 0},    {U'¡', 0, 0, 0},    {U'«', 0, 0, 0},
      {U'»', 0, 0, 0}};
  return letters;
}

// The result serves directly as an index into a font's glyphs and drawn tables.
int Code(char32_t letter) { return Cp437FromUnicode(letter); }

// Scans downwards and stops at the first row with a set pixel. A blank or zero-size glyph gives
// -1, which matches none of the expected rows, so a missing letter fails the comparison.
int TopRow(const Glyph& glyph) {
  for (int row = 0; row < glyph.height; ++row)
    for (int column = 0; column < glyph.width; ++column)
      if (glyph.PixelSet(column, row)) return row;
  return -1;
}

// The same search from the last row upwards, with -1 again for a glyph without pixels. The row
// counts from the top of the cell, so a larger number lies lower.
int BottomRow(const Glyph& glyph) {
  for (int row = glyph.height - 1; row >= 0; --row)
    for (int column = 0; column < glyph.width; ++column)
      if (glyph.PixelSet(column, row)) return row;
  return -1;
}

int PixelCount(const Glyph& glyph) {
  int count = 0;
  for (int row = 0; row < glyph.height; ++row)
    for (int column = 0; column < glyph.width; ++column) count += glyph.PixelSet(column, row);
  return count;
}

// Both row limits are inclusive and must lie within both glyphs, since the heights are not
// compared here.
bool RowsEqual(const Glyph& a, const Glyph& b, int firstRow, int lastRow) {
  // The loop below walks the columns of the first glyph, so without this check extra columns of a
  // wider second glyph would go unnoticed.
  if (a.width != b.width) return false;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = 0; column < a.width; ++column)
      if (a.PixelSet(column, row) != b.PixelSet(column, row)) return false;
  return true;
}

bool RowBlank(const Glyph& glyph, int row) {
  for (int column = 0; column < glyph.width; ++column)
    if (glyph.PixelSet(column, row)) return false;
  return true;
}

// The set pixels along one edge of a cell, as a string of '#' and '.'.
std::string Edge(const Glyph& glyph, char side) {
  std::string pixels;
  // U and D read a row from left to right and give one character per column; the other sides read
  // a column from top to bottom and give one per row. In the text grid that makes strings of 8 and
  // of 16 characters.
  if (side == 'U' || side == 'D') {
    const int row = side == 'U' ? 0 : glyph.height - 1;
    for (int column = 0; column < glyph.width; ++column)
      pixels += glyph.PixelSet(column, row) ? '#' : '.';
  } else {
    // A side that is none of U, D and L is taken as the right one.
    const int column = side == 'L' ? 0 : glyph.width - 1;
    for (int row = 0; row < glyph.height; ++row)
      pixels += glyph.PixelSet(column, row) ? '#' : '.';
  }
  return pixels;
}

// Compares codes rather than letters, because the caller walks the code page. A letter added to
// either list thereby leaves the placeholder check by itself.
bool IsLightExtra(int code) {
  for (char32_t letter : kLightExtras)
    if (Code(letter) == code) return true;
  for (const AccentedLetter& accented : AccentedLetters())
    if (Code(accented.letter) == code) return true;
  return false;
}

TEST(LightFontTest, IsFontThirtyFiveWithTwelveRows) {
  EXPECT_EQ(FontByNumber(kLightFont), &kLightFontTable);
  EXPECT_EQ(kLightFontTable.number, 35);
  EXPECT_EQ(kLightFontTable.height, 12);
}

TEST(LightFontTest, PrintableCodesHaveTheirWidthsAndFullHeight) {
  for (int code = 32; code <= 126; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const Glyph& glyph = kLightFontTable.glyphs[code];
    EXPECT_TRUE(kLightFontTable.drawn[code]);
    // The table starts at the space, so A with code 65 finds its width 8 at index 33, and code 126
    // uses the last index, 94.
    EXPECT_EQ(glyph.width, kLightWidths[code - 32]);
    EXPECT_EQ(glyph.height, 12);
    // The space has a width and full height like the others but no pixels, which is checked after
    // the loop.
    if (code != ' ') {
      EXPECT_GT(PixelCount(glyph), 0);
    }
  }
  EXPECT_EQ(PixelCount(kLightFontTable.glyphs[' ']), 0);
}

// Top and bottom are the first and last rows with pixels, both inclusive: capitals fill rows 2 to
// 9, eight rows. Q, i, j and t are in none of the strings, so their extent is not held to a band.
TEST(LightFontTest, LettersShareBaselineAndHeights) {
  struct Band {
    const char* letters;
    int top;
    int bottom;
  };
  const Band bands[] = {
      {"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 2, 9},  // capitals and digits
      {"acemnorsuvwxz", 4, 9},                        // x-height
      {"bdfhkl", 1, 9},                               // ascenders
      {"gpqy", 4, 11},                                // descenders
  };
  for (const Band& band : bands) {
    for (const char* letter = band.letters; *letter; ++letter) {
      SCOPED_TRACE(std::string("letter ") + *letter);
      // Plain char may be signed; the cast keeps the index from becoming negative whatever letter
      // is put into the strings.
      const Glyph& glyph = kLightFontTable.glyphs[static_cast<unsigned char>(*letter)];
      EXPECT_EQ(TopRow(glyph), band.top);
      EXPECT_EQ(BottomRow(glyph), band.bottom);
    }
  }
}

TEST(LightFontTest, StrokesAreOnePixelWide) {
  // No 2 x 2 block of set pixels anywhere: the font stays thin even where strokes meet.
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = kLightFontTable.glyphs[code];
    // Stopping one short of each edge keeps the 2 x 2 block inside the glyph. Placeholders of
    // height 1 and empty glyphs therefore have no block to test and pass.
    for (int row = 0; row + 1 < glyph.height; ++row)
      for (int column = 0; column + 1 < glyph.width; ++column)
        EXPECT_FALSE(glyph.PixelSet(column, row) && glyph.PixelSet(column + 1, row) &&
                     glyph.PixelSet(column, row + 1) && glyph.PixelSet(column + 1, row + 1))
            << "code " << code << " at column " << column << ", row " << row;
  }
}

TEST(LightFontTest, CodesWithoutALetterShowTheShortBar) {
  std::vector<int> codes;
  for (int code = 0; code <= 31; ++code) codes.push_back(code);
  codes.push_back(127);
  // Ends at 225, the code of ß, because the codes from 226 on have no placeholder but a glyph of
  // size zero.
  for (int code = 128; code <= 225; ++code)
    if (!IsLightExtra(code)) codes.push_back(code);
  // 33 codes up to 127 and 98 from 128 to 225, less 18 and 21 drawn letters, leave 92. The sum
  // holds only if no letter stands in both lists or twice in one, and if each has a code from 128
  // to 225.
  EXPECT_EQ(codes.size(), 33u + 98u - kLightExtras.size() - AccentedLetters().size());
  for (int code : codes) {
    SCOPED_TRACE("code " + std::to_string(code));
    const Glyph& glyph = kLightFontTable.glyphs[code];
    // The size is asserted, not just expected, so that the test ends before it reads pixels
    // outside a glyph of another size.
    ASSERT_EQ(glyph.width, 3);
    ASSERT_EQ(glyph.height, 1);
    // The bar's ink is one pixel; the two clear columns after it belong to its width and separate
    // it from what follows.
    EXPECT_TRUE(glyph.PixelSet(0, 0));
    EXPECT_FALSE(glyph.PixelSet(1, 0));
    EXPECT_FALSE(glyph.PixelSet(2, 0));
  }
}

TEST(LightFontTest, CodesFrom226AreEmpty) {
  for (int code = 226; code <= 255; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(kLightFontTable.glyphs[code].width, 0);
    EXPECT_EQ(kLightFontTable.glyphs[code].height, 0);
  }
}

TEST(LightFontTest, LettersAboveAsciiAreDrawn) {
  for (char32_t letter : kLightExtras) {
    const int code = Code(letter);
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_GE(code, 128);
    const Glyph& glyph = kLightFontTable.glyphs[code];
    EXPECT_TRUE(kLightFontTable.drawn[code]);
    EXPECT_EQ(glyph.height, 12);
    EXPECT_GE(glyph.width, 5);
    EXPECT_GT(PixelCount(glyph), 8);
    // Row 9 is the baseline of the capitals and small letters; a sign may reach below it but not
    // end above it.
    EXPECT_GE(BottomRow(glyph), 9);
  }
}

TEST(LightFontTest, FrenchAndSpanishLettersAreTheirBaseLettersWithTheAccent) {
  for (const AccentedLetter& accented : AccentedLetters()) {
    const int code = Code(accented.letter);
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_GE(code, 128);
    const Glyph& glyph = kLightFontTable.glyphs[code];
    EXPECT_TRUE(kLightFontTable.drawn[code]);
    EXPECT_EQ(glyph.height, 12);
    EXPECT_GE(PixelCount(glyph), 5);
    // The blank column on the right keeps texts open.
    for (int row = 0; row < glyph.height; ++row) EXPECT_FALSE(glyph.PixelSet(glyph.width - 1, row));
    // Signs have no letter to be compared with, and neither do í, î and ï in this table, so for
    // them the checks above are the whole test.
    if (accented.base == 0) continue;
    const Glyph& base = kLightFontTable.glyphs[static_cast<unsigned char>(accented.base)];
    EXPECT_EQ(glyph.width, base.width);
    EXPECT_TRUE(RowsEqual(glyph, base, accented.fromRow, accented.toRow));
    // The compared rows are equal, so any surplus of pixels must lie in the rows outside them,
    // where the accent or cedilla belongs.
    EXPECT_GT(PixelCount(glyph), PixelCount(base)) << "the accent is drawn";
  }
}

// Every font draws every letter French and Spanish take from the code page.
TEST(FontLetters, EveryFontDrawsTheLettersOfFrenchAndSpanish) {
  const std::u32string letters = U"éèêëàâçîïôûùñáíóúü¿¡«»ÇÉÑÜ";
  for (const Font* font : {&kBoldFontTable, &kSmallFontTable, &kLightFontTable, &kGridFontTable}) {
    for (char32_t letter : letters) {
      SCOPED_TRACE("font " + std::to_string(font->number) + ", code " + std::to_string(Code(letter)));
      // The flag and the pixels are checked separately. More than 3 pixels also rules out
      // LightFont's short bar, which has a single one.
      EXPECT_TRUE(font->drawn[Code(letter)]);
      EXPECT_GT(PixelCount(font->glyphs[Code(letter)]), 3);
    }
  }
}

// An umlaut is its base letter with two dots above it and one blank row between.
struct UmlautCase {
  // The two glyphs are looked up in the same font, so one kind of case serves both LightFont and
  // the text grid.
  char32_t umlaut;
  char base;
  // It follows from the letter's height: two rows above the top of the base letter. LightFont's a
  // starts in row 4, so the dots of ä are in row 2 and row 3 stays blank.
  int dotRow;  // the row of the dots
};

void ExpectUmlaut(const Font& font, const UmlautCase& test) {
  SCOPED_TRACE(std::string("umlaut of ") + test.base);
  const Glyph& umlaut = font.glyphs[Code(test.umlaut)];
  const Glyph& base = font.glyphs[static_cast<unsigned char>(test.base)];
  EXPECT_TRUE(font.drawn[Code(test.umlaut)]);
  EXPECT_EQ(TopRow(umlaut), test.dotRow);
  EXPECT_TRUE(RowBlank(umlaut, test.dotRow + 1));
  EXPECT_EQ(TopRow(base), test.dotRow + 2);
  // Starts at the blank row and runs to the last row of the cell, so the umlaut may differ from
  // its letter in nothing but the dots and what lies above them, and TopRow has already shown that
  // nothing lies above.
  EXPECT_TRUE(RowsEqual(umlaut, base, test.dotRow + 1, base.height - 1));
  int dots = 0;
  // Counts set pixels, not separate dots, so a dot two pixels wide adds two.
  for (int column = 0; column < umlaut.width; ++column) dots += umlaut.PixelSet(column, test.dotRow);
  EXPECT_GE(dots, 2);
}

TEST(LightFontTest, UmlautsAreTheirLettersWithDots) {
  const UmlautCase cases[] = {{U'ä', 'a', 2}, {U'ö', 'o', 2}, {U'ü', 'u', 2},
                              {U'Ä', 'A', 0}, {U'Ö', 'O', 0}, {U'Ü', 'U', 0}};
  for (const UmlautCase& test : cases) ExpectUmlaut(kLightFontTable, test);
}

TEST(LightFontTest, SharpSStandsOnTheBaseline) {
  const Glyph& sharpS = kLightFontTable.glyphs[Code(U'ß')];
  EXPECT_EQ(TopRow(sharpS), 1);
  EXPECT_EQ(BottomRow(sharpS), 9);
  // Guards against a B standing in for the ß. RowsEqual is also false for different widths, so a
  // difference in width alone satisfies this.
  EXPECT_FALSE(RowsEqual(sharpS, kLightFontTable.glyphs['B'], 0, 11));
}

// A text grid places characters by cell, so even blank codes need the full size here, unlike
// LightFont, whose widths vary and whose last codes have no size.
TEST(GridFontTest, EveryCodeIsAnEightBySixteenCell) {
  EXPECT_EQ(kGridFontTable.number, 0);
  EXPECT_EQ(kGridFontTable.height, 16);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(kGridFontTable.glyphs[code].width, 8);
    EXPECT_EQ(kGridFontTable.glyphs[code].height, 16);
  }
}

TEST(GridFontTest, BlankCodesAreBlank) {
  for (int code : {0, 32, 255}) EXPECT_EQ(PixelCount(kGridFontTable.glyphs[code]), 0) << code;
}

TEST(GridFontTest, CharactersKeepApartFromTheirNeighbours) {
  // Text characters leave the right column and the bottom row blank, so neighbouring
  // cells never run together; only the underscore reaches across.
  for (int code = 33; code <= 126; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const Glyph& glyph = kGridFontTable.glyphs[code];
    EXPECT_GT(PixelCount(glyph), 0);
    // Holds for the underscore as well: it may touch the cell at its side, but not the row below
    // it.
    EXPECT_TRUE(RowBlank(glyph, 15));
    if (code != '_') {
      EXPECT_EQ(Edge(glyph, 'R'), std::string(16, '.'));
    }
  }
}

TEST(GridFontTest, LettersShareBaselineAndHeights) {
  struct Band {
    const char* letters;
    int top;
    int bottom;
  };
  // Descenders end in row 14, which agrees with the bottom row 15 being blank. The small f is left
  // out of the ascenders here, though LightFont's band has it.
  const Band bands[] = {
      {"ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 3, 11},
      {"acemnorsuvwxz", 5, 11},
      {"bdhkl", 2, 11},
      {"gpqy", 5, 14},
  };
  for (const Band& band : bands) {
    for (const char* letter = band.letters; *letter; ++letter) {
      SCOPED_TRACE(std::string("letter ") + *letter);
      const Glyph& glyph = kGridFontTable.glyphs[static_cast<unsigned char>(*letter)];
      EXPECT_EQ(TopRow(glyph), band.top);
      EXPECT_EQ(BottomRow(glyph), band.bottom);
    }
  }
}

TEST(GridFontTest, LettersAndSignsOfTheTextsAreDrawn) {
  for (char32_t letter : {U'ä', U'ö', U'ü', U'Ä', U'Ö', U'Ü', U'ß', U'é', U'à', U'ç', U'°', U'±',
                          U'²', U'µ', U'π', U'¿', U'«', U'»', U'∙', U'·'}) {
    const int code = Code(letter);
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_GE(code, 128);
    EXPECT_TRUE(kGridFontTable.drawn[code]);
    EXPECT_GT(PixelCount(kGridFontTable.glyphs[code]), 0);
  }
  // Ends before 255, which has to be blank, and so also covers the box pieces, shades and blocks
  // that later tests look at in detail.
  for (int code = 128; code <= 254; ++code)
    EXPECT_GT(PixelCount(kGridFontTable.glyphs[code]), 0) << "code " << code;
}

TEST(GridFontTest, SignsOfTheControlCodesAreDrawn) {
  // Code 0 is left out because it is one of the blank codes.
  for (int code = 1; code <= 31; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_TRUE(kGridFontTable.drawn[code]);
    EXPECT_GT(PixelCount(kGridFontTable.glyphs[code]), 0);
  }
}

TEST(GridFontTest, UmlautsAreTheirLettersWithDots) {
  // The dot rows again lie two above the letters' tops in this font: 5 gives 3 for the small
  // letters, and 3 gives 1 for the capitals.
  const UmlautCase cases[] = {{U'ä', 'a', 3}, {U'ö', 'o', 3}, {U'ü', 'u', 3},
                              {U'Ä', 'A', 1}, {U'Ö', 'O', 1}, {U'Ü', 'U', 1}};
  for (const UmlautCase& test : cases) ExpectUmlaut(kGridFontTable, test);
}

// Arms of the box pieces: up, down, left, right; 0 none, 1 single line, 2 double line.
struct BoxCase {
  int code;
  // Each number is also the index of the expected edge pattern in the test below, so it must stay
  // within 0 to 2.
  std::array<int, 4> arms;
};

// Covers the 40 codes from 179 to 218 without a gap. Code 181 with {1, 1, 2, 0}, for example, is a
// single vertical line with a double arm to the left.
constexpr BoxCase kBoxPieces[] = {
    {179, {1, 1, 0, 0}}, {180, {1, 1, 1, 0}}, {181, {1, 1, 2, 0}}, {182, {2, 2, 1, 0}},
    {183, {0, 2, 1, 0}}, {184, {0, 1, 2, 0}}, {185, {2, 2, 2, 0}}, {186, {2, 2, 0, 0}},
    {187, {0, 2, 2, 0}}, {188, {2, 0, 2, 0}}, {189, {2, 0, 1, 0}}, {190, {1, 0, 2, 0}},
    {191, {0, 1, 1, 0}}, {192, {1, 0, 0, 1}}, {193, {1, 0, 1, 1}}, {194, {0, 1, 1, 1}},
    {195, {1, 1, 0, 1}}, {196, {0, 0, 1, 1}}, {197, {1, 1, 1, 1}}, {198, {1, 1, 0, 2}},
    {199, {2, 2, 0, 1}}, {200, {2, 0, 0, 2}}, {201, {0, 2, 0, 2}}, {202, {2, 0, 2, 2}},
    {203, {0, 2, 2, 2}}, {204, {2, 2, 0, 2}}, {205, {0, 0, 2, 2}}, {206, {2, 2, 2, 2}},
    {207, {1, 0, 2, 2}}, {208, {2, 0, 1, 1}}, {209, {0, 1, 2, 2}}, {210, {0, 2, 1, 1}},
    {211, {2, 0, 0, 1}}, {212, {1, 0, 0, 2}}, {213, {0, 1, 0, 2}}, {214, {0, 2, 0, 1}},
    {215, {2, 2, 1, 1}}, {216, {1, 1, 2, 2}}, {217, {1, 0, 1, 0}}, {218, {0, 1, 0, 1}},
};

TEST(GridFontTest, BoxPiecesMeetTheCellEdgesWhereTheyJoin) {
  // Every piece crosses an edge at the same pixels as any other piece of that line type,
  // so boxes drawn from these pieces close without gaps; edges without an arm stay blank.
  const std::string vertical[] = {"........", "...##...", "..#..#.."};
  // A single line crosses a side edge in row 8, a double one in rows 7 and 10. The upper and lower
  // edges use columns 3 and 4 for a single line, 2 and 5 for a double one.
  const std::string horizontal[] = {std::string(16, '.'), "........#.......",
                                    ".......#..#....."};
  for (const BoxCase& piece : kBoxPieces) {
    SCOPED_TRACE("code " + std::to_string(piece.code));
    const Glyph& glyph = kGridFontTable.glyphs[piece.code];
    // Code 181 thus needs "...##..." above and below, pixels in rows 7 and 10 on the left, and a
    // blank right edge.
    EXPECT_EQ(Edge(glyph, 'U'), vertical[piece.arms[0]]);
    EXPECT_EQ(Edge(glyph, 'D'), vertical[piece.arms[1]]);
    EXPECT_EQ(Edge(glyph, 'L'), horizontal[piece.arms[2]]);
    EXPECT_EQ(Edge(glyph, 'R'), horizontal[piece.arms[3]]);
  }
}

TEST(GridFontTest, ShadesDarkenAndBlocksFillTheirPart) {
  const Font& font = kGridFontTable;
  EXPECT_LT(PixelCount(font.glyphs[176]), PixelCount(font.glyphs[177]));
  // Half of the 8 x 16 = 128 pixels; the lighter and the darker shade are only held to lie below
  // and above it.
  EXPECT_EQ(PixelCount(font.glyphs[177]), 64);
  EXPECT_LT(PixelCount(font.glyphs[177]), PixelCount(font.glyphs[178]));
  struct Block {
    int code;
    int left, top, right, bottom;  // the filled part, inclusive
  };
  for (const Block& block : {Block{219, 0, 0, 7, 15}, Block{220, 0, 8, 7, 15},
                             Block{221, 0, 0, 3, 15}, Block{222, 4, 0, 7, 15},
                             Block{223, 0, 0, 7, 7}}) {
    SCOPED_TRACE("code " + std::to_string(block.code));
    const Glyph& glyph = font.glyphs[block.code];
    // Goes over the whole cell, so a pixel missing inside the block fails as much as a stray one
    // outside. Code 222 must fill columns 4 to 7 and leave 0 to 3 clear.
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 8; ++column)
        EXPECT_EQ(glyph.PixelSet(column, row), column >= block.left && column <= block.right &&
                                                   row >= block.top && row <= block.bottom);
  }
}

}  // namespace
}  // namespace fourierlab
