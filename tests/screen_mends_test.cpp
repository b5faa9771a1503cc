// Positions, leftovers and texts of the screens that are easy to get one pixel or one
// character wrong: fractional orders on the synthesis screens, the information pages over
// every screen, the input cursor, the typed fields and their decimal comma, and the zero
// of the bold and small fonts.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "display/font.h"
#include "display/number_format.h"
#include "display/text.h"
#include "platform/canvas.h"
#include "app/screens.h"
#include "scenario.h"
#include "synthesis/multiplication.h"

namespace fourierlab::testing {
namespace {

// The pixels of one colour in a rectangle, row by row.
std::vector<bool> ColourMask(const Canvas& canvas, int x1, int y1, int x2, int y2, int colour) {
  std::vector<bool> mask;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) mask.push_back(canvas.At(x, y) == colour);
  return mask;
}

struct Region {
  int x1, y1, x2, y2;
};

struct Point {
  int x, y;
};

// The mask of `region` after `draw` has drawn on an empty canvas in `colour`.
template <class Draw>
std::vector<bool> ExpectedMask(Region region, int colour, Draw draw) {
  HeadlessDisplay blank;
  draw(blank.display());
  return ColourMask(blank.canvas(), region.x1, region.y1, region.x2, region.y2, colour);
}

std::string Typed(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& value : values) keys += (value.empty() ? "" : "text:" + value + " ") + "Return ";
  return keys;
}

// --- Fractional orders: positions in single precision ---------------------------------

// Where the marker's arrow, its label or a bar must stand for a typed order whose
// position ends in an exact half when computed in single precision.
struct PositionCase {
  const char* name;
  std::string keys;
  enum Kind { Arrow, Label, Bar } kind;
  ColourRole role;
  int x;
  const char* label;  // Label: the text drawn
};

void PrintTo(const PositionCase& test, std::ostream* out) { *out << test.name; }

class FractionalOrderTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(FractionalOrderTest, StandsOnTheSinglePrecisionPixel) {
  const PositionCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys);
  const int colour = run.colours[test.role];
  Region region{};
  std::vector<bool> expected;
  switch (test.kind) {
    case PositionCase::Arrow:
      region = {447, 221, 639, 230};
      expected = ExpectedMask(region, colour, [&](Display& d) {
        d.painter().DrawText({test.x, 221}, BoldFont, Colour(colour), Text::Code(kArrowUp));
      });
      break;
    case PositionCase::Label:
      region = {445, 231, 639, 239};
      expected = ExpectedMask(region, colour, [&](Display& d) {
        d.painter().DrawText({test.x, 231}, SmallFont, Colour(colour), test.label);
      });
      break;
    case PositionCase::Bar:
      // Upward bars of amplitude 50; the factors' own bars point down (negative phase).
      region = {447, 75, 639, 115};
      expected = ExpectedMask(region, colour, [&](Display& d) { d.painter().DrawLine({test.x, 70}, {test.x, 120}, Colour(colour)); });
      break;
  }
  EXPECT_EQ(ColourMask(run.canvas, region.x1, region.y1, region.x2, region.y2, colour), expected)
      << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    SynthesisScreens, FractionalOrderTest,
    ::testing::Values(
        PositionCase{"own synthesis, order 0.15: arrow", "5 " + Typed({"0.15", "0", "50", ""}),
                     PositionCase::Arrow, &ColourRoles::ink14, 448, ""},
        PositionCase{"own synthesis, order 0.35: bar", "5 " + Typed({"0.35", "0", "50", ""}),
                     PositionCase::Bar, &ColourRoles::ink4, 454, ""},
        PositionCase{"multiplication, H1 0.3: bar", "6 " + Typed({"0.3", "0", "50", "1", "-10", "50"}),
                     PositionCase::Bar, &ColourRoles::ink2, 456, ""},
        PositionCase{"multiplication, H1 0.3: label", "6 " + Typed({"0.3", "0", "50", "1", "0", "50"}),
                     PositionCase::Label, &ColourRoles::ink14, 446, " 0.3H"},
        PositionCase{"multiplication, H1 0.1 and H2 0.2: sum bar",
                     "6 " + Typed({"0.1", "-10", "50", "0.2", "-10", "50"}), PositionCase::Bar,
                     &ColourRoles::ink4, 456, ""},
        // The sum bar 1.1 stands on the difference bar 0.9 here and hides it.
        PositionCase{"multiplication, H1 0.1 and H2 1.0: sum bar",
                     "6 " + Typed({"0.1", "-10", "50", "1", "-10", "50"}), PositionCase::Bar,
                     &ColourRoles::ink4, 460, ""}),
    [](const ::testing::TestParamInfo<PositionCase>& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

TEST(FractionalOrderTest, DifferenceBarOfOrdersPointOneAndOne) {
  HeadlessDisplay headless;
  Program& p = headless.program();
  // Both factors point down (negative phase shift), the product bars up.
  for (auto [k, order] : {std::pair{1, 0.1f}, std::pair{2, 1.0f}}) {
    p.Term(k).order = order;
    p.Term(k).phaseShift = -10;
    p.Term(k).amplitude = 50;
  }
  DrawProductFormula(p);
  p.sumOrder = 30;  // moves the sum bar out of the way of the difference bar
  DrawProductBars(p);
  const int colour = p.colours.ink1;
  const Region region{447, 75, 639, 115};
  EXPECT_EQ(ColourMask(headless.canvas(), region.x1, region.y1, region.x2, region.y2, colour),
            ExpectedMask(region, colour, [&](Display& d) { d.painter().DrawLine({460, 70}, {460, 120}, Colour(colour)); }));
}


// --- The information pages over every screen ----------------------------------------------

// Each page over a canvas where every pixel differs from its neighbours, in every scheme:
// while the page is open nothing outside its area and the hint changes, and its key puts
// every pixel back.
TEST(NotesPageTest, KeepsEveryPixelOutsideAndPutsBackTheRest) {
  const auto pattern = [](int x, int y) { return (x * 7 + y * 3) & 15; };
  for (ColourScheme scheme : {ColourScheme::FullColour, ColourScheme::WhiteColoured, ColourScheme::BlackColoured,
                              ColourScheme::WhiteMonochrome, ColourScheme::BlackMonochrome}) {
    for (auto page : {&ProgramNotesPage, &PrintingNotesPage}) {
      for (bool closed : {false, true}) {
        HeadlessDisplay headless(closed ? "x" : "");
        Program& p = headless.program();
        p.ApplyColourScheme(scheme);
        for (int y = 0; y < kCanvasHeight; ++y)
          for (int x = 0; x < kCanvasWidth; ++x) headless.canvas().Put(x, y, Colour(pattern(x, y)));
        headless.RunUntilDone([&] { page(p); });
        for (int y = 0; y < kCanvasHeight; ++y) {
          for (int x = 0; x < kCanvasWidth; ++x) {
            const bool pageArea = (x >= 1 && x <= 638 && y >= 342 && y <= 462) ||
                                  (x >= 1 && x <= 200 && y >= 464 && y <= 478);
            if (!closed && pageArea) continue;
            ASSERT_EQ(headless.Pixel(x, y), pattern(x, y))
                << "scheme " << static_cast<int>(scheme) << (page == &ProgramNotesPage ? ", F1" : ", F2")
                << (closed ? " closed" : " open") << ": pixel (" << x << ", " << y << ")";
          }
        }
      }
    }
  }
}

// A screen reached by a key script, in a colour scheme; the pages are opened over it.
struct PageCase {
  const char* name;
  std::string keys;
  Region blink{0, 0, -1, -1};  // a blinking prompt's place, not compared
};

void PrintTo(const PageCase& test, std::ostream* out) { *out << test.name; }

const std::string kOwnSynthesis = "5 " + Typed({"1", "0", "80", "2", "90", "30", ""});
const std::string kMultiplication = "6 " + Typed({"2", "0", "50", "3", "0", "50"});

class PageOverScreenTest : public ::testing::TestWithParam<std::tuple<PageCase, const char*>> {};

// While a page is open, everything outside its area and the hint stands as the screen drew
// it, the line y 463 included; the hint stands on the band's own background.
TEST_P(PageOverScreenTest, DrawsOnlyInsideItsArea) {
  const PageCase& screen = std::get<0>(GetParam());
  const char* page = std::get<1>(GetParam());
  const ScenarioResult before = RunScenario(screen.keys);
  const ScenarioResult open = RunScenario(screen.keys + " " + page);
  const int bandBackground = before.canvas.At(1, 464);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      const bool lowerArea = x >= 1 && x <= 638 && y >= 342 && y <= 462;
      const bool hintArea = x >= 1 && x <= 200 && y >= 464 && y <= 478;
      if (lowerArea || hintArea) continue;
      ASSERT_EQ(open.canvas.At(x, y), before.canvas.At(x, y))
          << screen.name << ", " << page << ": pixel (" << x << ", " << y << ")";
    }
  }
  const Region hint{1, 464, 200, 478};
  const int ink = open.colours.ink14;
  const auto expected = [&](Display& d) {
    d.painter().FillBox({1, 464, 200, 478}, Colour(bandBackground));
    d.painter().DrawText({5, 466}, BoldFont, Colour(ink), "-> Weiter mit beliebiger Taste !", 0);
  };
  for (int colour : {bandBackground, ink}) {
    EXPECT_EQ(ColourMask(open.canvas, hint.x1, hint.y1, hint.x2, hint.y2, colour),
              ExpectedMask(hint, colour, expected))
        << screen.name << ", " << page << ": the hint in colour " << colour;
  }
}

// After the page's key, what the page covered and the line y 463 below it look exactly as
// before the page. (Screens that redraw after a key may change their other parts; the
// blinking prompts are left out, their phase depends on the time the keys came.)
TEST_P(PageOverScreenTest, PutsBackWhatItCovered) {
  const PageCase& screen = std::get<0>(GetParam());
  const char* page = std::get<1>(GetParam());
  const ScenarioResult before = RunScenario(screen.keys);
  const ScenarioResult after = RunScenario(screen.keys + " " + page + " x");
  const auto compared = [&](int x, int y) {
    if (x >= screen.blink.x1 && x <= screen.blink.x2 && y >= screen.blink.y1 && y <= screen.blink.y2)
      return false;
    const bool lowerArea = x >= 1 && x <= 638 && y >= 342 && y <= 463;
    const bool hintArea = x >= 1 && x <= 200 && y >= 464 && y <= 478;
    return lowerArea || hintArea;
  };
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (!compared(x, y)) continue;
      ASSERT_EQ(after.canvas.At(x, y), before.canvas.At(x, y))
          << screen.name << ", " << page << ": pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, PageOverScreenTest,
    ::testing::Combine(
        ::testing::Values(PageCase{"menu", ""}, PageCase{"series", "1 Up Down"}, PageCase{"basics", "g Up Down"},
                          PageCase{"own synthesis", kOwnSynthesis},
                          PageCase{"multiplication", kMultiplication},
                          PageCase{"decomposition", "7 a"}, PageCase{"colour selection", "f", {550, 385, 580, 410}},
                          PageCase{"exit prompt", "Return", {550, 435, 580, 460}},
                          PageCase{"menu, full colour", "f Return"},
                          PageCase{"menu, black colour", "f f"},
                          PageCase{"menu, white mono", "f s"},
                          PageCase{"menu, black mono", "f w"},
                          PageCase{"series, full colour", "f Return 1 Up Down"},
                          PageCase{"own synthesis, full colour", "f Return " + kOwnSynthesis}),
        ::testing::Values("F1", "F2")),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// --- The line input's cursor --------------------------------------------------------------

// The own synthesis waits for the first order in every scheme: the cursor cell right of
// the "?" (row 19, column 69) must show every pixel unlike the blank cell it stands on.
TEST(InputCursorTest, IsSeenInEveryScheme) {
  for (const char* scheme : {"Return", "c", "f", "s", "w"}) {
    const ScenarioResult run = RunScenario(std::string("f ") + scheme + " 5");
    const Canvas& canvas = run.canvas;
    const int left = 68 * 8, top = 18 * 16;
    const Rgb blank = canvas.Displayed(canvas.At(left + 8, top));  // column 70, still blank
    int unseen = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = left; x < left + 8; ++x) unseen += canvas.Displayed(canvas.At(x, y)) == blank;
    EXPECT_EQ(unseen, 0) << "scheme key " << scheme;
  }
}

// --- Typed fields ------------------------------------------------------------------------

// A typed line and a shorter one for the same shown number leave the same screen: the
// number replaces all that was typed, and a line longer than its row does not wrap.
struct TypedFieldCase {
  const char* name;
  std::string longKeys;
  std::string shortKeys;
  Region compared{0, 0, kCanvasWidth - 1, kCanvasHeight - 1};
};

void PrintTo(const TypedFieldCase& test, std::ostream* out) { *out << test.name; }

class TypedFieldTest : public ::testing::TestWithParam<TypedFieldCase> {};

TEST_P(TypedFieldTest, LeavesOnlyTheShownNumber) {
  const TypedFieldCase& test = GetParam();
  const ScenarioResult typedLong = RunScenario(test.longKeys);
  const ScenarioResult typedShort = RunScenario(test.shortKeys);
  const Region& r = test.compared;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      ASSERT_EQ(typedLong.canvas.At(x, y), typedShort.canvas.At(x, y))
          << test.name << ": pixel (" << x << ", " << y << ")";
}

const std::string kLongTail(40, '0');
constexpr Region kSeriesRows{57 * 8, 16 * 16, kCanvasWidth - 1, 24 * 16 - 1};

INSTANTIATE_TEST_SUITE_P(
    SynthesisScreens, TypedFieldTest,
    ::testing::Values(
        // The curves differ; the series rows (17 to 24, from column 58) must not.
        TypedFieldCase{"amplitude 33.5", "5 " + Typed({"1", "0", "33.5", ""}), "5 " + Typed({"1", "0", "34", ""}),
                       kSeriesRows},
        TypedFieldCase{"amplitude 12.25", "5 " + Typed({"1", "0", "12.25", ""}), "5 " + Typed({"1", "0", "12", ""}),
                       kSeriesRows},
        TypedFieldCase{"phase 45.000001", "5 " + Typed({"1", "45.000001", "30", ""}),
                       "5 " + Typed({"1", "45", "30", ""})},
        TypedFieldCase{"amplitude longer than the row", "5 " + Typed({"1", "0", "30." + kLongTail, ""}),
                       "5 " + Typed({"1", "0", "30", ""})},
        TypedFieldCase{"order longer than the row", "5 " + Typed({"2." + kLongTail, "0", "30", ""}),
                       "5 " + Typed({"2", "0", "30", ""})},
        TypedFieldCase{"multiplication: order longer than the row",
                       "6 " + Typed({"2." + kLongTail, "0", "50", "3", "0", "50"}), kMultiplication}),
    [](const ::testing::TestParamInfo<TypedFieldCase>& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// --- The decimal comma -------------------------------------------------------------------

TEST(DecimalCommaTest, ReadsAsThePoint) {
  struct Case {
    const char* typed;
    float value;
  };
  for (const Case& test : {Case{"2,5", 2.5f}, Case{"-0,25", -0.25f}, Case{",5", 0.5f}, Case{"1,2,3", 1.2f},
                           Case{"1,5e2", 150.0f}, Case{"1,5.5", 1.5f}, Case{"3,", 3.0f}, Case{",", 0.0f}}) {
    EXPECT_EQ(ParseTypedNumber(test.typed), test.value) << test.typed;
  }
}

TEST(DecimalCommaTest, TypedOnBothSynthesisScreens) {
  for (const auto& [withComma, withPoint] :
       {std::pair{"5 " + Typed({"2,5", "0", "40", "1", "0", "20,5", ""}), "5 " + Typed({"2.5", "0", "40", "1", "0", "20.5", ""})},
        std::pair{"6 " + Typed({"1,5", "0", "50", "2", "0", "40,5"}), "6 " + Typed({"1.5", "0", "50", "2", "0", "40.5"})}}) {
    EXPECT_EQ(RunScenario(withComma).canvas.pixels(), RunScenario(withPoint).canvas.pixels()) << withComma;
  }
}

// --- Texts ----------------------------------------------------------------------------------

// A text as DrawText draws it, and nothing else in its colour, in a region of the screen.
struct TextCase {
  const char* name;
  std::string keys;
  Region region;
  ColourRole role;
  int fontNumber;
  int spacing;
  std::vector<std::pair<Point, const char*>> lines;
};

void PrintTo(const TextCase& test, std::ostream* out) { *out << test.name; }

class ScreenTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ScreenTextTest, ReadsAsWritten) {
  const TextCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys);
  const int colour = run.colours[test.role];
  const Region& r = test.region;
  EXPECT_EQ(ColourMask(run.canvas, r.x1, r.y1, r.x2, r.y2, colour), ExpectedMask(r, colour, [&](Display& d) {
              for (const auto& [at, text] : test.lines) d.painter().DrawText({at.x, at.y}, *FontByNumber(test.fontNumber), Colour(colour), text, test.spacing);
            }))
      << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTextTest,
    ::testing::Values(
        TextCase{"multiplication: the formula's heading", "6", {453, 238, 637, 252}, &ColourRoles::ink8, kBoldFont, 1,
                 {{{455, 240}, "Mathematische Funktion:"}}},
        // The keys of the window that make and print screen copies, beside step 2.
        TextCase{"printing notes: the keys",
                 "F2",
                 {338, 393, 432, 422},
                 &ColourRoles::ink1,
                 kSmallFont,
                 0,
                 {{{338, 393}, "=>  ALT + G"}, {{338, 403}, "=>  ALT + RETURN"}, {{338, 413}, "=>  ALT + H, L, I"}}},
        TextCase{"colour selection: the white coloured scheme", "f", {30, 375, 460, 388}, &ColourRoles::ink15, kBoldFont,
                 1, {{{30, 375}, "* Hintergrund weiß,    sonst farbig für Farbdruck "}}}),
    [](const ::testing::TestParamInfo<TextCase>& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// --- The zero of the bold and small fonts ----------------------------------------------

// The counters of a glyph: regions of unset pixels, joined through their edges, that do not
// reach the glyph's border. A zero has one, an eight two.
int Counters(const Glyph& glyph) {
  const int width = glyph.width, height = glyph.height;
  std::vector<int> region(static_cast<std::size_t>(width * height), -1);
  const auto at = [&](int x, int y) -> int& { return region[static_cast<std::size_t>(y * width + x)]; };
  int counters = 0;
  for (int startY = 0; startY < height; ++startY) {
    for (int startX = 0; startX < width; ++startX) {
      if (glyph.PixelSet(startX, startY) || at(startX, startY) >= 0) continue;
      bool open = false;
      std::vector<std::pair<int, int>> stack{{startX, startY}};
      at(startX, startY) = 1;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (x == 0 || y == 0 || x == width - 1 || y == height - 1) open = true;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          if (glyph.PixelSet(nx, ny) || at(nx, ny) >= 0) continue;
          at(nx, ny) = 1;
          stack.emplace_back(nx, ny);
        }
      }
      if (!open) ++counters;
    }
  }
  return counters;
}

TEST(ZeroGlyphTest, HasOneCounterLikeNoEight) {
  struct Case {
    const char* name;
    const Font& font;
    int zeroWidth;
  };
  for (const Case& test : {Case{"BoldFont", kBoldFontTable, 7}, Case{"SmallFont", kSmallFontTable, 6}}) {
    const Glyph& zero = test.font.glyphs['0'];
    EXPECT_EQ(zero.width, test.zeroWidth) << test.name << ": the zero keeps its width";
    EXPECT_EQ(Counters(zero), 1) << test.name << ": the zero";
    EXPECT_EQ(Counters(test.font.glyphs['8']), 2) << test.name << ": the eight";
  }
}

}  // namespace
}  // namespace fourierlab::testing
