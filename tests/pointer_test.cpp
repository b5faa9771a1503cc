// The pointer: on every screen a tap, a drag or the wheel draws exactly what the key
// presses it stands for draw; a tap on nothing does nothing; the presses of one action are
// handed over one per wait of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/pointer.h"
#include "script/key_script.h"
#include "platform/pointer_mapping.h"
#include "scenario.h"

namespace fourierlab {
namespace {

using testing::RunScenario;
using testing::ScenarioResult;

// A tap on the character that follows `before` in the exit question, drawn from x 50.
int ExitAnswerX(const std::string& before) {
  return 50 + TextAdvance(*FontByNumber(kBoldFont), Text(before).codes(), 1) + 2;
}

const std::string kQuestion = "=>    Wollen Sie das Programm wirklich verlassen  ";

std::string ExitTap(const std::string& before) {
  return "click:" + std::to_string(ExitAnswerX(before)) + ",445";
}

// Three harmonics typed on the own synthesis screen: orders 1, 3 and 5 with amplitudes
// 50, 30 and 20 (bars at x 460, 480 and 500), then an empty order.
const std::string kThreeTerms =
    "text:1 Return text:0 Return text:50 Return text:3 Return text:0 Return text:30 Return "
    "text:5 Return text:0 Return text:20 Return Return";
// The two factors of the multiplication: orders 2 and 3 (bars at x 465 and 470).
const std::string kTwoFactors =
    "text:2 Return text:0 Return text:40 Return text:3 Return text:0 Return text:30 Return";

struct PointerCase {
  const char* name;
  std::string keys;
  std::string pointer;
};

// Each pointer script against the key script it stands for. Where the pointer needs fewer
// steps, waits of one key gap keep the blinking prompts in the same phase.
const PointerCase kCases[] = {
    // Main menu: every line, its text or its "= key" column.
    {"menu g", "g", "click:100,34"},
    {"menu 1 by its key column", "1", "click:460,58"},
    {"menu 2", "2", "click:100,82"},
    {"menu 3", "3", "click:300,94"},
    {"menu 4", "4", "click:100,118"},
    {"menu 6", "6 " + kTwoFactors, "click:100,166 " + kTwoFactors},
    {"menu 7 asks for the waveform", "7", "click:100,190"},
    {"menu Rechteck", "7 a", "click:60,203 wait:1"},
    {"menu Sägezahn flach", "7 b", "click:180,203 wait:1"},
    {"menu Sägezahn steil", "7 c", "click:180,215 wait:1"},
    {"menu Dreieck", "7 d", "click:320,203 wait:1"},
    {"menu F1 page, closed by a tap", "F1 x", "click:250,306 click:300,300"},
    {"menu F2 page, closed by a tap", "F2 x", "click:460,318 click:10,10"},
    {"menu tap on nothing", "wait:1 1", "click:600,250 1"},
    {"menu tap on the title", "wait:1 wait:1", "click:300,8 click:30,290"},
    // Colour selection.
    {"colour full", "f Return", "click:250,294 click:100,365"},
    {"colour c", "f c", "click:250,294 click:100,380"},
    {"colour f", "f f", "click:250,294 click:550,395"},
    {"colour s", "f s", "click:250,294 click:100,410"},
    {"colour w", "f w", "click:250,294 click:100,425"},
    {"colour: the menu lines take no tap", "f wait:1 w", "click:250,294 click:100,58 click:100,425"},
    // Exit question.
    {"exit n", "Return n", "click:250,330 " + ExitTap(kQuestion + "j oder      / ")},
    {"exit: a tap on the question is nothing", "Return wait:1 n",
     "click:250,330 click:200,445 " + ExitTap(kQuestion + "j oder      / ")},
    // Decomposition choice by its letters.
    {"choice = c", "7 c", "7 click:265,215"},
    {"choice = d", "7 d", "7 click:365,203"},
    // Series screens: a tap on a bar, a drag, the wheel, the edit bar.
    {"square: tap on order 7", "1 Right*3", "1 click:520,200"},
    {"square: tap above order 17", "1 Right*8", "1 click:621,40"},
    {"square: even order is no bar of this screen", "1 wait:1", "1 click:490,200"},
    {"square: tap on the order label", "1 Right*2", "1 click:500,123"},
    {"square: drag order 7 up", "1 Right*3 Up*5", "1 click:520,200 drag:520,100,520,103"},
    {"square: drag the fundamental to the bottom", "1 Down*200", "1 drag:460,30,460,479"},
    {"square: wheel", "1 Down*3 Up", "1 wheel:600,100,-3 wheel:600,100,1"},
    {"square: edit bar keys", "1 Right Right Left Up Down Down",
     "1 click:115,471 click:115,471 click:98,471 click:189,471 click:206,471 click:206,471"},
    {"square: edit bar RETURN", "1 Return", "1 click:510,471"},
    {"square: tap on a plot is nothing", "1 wait:1 Right", "1 click:200,300 Right"},
    {"flat sawtooth: tap selects every order", "2 Right*5", "2 click:510,60"},
    {"flat sawtooth: drag order 2", "2 Right Up*8", "2 drag:470,200,470,156"},
    {"triangle: fine steps on order 3", "4 Right Up*11", "4 drag:480,200,480,130"},
    {"triangle: fundamental down to its limit", "4 Down*250", "4 drag:460,100,460,479"},
    {"steep sawtooth: the brand line pause ends with a tap", "3 F12 x", "3 F12 click:300,300"},
    // Basics screen.
    {"basics: tap on order 3", "g Right*2", "g click:480,150"},
    {"basics: drag order 2 down", "g Right Down*30", "g drag:470,95,470,110"},
    {"basics: edit bar", "g Right Up", "g click:115,471 click:189,471"},
    // Own synthesis: the marker follows one press behind the index.
    {"synthesis: tap on term 3", "5 " + kThreeTerms + " Right*3", "5 " + kThreeTerms + " click:500,200"},
    {"synthesis: tap on term 2, then term 1",
     "5 " + kThreeTerms + " Right*2 Left*3", "5 " + kThreeTerms + " click:480,200 click:460,200"},
    {"synthesis: drag term 1 up", "5 " + kThreeTerms + " Up*20", "5 " + kThreeTerms + " drag:460,75,460,50"},
    {"synthesis: tap on term 3, drag it down", "5 " + kThreeTerms + " Right*3 Down*25",
     "5 " + kThreeTerms + " drag:500,100,500,125"},
    {"synthesis: taps during the dialogue do nothing", "5 " + kThreeTerms,
     "5 click:500,200 click:510,471 " + kThreeTerms},
    // Multiplication.
    {"product: tap on factor 2", "6 " + kTwoFactors + " Right*2", "6 " + kTwoFactors + " click:470,200"},
    {"product: drag factor 1", "6 " + kTwoFactors + " Down*15", "6 " + kTwoFactors + " drag:465,80,465,95"},
    // Decomposition screens: the fundamental's bar and the edit bar's key caps.
    {"decomposition: drag the fundamental down", "7 a Down*40", "7 a drag:460,20,460,60"},
    {"decomposition: key caps", "7 b Down*2 Up", "7 b click:195,471 click:195,471 click:213,471"},
    {"decomposition: tap on another bar is nothing", "7 d wait:1 Down", "7 d click:480,100 Down"},
    {"decomposition: edit bar RETURN", "7 a Return", "7 a click:500,471"},
};

class PointerAgainstKeys : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerAgainstKeys, DrawsWhatTheKeysDraw) {
  const PointerCase& c = GetParam();
  const ScenarioResult keys = RunScenario(c.keys + " wait:1");
  const ScenarioResult pointer = RunScenario(c.pointer + " wait:1");
  EXPECT_EQ(keys.ended, pointer.ended);
  EXPECT_EQ(keys.colours.paper7, pointer.colours.paper7);
  int differing = 0;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) differing += keys.canvas.At(x, y) != pointer.canvas.At(x, y);
  EXPECT_EQ(differing, 0) << "pixels differ between '" << c.keys << "' and '" << c.pointer << "'";
  EXPECT_EQ(keys.canvas.background(), pointer.canvas.background());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PointerAgainstKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PointerCase>& param) {
                           std::string name;
                           for (const char* s = param.param.name; *s; ++s)
                             name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                           return name + "_" + std::to_string(param.index);
                         });

// In English the menu's names and the exit question's letters stand elsewhere: the areas
// follow the texts.
TEST(PointerInEnglish, AreasFollowTheTexts) {
  const std::string question = "=>    Are you sure you want to leave the program?  ";
  const PointerCase cases[] = {
      {"square wave", "7 a", "click:60,203 wait:1"},
      {"Dreieck's place in English", "7 d", "click:305,203 wait:1"},
      {"choice = b", "7 b", "7 click:265,203"},
      {"exit no", "Return n", "click:250,330 " + ExitTap(question + "y or      / ")},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScenarioResult keys = RunScenario(c.keys + " wait:1", 1, Language::English);
    const ScenarioResult pointer = RunScenario(c.pointer + " wait:1", 1, Language::English);
    int differing = 0;
    for (int y = 0; y < kCanvasHeight; ++y)
      for (int x = 0; x < kCanvasWidth; ++x) differing += keys.canvas.At(x, y) != pointer.canvas.At(x, y);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_TRUE(RunScenario("click:250,330 " + ExitTap(question) + " wait:2", 1, Language::English).ended);
}

TEST(PointerExit, TapOnTheAnswerJEndsWithTheClosingTones) {
  const ScenarioResult keys = RunScenario("Return j wait:2");
  const ScenarioResult pointer = RunScenario("click:250,330 " + ExitTap(kQuestion) + " wait:2");
  ASSERT_TRUE(keys.ended);
  EXPECT_TRUE(pointer.ended);
  ASSERT_EQ(pointer.tones.size(), keys.tones.size());
  for (std::size_t i = 0; i < keys.tones.size(); ++i)
    EXPECT_EQ(pointer.tones[i].frequencyHz, keys.tones[i].frequencyHz);
}

TEST(PointerExit, TapOnTheReturnSymbolAnswersYes) {
  EXPECT_TRUE(RunScenario("click:250,330 click:433,445 wait:2").ended);
}

// A fixture over the pointer alone: a hit map with a key area, a stepping area and a held
// button, and a counter that plays the screen.
class PointerQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    input.targets.Add(KeyArea(0, 0, 9, 9, {CharacterPress('a'), CharacterPress('b')}));
    PointerTarget stepping;
    stepping.left = 100;
    stepping.right = 199;
    stepping.top = 0;
    stepping.bottom = 99;
    stepping.tap = [this](Point at) -> std::optional<InputEvent> {
      if (value >= at.x - 100) return std::nullopt;
      return ExtendedPress(scan::Right);
    };
    stepping.drag = [this](Point at) -> std::optional<InputEvent> {
      if (value <= at.x - 100) return std::nullopt;
      return ExtendedPress(scan::Left);
    };
    input.targets.Add(std::move(stepping));
    PointerTarget held = KeyArea(300, 0, 309, 9, {ExtendedPress(scan::Up)});
    held.repeats = true;
    input.targets.Add(std::move(held));
  }

  // Takes presses as a screen that waits after each one would, applying Right and Left.
  std::string Drain(double now = 0) {
    std::string taken;
    while (const std::optional<InputEvent> press = input.NextPress(now)) {
      if (press->kind == InputEvent::Kind::Extended && press->code == scan::Right) ++value;
      if (press->kind == InputEvent::Kind::Extended && press->code == scan::Left) --value;
      taken += press->kind == InputEvent::Kind::Character ? static_cast<char>(press->code)
               : press->code == scan::Right                ? 'R'
               : press->code == scan::Left                 ? 'L'
                                                           : 'U';
    }
    return taken;
  }

  PointerInput input;
  int value = 0;
};

TEST_F(PointerQueue, StepsAskTheScreenAgainAfterEveryPress) {
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 105, 50), 0);
  EXPECT_EQ(Drain(), "RRRRR");
  EXPECT_EQ(value, 5);
  // A drag from the press steps the other way towards the pointer, once it has moved.
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Down, 105, 50), 0);
  EXPECT_EQ(Drain(), "");
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Move, 101, 50), 0);
  EXPECT_EQ(Drain(), "LLLL");
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Up, 101, 50), 0);
  EXPECT_EQ(Drain(), "");
  EXPECT_TRUE(input.idle());
}

TEST_F(PointerQueue, KeysComeInTurnAndTapsOnNothingAddNothing) {
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 50, 50), 0);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  EXPECT_EQ(Drain(), "abab");
}

TEST_F(PointerQueue, OffTheCanvasAndAbsurdValuesAreDropped) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  constexpr int kLowest = std::numeric_limits<int>::min();
  for (const auto& [x, y] : {std::pair{-1, 5}, std::pair{640, 5}, std::pair{5, 480}, std::pair{kHuge, kHuge},
                             std::pair{kLowest, kLowest}}) {
    input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, x, y), 0);
    input.OnEvent(PointerEvent(InputEvent::PointerAction::Wheel, x, y, kHuge), 0);
  }
  EXPECT_EQ(Drain(), "");
  // A drag that leaves the canvas steps towards its edge and ends.
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Down, 150, 50), 0);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Move, kLowest, kHuge), 0);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Up, kLowest, kHuge), 0);
  const std::string taken = Drain();
  EXPECT_EQ(taken.size(), 200u);  // right to 50, then left to the canvas edge at x 0
  EXPECT_EQ(value, -100);
}

TEST_F(PointerQueue, AHeldButtonRepeatsLikeAHeldKey) {
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Down, 305, 5), 0);
  EXPECT_EQ(Drain(0), "U");
  EXPECT_EQ(Drain(0.4), "");
  EXPECT_DOUBLE_EQ(input.WakeSeconds(), 0.5);
  EXPECT_EQ(Drain(0.5), "U");
  EXPECT_EQ(Drain(0.55), "");
  EXPECT_EQ(Drain(0.6), "U");
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Up, 305, 5), 0.65);
  EXPECT_EQ(Drain(2), "");
  EXPECT_EQ(input.WakeSeconds(), std::numeric_limits<double>::infinity());
}

TEST_F(PointerQueue, ANewScreenDropsStepsButFinishesAKeySequenceUnderWay) {
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 150, 50), 0);
  ASSERT_EQ(input.NextPress(0)->code, 'a');
  input.targets.Clear();  // "a" opened another screen
  EXPECT_EQ(Drain(), "b");
  EXPECT_EQ(value, 0);
}

TEST_F(PointerQueue, AtMost64ActionsWaitAndTheRestAreDropped) {
  for (int i = 0; i < 100000; ++i) input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  std::string expected;
  for (int i = 0; i < 64; ++i) expected += "ab";
  EXPECT_EQ(Drain(), expected);
}

TEST_F(PointerQueue, APageLayerTakesEveryTapUntilItCloses) {
  const PointerTargets::Layer page = input.targets.Open();
  input.targets.Add(KeyArea(0, 0, 639, 479, {CharacterPress(' ')}));
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  EXPECT_EQ(Drain(), " ");
  input.targets.Close(page);
  input.OnEvent(PointerEvent(InputEvent::PointerAction::Tap, 5, 5), 0);
  EXPECT_EQ(Drain(), "ab");
}

TEST(PointerMapping, WindowPointsBecomeCanvasPixelsThroughScaleAndLetterbox) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double x, y, left, top, width, height;
    bool valid, onCanvas;
    int canvasX, canvasY;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 640, 480, true, true, 0, 0},
      {639.9, 479.9, 0, 0, 640, 480, true, true, 639, 479},
      {10 + 2 * 100 + 1, 20 + 2 * 58 + 1, 10, 20, 1280, 960, true, true, 100, 58},  // scale 2, letterboxed
      {100, 100, 0, 0, 320, 240, true, true, 200, 200},                              // smaller than the picture
      {5, 5, 10, 20, 1280, 960, true, false, 0, 0},                                  // on the black border
      {5000, -5000, 0, 0, 640, 480, true, false, 639, 0},
      {1e300, 1e300, 0, 0, 640, 480, true, false, 639, 479},
      {kNaN, 5, 0, 0, 640, 480, false, false, 0, 0},
      {5, kInf, 0, 0, 640, 480, false, false, 0, 0},
      {5, 5, 0, 0, 0, 480, false, false, 0, 0},
      {5, 5, 0, 0, 640, kNaN, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const CanvasPoint point = CanvasPointAt(c.x, c.y, c.left, c.top, c.width, c.height);
    EXPECT_EQ(point.valid, c.valid);
    EXPECT_EQ(point.onCanvas, c.onCanvas);
    if (c.valid) {
      EXPECT_EQ(point.x, c.canvasX);
      EXPECT_EQ(point.y, c.canvasY);
    }
  }
}

// A key typed ahead waits in the buffer while the button is held on a repeating key cap of
// the bottom band: no press is handed over then, so the wait must sleep until the next
// input instead of waking at once, again and again, for the repeat. Each script used to
// spin for ever at its first such wait.
struct HeldCase {
  const char* name;
  double keyGapSeconds;
  std::string keys;
};

class PointerHeldBehindATypedKey : public ::testing::TestWithParam<HeldCase> {};

TEST_P(PointerHeldBehindATypedKey, TheRunEnds) {
  const HeldCase& c = GetParam();
  const ScenarioResult held = RunScenario(c.keys, c.keyGapSeconds);
  EXPECT_GT(held.endSeconds, 0);
}

const HeldCase kHeldCases[] = {
    {"square wave, the arrow held after Right", 0.3, "1 Right drag:111,477,111,300"},
    {"flat sawtooth, Alt_H between two drags", 0.6, "2 Left drag:216,185,441,445 Alt+H drag:200,474,177,467"},
    {"steep sawtooth then F1", 0.5, "3 a drag:205,479,612,466 wheel:552,182,-1 F1 wheel:46,479,1"},
    {"typed digits on the menu, then a drag from the bottom band", 0.3, "text:12 drag:90,479,597,345 Right"},
    {"taps on the menu, screen 4, then g", 0.5, "click:526,219 4 click:363,466 wheel:206,345,2 4 g Left drag:208,468,605,469"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, PointerHeldBehindATypedKey, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& param) {
                           std::string name;
                           for (const char* s = param.param.name; *s; ++s)
                             name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                           return name;
                         });

TEST(PointerTokens, BadTokensAreNamed) {
  for (const char* token : {"click:1", "click:a,b", "click:1,2,3", "click:640,0", "click:0,480", "click:-1,0",
                            "click:99999999999999999999,1", "click:1,,2", "click:", "drag:1,2,3",
                            "drag:1,2,3,999", "wheel:1,1,0", "wheel:1,1,51", "wheel:1,1,-51", "wheel:1,1"}) {
    SCOPED_TRACE(token);
    std::string error;
    EXPECT_FALSE(ParseKeyScript(std::string("1 ") + token, &error));
    EXPECT_NE(error.find(token), std::string::npos) << error;
  }
}

TEST(PointerTokens, EachActionIsItsStepsOfTheTimeline) {
  std::string error;
  const auto steps = ParseKeyScript("click:1,2 drag:10,20,30,40 wheel:5,6,-2", &error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 5u);
  using A = InputEvent::PointerAction;
  const A actions[] = {A::Tap, A::Down, A::Move, A::Up, A::Wheel};
  const int xs[] = {1, 10, 30, 30, 5};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*steps)[i].event.kind, InputEvent::Kind::Pointer);
    EXPECT_EQ((*steps)[i].event.pointer, actions[i]);
    EXPECT_EQ((*steps)[i].event.x, xs[i]);
  }
  EXPECT_EQ((*steps)[4].event.code, -2);
}

// The lesson link's record of the pointer: a spectrum whose tap selects the bar under the
// pointer (a bar every 20 pixels from x 100) and whose drag moves its height to the
// pointer's (120 - y, from -100 to 100), and a key area for "a". What the recorded tokens
// replay must end where the pointer's own events ended.
class PointerRecord : public ::testing::Test {
 protected:
  struct State {
    int selected = 0;
    int amplitude = 0;
    int taps = 0;
    bool operator==(const State&) const = default;
  };
  struct Run {
    State state;
    std::string keys;
  };

  // Feeds `events` to a display's pointer input, draining after each one when
  // `drainEach`, and only at the end otherwise.
  static Run Play(const std::vector<InputEvent>& events, bool drainEach) {
    PointerInput input;
    State state;
    input.targets.Add(KeyArea(0, 0, 9, 9, {CharacterPress('a')}));
    PointerTarget spectrum;
    spectrum.left = 100;
    spectrum.top = 20;
    spectrum.right = 299;
    spectrum.bottom = 219;
    spectrum.tap = [&state](Point at) -> std::optional<InputEvent> {
      const int goal = (static_cast<int>(at.x) - 100) / 20;
      if (goal == state.selected) return std::nullopt;
      return ExtendedPress(goal > state.selected ? scan::Right : scan::Left);
    };
    spectrum.drag = [&state](Point at) -> std::optional<InputEvent> {
      const int goal = std::clamp(120 - static_cast<int>(at.y), -100, 100);
      if (goal == state.amplitude) return std::nullopt;
      return ExtendedPress(goal > state.amplitude ? scan::Up : scan::Down);
    };
    spectrum.wheelUp = ExtendedPress(scan::Up);
    spectrum.wheelDown = ExtendedPress(scan::Down);
    input.targets.Add(std::move(spectrum));
    std::string keys;
    auto drain = [&] {
      while (const std::optional<InputEvent> press = input.NextPress(0)) {
        if (press->kind == InputEvent::Kind::Character) {
          ++state.taps;
          keys += 'a';
          continue;
        }
        switch (press->code) {
          case scan::Right: ++state.selected; keys += 'R'; break;
          case scan::Left: --state.selected; keys += 'L'; break;
          case scan::Up: state.amplitude = std::min(state.amplitude + 1, 100); keys += 'U'; break;
          default: state.amplitude = std::max(state.amplitude - 1, -100); keys += 'D'; break;
        }
      }
    };
    for (const InputEvent& event : events) {
      input.OnEvent(event, 0);
      if (drainEach) drain();
    }
    drain();
    return {state, keys};
  }

  static std::vector<std::string> Record(const std::vector<InputEvent>& events) {
    PointerTokens record;
    std::vector<std::string> tokens;
    for (const InputEvent& event : events)
      for (std::string& token : record.Add(event)) tokens.push_back(std::move(token));
    return tokens;
  }

  // The events the runner's timeline of `tokens` delivers.
  static std::vector<InputEvent> Replayed(const std::vector<std::string>& tokens) {
    std::string script;
    for (const std::string& token : tokens) script += token + " ";
    std::string error;
    const auto timeline = ParseKeyTimeline(script, 1.0, &error);
    EXPECT_TRUE(timeline) << error;
    std::vector<InputEvent> events;
    if (timeline)
      for (const KeyTimeline::Entry& entry : timeline->entries()) events.push_back(entry.step.event);
    return events;
  }
};

TEST_F(PointerRecord, TokensReplayToThePictureOfThePointer) {
  using A = InputEvent::PointerAction;
  constexpr int kHuge = std::numeric_limits<int>::max();
  auto at = [](A action, int x, int y, int code = 0) { return PointerEvent(action, x, y, code); };
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    std::vector<std::string> tokens;
  };
  const std::vector<Case> cases = {
      {"a tap", {at(A::Tap, 150, 100)}, {"click:150,100"}},
      {"a press and release that wobbles less than a drag",
       {at(A::Down, 150, 100), at(A::Move, 152, 102), at(A::Up, 151, 98)},
       {"click:150,100"}},
      {"a drag of many moves, from its press to its release",
       {at(A::Down, 150, 100), at(A::Move, 150, 90), at(A::Move, 190, 20), at(A::Move, 160, 70),
        at(A::Up, 155, 40)},
       {"drag:150,100,155,40"}},
      {"a drag that leaves the canvas ends at its edge",
       {at(A::Down, 150, 100), at(A::Move, 150, -50), at(A::Up, 700, -80)},
       {"drag:150,100,639,0"}},
      {"a drag back to its press is still a drag",
       {at(A::Down, 150, 100), at(A::Move, 150, 60), at(A::Up, 151, 101)},
       {"drag:150,100,153,101"}},
      {"a drag back to a press at the right edge",
       {at(A::Down, 639, 100), at(A::Move, 639, 60), at(A::Up, 638, 101)},
       {"drag:639,100,636,101"}},
      {"a second press ends the held one where it was",
       {at(A::Down, 150, 100), at(A::Move, 150, 60), at(A::Down, 5, 5), at(A::Up, 5, 5)},
       {"drag:150,100,150,60", "click:5,5"}},
      {"wheel turns, the largest cut to what a token may turn, none of no notch",
       {at(A::Wheel, 150, 100, 3), at(A::Wheel, 150, 100, 0), at(A::Wheel, 150, 100, -kHuge)},
       {"wheel:150,100,3", "wheel:150,100,-50"}},
      {"off the canvas, and moves and releases with nothing held, are nothing",
       {at(A::Tap, -1, 5), at(A::Down, 640, 5), at(A::Move, 150, 60), at(A::Up, 150, 60),
        at(A::Wheel, 5, 480, 2), at(A::Tap, 5, 5)},
       {"click:5,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> tokens = Record(c.events);
    EXPECT_EQ(tokens, c.tokens);
    const std::vector<InputEvent> replayed = Replayed(tokens);

    const Run original = Play(c.events, false);
    const Run replay = Play(replayed, true);
    EXPECT_EQ(replay.keys, original.keys);
    EXPECT_EQ(replay.state, original.state);
    // A screen that takes each press at once, while the pointer still moves, ends there too.
    EXPECT_EQ(Play(c.events, true).state, original.state);
  }
}

// The wheel turned while the button is held acts once the press has selected its bar; a
// drag then steps back to the pointer's height.
TEST_F(PointerRecord, TheWheelDuringAPressFollowsItsClickAndADragUndoesIt) {
  using A = InputEvent::PointerAction;
  const std::vector<InputEvent> clicked = {PointerEvent(A::Down, 150, 100), PointerEvent(A::Wheel, 150, 100, 3),
                                           PointerEvent(A::Up, 150, 100)};
  EXPECT_EQ(Record(clicked), (std::vector<std::string>{"click:150,100", "wheel:150,100,3"}));
  const std::vector<InputEvent> dragged = {PointerEvent(A::Down, 150, 100), PointerEvent(A::Wheel, 150, 100, -4),
                                           PointerEvent(A::Move, 150, 60), PointerEvent(A::Up, 150, 60)};
  EXPECT_EQ(Record(dragged), std::vector<std::string>{"drag:150,100,150,60"});
  for (const auto* events : {&clicked, &dragged})
    EXPECT_EQ(Play(Replayed(Record(*events)), true).state, Play(*events, true).state);
}

TEST_F(PointerRecord, APressHeldWhenTheScreenGoesIsForgotten) {
  using A = InputEvent::PointerAction;
  PointerTokens record;
  EXPECT_TRUE(record.Add(PointerEvent(A::Down, 150, 100)).empty());
  record.Forget();
  EXPECT_TRUE(record.Add(PointerEvent(A::Move, 150, 40)).empty());
  EXPECT_TRUE(record.Add(PointerEvent(A::Up, 150, 40)).empty());
  // Keys are no business of the pointer's record.
  EXPECT_TRUE(record.Add(ExtendedPress(scan::Up)).empty());
}

// A lesson's record keeps the time the user left before an action where it was longer
// than a key gap after the action before, so that its replay comes no sooner.
TEST(LessonPauses, KeepTheTimeBeforeAnActionThatALinkWouldCut) {
  struct Case {
    double pauseSeconds;  // from the end of the action before to the start of this one
    std::optional<std::string> wait;
  } cases[] = {{0.3, std::nullopt}, {1.0, std::nullopt}, {1.2, std::nullopt}, {1.3, "wait:0.3"},
               {3.04, "wait:2"},    {3.46, "wait:2.5"},    {600, "wait:5"}};
  for (const Case& c : cases) {
    LessonPauses pauses(1);
    pauses.Restart(10);
    pauses.ActionStarted(10 + c.pauseSeconds);
    EXPECT_EQ(pauses.WaitBeforeAction(), c.wait) << c.pauseSeconds;
  }
  // A drag counts from its press, the next action from its release; a wheel turned while
  // the press is held belongs to the press.
  LessonPauses pauses(0.5);
  pauses.Restart(0);
  pauses.PointerEvent(PointerEvent(InputEvent::PointerAction::Down, 460, 20), 2);
  pauses.PointerEvent(PointerEvent(InputEvent::PointerAction::Move, 460, 70), 5);
  pauses.PointerEvent(PointerEvent(InputEvent::PointerAction::Wheel, 460, 70, 1), 5.5);
  pauses.PointerEvent(PointerEvent(InputEvent::PointerAction::Up, 460, 70), 6);
  EXPECT_EQ(pauses.WaitBeforeAction(), "wait:1.5");
  pauses.ActionEnded(6);
  pauses.PointerEvent(PointerEvent(InputEvent::PointerAction::Tap, 100, 58), 6.6);
  EXPECT_EQ(pauses.WaitBeforeAction(), std::nullopt);
}

// The menu's "Rechteck" stands for 7 and a, which the menu reads in turn: a drag one key
// gap after the tap comes before the decomposition stands, one after the pause the user
// left comes where the user made it.
TEST(LessonPauses, LetATapOnTheMenuOpenItsScreenBeforeTheNextAction) {
  const auto seen = testing::RunScenario("7 a drag:460,20,460,70");
  EXPECT_FALSE(testing::RunScenario("click:70,202 drag:460,20,460,70").canvas.pixels() == seen.canvas.pixels());
  EXPECT_TRUE(testing::RunScenario("click:70,202 wait:1.5 drag:460,20,460,70").canvas.pixels() == seen.canvas.pixels());
}

}  // namespace
}  // namespace fourierlab
