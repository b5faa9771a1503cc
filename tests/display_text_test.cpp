// The text grid, the line input and pixel-positioned text.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>

#include "display/font.h"
#include "scenario.h"
#include "test_names.h"

namespace fourierlab {
namespace {

using testing::HeadlessDisplay;

// Checks text output and line input by reading back pixels and cursor positions from a headless
// 640 by 480 screen. Grid text goes through PrintAt in opaque cells of 8 by 16 pixels, rows 1 to
// 30 and columns 1 to 80, so a cell starts at pixel ((column - 1) * 8, (row - 1) * 16).
// InputNumber echoes scripted keys into the same grid and moves the same cursor, while DrawText
// places glyphs at pixel positions and lets the background show through. This fixture gives each
// grid test a fresh screen with no scripted keys.
class TextGrid : public ::testing::Test {
 protected:
  HeadlessDisplay headless{""};
  Display& d = headless.display();
  int Pixel(int x, int y) { return headless.Pixel(x, y); }
  // Colours present in the cell at (row, column).
  std::set<int> CellColours(int row, int column) {
    std::set<int> colours;
    for (int y = (row - 1) * 16; y < row * 16; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x) colours.insert(Pixel(x, y));
    return colours;
  }
};

TEST_F(TextGrid, BlanksEraseTheirCellsToColourZero) {
  // The box reaches beyond the three cells on every side. Row 10 covers y 144 to 159 and columns
  // 69 to 71 cover x 544 to 567, so the pixels just outside must keep colour 4.
  d.painter().FillBox({540, 140, 570, 162}, Colour(4));
  d.painter().PrintAt(10, 69, "   ", false);
  for (int y = 144; y <= 159; ++y)
    for (int x = 544; x <= 567; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(Pixel(543, 150), 4);
  EXPECT_EQ(Pixel(568, 150), 4);
  EXPECT_EQ(Pixel(550, 160), 4);
}

TEST_F(TextGrid, CharactersAreOpaqueInTheCurrentInk) {
  d.painter().SetColours(Colour(14));
  d.painter().FillBox({0, 0, 7, 15}, Colour(4));
  d.painter().PrintAt(1, 1, "W", false);
  // Colour 4 is gone from the cell: the pixels around the letter's strokes were written as 0, not
  // left alone.
  EXPECT_EQ(CellColours(1, 1), (std::set<int>{0, 14}));
}

TEST_F(TextGrid, CursorWrapsAfterColumnEightyAndMovesOnLineEnd) {
  // The b lands in column 80, and the cursor moves on to row 4 at once, without waiting for
  // another character.
  d.painter().PrintAt(3, 79, "ab", false);
  EXPECT_EQ(headless.display().painter().cursorRow, 4);
  EXPECT_EQ(headless.display().painter().cursorColumn, 1);
  d.painter().PrintAt(5, 10, "x", true);
  EXPECT_EQ(headless.display().painter().cursorRow, 6);
  EXPECT_EQ(headless.display().painter().cursorColumn, 1);
}

TEST_F(TextGrid, LineEndOnTheLastRowScrollsUpOneRowOfCells) {
  d.painter().FillBox({0, 16, 7, 31}, Colour(5));  // cell row 2
  d.painter().SetColours(Colour(15));
  d.painter().PrintAt(30, 1, "", true);
  // Row 2's colour has moved up into row 1, and the cursor stays on row 30 because there is no row
  // 31.
  EXPECT_EQ(Pixel(0, 0), 5);
  EXPECT_EQ(Pixel(0, 16), 0);
  EXPECT_EQ(headless.display().painter().cursorRow, 30);
}

TEST_F(TextGrid, PrintNumberAddsOneBlank) {
  d.painter().PrintAt(2, 1, "", false);
  d.painter().PrintNumber(-2.5);
  // "-2.5" takes columns 1 to 4 and the added blank column 5.
  EXPECT_EQ(headless.display().painter().cursorColumn, 6);
}

// One script of keys and the number InputNumber must return for it.
struct TypedCase {
  const char* keys;
  float value;
};

class LineInput : public ::testing::TestWithParam<TypedCase> {};

TEST_P(LineInput, ReadsTheTypedNumber) {
  HeadlessDisplay headless(GetParam().keys, 0.05);
  Display& d = headless.display();
  // No case expects this value, so an input that never finishes cannot pass as a result.
  float value = -12345;
  headless.RunUntilDone([&] { value = d.InputNumber("?"); });
  EXPECT_EQ(value, GetParam().value) << GetParam().keys;
}

// The cases fix the editing rules: Backspace and Left both remove the last character, Esc drops
// the whole line, and Backspace on an empty line, Up and F1 change nothing. In the number, a comma
// serves as the decimal point, leading spaces are skipped, text without a number gives 0, and
// values too large for a float are held at plus or minus FLT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineInput,
    ::testing::Values(TypedCase{"text:12.5 Return", 12.5f}, TypedCase{"text:-3e2 Return", -300.0f},
                      TypedCase{"text:129 Backspace Return", 12.0f},
                      TypedCase{"text:129 Left Return", 12.0f}, TypedCase{"text:999 Esc text:7 Return", 7.0f},
                      TypedCase{"text:abc Return", 0.0f}, TypedCase{"Return", 0.0f},
                      TypedCase{"text:1,5 Return", 1.5f}, TypedCase{"Space Space text:4 Return", 4.0f},
                      TypedCase{"text:1e999 Return", FLT_MAX}, TypedCase{"text:-1e999 Return", -FLT_MAX},
                      TypedCase{"Backspace Up F1 text:8 Return", 8.0f}),
    [](const ::testing::TestParamInfo<TypedCase>& testCase) { return testing::TestName(testCase.param.keys); });

TEST(LineInputScreen, EchoesInvertsTheCursorCellAndEndsTheLine) {
  // There is no Return, so InputNumber is still waiting when the script runs out and the screen
  // keeps its state in the middle of the input.
  HeadlessDisplay headless("text:7 wait:0.5", 0.1);
  Display& d = headless.display();
  d.painter().SetColours(Colour(12));
  headless.RunUntilDone([&] {
    d.painter().MoveCursor(4, 10);
    d.InputNumber("?");
  });
  // "?" at column 10, "7" at 11, the waiting cursor cell at 12 shows inverted (15).
  auto cell = [&](int column) {
    std::set<int> colours;
    for (int y = 48; y < 64; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x) colours.insert(headless.Pixel(x, y));
    return colours;
  };
  EXPECT_EQ(cell(10), (std::set<int>{0, 12}));
  EXPECT_EQ(cell(11), (std::set<int>{0, 12}));
  // A single colour means that the full cell is inverted; a partial cursor would leave some 0 as
  // well.
  EXPECT_EQ(cell(12), (std::set<int>{15}));
}

TEST(LineInputScreen, KeepsTheCharactersOfItsRow) {
  // Typed at row 1, column 75, the echo takes columns 75 to 79 and then stops taking
  // characters: column 80 stays for the cursor and the line never wraps onto row 2.
  HeadlessDisplay headless("1*10 Return", 0.01);
  Display& d = headless.display();
  d.painter().FillBox({0, 16, 639, 31}, Colour(4));
  float value = 0;
  headless.RunUntilDone([&] {
    d.painter().MoveCursor(1, 75);
    value = d.InputNumber("");
  });
  EXPECT_EQ(value, 11111.0f) << "only the five echoed characters are read";
  EXPECT_EQ(headless.display().painter().cursorRow, 2) << "the line end";
  // One pixel per cell is enough, since grid characters are opaque and even a blank would replace
  // colour 4 with 0.
  for (int x = 0; x < 640; x += 8) EXPECT_EQ(headless.Pixel(x, 16), 4) << "row 2 untouched at x " << x;
}

TEST(LineInputScreen, LongLinesNeverScrollTheScreen) {
  // Typed at row 28, column 66, a long line fills row 28 to column 79 and then stops
  // taking characters, so RETURN's line end does not scroll the screen.
  HeadlessDisplay headless("9*120 Return", 0.01);
  Display& d = headless.display();
  d.painter().FillBox({0, 0, 639, 15}, Colour(4));
  float value = 0;
  headless.RunUntilDone([&] {
    d.painter().MoveCursor(28, 66);
    value = d.InputNumber("");
  });
  EXPECT_EQ(headless.Pixel(0, 0), 4) << "the top row stayed where it was";
  EXPECT_EQ(headless.display().painter().cursorRow, 29);
  EXPECT_EQ(value, 99999999999999.0f) << "the 14 nines of the row are read";
}

TEST(LineInputScreen, TrappedKeysWaitUntilTheLineIsFinished) {
  HeadlessDisplay headless("text:4 Up text:2 Return", 0.1);
  Display& d = headless.display();
  std::vector<float> seen;
  float value = 0;
  // The handler records value as it stands when it runs. Run during the input it would see 0;
  // seeing 42 shows that Up stayed pending until PollKeyTraps, after the assignment.
  d.TrapKey(trap::Up, [&] { seen.push_back(value); });
  d.EnableKeyTrap(trap::Up);
  headless.RunUntilDone([&] {
    value = d.InputNumber("?");
    d.PollKeyTraps();
  });
  EXPECT_EQ(value, 42.0f);
  EXPECT_EQ(seen, (std::vector<float>{42.0f}));
}

TEST(PixelText, AdvancesByGlyphWidthPlusSpacingAndIsTransparent) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  d.painter().FillBox({0, 0, 100, 20}, Colour(3));
  // An empty string must draw nothing, so no pixel of ink 12 may appear yet.
  d.painter().DrawText({10, 2}, BoldFont, Colour(12), "");
  for (auto p : headless.canvas().pixels()) ASSERT_TRUE(p == 3 || p == 0);
  const Glyph& i = kBoldFontTable.glyphs['i'];
  d.painter().DrawText({10, 2}, BoldFont, Colour(12), "ii");
  // The second i starts at x = 10 + width + 1: its pixels match the first one's, shifted.
  for (int row = 0; row < i.height; ++row)
    for (int column = 0; column < i.width; ++column) {
      // Unset bits leave the box's colour 3 in place, unlike grid text, which would write 0 there.
      const int expected = i.PixelSet(column, row) ? 12 : 3;
      EXPECT_EQ(headless.Pixel(10 + column, 2 + row), expected);
      EXPECT_EQ(headless.Pixel(10 + i.width + 1 + column, 2 + row), expected);
    }
}

// Each glyph's pixels are worked out the first time it draws: taken in a scattered order,
// some glyphs first drawn between others' second use, every glyph of every font sets
// exactly its bits, the first time and again.
TEST(PixelText, EveryGlyphDrawsExactlyItsBitsInAnyOrder) {
  for (const Font* font : {&BoldFont, &SmallFont, &LightFont}) {
    SCOPED_TRACE(font->number);
    HeadlessDisplay headless;
    Painter& g = headless.display().painter();
    for (int turn = 0; turn < 512; ++turn) {
      // 97 is odd and so shares no factor with 256: turns 0 to 255 visit each code once, in the
      // order 0, 97, 194, 35 and so on, and turns 256 to 511 repeat that order.
      const auto code = static_cast<unsigned char>((turn % 256) * 97 % 256);
      if (code == 0) continue;
      const Glyph& glyph = font->glyphs[code];
      g.FillBox({0, 0, 60, 60}, Colour(0));
      g.DrawText({20, 20}, *font, Colour(9), std::string(1, static_cast<char>(code)));
      // Counting the wrong pixels gives one check per glyph instead of one for each of the 61 * 61
      // pixels. The margin around the glyph is compared too, so stray pixels outside its bounds
      // also count.
      int wrong = 0;
      for (int y = 0; y <= 60; ++y)
        for (int x = 0; x <= 60; ++x) {
          const int column = x - 20, row = y - 20;
          const bool set = column >= 0 && column < glyph.width && row >= 0 && row < glyph.height &&
                           glyph.PixelSet(column, row);
          wrong += headless.Pixel(x, y) != (set ? 9 : 0);
        }
      EXPECT_EQ(wrong, 0) << "code " << int{code} << (turn < 256 ? ", first drawn" : ", drawn again");
    }
  }
}

TEST(PixelText, GlyphsBeyondTheEdgesAreDropped) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  // These calls cover text that runs off the right and bottom edges, text that starts left of and
  // above the screen, and coordinates that no pixel can have, 1e300 and NaN. Each must return
  // normally.
  d.painter().DrawText({630, 475}, BoldFont, Colour(12), "WWWW");
  d.painter().DrawText({-5, -5}, LightFont, Colour(12), "Wq", 0);
  d.painter().DrawText({0, 1e300}, SmallFont, Colour(12), "x");
  d.painter().DrawText({std::nan(""), 0}, SmallFont, Colour(12), "x");
  // A font is a table: an unknown number names none, so there is nothing to draw with.
  if (const Font* unknown = FontByNumber(99)) d.painter().DrawText({10, 10}, *unknown, Colour(12), "unknown font draws nothing");
  EXPECT_EQ(headless.Pixel(20, 15), 0);
}

}  // namespace
}  // namespace fourierlab
