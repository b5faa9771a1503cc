// The keyboard buffer, trapped keys, waits, delays and the tone queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenario.h"

namespace fourierlab {
namespace {

using testing::HeadlessDisplay;

const std::string kF1 = ExtendedKey(scan::F1);

TEST(Keys, TrappedKeyNeverReachesTheBuffer) {
  // Armed: the press goes to the trap; disarmed: it reads as character 0 and the scan code.
  for (bool armed : {true, false}) {
    HeadlessDisplay headless("F1");
    Display& d = headless.display();
    int runs = 0;
    d.TrapKey(trap::F1, [&] { ++runs; });
    if (armed) d.EnableKeyTrap(trap::F1);
    d.Delay(1.5);  // the handler runs at a poll point inside the delay
    // An armed press leaves nothing to read, and ReadKey then gives an empty string instead of
    // waiting.
    EXPECT_EQ(d.ReadKey(), armed ? "" : kF1) << armed;
    EXPECT_EQ(runs, armed ? 1 : 0);
  }
}

TEST(Keys, PendingPressWaitsForItsHandlerUnlessDisarmed) {
  for (bool disarmFirst : {false, true}) {
    HeadlessDisplay headless("F12");
    Display& d = headless.display();
    d.EnableKeyTrap(trap::F12);
    d.Delay(1.2);  // pressed while armed without a handler: pending
    if (disarmFirst) {
      // Disarming discards the pending press and arming again does not bring it back, so the
      // handler registered below finds nothing to run for.
      d.DisableKeyTrap(trap::F12);
      d.EnableKeyTrap(trap::F12);
    }
    int runs = 0;
    d.TrapKey(trap::F12, [&] { ++runs; });
    d.PollKeyTraps();
    EXPECT_EQ(runs, disarmFirst ? 0 : 1) << disarmFirst;
    EXPECT_FALSE(d.KeyWaiting());
  }
}

TEST(Keys, WaitForKeyPressEndsOnArmedCursorKeyAfterItsHandler) {
  HeadlessDisplay headless("Up");
  Display& d = headless.display();
  int runs = 0;
  d.TrapKey(trap::Up, [&] { ++runs; });
  d.EnableKeyTrap(trap::Up);
  // The trapped press never enters the buffer, so the wait has to notice the press itself; a wait
  // that looked at the buffer alone would go on after Up.
  d.WaitForKeyPress();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(d.KeyWaiting());
}

TEST(Keys, WaitForKeyPressLeavesTheKeyInTheBuffer) {
  HeadlessDisplay headless("x Shift");
  Display& d = headless.display();
  d.WaitForKeyPress();
  EXPECT_TRUE(d.KeyWaiting());
  EXPECT_EQ(d.ReadKey(), "x");
  d.WaitForKeyPress();  // shift alone ends the wait and fills no buffer
  EXPECT_FALSE(d.KeyWaiting());
  // x arrives at 1 s and Shift at 2 s, so this time shows that Shift ended the second wait, not
  // the x already read.
  EXPECT_NEAR(headless.platform().NowSeconds(), 2, 1e-9);
}

TEST(Keys, PressHandledBeforeTheWaitDoesNotEndIt) {
  HeadlessDisplay headless("F1 a");
  Display& d = headless.display();
  int runs = 0;
  d.TrapKey(trap::F1, [&] { ++runs; });
  d.EnableKeyTrap(trap::F1);
  d.Delay(1.2);
  ASSERT_EQ(runs, 1);
  // F1 came at 1 s and was handled inside the delay, so this wait starts at 1.2 s and must last
  // until a at 2 s.
  d.WaitForKeyPress();
  EXPECT_NEAR(headless.platform().NowSeconds(), 2, 1e-9);
  EXPECT_EQ(d.ReadKey(), "a");
}

TEST(Keys, HandlerSuspendsItsKeyAndOtherKeysStayArmed) {
  // F1's handler waits for a key; F2 pressed meanwhile runs inside it, a second F1 after it.
  HeadlessDisplay headless("F1 F2 F1 a b c");
  Display& d = headless.display();
  std::vector<std::string> log;
  d.TrapKey(trap::F1, [&] {
    log.push_back("F1 start");
    log.push_back("F1 got " + d.WaitForKey());
  });
  d.TrapKey(trap::F2, [&] {
    log.push_back("F2 start");
    log.push_back("F2 got " + d.WaitForKey());
  });
  d.EnableKeyTrap(trap::F1);
  d.EnableKeyTrap(trap::F2);
  headless.RunUntilDone([&] {
    // The loop has no exit of its own; the test relies on RunUntilDone to end it.
    for (;;) d.WaitForKeyPress();
  });
  // The innermost wait gets the next key: a goes to F2's handler, b to the F1 handler around it.
  // The second F1 stays pending while its key is suspended, runs once the first handler has
  // returned, and reads c.
  const std::vector<std::string> expected = {"F1 start", "F2 start", "F2 got a", "F1 got b",
                                             "F1 start", "F1 got c"};
  EXPECT_EQ(log, expected);
}

TEST(Keys, HandlerThatDisarmsItsKeyStaysDisarmed) {
  HeadlessDisplay headless("Up Up");
  Display& d = headless.display();
  int runs = 0;
  d.TrapKey(trap::Up, [&] {
    ++runs;
    // The end of a handler lifts the suspension of its key, which must not undo this disarming.
    // The second Up, at 2 s, is therefore buffered like an ordinary key.
    d.DisableKeyTrap(trap::Up);
  });
  d.EnableKeyTrap(trap::Up);
  d.Delay(2.5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(d.ReadKey(), ExtendedKey(scan::Up));
}

// A loop that passes the quiet poll points at once looks at the platform and runs the
// handlers at the same poll points as one that reaches each of them.
TEST(Keys, QuietPollsPassedAtOnceLookAtThePlatformWhereEachPollWould) {
  // Every third look at the input brings a press of Up, as keys arrive during a pass.
  class PressingPlatform : public HeadlessPlatform {
   public:
    using HeadlessPlatform::HeadlessPlatform;
    // The test loop counts with this field through a reference, so each look is logged under the
    // poll point at which it happened.
    int point = 0;
    std::vector<int> looks;
    void PollInput(InputSink& sink) override {
      HeadlessPlatform::PollInput(sink);
      looks.push_back(point);
      if (looks.size() % 3 == 0) sink.OnInput({InputEvent::Kind::Extended, scan::Up});
    }
  };
  constexpr int kPoints = 3000;
  std::vector<int> looks[2];
  std::vector<int> handlerPoints[2];
  for (int skipping = 0; skipping < 2; ++skipping) {
    PressingPlatform platform(HeadlessDisplay::Parse(""), 1);
    Display d(platform);
    int& point = platform.point;
    d.TrapKey(trap::Up, [&] {
      handlerPoints[skipping].push_back(point);
      // Poll points inside the handler: its own key stays suspended meanwhile.
      for (int k = 0; k < 300; ++k) d.PollKeyTraps();
    });
    d.EnableKeyTrap(trap::Up);
    for (point = 0; point < kPoints; ++point) {
      d.PollKeyTraps();
      if (skipping == 0) continue;
      // The cap keeps the skipped points inside the loop: at point 2990 at most 9 can be passed,
      // which ends on 2999, the last one. The loop's own increment then moves to the next point to
      // poll.
      const int quiet = std::min(d.QuietPolls(), kPoints - point - 1);
      EXPECT_GE(quiet, 0);
      d.PassQuietPolls(quiet);
      point += quiet;
    }
    looks[skipping] = platform.looks;
  }
  // Without some handler runs the comparisons below could pass on empty lists.
  EXPECT_GT(handlerPoints[0].size(), 2u);
  EXPECT_EQ(looks[1], looks[0]);
  EXPECT_EQ(handlerPoints[1], handlerPoints[0]);
}

TEST(Time, DelayRoundsToTicksAndCountsFromTheNextTick) {
  // 0.2 s is about 3.6 ticks and rounds to 4, while 0.0274 and 0.0275 s lie on either side of half
  // a tick. Zero, negative and NaN requests must not move the clock at all.
  struct Case {
    double seconds;
    int ticks;
  } cases[] = {{0.2, 4}, {0, 0}, {1, 18}, {0.0274, 0}, {0.0275, 1}, {-5, 0}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    HeadlessDisplay headless;
    Display& d = headless.display();
    // Starting half a tick in, the fourth tick boundary is 3.5 ticks away, which lies within the
    // accepted range of more than 3 and at most 4.
    headless.platform().WaitForInput(headless.display(), 0.5 / kTicksPerSecond);  // mid-tick
    const double before = headless.platform().NowSeconds();
    d.Delay(c.seconds);
    const double waitedTicks = (headless.platform().NowSeconds() - before) * kTicksPerSecond;
    if (c.ticks == 0) {
      EXPECT_EQ(waitedTicks, 0) << c.seconds;
    } else {
      EXPECT_GT(waitedTicks, c.ticks - 1) << c.seconds;
      EXPECT_LE(waitedTicks, c.ticks + 1e-6) << c.seconds;
    }
  }
}

TEST(Time, HandlerRunningDuringDelayDoesNotShortenIt) {
  HeadlessDisplay headless("F1 wait:5", 0.1);
  Display& d = headless.display();
  d.TrapKey(trap::F1, [] {});
  d.EnableKeyTrap(trap::F1);
  // F1 interrupts at 0.1 s, yet the delay must still end at tick 18 counted from its start at time
  // 0.
  d.Delay(1);
  EXPECT_NEAR(headless.platform().NowSeconds(), 18 / kTicksPerSecond, 1e-6);
}

TEST(Tones, QueueBackToBackWithRoundedFrequencies) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  d.PlayTone(523.25, 5);
  d.PlayTone(783.99, 5);
  d.PlayTone(1046.5, 3);
  const auto& tones = headless.platform().tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].frequencyHz, 523);
  EXPECT_EQ(tones[1].frequencyHz, 784);
  // An exact half goes to the even neighbour: 1046.5 becomes 1046, not 1047.
  EXPECT_EQ(tones[2].frequencyHz, 1046);
  EXPECT_NEAR(tones[1].startSeconds, 5 / kTicksPerSecond, 1e-9);
  EXPECT_NEAR(tones[2].startSeconds, 10 / kTicksPerSecond, 1e-9);
  EXPECT_EQ(headless.platform().NowSeconds(), 0) << "queuing tones does not wait";
}

TEST(Tones, ThirtyThirdToneWaitsForRoom) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  // 32 tones can be outstanding, so the last call returns when the first tone ends, after 2 ticks.
  for (int i = 0; i < 33; ++i) d.PlayTone(440, 2);
  EXPECT_NEAR(headless.platform().NowSeconds(), 2 / kTicksPerSecond, 1e-9);
}

TEST(Tones, EndProgramLetsQueuedTonesFinish) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  d.PlayTone(440, 10);
  EXPECT_TRUE(headless.RunUntilDone([&] { d.EndProgram(); }));
  EXPECT_NEAR(headless.platform().NowSeconds(), 10 / kTicksPerSecond, 1e-9);
}

TEST(Tones, OutOfRangeRequestsAreHeldSafe) {
  HeadlessDisplay headless;
  Display& d = headless.display();
  d.PlayTone(std::nan(""), 5);
  d.PlayTone(1e300, 5);
  d.PlayTone(3, -7);
  const auto& tones = headless.platform().tones();
  // The NaN request queues nothing, so the first entry here comes from the second call.
  // Frequencies are clamped to 37 through 20000, and a negative duration becomes 0.
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].frequencyHz, 20000);
  EXPECT_EQ(tones[1].frequencyHz, 37);
  EXPECT_EQ(tones[1].durationSeconds, 0);
}

}  // namespace
}  // namespace fourierlab
