// The prompts of the two synthesis dialogues name the order that was typed and stay in
// their places, and the values typed into the multiplication's formula rows stand beside
// the template of those rows, never on it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/number_format.h"
#include "display/text.h"
#include "platform/canvas.h"
#include "scenario.h"

namespace fourierlab::testing {
namespace {

// Plays scripted keys into headless runs of the program and checks the pixels left on the canvas.
// Expected text is rendered by the same painter on a blank display, and both canvases are reduced
// to masks of one colour over the same box, so the tests pin wording and position, not glyph
// shapes. Menu key 5 leads to the prompts on the text grid, key 6 to those drawn at pixel
// positions and to the formula rows. Further checks compare a full run with one stopped right
// after the menu key, which shows the screen before anything was typed.
struct Box {
  int x1, y1, x2, y2;
};

// Pixels of `colour` in `box`, row by row.
std::vector<bool> Mask(const Canvas& canvas, Box box, int colour) {
  std::vector<bool> mask;
  // Both corners belong to the box. Pixels of other colours count as empty, so two masks are
  // comparable only when taken from boxes of the same size.
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) mask.push_back(canvas.At(x, y) == colour);
  return mask;
}

// The text grid's cells of row 25 from column 59 to 79, where the own synthesis prompts.
constexpr Box kPromptRow25 = {464, 384, 631, 399};

std::vector<bool> GridTextMask(const std::string& text, int row, int column, int colour, Box box) {
  HeadlessDisplay blank;
  // Text and mask must use the same colour, or the reference mask would come out empty.
  blank.display().painter().SetColours(Colour(colour));
  blank.display().painter().PrintAt(row, column, Text(text), false);
  return Mask(blank.canvas(), box, colour);
}

struct PromptCase {
  const char* name;
  std::string keys;
  const char* row25;  // what row 25 reads from column 59 on
  Language language = Language::German;
};

// GoogleTest finds this through the namespace of PromptCase and prints the case name on failure
// instead of the struct's raw bytes.
void PrintTo(const PromptCase& test, std::ostream* out) { *out << test.name; }

class OwnSynthesisPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(OwnSynthesisPrompt, FirstRowReadsTheOrderAndNothingOfThePromptBefore) {
  const PromptCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys, 1, test.language);
  const int colour = run.colours.ink14;
  // The mask spans all 21 cells, so ink left over from a longer earlier prompt fails the test even
  // where the expected text has blanks.
  EXPECT_EQ(Mask(run.canvas, kPromptRow25, colour), GridTextMask(test.row25, 25, 59, colour, kPromptRow25));
}

TEST_P(OwnSynthesisPrompt, StaysInsideTheFrame) {
  const PromptCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys, 1, test.language);
  const ScenarioResult before = RunScenario("5", 1, test.language);
  // The frame's right line beside rows 25 to 28, and the start of the rows under the
  // prompt, over the lower plot's labels, are as the screen drew them.
  for (int y = 384; y <= 447; ++y) EXPECT_EQ(run.canvas.At(639, y), run.colours.ink15) << "y " << y;
  // This box is columns 1 to 3 of rows 26 to 29, compared with the screen before an order was
  // typed.
  EXPECT_EQ(Mask(run.canvas, {0, 400, 23, 463}, run.colours.ink14), Mask(before.canvas, {0, 400, 23, 463}, run.colours.ink14));
}

// Each expected text is padded to the 21 cells of the box. The order is shortened for display:
// 1.234567 reads 1.23 in German and 1.235 in English, and the sign of -1e30 takes the place of the
// blank after "der".
const PromptCase kPrompts[] = {
    {"PhaseOfOrder2", "5 2 Return", "Phasenlage der 2 .   "},
    {"AmplitudeOfOrder2", "5 2 Return 0 Return", "Amplitude der 2 .    "},
    {"PhaseOfALongOrder", "5 text:1.234567 Return", "Phasenlage der 1.23 ."},
    {"AmplitudeOfALongOrder", "5 text:1.234567 Return 0 Return", "Amplitude der 1.23 . "},
    {"PhaseOfAHugeOrder", "5 text:-1e30 Return", "Phasenlage der-1E+30 "},
    {"EnglishPhaseOfALongOrder", "5 text:1.234567 Return", "Harmonic 1.235       ", Language::English},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Orders, OwnSynthesisPrompt, ::testing::ValuesIn(kPrompts),
                         [](const ::testing::TestParamInfo<PromptCase>& param) { return param.param.name; });

// --- The multiplication ------------------------------------------------------------------

std::vector<bool> BoldTextMask(const std::string& text, int colour, Box box) {
  HeadlessDisplay blank;
  // Drawing starts at the box's top left corner, so the box must begin exactly where the screen
  // starts its line.
  blank.display().painter().DrawText({box.x1, box.y1}, BoldFont, Colour(colour), Text(text));
  return Mask(blank.canvas(), box, colour);
}

TEST(MultiplicationPrompt, NamesTheOrderTyped) {
  // Ends at x 638 because the frame's right line stands at x 639.
  const Box line1 = {455, 380, 638, 391};
  struct Case {
    std::string keys;
    const char* line;
  };
  // No expected line exceeds 26 characters: with 2.5 the amplitude prompt has room for its
  // question mark, with 17.2 it ends at "Harmon.".
  for (const Case& test : {Case{"6 text:2.5 Return", "Phasenlage der 2.5.Harmon."},
                           Case{"6 text:2.5 Return 0 Return", "Amplitude der 2.5.Harmon.?"},
                           Case{"6 3 Return", "Phasenlage der  3.Harmon."},
                           Case{"6 text:17.25 Return 0 Return", "Amplitude der 17.2.Harmon."}}) {
    SCOPED_TRACE(test.keys);
    const ScenarioResult run = RunScenario(test.keys);
    const int colour = run.colours.ink14;
    EXPECT_EQ(Mask(run.canvas, line1, colour), BoldTextMask(test.line, colour, line1));
  }
}

TEST(MultiplicationPrompt, ALongOrderStaysInsideTheFrame) {
  const ScenarioResult run = RunScenario("6 text:-1234.75 Return");
  for (int y = 380; y <= 391; ++y) EXPECT_EQ(run.canvas.At(639, y), run.colours.ink15) << "y " << y;
  // The column next to the frame must be free too, which catches text that runs up to the frame
  // line while leaving it intact.
  for (int y = 380; y <= 391; ++y) EXPECT_NE(run.canvas.At(638, y), run.colours.ink14) << "y " << y;
}

struct FormulaRowsCase {
  const char* name;
  std::string keys;
  Language language;
};

void PrintTo(const FormulaRowsCase& test, std::ostream* out) { *out << test.name; }

class MultiplicationFormulaRows : public ::testing::TestWithParam<FormulaRowsCase> {};

// Every value is drawn whole on pixels the template leaves free, and the template stays
// whole beside it.
TEST_P(MultiplicationFormulaRows, ValuesStandBesideTheirTemplate) {
  const FormulaRowsCase& test = GetParam();
  const ScenarioResult templateOnly = RunScenario("6", 1, test.language);
  HeadlessDisplay headless(test.keys, 1, test.language);
  headless.RunUntilDone([&] { RunProgram(headless.program()); });
  Program& p = headless.program();
  const Canvas& canvas = headless.canvas();
  const int ink = p.colours.ink8;
  struct Field {
    const char* pattern;
    float value;
    int x, y;
  };
  // Expected numbers come from the terms the program holds after the run. The rows lie 12 pixels
  // apart and read amplitude, order, phase from left to right.
  const Field fields[] = {{"###", p.Term(1).amplitude, 492, 266}, {"##.#", p.Term(1).order, 544, 266},
                          {"###", p.Term(1).phaseDegrees, 589, 266}, {"###", p.Term(2).amplitude, 492, 278},
                          {"##.#", p.Term(2).order, 544, 278}, {"###", p.Term(2).phaseDegrees, 589, 278}};
  for (const Field& field : fields) {
    const std::string text = FormatNumber(field.pattern, field.value);
    SCOPED_TRACE(text + " at x " + std::to_string(field.x) + ", y " + std::to_string(field.y));
    HeadlessDisplay blank;
    blank.display().painter().DrawText({field.x, field.y}, SmallFont, Colour(ink), Text(text));
    for (int y = field.y; y < field.y + 8; ++y) {
      for (int x = 456; x <= 638; ++x) {
        if (blank.Pixel(x, y) != ink) continue;
        EXPECT_EQ(canvas.At(x, y), ink) << "(" << x << ", " << y << ")";
        // Without this check, a template pixel under the number would satisfy the check above.
        EXPECT_NE(templateOnly.canvas.At(x, y), ink) << "the template stands at (" << x << ", " << y << ")";
      }
    }
  }
  for (int y = 266; y < 290; ++y) {
    for (int x = 456; x <= 638; ++x) {
      // The opposite direction: typed values may add ink to the two rows but must not erase any of
      // the template's.
      if (templateOnly.canvas.At(x, y) == ink) {
        EXPECT_EQ(canvas.At(x, y), ink) << "(" << x << ", " << y << ")";
      }
    }
  }
}

// Each factor is typed as order, phase, amplitude, so the first row shows 40, 2 and 0.
const std::string kTwoFactors = "6 2 Return 0 Return text:40 Return 3 Return 0 Return text:40 Return";
// 13.5 and 17.5 fill the four places of "##.#"; 180, -90 and -99 fill the three of "###", the sign
// taking one.
const std::string kWideFactors =
    "6 text:13.5 Return text:180 Return text:50 Return text:17.5 Return text:-90 Return text:-99 Return";

// Copies the key strings during static initialisation, so they must be defined above it in this
// file.
const FormulaRowsCase kFormulaRows[] = {
    {"German", kTwoFactors, Language::German},
    {"English", kTwoFactors, Language::English},
    {"WidestValues", kWideFactors, Language::German},
};

INSTANTIATE_TEST_SUITE_P(Values, MultiplicationFormulaRows, ::testing::ValuesIn(kFormulaRows),
                         [](const ::testing::TestParamInfo<FormulaRowsCase>& param) { return param.param.name; });

}  // namespace
}  // namespace fourierlab::testing
