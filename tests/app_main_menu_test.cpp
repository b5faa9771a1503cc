// The main menu: its picture in every scheme, the blinking prompt and the dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "app_screens.h"

namespace fourierlab {
namespace {

using testing::Box;
using testing::CellBlank;
using testing::CellShows;
using testing::CountColour;
using testing::HasMark;
using testing::RunScenario;
using testing::RunWithShotHook;
using testing::ScenarioResult;
using testing::TextBox;

// Compares the menu pixel by pixel with tables of where its texts stand, then sends keys and
// checks where each one leads. Most tests run a key script on a headless display and examine the
// final canvas or the shots taken on the way. The dispatch tests also use a hook at a shot to
// change the picture or the program's state while the menu is up; what survives tells whether the
// menu stayed, was covered or was left. Expected colours outside MenuPicture are those of the
// scheme the program starts in, where ink is 8 and the prompt 6.
constexpr unsigned char kQuestion = '?';
constexpr unsigned char kInvertedQuestion = 168;

struct PlacedText {
  // Row before column, in pixels. TextBox takes x first, so BoldBoxes swaps the two.
  int y;
  int x;
  const char* text;
};

// The menu list as the user reads it; every text in BoldFont with spacing 1.
const std::vector<PlacedText> kMenuList = {
    {30, 30, "* Grundlagen - Harmonische - Oberwellen - Summenkurven"}, {30, 450, "= g"},
    {54, 30, "* spannungssymmetrische Rechteckwechsel "},                {54, 450, "= 1"},
    {78, 30, "* Sägezahn mit flach ansteigender Flanke"},                {78, 450, "= 2"},
    {90, 59, "           mit steil ansteigender Flanke"},                {90, 450, "= 3"},
    {114, 30, "* Dreieckspannung"},                                      {114, 450, "= 4"},
    {138, 30, "* eigene Fouriersynthese"},                               {138, 450, "= 5"},
    {162, 30, "* Multiplikation von Sinusspannungen"},                   {162, 450, "= 6"},
    {186, 30, "* Grundwelle + Oberwellen von"},                          {186, 450, "= 7"},
    {238, 30, "* eigene Kurvenform zeichnen"},                           {238, 450, "= 8"},
    {198, 40, "Rechteck"},
    {198, 150, "Sägezahn flach"},
    {210, 150, "Sägezahn steil"},
    {198, 300, "Dreieck"},
    {262, 30, "* Wellen-Rätsel: hören und nachbauen"},           {262, 450, "= 9"},
    {290, 30, "* Allgemeines:"},
    {290, 200, "  Farbauswahl"},                                         {290, 450, "= f"},
    {302, 200, "  Hinweise zum Programm"},                               {302, 450, "= F1"},
    {314, 200, "  Hinweise zum Drucken"},                                {314, 450, "= F2"},
    {326, 200, "  Programmende"},                                        {326, 450, "= <─┘"},
};

// Keeps the order of the texts, so box i belongs to text i; MenuList uses that to name the line
// that is absent.
std::vector<Box> BoldBoxes(const std::vector<PlacedText>& texts) {
  std::vector<Box> boxes;
  for (const PlacedText& text : texts)
    boxes.push_back(TextBox(text.x, text.y, kBoldFont, 1, text.text));
  return boxes;
}

// True if at least one box holds the pixel. The tests use it to find ink where no text should be.
bool InsideAny(const std::vector<Box>& boxes, int x, int y) {
  for (const Box& box : boxes)
    if (box.Contains(x, y)) return true;
  return false;
}

// The areas in the two bands where ink may appear: the title above, the brand and the version
// below.
std::vector<Box> BandTextBoxes() {
  // Joined from character codes so that kRegisteredMark can stand between two converted texts;
  // Text::Codes then takes the codes as they are.
  const std::string brand =
      Text("ein »velumi").codes() + kRegisteredMark + Text("« -Programm").codes();
  return {TextBox(70, 2, kBoldFont, 1,
                  " >>>>>                           Fourier - Synthese                         "
                  "    <<<<< "),
          TextBox(222, 466, kBoldFont, 1, Text::Codes(brand)),
          TextBox(555, 466, kBoldFont, 1, versionTag)};
}

// What the menu looks like in each scheme, reached through the colour selection.
struct SchemeLook {
  // Keys that lead from the start to this scheme; empty means the scheme at the start. The test's
  // name is made from them too.
  const char* keys;
  int background;  // 6-bit display code of colour 0
  int band;        // colour number of the title and bottom bands
  int ink;         // frame, title and list
  int prompt;      // "Auswahl" and the blinking sign
};

class MenuPicture : public ::testing::TestWithParam<SchemeLook> {};

// Checks the picture from the outside in: background, frame lines, bands, the empty lower area,
// then the prompt. Choosing a scheme has to redraw the menu completely, so any part left in old
// colours fails here.
TEST_P(MenuPicture, FrameBandsAndPromptInTheSchemeColours) {
  const SchemeLook look = GetParam();
  const ScenarioResult run = RunScenario(std::string(look.keys) + " wait:1");
  const Canvas& canvas = run.canvas;
  EXPECT_EQ(canvas.background(), look.background);
  // The five rows are the outer edges and the lines that part the title band, the list, the lower
  // area and the bottom band.
  for (int x = 0; x < kCanvasWidth; ++x)
    for (int y : {0, 16, 341, 463, 479}) ASSERT_EQ(canvas.At(x, y), look.ink) << x << "," << y;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x : {0, 639}) ASSERT_EQ(canvas.At(x, y), look.ink) << x << "," << y;

  // The bands hold their fill and, inside the title, brand and version boxes, the ink.
  const std::vector<Box> bandText = BandTextBoxes();
  // Counts the ink found in the bands. Without it, bands with no text at all would pass, since a
  // pixel of the fill colour is accepted everywhere.
  int bandInk = 0;
  // Sample rows from the title band (1 to 15) and the bottom band (464 to 478). Columns 0 and 639
  // are left out because they belong to the frame.
  for (int y : {1, 2, 8, 13, 15, 464, 466, 470, 477, 478})
    for (int x = 1; x < 639; ++x) {
      const int colour = canvas.At(x, y);
      if (colour == look.ink && look.ink != look.band) {
        ASSERT_TRUE(InsideAny(bandText, x, y)) << "stray ink at " << x << "," << y;
        ++bandInk;
      } else {
        ASSERT_EQ(colour, look.band) << x << "," << y;
      }
    }
  EXPECT_GT(bandInk, 0);

  // The lower area stays empty on the menu.
  EXPECT_EQ(CountColour(canvas, {1, 342, 638, 462}, 0), 638 * 121);

  // Seven letters in columns 67 to 73 of text row 9, which puts the sign in column 70 of the next
  // row under the middle letter.
  const std::string auswahl = "Auswahl";
  for (std::size_t i = 0; i < auswahl.size(); ++i)
    EXPECT_TRUE(CellShows(canvas, 9, 67 + static_cast<int>(i),
                          static_cast<unsigned char>(auswahl[i]), look.prompt))
        << auswahl[i];
  // The cells on both sides of the sign must be blank, so neither an echoed key nor part of a
  // wider text remains.
  EXPECT_TRUE(CellBlank(canvas, 10, 69));
  // The picture may fall on either phase of the blinking, so both signs count, but a blank cell
  // does not.
  EXPECT_TRUE(CellShows(canvas, 10, 70, kQuestion, look.prompt) ||
              CellShows(canvas, 10, 70, kInvertedQuestion, look.prompt));
  EXPECT_TRUE(CellBlank(canvas, 10, 71));
  EXPECT_EQ(run.missingGlyphs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, MenuPicture,
    ::testing::Values(SchemeLook{"", 63, 15, 8, 6},          // c at start
                      SchemeLook{"f c", 63, 15, 8, 6},       // c chosen
                      SchemeLook{"f f", 0, 0, 15, 14},       // black, coloured
                      SchemeLook{"f s", 63, 15, 8, 8},       // white, monochrome
                      SchemeLook{"f w", 0, 0, 15, 15},       // black, monochrome
                      SchemeLook{"f Return", 7, 1, 15, 14},  // full colour
                      SchemeLook{"f F", 63, 15, 8, 6},       // upper case changes nothing
                      SchemeLook{"f w f x", 0, 0, 15, 15}),  // nor does another key
    [](const ::testing::TestParamInfo<SchemeLook>& testCase) {
      // A test name must not be empty or contain spaces: "" becomes "start" and "f w f x" becomes
      // "f_w_f_x".
      std::string name = *testCase.param.keys ? testCase.param.keys : "start";
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

// Checks both directions: each text has ink in its box, and no ink lies outside the boxes. The
// first alone would miss stray pixels, the second alone a line that was never drawn.
TEST(MenuList, EveryLineStandsAtItsPlace) {
  const Canvas canvas = RunScenario("wait:1").canvas;
  const std::vector<Box> boxes = BoldBoxes(kMenuList);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_GT(CountColour(canvas, boxes[i], 8), 0) << kMenuList[i].text;
  // Every pixel of the ink between the bands belongs to one of the texts.
  for (int y = 17; y < 341; ++y)
    for (int x = 1; x < 639; ++x)
      if (canvas.At(x, y) == 8) {
        ASSERT_TRUE(InsideAny(boxes, x, y)) << x << "," << y;
      }
}

// The prompt cell, shot every 0.1 s while no key comes.
enum class Sign { None, Question, Inverted, Other };

// Reads the prompt cell in the starting scheme, where the prompt is colour 6. A sign in another
// colour, or an echoed key, comes out as Other.
Sign PromptSign(const Canvas& canvas) {
  if (CellBlank(canvas, 10, 70)) return Sign::None;
  if (CellShows(canvas, 10, 70, kQuestion, 6)) return Sign::Question;
  if (CellShows(canvas, 10, 70, kInvertedQuestion, 6)) return Sign::Inverted;
  return Sign::Other;
}

// Shoots the waiting menu 40 times, turns the shots into runs of equal signs, then checks the
// order, length and number of the runs.
TEST(MenuPrompt, QuestionSignsAlternateEveryFifthOfASecond) {
  std::string keys;
  for (int i = 0; i < 40; ++i) keys += "shot:p.png ";
  const ScenarioResult run = RunScenario(keys, 0.1);
  ASSERT_EQ(run.shots.size(), 40u);
  std::vector<std::pair<Sign, int>> runs;  // each sign with the shots it lasted
  for (const Canvas& shot : run.shots) {
    const Sign sign = PromptSign(shot);
    // A new run starts only when the sign changes. Shots of blank, blank, ?, ?, ? give {None, 2},
    // {Question, 3}.
    if (runs.empty() || runs.back().first != sign) runs.push_back({sign, 0});
    ++runs.back().second;
  }
  ASSERT_EQ(runs.front().first, Sign::None) << "the blanks stand until the first sign";
  // 0.2 s are four timer ticks of 55 ms: two or three shots 0.1 s apart.
  for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, i % 2 == 1 ? Sign::Question : Sign::Inverted) << i;
    EXPECT_GE(runs[i].second, 1) << i;
    EXPECT_LE(runs[i].second, 3) << i;
  }
  // Four ticks of 55 ms make 0.22 s a sign, so 40 shots over 4 s hold about 18 runs; the limits
  // leave room for the start and for rounding.
  EXPECT_GE(runs.size(), 16u);
  EXPECT_LE(runs.size(), 21u);
}

// How the menu reacts to one key.
// Key 7 asks for the waveform over the menu, all other topics clear the screen.
enum class Outcome { Stays, Leaves, Redraws, WaveformChoice, ColourChoice, ExitPrompt };

struct DispatchCase {
  const char* key;
  Outcome outcome;
};

class MenuDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Marks the menu, presses one key and waits, then compares the picture with the key's Outcome. The
// mark separates the cases: it stays when the menu is kept or drawn over and goes when the screen
// is cleared.
TEST_P(MenuDispatch, SendsTheKeyWhereItBelongs) {
  const DispatchCase param = GetParam();
  // The shot marks the screen and the selection state; a fresh menu clears both.
  const testing::ShotHookRun run = RunWithShotHook(
      std::string("shot:m.png ") + param.key + " wait:2", 1, [](int, Program& p) {
        testing::MarkScreen(p.display);
        // Puts a character next to the prompt. It has to vanish even if the key is ignored, since
        // the menu's blanks cover this cell.
        p.display.painter().PrintAt(10, 71, "#", false);
        // Differs from the 1 of a fresh menu, so the Stays case can tell that an ignored key did
        // not set up the menu again.
        p.selectedHarmonic = 9;
        p.selectedLabel = " 9";
        p.selectionStep = 2;
        p.spectrumTop = 5;
        p.decompositionChoice = "b";
        p.harmonicPhase[3] = 45;
        p.baseAmplitude = 50;
      });
  const Program& p = run.program();
  // No key in the table ends the program on its own; even RETURN only asks.
  ASSERT_FALSE(run.ended);
  const Canvas& canvas = run.canvas;
  const bool lowerAreaEmpty = CountColour(canvas, {1, 342, 638, 462}, 0) == 638 * 121;
  switch (param.outcome) {
    case Outcome::Stays:
      EXPECT_TRUE(HasMark(canvas)) << "the menu is not drawn again";
      EXPECT_TRUE(lowerAreaEmpty);
      EXPECT_TRUE(CellBlank(canvas, 10, 69));
      EXPECT_TRUE(CellBlank(canvas, 10, 71)) << "the blanks erase the echoed key";
      // A blank or either sign will do, depending on the moment. Other would mean that the ignored
      // key's echo is still in the cell.
      EXPECT_NE(PromptSign(canvas), Sign::Other);
      EXPECT_EQ(p.selectedHarmonic, 9);
      break;
    // The topic clears the screen, so the missing mark is enough; what the topic draws is not
    // looked at here.
    case Outcome::Leaves:
      EXPECT_FALSE(HasMark(canvas));
      break;
    case Outcome::WaveformChoice:
      EXPECT_TRUE(HasMark(canvas)) << "asked over the menu";
      // The echo stands in the sign's own cell and colour, which shows that the menu has stopped
      // blinking and handed over.
      EXPECT_TRUE(CellShows(canvas, 10, 70, '7', 6)) << "the menu's echo stays";
      break;
    case Outcome::Redraws:
      EXPECT_FALSE(HasMark(canvas));
      EXPECT_TRUE(lowerAreaEmpty);
      EXPECT_TRUE(CellBlank(canvas, 10, 71));
      EXPECT_EQ(p.selectedHarmonic, 1);
      EXPECT_EQ(p.selectedLabel, " 1");
      EXPECT_EQ(p.selectionStep, 0);
      EXPECT_EQ(p.spectrumTop, 20);
      EXPECT_EQ(p.decompositionChoice, "");
      EXPECT_EQ(p.harmonicPhase[3], 0);
      EXPECT_EQ(p.baseAmplitude, 50) << "the menu leaves Uo alone";
      EXPECT_EQ(p.harmonicAmplitude[2], 25);
      break;
    case Outcome::ColourChoice:
      EXPECT_TRUE(HasMark(canvas)) << "drawn over the menu";
      // Covers the descriptions in the left part of the list, where any ink means the selection
      // was drawn.
      EXPECT_GT(CountColour(canvas, {30, 360, 460, 431}, 8), 0);
      EXPECT_TRUE(CellShows(canvas, 10, 70, 'f', 6)) << "the key stays echoed";
      break;
    case Outcome::ExitPrompt:
      EXPECT_TRUE(HasMark(canvas));
      // The question is drawn in colour 12, which the untouched menu does not use in this area.
      EXPECT_GT(CountColour(canvas, {50, 439, 559, 451}, 12), 0);
      EXPECT_TRUE(CellShows(canvas, 10, 70, static_cast<unsigned char>(kReturn), 6));
      EXPECT_EQ(run.tones.size(), 3u);
      // Only the three tones of the question, since no answer has been sent.
      break;
  }
  // RETURN is the only key here with a sound; the other topics, the choices and the ignored keys
  // must be silent.
  if (param.outcome != Outcome::ExitPrompt) {
    EXPECT_TRUE(run.tones.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuDispatch,
    ::testing::Values(DispatchCase{"g", Outcome::Leaves}, DispatchCase{"G", Outcome::Leaves},
                      DispatchCase{"1", Outcome::Leaves}, DispatchCase{"2", Outcome::Leaves},
                      DispatchCase{"3", Outcome::Leaves}, DispatchCase{"4", Outcome::Leaves},
                      DispatchCase{"5", Outcome::Leaves}, DispatchCase{"6", Outcome::Leaves},
                      DispatchCase{"7", Outcome::WaveformChoice}, DispatchCase{"8", Outcome::Leaves},
                      DispatchCase{"9", Outcome::Leaves},
                      DispatchCase{"f", Outcome::ColourChoice},
                      DispatchCase{"Return", Outcome::ExitPrompt},
                      DispatchCase{"F", Outcome::Stays}, DispatchCase{"x", Outcome::Stays},
                      DispatchCase{"0", Outcome::Stays}, DispatchCase{"J", Outcome::Stays},
                      DispatchCase{"Space", Outcome::Stays}, DispatchCase{"Esc", Outcome::Stays},
                      DispatchCase{"Up", Outcome::Stays}, DispatchCase{"Down", Outcome::Stays},
                      DispatchCase{"Left", Outcome::Stays}, DispatchCase{"Right", Outcome::Stays},
                      DispatchCase{"F12", Outcome::Stays}, DispatchCase{"Home", Outcome::Stays}),
    [](const ::testing::TestParamInfo<DispatchCase>& testCase) {
      return std::string(testCase.param.key);
    });

// Works in two shots: the first arms five keys as a topic would, the second looks at the traps
// after 9, Up and F12 have been sent.
TEST(MenuKeys, EveryEntryArmsThePagesAndDisarmsTheTopicKeys) {
  // A topic leaves its cursor keys and F12 armed; the next menu disarms them, so their
  // presses reach the keyboard buffer instead of the topic's handlers.
  int topicHandlerRuns = 0;
  // Set at the end of the second shot. Without it the test would pass if that shot never came and
  // none of its checks ran.
  bool checked = false;
  RunWithShotHook("shot:a.png 9 Up F12 shot:b.png", 1, [&](int shot, Program& p) {
    Display& display = p.display;
    if (shot == 0) {
      for (int key : {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12}) {
        display.TrapKey(key, [&] { ++topicHandlerRuns; });
        // Setting a handler and arming the key are separate steps; both are needed for a press to
        // count.
        display.EnableKeyTrap(key);
      }
      // The checks below describe the state after the keys, so the first shot must not reach them.
      return;
    }
    for (int key : {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12})
      EXPECT_EQ(display.Trappable(key)->state, Display::TrapState::Disarmed) << key;
    // The page keys need both parts: the state Armed and a handler to call.
    for (int key : {trap::F1, trap::F2}) {
      EXPECT_EQ(display.Trappable(key)->state, Display::TrapState::Armed) << key;
      EXPECT_TRUE(display.Trappable(key)->handler) << key;
    }
    checked = true;
  });
  EXPECT_TRUE(checked);
  // A count above zero would mean that Up or F12 still ran a handler set at the first shot.
  EXPECT_EQ(topicHandlerRuns, 0);
}

// The shot comes after the two ignored keys and before 9, so the mark is on a menu that has
// already dealt with them.
TEST(MenuDispatch, IgnoredKeysLeaveTheNextKeyToTheMenu) {
  // A cursor key and an upper-case F are ignored; the "9" after them still redraws.
  const ScenarioResult run = RunWithShotHook(
      "Up F shot:m.png 9 wait:1", 1, [](int, Program& p) { testing::MarkScreen(p.display); });
  // The mark has gone, so the 9 was acted on and not swallowed along with the keys before it.
  EXPECT_FALSE(HasMark(run.canvas));
  ASSERT_EQ(run.shots.size(), 1u);
  // Taken straight after the ignored F: the cell beside the prompt is already blank again.
  EXPECT_TRUE(CellBlank(run.shots[0], 10, 71));
}

}  // namespace
}  // namespace fourierlab
