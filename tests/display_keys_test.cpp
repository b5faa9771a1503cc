// The keyboard buffer, trapped keys, waits, delays and the tone queue.
#include <gtest/gtest.h>

#include <cmath>

#include "scenario.h"

namespace fourierlab {
namespace {

using testing::HeadlessDisplay;

const std::string kF1 = ExtendedKey(scan::F1);

TEST(Keys, TrappedKeyNeverReachesTheBuffer) {
  // Armed: the press goes to the trap; disarmed: it reads as character 0 and the scan code.
  for (bool armed : {true, false}) {
    HeadlessDisplay headless("F1");
    int runs = 0;
    TrapKey(trap::F1, [&] { ++runs; });
    if (armed) EnableKeyTrap(trap::F1);
    Delay(1.5);  // the handler runs at a poll point inside the delay
    EXPECT_EQ(ReadKey(), armed ? "" : kF1) << armed;
    EXPECT_EQ(runs, armed ? 1 : 0);
  }
}

TEST(Keys, PendingPressWaitsForItsHandlerUnlessDisarmed) {
  for (bool disarmFirst : {false, true}) {
    HeadlessDisplay headless("F12");
    EnableKeyTrap(trap::F12);
    Delay(1.2);  // pressed while armed without a handler: pending
    if (disarmFirst) {
      DisableKeyTrap(trap::F12);
      EnableKeyTrap(trap::F12);
    }
    int runs = 0;
    TrapKey(trap::F12, [&] { ++runs; });
    PollKeyTraps();
    EXPECT_EQ(runs, disarmFirst ? 0 : 1) << disarmFirst;
    EXPECT_FALSE(KeyWaiting());
  }
}

TEST(Keys, WaitForKeyPressEndsOnArmedCursorKeyAfterItsHandler) {
  HeadlessDisplay headless("Up");
  int runs = 0;
  TrapKey(trap::Up, [&] { ++runs; });
  EnableKeyTrap(trap::Up);
  WaitForKeyPress();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(KeyWaiting());
}

TEST(Keys, WaitForKeyPressLeavesTheKeyInTheBuffer) {
  HeadlessDisplay headless("x Shift");
  WaitForKeyPress();
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), "x");
  WaitForKeyPress();  // shift alone ends the wait and fills no buffer
  EXPECT_FALSE(KeyWaiting());
  EXPECT_NEAR(headless.platform().NowSeconds(), 2, 1e-9);
}

TEST(Keys, PressHandledBeforeTheWaitDoesNotEndIt) {
  HeadlessDisplay headless("F1 a");
  int runs = 0;
  TrapKey(trap::F1, [&] { ++runs; });
  EnableKeyTrap(trap::F1);
  Delay(1.2);
  ASSERT_EQ(runs, 1);
  WaitForKeyPress();
  EXPECT_NEAR(headless.platform().NowSeconds(), 2, 1e-9);
  EXPECT_EQ(ReadKey(), "a");
}

TEST(Keys, HandlerSuspendsItsKeyAndOtherKeysStayArmed) {
  // F1's handler waits for a key; F2 pressed meanwhile runs inside it, a second F1 after it.
  HeadlessDisplay headless("F1 F2 F1 a b c");
  std::vector<std::string> log;
  TrapKey(trap::F1, [&] {
    log.push_back("F1 start");
    log.push_back("F1 got " + WaitForKey());
  });
  TrapKey(trap::F2, [&] {
    log.push_back("F2 start");
    log.push_back("F2 got " + WaitForKey());
  });
  EnableKeyTrap(trap::F1);
  EnableKeyTrap(trap::F2);
  headless.RunUntilDone([] {
    for (;;) WaitForKeyPress();
  });
  const std::vector<std::string> expected = {"F1 start", "F2 start", "F2 got a", "F1 got b",
                                             "F1 start", "F1 got c"};
  EXPECT_EQ(log, expected);
}

TEST(Keys, HandlerThatDisarmsItsKeyStaysDisarmed) {
  HeadlessDisplay headless("Up Up");
  int runs = 0;
  TrapKey(trap::Up, [&] {
    ++runs;
    DisableKeyTrap(trap::Up);
  });
  EnableKeyTrap(trap::Up);
  Delay(2.5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ReadKey(), ExtendedKey(scan::Up));
}

TEST(Time, DelayRoundsToTicksAndCountsFromTheNextTick) {
  struct Case {
    double seconds;
    int ticks;
  } cases[] = {{0.2, 4}, {0, 0}, {1, 18}, {0.0274, 0}, {0.0275, 1}, {-5, 0}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    HeadlessDisplay headless;
    headless.platform().WaitForInput(headless.display(), 0.5 / kTicksPerSecond);  // mid-tick
    const double before = headless.platform().NowSeconds();
    Delay(c.seconds);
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
  TrapKey(trap::F1, [] {});
  EnableKeyTrap(trap::F1);
  Delay(1);
  EXPECT_NEAR(headless.platform().NowSeconds(), 18 / kTicksPerSecond, 1e-6);
}

TEST(Tones, QueueBackToBackWithRoundedFrequencies) {
  HeadlessDisplay headless;
  PlayTone(523.25, 5);
  PlayTone(783.99, 5);
  PlayTone(1046.5, 3);
  const auto& tones = headless.platform().tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].frequencyHz, 523);
  EXPECT_EQ(tones[1].frequencyHz, 784);
  EXPECT_EQ(tones[2].frequencyHz, 1046);
  EXPECT_NEAR(tones[1].startSeconds, 5 / kTicksPerSecond, 1e-9);
  EXPECT_NEAR(tones[2].startSeconds, 10 / kTicksPerSecond, 1e-9);
  EXPECT_EQ(headless.platform().NowSeconds(), 0) << "queuing tones does not wait";
}

TEST(Tones, ThirtyThirdToneWaitsForRoom) {
  HeadlessDisplay headless;
  for (int i = 0; i < 33; ++i) PlayTone(440, 2);
  EXPECT_NEAR(headless.platform().NowSeconds(), 2 / kTicksPerSecond, 1e-9);
}

TEST(Tones, EndProgramLetsQueuedTonesFinish) {
  HeadlessDisplay headless;
  PlayTone(440, 10);
  EXPECT_TRUE(headless.RunUntilDone([] { EndProgram(); }));
  EXPECT_NEAR(headless.platform().NowSeconds(), 10 / kTicksPerSecond, 1e-9);
}

TEST(Tones, OutOfRangeRequestsAreHeldSafe) {
  HeadlessDisplay headless;
  PlayTone(std::nan(""), 5);
  PlayTone(1e300, 5);
  PlayTone(3, -7);
  const auto& tones = headless.platform().tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].frequencyHz, 20000);
  EXPECT_EQ(tones[1].frequencyHz, 37);
  EXPECT_EQ(tones[1].durationSeconds, 0);
}

}  // namespace
}  // namespace fourierlab
