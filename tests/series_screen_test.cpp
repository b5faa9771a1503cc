// The series screens as the users drive them: entry, keys, leaving, F1 and F12, and keys
// that arrive while a pass is being drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "app/screens.h"
#include "series/series_screen.h"
#include "display/display.h"
#include "scenario.h"
#include "series/series_model.h"
#include "series_test_support.h"
#include "state/program.h"

namespace fourierlab {
namespace {

const char* const kStaticFirstRow[] = {"", "=1/1 *Uo * sin 1wt +0°", "=1/1*Uo* sin 1wt+  0°",
                                       "=1/1*Uo* sin 1wt+  0°", "=1/1 *Uo*sin 1wt+  0°"};
const int kStaticFirstColumn[] = {0, 58, 59, 59, 59};

// One series screen entered as from the main menu, over a headless platform that can
// press keys in the middle of a pass.
class SeriesScreen : public ::testing::Test {
 protected:
  void Start(const std::string& keys) {
    program.reset();
    display.reset();
    platform = std::make_unique<testing::InterruptingPlatform>(
        testing::HeadlessDisplay::Parse(keys), 1.0);
    display = std::make_unique<Display>(*platform);
    program = std::make_unique<Program>(*display);
    Program& p = *program;
    testing::UseDistinctColours(p);
    p.ResetForMenu();
    display->TrapKey(trap::F1, [&p] { ProgramNotesPage(p); });
    display->TrapKey(trap::F2, [&p] { PrintingNotesPage(p); });
    display->EnableKeyTrap(trap::F1);
    display->EnableKeyTrap(trap::F2);
  }
  // True when the screen left for the menu, false when the key script ran out first.
  bool Run(int item) {
    try {
      RunSeriesScreen(*program, item);
      return true;
    } catch (const ScriptFinished&) {
      return false;
    }
  }
  // Presses `events` once, at the first look for input after `ready` holds.
  void PressWhen(std::function<bool()> ready, std::vector<InputEvent> events) {
    platform->onPoll = [ready, events, done = false](InputSink& sink) mutable {
      if (done || !ready()) return;
      done = true;
      for (const InputEvent& event : events) sink.OnInput(event);
    };
  }
  int Pixel(int x, int y) { return display->canvas().At(x, y); }
  bool StaticPanelShown(int item) {
    const std::string expected = Cp437FromUtf8(kStaticFirstRow[item]);
    return testing::GridTextAs(display->canvas(), 19, kStaticFirstColumn[item], expected) ==
           expected;
  }
  int Count(int x1, int y1, int x2, int y2, int colour) {
    return testing::CountColour(display->canvas(), x1, y1, x2, y2, colour);
  }

  std::unique_ptr<testing::InterruptingPlatform> platform;
  std::unique_ptr<Display> display;
  std::unique_ptr<Program> program;
};

const InputEvent kDown{InputEvent::Kind::Extended, scan::Down};

TEST_F(SeriesScreen, EntryDrawsTheStartPictureAndWaits) {
  for (int item = kFirstSeriesItem; item <= kLastSeriesItem; ++item) {
    Start("");
    EXPECT_FALSE(Run(item)) << item;
    EXPECT_EQ(display->canvas().background(), 0);
    EXPECT_EQ(Pixel(460, 120 - static_cast<int>(FindSeriesItem(item)->baseAmplitude)), 4) << item;
    EXPECT_EQ(Pixel(80, 120 - static_cast<int>(FindSeriesItem(item)->baseAmplitude)), 4);
    EXPECT_EQ(program->selectionStep, FindSeriesItem(item)->selectionStep);
    EXPECT_TRUE(StaticPanelShown(item)) << item;
    EXPECT_GT(Count(5, 466, 55, 477, 7), 0) << "edit bar, item " << item;
  }
}

TEST_F(SeriesScreen, CursorKeysChangeTheBarsAndShowTheLivePanel) {
  Start("Right Down*3 Return");
  EXPECT_TRUE(Run(1));
  EXPECT_EQ(program->selectedHarmonic, 3.0f);
  EXPECT_EQ(program->harmonicAmplitude[3], 100.0f / 3 - 1.5f);
  EXPECT_EQ(Pixel(480, 88), 1);  // 120 - 31.83
  EXPECT_NE(Pixel(480, 87), 1);
  EXPECT_GT(Count(477, 221, 483, 227, 14), 0);  // the marker under order 3
  EXPECT_EQ(Count(447, 221, 470, 240, 14), 0);
  EXPECT_FALSE(StaticPanelShown(1));
  EXPECT_GT(Count(451, 243, 638, 254, 8), 0);  // "mathematische Funktion dazu:"
}

TEST_F(SeriesScreen, LeftAtTheLimitStillShowsTheLivePanel) {
  Start("Left Return");
  EXPECT_TRUE(Run(1));
  EXPECT_EQ(program->selectedHarmonic, 1.0f);
  EXPECT_FALSE(StaticPanelShown(1));
}

TEST_F(SeriesScreen, RightStopsAtTheLastOrder) {
  Start("Right*12 Return");
  EXPECT_TRUE(Run(4));
  EXPECT_EQ(program->selectedHarmonic, 17.0f);
  EXPECT_GT(Count(617, 221, 623, 227, 14), 0);
}

TEST_F(SeriesScreen, AnUntrappedKeyLeavesAndTypedAheadKeysAreDropped) {
  Start("Up");
  // "a" and "b" are typed while the first pass is drawn; the next press, even of a
  // cursor key, then leaves the screen, and neither letter reaches the menu.
  PressWhen([this] { return Pixel(80, 40) == 4; },
            {{InputEvent::Kind::Character, 'a'}, {InputEvent::Kind::Character, 'b'}});
  EXPECT_TRUE(Run(3));
  EXPECT_EQ(program->harmonicAmplitude[1], 81.0f);  // the Up handler still ran
  EXPECT_TRUE(display->keyBuffer.empty());
  EXPECT_TRUE(StaticPanelShown(3));  // left without a live panel
}

TEST_F(SeriesScreen, ACursorKeyDuringAPassChangesTheRestOfThePass) {
  Start("Return");
  // Down arrives once the fundamental's first peak (t = 90) is drawn at 80.
  PressWhen([this] { return Pixel(80, 40) == 4; }, {kDown});
  EXPECT_TRUE(Run(3));
  EXPECT_EQ(program->harmonicAmplitude[1], 79.0f);
  EXPECT_EQ(Pixel(80, 40), 4);   // the first peak kept the old amplitude
  EXPECT_EQ(Pixel(320, 41), 4);  // the peak at t = 450 has the new one
  EXPECT_NE(Pixel(320, 40), 4);
  EXPECT_EQ(Pixel(460, 41), 4);  // and so has the bar drawn at the end of the pass
  EXPECT_NE(Pixel(460, 40), 4);
  // The press came before the wait, so it did not end it: no live panel was drawn.
  EXPECT_TRUE(StaticPanelShown(3));
}

struct F12Case {
  int item;
  std::size_t tones;
  double leftAtSeconds;
};

TEST_F(SeriesScreen, F12PausesOnTheSteepSawtoothOnly) {
  for (const F12Case& c : {F12Case{1, 0, 1}, F12Case{2, 0, 1}, F12Case{3, 4, 2}, F12Case{4, 0, 1}}) {
    Start("F12 x");
    EXPECT_TRUE(Run(c.item)) << c.item;
    EXPECT_EQ(platform->tones().size(), c.tones) << c.item;
    EXPECT_DOUBLE_EQ(platform->NowSeconds(), c.leftAtSeconds) << c.item;
    // The pause erases the key help and writes the brand line over the bottom band.
    EXPECT_EQ(Count(5, 466, 55, 477, 7) == 0, c.item == 3) << c.item;
  }
}

TEST_F(SeriesScreen, NotesPageOverTheScreenKeepsItRunning) {
  Start("F1 x Down Return");
  EXPECT_TRUE(Run(2));
  EXPECT_EQ(program->harmonicAmplitude[1], 79.0f);  // Down after the page still acted here
  EXPECT_DOUBLE_EQ(platform->NowSeconds(), 4);
}

TEST_F(SeriesScreen, AnyOtherNumberIsNoSeriesScreen) {
  Start("");
  EXPECT_TRUE(Run(0));
  EXPECT_TRUE(Run(5));
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 640 * 480);
}

// Long runs of cursor keys in a fixed random order: the model stays inside its limits,
// the selection on the set, and the last picture shows the last model.
TEST_F(SeriesScreen, RandomCursorKeysKeepTheModelInsideItsLimits) {
  const char* const keys[] = {"Up", "Down", "Left", "Right", "Up*12", "Down*12"};
  for (int item = kFirstSeriesItem; item <= kLastSeriesItem; ++item) {
    std::mt19937 random(static_cast<unsigned>(item));
    std::string script;
    for (int k = 0; k < 60; ++k) script += std::string(keys[random() % 6]) + " ";
    Start(script);
    EXPECT_FALSE(Run(item)) << item;
    const SeriesItem& data = *FindSeriesItem(item);
    const int step = OrderStep(data.set);
    EXPECT_GE(program->selectedHarmonic, 1.0f);
    EXPECT_LE(program->selectedHarmonic, 17.0f);
    EXPECT_EQ((static_cast<int>(program->selectedHarmonic) - 1) % step, 0) << item;
    for (int n = 1; n <= kHarmonicCount; n += step) {
      EXPECT_GE(program->harmonicAmplitude[n], -100.0f) << item << " " << n;
      EXPECT_LE(program->harmonicAmplitude[n], 100.0f) << item << " " << n;
      const int x = 450 + 10 * n;
      const int end = static_cast<int>(std::nearbyint(120.0f - program->harmonicAmplitude[n]));
      EXPECT_EQ(Pixel(x, end), program->colours[data.barColours[n]]) << item << " " << n;
      EXPECT_EQ(Pixel(x, 120), program->colours[data.barColours[n]]) << item << " " << n;
    }
  }
}

// The whole program through the headless runner's script.
TEST(SeriesScenario, MenuKeyOpensTheScreenAndReturnGoesBack) {
  const testing::ScenarioResult result = testing::RunScenario("4 shot:a Up shot:b Return shot:c");
  ASSERT_EQ(result.shots.size(), 3u);
  const int bar = result.colours.ink4 & 15;
  EXPECT_EQ(result.shots[0].At(460, 20), bar);
  EXPECT_EQ(result.shots[1].At(460, 20), bar);  // Up at +100 changes nothing
  EXPECT_EQ(result.shots[0].At(20, 20), result.colours.ink8 & 15);
  EXPECT_NE(result.shots[2].At(20, 20), result.colours.ink8 & 15);  // the menu has no plot frame
  EXPECT_EQ(result.missingGlyphs, 0);
}

TEST(SeriesScenario, DownKeysShortenTheFundamentalsBar) {
  const testing::ScenarioResult result = testing::RunScenario("3 Down*5 shot:a");
  ASSERT_EQ(result.shots.size(), 1u);
  EXPECT_EQ(result.shots[0].At(460, 45), result.colours.ink4 & 15);  // 120 - 75
  EXPECT_NE(result.shots[0].At(460, 44), result.colours.ink4 & 15);
}

TEST(SeriesScenario, F12PlaysTheTuneOnTheSteepSawtoothOnly) {
  const testing::ScenarioResult steep = testing::RunScenario("3 F12 x shot:a");
  const testing::ScenarioResult square = testing::RunScenario("1 F12 shot:a");
  EXPECT_EQ(steep.tones.size(), 4u);
  EXPECT_TRUE(square.tones.empty());
  // Both are back on the menu, which has no plot frame.
  ASSERT_EQ(steep.shots.size(), 1u);
  ASSERT_EQ(square.shots.size(), 1u);
  EXPECT_NE(steep.shots[0].At(20, 20), steep.colours.ink8 & 15);
  EXPECT_NE(square.shots[0].At(20, 20), square.colours.ink8 & 15);
}

}  // namespace
}  // namespace fourierlab
