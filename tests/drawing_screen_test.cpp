// The drawing screen (menu key 8) driven through the whole program by key scripts:
// drawing with the pointer and the keyboard, the starting shapes, the pictures in every
// scheme and language, listening and the figures of Alt+I.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "app/program.h"
#include "script/key_script.h"
#include "drawing/drawing_screen.h"
#include "drawing/harmonic_analysis.h"
#include "drawing/starting_shapes.h"
#include "scenario.h"
#include "state/program.h"

namespace fourierlab {
namespace {

using testing::HeadlessDisplay;

// A run of the program that keeps the program, so a test can read the curve it left.
struct DrawingRun {
  std::unique_ptr<HeadlessDisplay> headless;
  const DrawnCurve& curve() const { return headless->program().drawnCurve; }
  const Canvas& canvas() const { return headless->display().canvas(); }
  const Program& program() const { return headless->program(); }
};

DrawingRun RunDrawing(const std::string& keys, Language language = Language::German) {
  DrawingRun run{std::make_unique<HeadlessDisplay>(keys, 1, language)};
  run.headless->RunUntilDone([&] { RunProgram(run.headless->program()); });
  return run;
}

float Height(const DrawingRun& run, int point) { return run.curve().heights[static_cast<std::size_t>(point)]; }

TEST(DrawingScreen, ADragSetsTheCurveAlongItsPathAndAFastStrokeLeavesNoGap) {
  // One move from the left end of the first period to the right end of the plot: every
  // column between takes the height of the line between the two points.
  const DrawingRun run = RunDrawing("8 drag:20,300,440,400");
  for (int x = 20; x <= 440; ++x) {
    const double expected = 340 - (300 + (x - 20) * 100.0 / 420);
    // Columns of the second period draw the first over again; the last stroke wins.
    if (x >= 260 || x + 240 > 440) {
      EXPECT_NEAR(Height(run, (x - 20) % 240), expected, 1e-3) << "column " << x;
    }
  }
  // The curve shows in both periods, in the colour of the waveform the sum approaches.
  const int colour = run.program().colours.idealCurve;
  for (int x : {220, 360}) {
    int points = 0;
    for (int y = 230; y <= 450; ++y) points += run.canvas().At(x, y) == colour;
    EXPECT_GT(points, 0) << "column " << x;
  }
}

struct StrokeCase {
  const char* name;
  const char* keys;
  int point;
  float height;
};

class StrokeTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeTest, SetsThePointItCrosses) {
  const DrawingRun run = RunDrawing(GetParam().keys);
  EXPECT_FLOAT_EQ(Height(run, GetParam().point), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(StrokeCase{"ClickSetsOnePoint", "8 click:100,290", 80, 50},
                      StrokeCase{"ClickLeavesTheNextPoint", "8 click:100,290", 81, 0},
                      StrokeCase{"SecondPeriodDrawsTheFirst", "8 click:300,390", 40, -50},
                      StrokeCase{"HeightHeldAtTheTop", "8 drag:100,226,100,226", 80, 110},
                      StrokeCase{"HeightHeldAtTheBottom", "8 drag:60,450,200,455", 100, -110},
                      StrokeCase{"AboveThePlotDrawsNothing", "8 drag:100,200,140,300", 100, 0},
                      StrokeCase{"LeavingThePlotKeepsDrawingAtTheEdge", "8 drag:400,300,639,300", 180, 40},
                      StrokeCase{"AShapeUnderTheStrokeStays", "8 a click:300,300", 20, 100},
                      StrokeCase{"AShapeChangedByTheStroke", "8 a click:300,300", 40, 40}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DrawingScreen, TheKeyboardDrawsAtTheCursorInTheDrawingMode) {
  // Outside the drawing mode Right selects the harmonics; Space gives the cursor to the
  // arrow keys, which move it by its width (6 points) and raise or lower it by 5.
  const DrawingRun run = RunDrawing("8 Right*2 Space Right*2 Up*3 Left Down Left*3 Up");
  EXPECT_EQ(run.program().selectedHarmonic, 3);
  for (int i = 0; i < 240; ++i) {
    const float expected = i >= 12 && i < 18 ? 15 : i >= 6 && i < 12 ? -5 : i >= 228 && i < 234 ? 5 : 0;
    EXPECT_EQ(Height(run, i), expected) << "point " << i;
  }
  // Space again: Left and Right select again.
  const DrawingRun back = RunDrawing("8 Space Right Space Right Up");
  EXPECT_EQ(back.program().selectedHarmonic, 2);
  for (int i = 0; i < 240; ++i) EXPECT_EQ(Height(back, i), 0) << "point " << i;
}

TEST(DrawingScreen, HeightsAreHeldToThePlotWhateverTheKeys) {
  const DrawingRun run = RunDrawing("8 Space Up*30 Right Down*30");
  EXPECT_EQ(Height(run, 0), 110);
  EXPECT_EQ(Height(run, 6), -110);
}

TEST(DrawingScreen, StartingShapesAndDelAndTheMenuStartFlat) {
  for (char shape = 'a'; shape <= 'f'; ++shape) {
    const DrawingRun run = RunDrawing(std::string("8 ") + shape);
    std::array<float, kCurvePoints> expected{};
    FillStartingShape(shape, expected);
    EXPECT_EQ(run.curve().heights, expected) << shape;
  }
  const DrawingRun flat = RunDrawing("8 b Del");
  for (float h : flat.curve().heights) EXPECT_EQ(h, 0);
  // RETURN leaves for the menu; the next visit starts flat, so a lesson link replays.
  const DrawingRun again = RunDrawing("8 b Return 8");
  for (float h : again.curve().heights) EXPECT_EQ(h, 0);
  EXPECT_EQ(RunDrawing("8 c Return").canvas().At(450, 243) != RunDrawing("8 c").canvas().At(450, 243), true);
}

TEST(DrawingScreen, TheSeriesPanelAndTheSpectrumShowTheSquareWavesHarmonics) {
  const DrawingRun run = RunDrawing("8 a");
  const ColourRoles& c = run.program().colours;
  const Canvas& canvas = run.canvas();
  // Bars: order 1 is 127 long and stops at the grid's top edge, order 3 is 42 long,
  // order 2 is a point on the zero line.
  EXPECT_EQ(canvas.At(460, 21), c.ink4);
  EXPECT_EQ(canvas.At(480, 120 - 41), c.ink2);
  EXPECT_NE(canvas.At(480, 120 - 44), c.ink2);
  EXPECT_EQ(canvas.At(470, 120), c.ink1);
  EXPECT_NE(canvas.At(470, 118), c.ink1);
  // The selected row of the series (order 1) in the marker's ink, the others in ink 8.
  int selectedInk = 0, otherInk = 0;
  for (int x = 451; x < 638; ++x) {
    for (int y = 277; y < 285; ++y) selectedInk += canvas.At(x, y) == c.ink14;
    for (int y = 287; y < 295; ++y) otherInk += canvas.At(x, y) == c.ink8;
  }
  EXPECT_GT(selectedInk, 30);
  EXPECT_GT(otherInk, 30);
  // The sum of 17 harmonics over the drawing: near 100 in the middle of the high half.
  bool sumNearTop = false;
  for (int y = 236; y <= 244; ++y) sumNearTop = sumNearTop || canvas.At(80, y) == c.ink14;
  EXPECT_TRUE(sumNearTop);
  EXPECT_EQ(run.headless->display().painter().missingGlyphs(), 0);
}

class DrawingSchemes : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawingSchemes, EveryPartStandsOutFromThePaper) {
  const DrawingRun run = RunDrawing(std::string(GetParam()) + " 8 c Space");
  const ColourRoles& c = run.program().colours;
  const Canvas& canvas = run.canvas();
  auto count = [&](int left, int top, int right, int bottom, int colour) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += canvas.At(x, y) == colour;
    return n;
  };
  for (int colour : {c.idealCurve, c.ink14}) {
    EXPECT_NE(colour & 15, c.paper7 & 15);
    EXPECT_GT(count(20, 230, 440, 450, colour & 15), 100) << colour;
  }
  EXPECT_GT(count(5, 464, 480, 478, c.special4 & 15), 100) << "the bottom band";
  EXPECT_GT(count(451, 243, 638, 445, c.ink8 & 15), 300) << "the series";
  EXPECT_EQ(run.headless->display().painter().missingGlyphs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, DrawingSchemes, ::testing::Values("f Return", "f c", "f f", "f s", "f w"),
                         [](const auto& param) {
                           std::string name = param.param;
                           for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

TEST(DrawingScreen, EnglishScreenHasAllItsGlyphs) {
  const DrawingRun run = RunDrawing("8 d Space", Language::English);
  EXPECT_EQ(run.headless->display().painter().missingGlyphs(), 0);
  const DrawingRun german = RunDrawing("8 d Space");
  EXPECT_NE(run.canvas().At(0, 0), -1);
  bool differs = false;
  for (int x = 1; x < 550 && !differs; ++x)
    for (int y = 464; y < 479 && !differs; ++y) differs = run.canvas().At(x, y) != german.canvas().At(x, y);
  EXPECT_TRUE(differs) << "the bottom band speaks English";
}

TEST(DrawingScreen, HPlaysTheDrawingAndAltHTheSumOfItsHarmonics) {
  const DrawingRun run = RunDrawing("8 a h Alt+H");
  const auto& clips = run.headless->platform().clips();
  ASSERT_EQ(clips.size(), 2u);
  // The drawing holds harmonics above the 17th: its sound differs from the sum's (the sum
  // cut the drawing's clip short after one key gap).
  double difference = 0;
  ASSERT_GT(clips[0].samples.size(), 1000u);
  ASSERT_GE(clips[1].samples.size(), clips[0].samples.size());
  for (std::size_t i = 0; i < clips[0].samples.size(); ++i)
    difference = std::max(difference, std::fabs(double{clips[0].samples[i]} - clips[1].samples[i]));
  EXPECT_GT(difference, 0.01);
  // A flat curve has nothing to hear.
  const DrawingRun flat = RunDrawing("8 h");
  ASSERT_EQ(flat.headless->platform().clips().size(), 1u);
  for (float s : flat.headless->platform().clips()[0].samples) EXPECT_EQ(s, 0);
}

TEST(DrawingScreen, AltIShowsTheDeviationAndTheOvershootOfTheSum) {
  const DrawingRun run = RunDrawing("8 a Alt+I");
  const auto& captions = run.headless->platform().captions();
  ASSERT_FALSE(captions.empty());
  const std::string& line = captions.back();
  EXPECT_NE(line.find("Abweichung"), std::string::npos) << line;
  EXPECT_NE(line.find("Überschwingen 8."), std::string::npos) << line;
  const DrawingRun off = RunDrawing("8 a Alt+I Alt+I");
  EXPECT_EQ(off.headless->platform().captions().back(), "");
}

TEST(DrawingScreen, AStrokeGoesIntoTheLessonLinkWithItsPathAndReplaysExactly) {
  // A wavy stroke, recorded as the page records it, and replayed from its token.
  PointerTokens record;
  record.drawsAt = [](int x, int y) { return x >= 20 && x <= 440 && y >= 225 && y <= 455; };
  std::vector<InputEvent> events = {PointerEvent(InputEvent::PointerAction::Down, 30, 340)};
  for (int x = 35; x <= 430; x += 5)
    events.push_back(PointerEvent(InputEvent::PointerAction::Move, x, 340 - static_cast<int>(80 * std::sin(x / 20.0))));
  events.push_back(PointerEvent(InputEvent::PointerAction::Up, 430, 300));
  std::vector<std::string> tokens;
  for (const InputEvent& event : events)
    for (std::string& token : record.Add(event)) tokens.push_back(std::move(token));
  ASSERT_EQ(tokens.size(), 1u);
  ASSERT_TRUE(tokens[0].starts_with("stroke:30,340,35,")) << tokens[0];
  // Off the drawing area a press stays a drag.
  PointerTokens other;
  other.drawsAt = record.drawsAt;
  other.Add(PointerEvent(InputEvent::PointerAction::Down, 500, 100));
  other.Add(PointerEvent(InputEvent::PointerAction::Move, 500, 150));
  EXPECT_EQ(other.Add(PointerEvent(InputEvent::PointerAction::Up, 500, 150)), std::vector<std::string>{"drag:500,100,500,150"});

  const DrawingRun replayed = RunDrawing("8 " + tokens[0]);
  // The same curve as the stroke drawn straight on the screen's curve.
  DrawnCurve direct;
  Point last{30, 340};
  DrawStroke(direct, last, last);
  for (std::size_t i = 1; i < events.size(); ++i) {
    const Point at{events[i].x, events[i].y};
    DrawStroke(direct, last, at);
    last = at;
  }
  EXPECT_EQ(replayed.curve().heights, direct.heights);
  // The whole stroke takes one key gap: its moves come at once.
  EXPECT_LT(replayed.headless->platform().NowSeconds(), 4);
}

TEST(DrawingScreen, StrokeTokensThatMakeNoSenseAreNamed) {
  for (const char* bad : {"stroke:", "stroke:1", "stroke:1,2,3", "stroke:1,2,700,2", "stroke:a,b"}) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, &error)) << bad;
    EXPECT_NE(error.find("stroke:"), std::string::npos) << error;
  }
}

// The harmonics and the table offered for copying are kept from pass to pass while the
// curve stays: after curves that change and come back, keys that change only the
// selection or the cursor, and a visit of the menu (which takes the table away), the
// screen offers the table of the curve it shows and shows the picture of a fresh run to
// the same curve.
struct KeptAnalysisCase {
  const char* name;
  std::string keys;
  std::string fresh;  // the same curve and selection reached directly
};

void PrintTo(const KeptAnalysisCase& test, std::ostream* out) { *out << test.name; }

class DrawingKeptAnalysis : public ::testing::TestWithParam<KeptAnalysisCase> {};

TEST_P(DrawingKeptAnalysis, OffersTheTableOfTheCurveItShows) {
  const KeptAnalysisCase& test = GetParam();
  const DrawingRun run = RunDrawing(test.keys);
  const DrawingRun fresh = RunDrawing(test.fresh);
  EXPECT_EQ(run.headless->platform().offeredCopy(), CoefficientTable(CurveHarmonics(run.curve())));
  EXPECT_EQ(run.headless->platform().offeredCopy(), fresh.headless->platform().offeredCopy());
  EXPECT_TRUE(run.canvas().pixels() == fresh.canvas().pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DrawingKeptAnalysis,
    ::testing::Values(KeptAnalysisCase{"SelectionKeysAfterAShape", "8 b Right Right Left", "8 b Right"},
                      KeptAnalysisCase{"AShapeThenAnotherAndBack", "8 a c a Right", "8 a Right"},
                      KeptAnalysisCase{"TheSameShapeAfterTheMenu", "8 d Right Return 8 d", "8 d"},
                      KeptAnalysisCase{"RaisedAtTheCursorAndLoweredAgain", "8 e Space Up Right Left Down", "8 e Space"},
                      KeptAnalysisCase{"AStrokeThenTheCursor", "8 a drag:100,300,180,380 Space Right",
                                       "8 a drag:100,300,180,380 Space Right"}),
    [](const ::testing::TestParamInfo<KeptAnalysisCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fourierlab
