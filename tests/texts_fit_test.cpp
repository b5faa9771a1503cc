// Every text of every catalogue fits the place its screen gives it: drawn in its font at
// its position, it stays between its first column and the frame line, divider, key column
// or next text that ends its place, and it leaves the symbols drawn beside it clear.
// The places are those of the German screens; a new text needs a place here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "display/font.h"
#include "platform/headless/headless_platform.h"
#include "state/language.h"
#include "scenario.h"

namespace fourierlab {
namespace {

constexpr int kGrid = 0;       // a text of the text grid: x and right are columns
constexpr int kNotDrawn = -1;  // a text that is read, never drawn (the keys of an answer)
constexpr std::size_t kEveryLine = 1000;

// What the screen draws around the text, when it is more than the text itself.
enum class Compose {
  Alone,
  BrandLine,         // brandBefore, the registered mark, brandAfter
  OrderBetween,      // the order between part 0 and part 1 of a prompt, as "##." or a number
  LastOvertoneLabel, // "15." before the mark
  MarkerLabel,       // "=" before the mark
  FiguresBetween,    // the three parts with the widest figures between them
  HintLine,          // part 0, the order 9, and a hint's part 1 to 4
  StatusLine,        // part 0, level 5, part 1, a score of six digits
  SeedLine,          // part 2 and the largest seed, 2^32 - 1
};

struct Place {
  std::string_view name;
  std::size_t line;  // which line of a list, or kEveryLine
  int font;
  int spacing;
  int x;
  int right;  // the last column the text may set
  Compose compose = Compose::Alone;
  int clearFrom = 0;  // columns the text must leave free, for symbols drawn beside it
  int clearTo = -1;
};

// The text grid's last column (columns count from 1), the pixel inside the right frame
// line, and the pixel left of the divider between the plots and the panel (x 446).
constexpr int kLastColumn = 80;
constexpr int kInsideFrame = 638;
constexpr int kLeftOfDivider = 445;

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      // The menu: entries end before the key column at x 450; the four signals of key 7
      // stand side by side, each ending before the "= a" to "= d" that key 7 draws after
      // it, "Allgemeines" before its entries at x 200.
      {"menuTitle", 0, kBoldFont, 1, 70, kInsideFrame},
      {"menuEntries", 0, kBoldFont, 1, 30, 446}, {"menuEntries", 1, kBoldFont, 1, 30, 446},
      {"menuEntries", 2, kBoldFont, 1, 30, 446}, {"menuEntries", 3, kBoldFont, 1, 59, 446},
      {"menuEntries", 4, kBoldFont, 1, 30, 446}, {"menuEntries", 5, kBoldFont, 1, 30, 446},
      {"menuEntries", 6, kBoldFont, 1, 30, 446}, {"menuEntries", 7, kBoldFont, 1, 30, 446},
      {"menuEntries", 8, kBoldFont, 1, 40, 108}, {"menuEntries", 9, kBoldFont, 1, 150, 258},
      {"menuEntries", 10, kBoldFont, 1, 150, 258}, {"menuEntries", 11, kBoldFont, 1, 300, 358},
      {"menuEntries", 12, kBoldFont, 1, 30, 196}, {"menuEntries", 13, kBoldFont, 1, 200, 446},
      {"menuEntries", 14, kBoldFont, 1, 200, 446}, {"menuEntries", 15, kBoldFont, 1, 200, 446},
      {"menuEntries", 16, kBoldFont, 1, 200, 446}, {"menuEntries", 17, kBoldFont, 1, 30, 446},
      {"drawingMenuEntry", 0, kBoldFont, 1, 30, 446},
      {"menuPrompt", 0, kGrid, 0, 67, kLastColumn},
      // The bottom band: the brand line ends before the divider at x 485 (the version tag
      // follows), the page's hint inside the part that the page erases again.
      {"brandBefore", 0, kBoldFont, 1, 222, 484, Compose::BrandLine},
      {"brandAfter", 0, kBoldFont, 1, 222, 484, Compose::BrandLine},
      {"pageContinue", 0, kBoldFont, 0, 5, 200},
      {"editBarChange", 0, kBoldFont, 1, 5, 58},
      {"editBarMenu", 0, kBoldFont, 1, 490, 551},
      // The amplitude's key name ends before the Up key drawn from x 184.
      {"editBarAmplitude", 0, kBoldFont, 1, 129, 182},
      // The words point at the Down and Up keys drawn at x 188 to 218.
      {"decompositionEditBar", 0, kBoldFont, 1, 5, 330, Compose::Alone, 186, 220},
      {"enterValues", 0, kBoldFont, 1, 5, 330},
      // The colour selection: the names end before the keys at x 470.
      {"colourSchemes", kEveryLine, kBoldFont, 1, 30, 466},
      // The information pages; on the printing page the batch lines at x 338 and their
      // notes at x 433 stand beside step 2.
      {"programNotes", kEveryLine, kLightFont, 1, 5, kInsideFrame},
      {"printingNotes", 0, kSmallFont, 0, 5, kInsideFrame}, {"printingNotes", 1, kSmallFont, 0, 5, kInsideFrame},
      {"printingNotes", 2, kSmallFont, 0, 5, kInsideFrame}, {"printingNotes", 3, kSmallFont, 0, 5, kInsideFrame},
      {"printingNotes", 4, kSmallFont, 0, 5, kInsideFrame}, {"printingNotes", 5, kSmallFont, 0, 5, 334},
      {"printingNotes", 6, kSmallFont, 0, 5, 334}, {"printingNotes", 7, kSmallFont, 0, 5, 334},
      {"printingNotes", 8, kSmallFont, 0, 338, 430}, {"printingNotes", 9, kSmallFont, 0, 338, 430},
      {"printingNotes", 10, kSmallFont, 0, 338, 430}, {"printingNotes", 11, kSmallFont, 0, 433, kInsideFrame},
      {"printingNotes", 12, kSmallFont, 0, 433, kInsideFrame}, {"printingNotes", 13, kSmallFont, 0, 433, kInsideFrame},
      {"printingNotes", 14, kSmallFont, 0, 5, kInsideFrame}, {"printingNotes", 15, kSmallFont, 0, 5, kInsideFrame},
      {"printingNotes", 16, kSmallFont, 0, 5, kInsideFrame}, {"printingNotes", 17, kSmallFont, 0, 5, kInsideFrame},
      // The exit question leaves room for the RETURN key's symbol at x 425 to 441 and for
      // the blinking question mark at x 560.
      {"exitQuestion", 0, kBoldFont, 1, 50, 557, Compose::Alone, 423, 443},
      {"exitYesKeys", 0, kNotDrawn, 0, 0, 0},
      {"exitNoKeys", 0, kNotDrawn, 0, 0, 0},
      // The language's name stands on the page's switch and in --help.
      {"languageName", 0, kNotDrawn, 0, 0, 0},
      // The browser page's own texts stand beside the canvas.
      {"pageTexts", kEveryLine, kNotDrawn, 0, 0, 0},
      // The figures of the ideal curve stand beside the canvas (window title, page caption).
      {"idealCurveFigures", 0, kNotDrawn, 0, 0, 0},
      {"idealCurveFigures", 1, kNotDrawn, 0, 0, 0},
      {"idealCurveFigures", 2, kNotDrawn, 0, 0, 0},
      // The descriptions for a screen reader are spoken, not drawn.
      {"describeMenu", 0, kNotDrawn, 0, 0, 0},
      {"describePage", 0, kNotDrawn, 0, 0, 0},
      {"describePage", 1, kNotDrawn, 0, 0, 0},
      {"describePage", 2, kNotDrawn, 0, 0, 0},
      {"describePage", 3, kNotDrawn, 0, 0, 0},
      {"describeKeys", 0, kNotDrawn, 0, 0, 0},
      {"describeSelected", 0, kNotDrawn, 0, 0, 0},
      {"describeAmplitude", 0, kNotDrawn, 0, 0, 0},
      {"describePhase", 0, kNotDrawn, 0, 0, 0},
      {"describeShape", 0, kNotDrawn, 0, 0, 0},
      {"describeShape", 1, kNotDrawn, 0, 0, 0},
      {"describeShape", 2, kNotDrawn, 0, 0, 0},
      {"describeShape", 3, kNotDrawn, 0, 0, 0},
      {"describeShape", 4, kNotDrawn, 0, 0, 0},
      {"describeShape", 5, kNotDrawn, 0, 0, 0},
      {"describeShape", 6, kNotDrawn, 0, 0, 0},
      {"describeShape", 7, kNotDrawn, 0, 0, 0},
      {"describeShape", 8, kNotDrawn, 0, 0, 0},
      {"describeShape", 9, kNotDrawn, 0, 0, 0},
      {"describeShape", 10, kNotDrawn, 0, 0, 0},
      {"describeShape", 11, kNotDrawn, 0, 0, 0},
      {"describeShape", 12, kNotDrawn, 0, 0, 0},
      {"describeShape", 13, kNotDrawn, 0, 0, 0},
      {"describeShape", 14, kNotDrawn, 0, 0, 0},
      {"describeReturnKey", 0, kNotDrawn, 0, 0, 0},
      {"describeSeries", 0, kNotDrawn, 0, 0, 0},
      {"describeSeries", 1, kNotDrawn, 0, 0, 0},
      {"describeSeries", 2, kNotDrawn, 0, 0, 0},
      {"describeSeries", 3, kNotDrawn, 0, 0, 0},
      {"describeSeries", 4, kNotDrawn, 0, 0, 0},
      {"describeSeries", 5, kNotDrawn, 0, 0, 0},
      {"describeNumbers", 0, kNotDrawn, 0, 0, 0},
      {"describePrompt", 0, kNotDrawn, 0, 0, 0},
      {"describeColours", 0, kNotDrawn, 0, 0, 0},
      {"describeExit", 0, kNotDrawn, 0, 0, 0},
      // The window's title after Alt+G.
      {"grabSaved", 0, kNotDrawn, 0, 0, 0},
      {"grabNotSaved", 0, kNotDrawn, 0, 0, 0},
      {"grabFaults", kEveryLine, kNotDrawn, 0, 0, 0},
      // The same figures in the bottom band, between the dividers at x 331 and 485.
      {"idealCurveBand", kEveryLine, kSmallFont, 0, 334, 484, Compose::FiguresBetween},
      // The series screens: titles in the top band, captions in the spectrum panel (its
      // dotted frame runs at x 460 to 635) and the series on the text grid.
      {"seriesTitles", 0, kBoldFont, 1, 40, kInsideFrame}, {"seriesTitles", 1, kBoldFont, 1, 30, kInsideFrame},
      {"seriesTitles", 2, kBoldFont, 1, 30, kInsideFrame}, {"seriesTitles", 3, kBoldFont, 1, 100, kInsideFrame},
      {"spectrumCaption", 0, kSmallFont, 1, 468, 634},
      {"seriesCaption", 0, kGrid, 0, 58, kLastColumn},
      {"functionCaption", 0, kLightFont, 1, 451, kInsideFrame},
      {"squareSeries", kEveryLine, kGrid, 0, 58, kLastColumn},
      {"flatSawtoothSeries", 8, kGrid, 0, 58, kLastColumn},
      {"flatSawtoothSeries", kEveryLine, kGrid, 0, 59, kLastColumn},
      {"steepSawtoothSeries", 8, kGrid, 0, 58, kLastColumn},
      {"steepSawtoothSeries", kEveryLine, kGrid, 0, 59, kLastColumn},
      {"triangleSeries", 5, kGrid, 0, 58, kLastColumn},
      {"triangleSeries", kEveryLine, kGrid, 0, 59, kLastColumn},
      // The basics screen: the captions over the plots end before the divider; the marks
      // stand over the bars, the fundamental's before the label of order 2 at x 469.
      {"basicsTitle", 0, kBoldFont, 1, 40, kInsideFrame},
      {"basicsLegend", kEveryLine, kSmallFont, 1, 452, kInsideFrame},
      {"basicsCaptions", 0, kSmallFont, 1, 45, kLeftOfDivider}, {"basicsCaptions", 1, kSmallFont, 1, 45, kLeftOfDivider},
      {"basicsCaptions", 2, kSmallFont, 1, 44, kLeftOfDivider},
      {"fundamentalMark", 0, kSmallFont, 1, 453, 466},
      {"fundamentalMark", 0, kSmallFont, 1, 453, kInsideFrame, Compose::MarkerLabel},
      {"overtoneMark", 0, kSmallFont, 1, 605, kInsideFrame, Compose::LastOvertoneLabel},
      {"basicsNotes", 14, kLightFont, 1, 450, kInsideFrame},
      {"basicsNotes", kEveryLine, kLightFont, 1, 451, kInsideFrame},
      // The decomposition.
      {"decompositionTitles", kEveryLine, kBoldFont, 1, 30, kInsideFrame},
            {"decompositionNotes", kEveryLine, kLightFont, 1, 453, kInsideFrame},
      {"decompositionNoteHeading", 0, kLightFont, 1, 453, kInsideFrame},
      // The own synthesis: the series caption over the series rows, the sum caption and
      // the prompts in rows 25 to 28 from column 59; a prompt of row 25 holds the order.
      {"synthesisTitle", 0, kBoldFont, 1, 90, kInsideFrame},
      {"synthesisSeriesCaption", 0, kGrid, 0, 58, kLastColumn},
      {"synthesisSumCaption", kEveryLine, kGrid, 0, 59, kLastColumn},
      {"synthesisOrderPrompt", kEveryLine, kGrid, 0, 59, kLastColumn},
      {"synthesisPhasePrompt", 0, kGrid, 0, 59, kLastColumn, Compose::OrderBetween},
      {"synthesisPhasePrompt", 1, kGrid, 0, 59, kLastColumn, Compose::OrderBetween},
      {"synthesisPhasePrompt", kEveryLine, kGrid, 0, 59, kLastColumn},
      {"synthesisAmplitudePrompt", 0, kGrid, 0, 59, kLastColumn, Compose::OrderBetween},
      {"synthesisAmplitudePrompt", 1, kGrid, 0, 59, kLastColumn, Compose::OrderBetween},
      {"synthesisAmplitudePrompt", kEveryLine, kGrid, 0, 59, kLastColumn},
      // The drawing screen: the title centred in the top band; in the bottom band the way
      // to draw before the four key caps at x 166, the shapes between the separators at
      // x 228 and 345, listening before the separator at x 485; the frequency of a sound
      // under the series; the figures of Alt+I and the sound's problems beside the canvas.
      {"drawingTitle", 0, kBoldFont, 1, 1, kInsideFrame},
      {"drawingBar", 0, kBoldFont, 1, 5, 163},
      {"drawingBar", 1, kBoldFont, 1, 233, 343},
      {"drawingBar", 2, kBoldFont, 1, 350, 484},
      {"drawingFrequency", kEveryLine, kSmallFont, 1, 451, kInsideFrame},
      {"drawingFitFigures", kEveryLine, kNotDrawn, 0, 0, 0},
      {"soundProblems", kEveryLine, kNotDrawn, 0, 0, 0},
      // The multiplication: captions in the spectrum panel and under the lower plot's top,
      // the scale note inside the lower plot, the notes and the prompts in the panel.
      {"multiplicationTitle", 0, kBoldFont, 1, 110, kInsideFrame},
      {"productSpectrumCaption", 0, kSmallFont, 1, 498, 634},
      {"productFunctionCaption", 0, kBoldFont, 1, 455, kInsideFrame},
      {"productCurveCaption", 0, kBoldFont, 1, 62, kLeftOfDivider},
      {"productFormulaRows", kEveryLine, kSmallFont, 1, 456, kInsideFrame},
      {"productScaleNote", 0, kSmallFont, 1, 20, kLeftOfDivider},
      {"productNotes", 0, kLightFont, 1, 453, kInsideFrame}, {"productNotes", 1, kLightFont, 1, 453, kInsideFrame},
      {"productNotes", 2, kLightFont, 1, 453, kInsideFrame}, {"productNotes", 3, kLightFont, 1, 453, kInsideFrame},
      {"productNotes", 4, kLightFont, 1, 453, kInsideFrame}, {"productNotes", 5, kLightFont, 1, 453, kInsideFrame},
      {"productNotes", 6, kSmallFont, 1, 453, kInsideFrame}, {"productNotes", 7, kSmallFont, 1, 453, kInsideFrame},
      {"productNotes", 8, kSmallFont, 1, 453, kInsideFrame},
      {"productOrderPrompt", kEveryLine, kBoldFont, 1, 455, kInsideFrame},
      {"productPhasePrompt", 0, kBoldFont, 1, 455, kInsideFrame, Compose::OrderBetween},
      {"productPhasePrompt", 1, kBoldFont, 1, 455, kInsideFrame, Compose::OrderBetween},
      {"productPhasePrompt", kEveryLine, kBoldFont, 1, 455, kInsideFrame},
      {"productAmplitudePrompt", 0, kBoldFont, 1, 455, kInsideFrame, Compose::OrderBetween},
      {"productAmplitudePrompt", 1, kBoldFont, 1, 455, kInsideFrame, Compose::OrderBetween},
      {"productAmplitudePrompt", kEveryLine, kBoldFont, 1, 455, kInsideFrame},
      // The wave puzzle: the level page left of the divider and its keys in the column
      // beside it; the attempt's caption, the status and the hints in the panel; the keys
      // of the bottom band one after another from x 220 (each alone here, all of them
      // together in the puzzle's own test); the experiment over the upper plot.
      {"puzzleTitle", 0, kBoldFont, 1, 40, kInsideFrame},
      {"puzzleLevels", 0, kBoldFont, 1, 30, kLeftOfDivider},
      {"puzzleLevels", 1, kBoldFont, 1, 40, kLeftOfDivider}, {"puzzleLevels", 2, kBoldFont, 1, 40, kLeftOfDivider},
      {"puzzleLevels", 3, kBoldFont, 1, 40, kLeftOfDivider}, {"puzzleLevels", 4, kBoldFont, 1, 40, kLeftOfDivider},
      {"puzzleLevels", 5, kBoldFont, 1, 40, kLeftOfDivider},
      {"puzzleLevels", kEveryLine, kLightFont, 1, 30, kLeftOfDivider},
      {"puzzleKeys", kEveryLine, kLightFont, 1, 453, kInsideFrame},
      {"puzzleAttemptCaption", 0, kLightFont, 1, 451, kInsideFrame},
      {"puzzleHints", 0, kSmallFont, 1, 451, kInsideFrame, Compose::HintLine},
      {"puzzleHints", 1, kSmallFont, 1, 451, kInsideFrame, Compose::HintLine},
      {"puzzleHints", 2, kSmallFont, 1, 451, kInsideFrame, Compose::HintLine},
      {"puzzleHints", 3, kSmallFont, 1, 451, kInsideFrame, Compose::HintLine},
      {"puzzleHints", 4, kSmallFont, 1, 451, kInsideFrame, Compose::HintLine},
      {"puzzleHints", 5, kSmallFont, 1, 451, kInsideFrame},
      {"puzzleStatus", 0, kSmallFont, 1, 451, kInsideFrame, Compose::StatusLine},
      {"puzzleStatus", 1, kSmallFont, 1, 451, kInsideFrame, Compose::StatusLine},
      {"puzzleStatus", 2, kSmallFont, 1, 451, kInsideFrame, Compose::SeedLine},
      {"puzzleAnswerShown", 0, kSmallFont, 1, 451, kInsideFrame},
      {"puzzleCheckFirst", 0, kSmallFont, 1, 451, kInsideFrame},
      {"puzzleEditBar", kEveryLine, kBoldFont, 1, 220, 551},
      {"puzzleExperiment", kEveryLine, kLightFont, 1, 30, 439},
  };
  return places;
}

// The places of one line: those named for it, else those of every line of its list; a
// text of the terminal (--help, a message) is never drawn.
std::vector<const Place*> PlacesOf(std::string_view name, std::size_t line) {
  static const Place kTerminal = {"", 0, kNotDrawn, 0, 0, 0};
  for (const TextRoom& room : kTextRooms)
    if (room.name == name && room.line == line && room.font == "terminal") return {&kTerminal};
  std::vector<const Place*> named;
  std::vector<const Place*> every;
  for (const Place& place : Places()) {
    if (place.name != name) continue;
    if (place.line == line) named.push_back(&place);
    if (place.line == kEveryLine) every.push_back(&place);
  }
  return named.empty() ? every : named;
}

std::string_view Part(const Catalogue& texts, std::string_view name, std::size_t line) {
  std::string_view found;
  ForEachText(texts, [&](std::string_view n, std::size_t i, std::string_view text) {
    if (n == name && i == line) found = text;
  });
  return found;
}

// The codes the screen draws for the text at this place. Orders are shown at their
// widest: "##." on the multiplication screen, a typed order like 12.5 (printed with a
// blank on either side) on the own synthesis.
std::string DrawnCodes(const Catalogue& texts, const Place& place, std::string_view text) {
  const auto codes = [](std::string_view utf8) { return Text(utf8).codes(); };
  switch (place.compose) {
    case Compose::Alone:
      return codes(text);
    case Compose::BrandLine:
      return codes(texts.brandBefore) + kRegisteredMark + codes(texts.brandAfter);
    case Compose::OrderBetween:
      return codes(Part(texts, place.name, 0)) + (place.font == kGrid ? " 12.5 " : "17.") +
             codes(Part(texts, place.name, 1));
    case Compose::LastOvertoneLabel:
      return "15." + codes(text);
    case Compose::FiguresBetween:
      // The largest the figures get, shown without decimals: seventeen harmonics raised
      // to 100 over Uo = 100.
      return codes(Part(texts, place.name, 0)) + "1032" + codes(Part(texts, place.name, 1)) + "1032" +
             codes(Part(texts, place.name, 2));
    case Compose::MarkerLabel:
      return "=" + codes(text);
    case Compose::HintLine:
      return codes(Part(texts, place.name, 0)) + "9" + (place.line == 0 ? codes(Part(texts, place.name, 4)) : codes(text));
    case Compose::StatusLine:
      return codes(Part(texts, place.name, 0)) + "5" + codes(Part(texts, place.name, 1)) + "999999";
    case Compose::SeedLine:
      return codes(text) + "4294967295";
  }
  return {};
}

struct Extent {
  int left = kCanvasWidth;
  int right = -1;
  bool clear = true;  // no pixel in the columns to keep clear
};

// Draws the codes on an empty canvas and finds the columns they set.
Extent DrawAndMeasure(const Place& place, const std::string& codes) {
  HeadlessPlatform platform({}, 1);
  Display display(platform);
  // Drawn from the canvas's left edge, so that a text that would run past the right edge
  // at its place is measured whole instead of losing its end there.
  display.painter().DrawText({0, 200}, *FontByNumber(place.font), Colour(15), Text::Codes(codes), place.spacing);
  Extent extent;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (display.canvas().At(x, y) == 0) continue;
      const int atPlace = x + place.x;
      extent.left = std::min(extent.left, atPlace);
      extent.right = std::max(extent.right, atPlace);
      if (atPlace >= place.clearFrom && atPlace <= place.clearTo) extent.clear = false;
    }
  }
  return extent;
}

class TextsFit : public ::testing::TestWithParam<Language> {};

TEST_P(TextsFit, EveryTextStaysInsideItsPlace) {
  const Catalogue& texts = TextsOf(GetParam());
  int checked = 0;
  ForEachText(texts, [&](std::string_view name, std::size_t line, std::string_view text) {
    const std::vector<const Place*> places = PlacesOf(name, line);
    ASSERT_FALSE(places.empty()) << name << "[" << line << "] has no place in this test";
    for (const Place* place : places) {
      SCOPED_TRACE(std::string(name) + "[" + std::to_string(line) + "] \"" + std::string(text) + "\"");
      if (place->font == kNotDrawn) continue;
      const std::string codes = DrawnCodes(texts, *place, text);
      if (place->font == kGrid) {
        EXPECT_LE(place->x + static_cast<int>(codes.size()) - 1, place->right)
            << "the text runs past column " << place->right;
        ++checked;
        continue;
      }
      const Font* font = FontByNumber(place->font);
      ASSERT_NE(font, nullptr);
      for (unsigned char code : codes) {
        if (code != ' ') {
          EXPECT_TRUE(font->drawn[code]) << "the font has no glyph for code " << int(code);
        }
      }
      const Extent extent = DrawAndMeasure(*place, codes);
      const int right = place->right;
      EXPECT_GE(extent.left, place->x);
      EXPECT_LE(extent.right, right) << "the text runs " << extent.right - right << " pixels past x " << right;
      EXPECT_TRUE(extent.clear) << "the text covers x " << place->clearFrom << " to " << place->clearTo;
      ++checked;
    }
  });
  EXPECT_GT(checked, 100);
}

// The RETURN key's symbol stands between the yes letters and "/ n": the question sets
// pixels close on both sides of its room.
TEST_P(TextsFit, TheExitQuestionEnclosesTheReturnSymbol) {
  HeadlessPlatform platform({}, 1);
  Display display(platform);
  display.painter().DrawText({50, 200}, *FontByNumber(kBoldFont), Colour(15), Text(TextsOf(GetParam()).exitQuestion), 1);
  bool left = false, right = false;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (display.canvas().At(x, y) == 0) continue;
      left = left || (x >= 398 && x < 423);
      right = right || (x > 443 && x <= 465);
    }
  }
  EXPECT_TRUE(left && right) << "the symbol at x 425 to 441 stands apart from the answers";
}

TEST_P(TextsFit, TheUnderlinedHeadingBeginsItsNote) {
  const Catalogue& texts = TextsOf(GetParam());
  EXPECT_TRUE(texts.decompositionNotes[7].starts_with(texts.decompositionNoteHeading));
}

TEST_P(TextsFit, TheExitAnswersAreLettersOfBothCases) {
  const Catalogue& texts = TextsOf(GetParam());
  std::set<char> yes(texts.exitYesKeys.begin(), texts.exitYesKeys.end());
  std::set<char> no(texts.exitNoKeys.begin(), texts.exitNoKeys.end());
  for (char key : {'j', 'J'}) EXPECT_TRUE(yes.count(key)) << "j stays yes in every language";
  for (char key : {'n', 'N'}) EXPECT_TRUE(no.count(key));
  for (char key : yes) {
    EXPECT_FALSE(no.count(key)) << key;
    EXPECT_TRUE(yes.count(static_cast<char>(std::toupper(key))) && yes.count(static_cast<char>(std::tolower(key)))) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, TextsFit, ::testing::ValuesIn(Language::All()),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           return std::string(language.param.code());
                         });

// --- Texts on the screens as the program draws them -------------------------------------

// Watches every text a run of the program draws: a text that lands on a pixel where
// another text of the screen still stands in its colour overlaps it (a text drawn again
// in its own place, and the text grid's cells, which overwrite each other by design, are
// no overlap); a text that sets a pixel on a frame line or next to one touches the frame.
class TextWatch {
 public:
  explicit TextWatch(fourierlab::testing::HeadlessDisplay& headless) : headless_(headless), owner_(kCanvasWidth * kCanvasHeight, -1) {
    headless.display().painter().textObserver = [this](const Painter::TextAboutToBeDrawn& text) { Watch(text); };
    headless.display().painter().areaObserver = [this](int x1, int y1, int x2, int y2) {
      for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) owner_[static_cast<std::size_t>(y * kCanvasWidth + x)] = -1;
    };
  }
  ~TextWatch() {
    headless_.display().painter().textObserver = nullptr;
    headless_.display().painter().areaObserver = nullptr;
  }
  const std::set<std::string>& faults() const { return faults_; }

 private:
  static std::string Name(const Painter::TextAboutToBeDrawn& text) {
    std::string name;
    for (char c : text.codes) name += static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127 ? c : '~';
    return "\"" + name + "\" at (" + std::to_string(text.x) + ", " + std::to_string(text.y) + ")";
  }
  // The lines of the topic screens' frame and of the frame round every page.
  static bool OnFrameLine(int x, int y) {
    return x == 0 || x == kCanvasWidth - 1 || y == 0 || y == kCanvasHeight - 1 || y == 16 || y == 463 ||
           (x == 446 && y > 16 && y < 463);
  }
  bool FramePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight || !OnFrameLine(x, y)) return false;
    const int offset = y * kCanvasWidth + x;
    const int frame = headless_.program().colours.ink15 & 15;
    if (headless_.canvas().At(x, y) != frame) return false;
    // A text's own pixel in the frame's colour is no line.
    const int owner = owner_[static_cast<std::size_t>(offset)];
    return owner < 0 || texts_[static_cast<std::size_t>(owner)].colour != frame;
  }
  void Watch(const Painter::TextAboutToBeDrawn& text) {
    const Canvas& canvas = headless_.canvas();
    const int id = static_cast<int>(texts_.size());
    texts_.push_back(text);
    bool touches = false;
    std::set<int> overlapped;
    for (int offset : text.pixels) {
      const int x = offset % kCanvasWidth, y = offset / kCanvasWidth;
      if (!text.gridCell || (x >= 0 && FramePixel(x, y))) {
        touches = touches || FramePixel(x, y) ||
                  (!text.gridCell && (FramePixel(x - 1, y) || FramePixel(x + 1, y) || FramePixel(x, y - 1) ||
                                      FramePixel(x, y + 1)));
      }
      const int before = owner_[static_cast<std::size_t>(offset)];
      if (before >= 0) {
        const Painter::TextAboutToBeDrawn& other = texts_[static_cast<std::size_t>(before)];
        // A text drawn where another began replaces it (a prompt, a blinking mark); two
        // single glyphs over each other make one symbol (an arrow in its key cap).
        const bool samePlace = other.x == text.x && other.y == text.y;
        const bool symbol = other.codes.size() == 1 && text.codes.size() == 1 && !text.gridCell;
        const bool cells = other.gridCell && text.gridCell;
        if (!samePlace && !symbol && !cells && canvas.At(x, y) == other.colour) overlapped.insert(before);
      }
    }
    for (int offset : text.pixels) owner_[static_cast<std::size_t>(offset)] = id;
    if (!text.gridCell && !text.pixels.empty()) {
      // A text may also step over a line between two of its letters.
      int left = kCanvasWidth, right = -1, top = kCanvasHeight, bottom = -1;
      for (int offset : text.pixels) {
        left = std::min(left, offset % kCanvasWidth);
        right = std::max(right, offset % kCanvasWidth);
        top = std::min(top, offset / kCanvasWidth);
        bottom = std::max(bottom, offset / kCanvasWidth);
      }
      for (int y = top; y <= bottom; ++y) touches = touches || (left < 446 && right > 446 && FramePixel(446, y));
      for (int x = left; x <= right; ++x) {
        for (int lineY : {16, 463}) touches = touches || (top < lineY && bottom > lineY && FramePixel(x, lineY));
      }
    }
    if (touches) faults_.insert(Name(text) + " touches a frame line");
    if (text.pixelsOffCanvas > 0) faults_.insert(Name(text) + " runs off the canvas");
    for (int other : overlapped) {
      faults_.insert(Name(text) + " overlaps " + Name(texts_[static_cast<std::size_t>(other)]));
    }
  }

  fourierlab::testing::HeadlessDisplay& headless_;
  std::vector<Painter::TextAboutToBeDrawn> texts_;
  std::vector<int> owner_;
  std::set<std::string> faults_;
};

struct ScreenRun {
  const char* name;
  std::string keys;
};

const std::string kSynthesisTerms =
    "text:1 Return text:0 Return text:50 Return text:12.5 Return text:-45 Return text:30 Return "
    "text:3 Return text:180 Return text:20 Return Return";
const std::string kProductFactors =
    "text:12.5 Return text:-90 Return text:50 Return text:17 Return text:180 Return text:40 Return";

const ScreenRun kScreenRuns[] = {
    {"Menu", ""},
    {"ColourSelection", "f"},
    {"ProgramNotes", "F1"},
    {"PrintingNotes", "F2"},
    {"ExitQuestion", "Return"},
    {"Basics", "g"},
    {"BasicsLive", "g Right*16 Left*15 Up*60"},
    {"Square", "1 Right*8 Left*8"},
    {"SquareNotes", "1 Right F1 Return F2 Return"},
    {"FlatSawtooth", "2 Right*16"},
    {"SteepSawtooth", "3 Right*16 F12 Right"},
    {"Triangle", "4 Right*8"},
    {"OwnSynthesis", "5 " + kSynthesisTerms + " Right*3 Up Down"},
    {"Multiplication", "6 " + kProductFactors + " Right Up"},
    {"DecompositionChoice", "7"},
    {"DecompositionSquare", "7 a Down"},
    {"DecompositionFlatSawtooth", "7 b Down"},
    {"DecompositionSteepSawtooth", "7 c Down"},
    {"DecompositionTriangle", "7 d Down"},
    {"WavePuzzleLevels", "9"},
    {"WavePuzzle", "9 3 Right Right Up Up Up Right*4 Up Up Return"},
};

struct ScreenTextsCase {
  ScreenRun run;
  Language language;
};

void PrintTo(const ScreenTextsCase& test, std::ostream* out) { *out << test.run.name << " " << test.language.code(); }

std::vector<ScreenTextsCase> ScreenTextsCases() {
  std::vector<ScreenTextsCase> cases;
  for (Language language : Language::All())
    for (const ScreenRun& run : kScreenRuns) cases.push_back({run, language});
  return cases;
}

class ScreenTexts : public ::testing::TestWithParam<ScreenTextsCase> {};

TEST_P(ScreenTexts, NeitherOverlapNorTouchAFrameLine) {
  const ScreenTextsCase& test = GetParam();
  fourierlab::testing::HeadlessDisplay headless(test.run.keys, 1, test.language);
  TextWatch watch(headless);
  headless.RunUntilDone([&] { RunProgram(headless.program()); });
  for (const std::string& fault : watch.faults()) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenTexts, ::testing::ValuesIn(ScreenTextsCases()),
                         [](const ::testing::TestParamInfo<ScreenTextsCase>& param) {
                           return std::string(param.param.run.name) + "_" + std::string(param.param.language.code());
                         });

// The room the translators read beside each text is the room of its place here.
TEST(TextRooms, AreThePlacesOfThisTest) {
  const auto fontName = [](int font) -> std::string_view {
    switch (font) {
      case kBoldFont: return "bold";
      case kSmallFont: return "small";
      case kLightFont: return "light";
      case kGrid: return "grid";
      default: return "";
    }
  };
  for (const TextRoom& room : kTextRooms) {
    SCOPED_TRACE(std::string(room.name) + "[" + std::to_string(room.line) + "]");
    const std::vector<const Place*> places = PlacesOf(room.name, room.line);
    ASSERT_FALSE(places.empty());
    if (places.front()->font == kNotDrawn) {
      EXPECT_TRUE(room.font == "keys" || room.font == "free" || room.font == "page" || room.font == "terminal")
          << room.font;
      continue;
    }
    int smallest = kCanvasWidth;
    for (const Place* place : places) {
      EXPECT_EQ(room.font, fontName(place->font));
      smallest = std::min(smallest, place->right - place->x + 1);
    }
    EXPECT_EQ(room.size, smallest) << "texts/german.texts gives the text another room than its place";
  }
}

}  // namespace
}  // namespace fourierlab
