// The square waves of the desktop window's sound: exact lengths, no gaps, no clicks.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "display/display.h"
#include "platform/sdl/tone_synth.h"

namespace fourierlab {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;

// A synth fed block by block as the audio thread feeds it, with a clock that runs in step.
class SynthFixture : public ::testing::Test {
 protected:
  ToneSynth synth{kRate};
  std::vector<std::int16_t> out;
  double clockSeconds = 0;

  void Schedule(int frequencyHz, double startSeconds, double durationSeconds,
                ToneSynth::Voice voice = ToneSynth::Voice::Program) {
    synth.Schedule(voice, frequencyHz, startSeconds, durationSeconds, clockSeconds);
  }
  void RenderBlocks(int blocks) {
    for (int i = 0; i < blocks; ++i) {
      std::vector<std::int16_t> block(kBlock);
      synth.Render(block.data(), kBlock, clockSeconds);
      out.insert(out.end(), block.begin(), block.end());
      clockSeconds += double{kBlock} / kRate;
    }
  }

  struct Run {
    std::size_t start, length;
    double frequencyHz;
  };
  // The sounding stretches of `out` separated by silence, with the frequency from the
  // number of sign changes.
  std::vector<Run> Runs() const {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < out.size()) {
      if (out[i] == 0) {
        ++i;
        continue;
      }
      std::size_t j = i;
      int changes = 0;
      while (j < out.size() && out[j] != 0) {
        if (j > i && (out[j] > 0) != (out[j - 1] > 0)) ++changes;
        ++j;
      }
      runs.push_back({i, j - i, changes / 2.0 * kRate / static_cast<double>(j - i)});
      i = j;
    }
    return runs;
  }
};

TEST_F(SynthFixture, SequenceSoundsBackToBackWithExactLengths) {
  // The exit tune: 1046 Hz, 440 Hz and 698 Hz for 3, 3 and 5 ticks, queued at once.
  const double tick = 1 / kTicksPerSecond;
  clockSeconds = 0.003;
  Schedule(1046, clockSeconds, 3 * tick);
  Schedule(440, clockSeconds + 3 * tick, 3 * tick);
  Schedule(698, clockSeconds + 6 * tick, 5 * tick);
  EXPECT_TRUE(synth.Busy());
  RenderBlocks(40);
  EXPECT_FALSE(synth.Busy());

  // Consecutive tones share no zero sample, so the three are one run; split it by the
  // scheduled lengths and check each part's frequency.
  const auto runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  const std::size_t length3 = static_cast<std::size_t>(std::llround(3 * tick * kRate));
  const std::size_t length5 = static_cast<std::size_t>(std::llround(5 * tick * kRate));
  EXPECT_EQ(runs[0].length, 2 * length3 + length5);
  const std::size_t begin = runs[0].start;
  const int expectedHz[] = {1046, 440, 698};
  const std::size_t lengths[] = {length3, length3, length5};
  std::size_t from = begin;
  for (int k = 0; k < 3; ++k) {
    int changes = 0;
    for (std::size_t s = from + 1; s < from + lengths[k]; ++s)
      if ((out[s] > 0) != (out[s - 1] > 0)) ++changes;
    EXPECT_NEAR(changes / 2.0 * kRate / static_cast<double>(lengths[k]), expectedHz[k], 8) << k;
    from += lengths[k];
  }
  // The first tone starts within two blocks of being scheduled.
  EXPECT_LE(begin, std::size_t{2 * kBlock});
}

TEST_F(SynthFixture, WaitingForTheTonesEndsWhenTheLastIsRenderedOrAtTheLimit) {
  Schedule(440, clockSeconds, 0.05);
  EXPECT_FALSE(synth.WaitUntilQuiet(0.02)) << "nothing renders, so the limit ends the wait";
  EXPECT_FALSE(synth.WaitUntilQuiet(std::numeric_limits<double>::quiet_NaN()));
  // The audio thread renders while the program waits with a limit far beyond the tone.
  std::thread audio([this] { RenderBlocks(4); });
  EXPECT_TRUE(synth.WaitUntilQuiet(60));
  audio.join();
  EXPECT_FALSE(synth.Busy());
  EXPECT_TRUE(synth.WaitUntilQuiet(0)) << "no tone left: no wait at all";
}

TEST_F(SynthFixture, TonesRampInAndOutWithoutClicks) {
  Schedule(440, 0, 0.1);
  RenderBlocks(10);
  const auto runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  const std::size_t first = runs[0].start;
  const std::size_t last = first + runs[0].length - 1;
  EXPECT_LE(std::abs(out[first]), ToneSynth::kLevel / ToneSynth::kRampSamples);
  EXPECT_LE(std::abs(out[last]), ToneSynth::kLevel / ToneSynth::kRampSamples);
  int loudest = 0;
  for (std::int16_t s : out) loudest = std::max(loudest, std::abs(int{s}));
  EXPECT_EQ(loudest, ToneSynth::kLevel);
  // No step between two samples is larger than a full swing of the square wave.
  for (std::size_t s = 1; s < out.size(); ++s) EXPECT_LE(std::abs(out[s] - out[s - 1]), 2 * ToneSynth::kLevel);
}

TEST_F(SynthFixture, ToneScheduledWhileBlocksPlayIsNeverCutShort) {
  RenderBlocks(3);
  // Scheduled in the middle of a block: the part already rendered cannot hold it.
  clockSeconds += 0.005;
  Schedule(784, clockSeconds, 5 / kTicksPerSecond);
  RenderBlocks(20);
  const auto runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].length, static_cast<std::size_t>(std::llround(5 / kTicksPerSecond * kRate)));
  EXPECT_NEAR(runs[0].frequencyHz, 784, 8);
}

TEST_F(SynthFixture, WindowSignalOverProgramTonesKeepsTheirSequence) {
  const double tick = 1 / kTicksPerSecond;
  Schedule(523, 0, 5 * tick);
  RenderBlocks(2);
  Schedule(1046, clockSeconds, 2 * tick, ToneSynth::Voice::Window);
  Schedule(659, 5 * tick, 5 * tick);
  RenderBlocks(40);
  // Without the window's signal the program's two tones would be one unbroken run; the
  // mixed signal changes levels but adds no silence between them.
  std::size_t firstSound = 0;
  while (out[firstSound] == 0) ++firstSound;
  std::size_t lastSound = out.size() - 1;
  while (out[lastSound] == 0) --lastSound;
  EXPECT_EQ(lastSound + 1 - firstSound, static_cast<std::size_t>(2 * std::llround(5 * tick * kRate)));
}

TEST_F(SynthFixture, ClipsSoundWithTheTonesAndALaterClipReplacesAnEarlierOne) {
  RenderBlocks(1);
  synth.PlayClip(clockSeconds, std::vector<float>(5000, 0.25f), clockSeconds);
  RenderBlocks(2);
  // Replaced before it has played to its end: the rest of the first clip is gone.
  synth.PlayClip(clockSeconds, std::vector<float>(3000, -0.5f), clockSeconds);
  Schedule(440, clockSeconds, 0.01);
  RenderBlocks(10);
  int quarter = 0, secondClip = 0, mixed = 0;
  for (std::int16_t s : out) {
    quarter += s == 8192 ? 1 : 0;
    // The tone alone never goes below -kLevel; the second clip is always below.
    secondClip += s <= -16384 + ToneSynth::kLevel ? 1 : 0;
    mixed += s == -16384 + ToneSynth::kLevel || s == -16384 - ToneSynth::kLevel ? 1 : 0;
  }
  EXPECT_GT(quarter, 0);
  EXPECT_LT(quarter, 5000);
  EXPECT_EQ(secondClip, 3000) << "the whole second clip plays";
  EXPECT_GT(mixed, 0) << "the tone sounds over the clip";
  EXPECT_FALSE(synth.Busy()) << "nobody waits for a clip";
}

// Continuous listening: the period plays on from the block after the call, a new one
// crossfades in without a step, an empty one fades out, and nobody waits for the loop.
TEST_F(SynthFixture, ALoopPlaysOnAndCrossfadesToTheNextPeriod) {
  const auto sine = [](double hz) {
    std::vector<float> period(kRate);
    for (int i = 0; i < kRate; ++i) period[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / kRate));
    return period;
  };
  RenderBlocks(1);
  synth.PlayLoop(clockSeconds, sine(220), clockSeconds);
  RenderBlocks(80);  // longer than the period: it repeats
  synth.PlayLoop(clockSeconds, sine(660), clockSeconds);
  RenderBlocks(10);
  synth.PlayLoop(clockSeconds, {}, clockSeconds);
  RenderBlocks(5);
  EXPECT_FALSE(synth.Busy());
  int largestStep = 0;
  for (std::size_t i = 1; i < out.size(); ++i) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
  // The steepest step of the 660 Hz sine at half scale, with a little room.
  EXPECT_LT(largestStep, 16384 * 2 * M_PI * 660 / kRate * 1.1) << "no click";
  for (int i = 0; i < kBlock; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], 0) << "before the loop, at " << i;
  for (int block = 2; block < 91; ++block) {
    int loudest = 0;
    for (int i = 0; i < kBlock; ++i) loudest = std::max(loudest, std::abs(int{out[static_cast<std::size_t>(block * kBlock + i)]}));
    ASSERT_GT(loudest, 15000) << "the loop sounds on in block " << block;
  }
  for (std::size_t i = out.size() - 3 * kBlock; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST_F(SynthFixture, NonsenseIsIgnored) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Schedule(440, nan, 1);
  Schedule(440, 0, inf);
  Schedule(440, inf, 1);
  Schedule(0, 0, 1);
  Schedule(-5, 0, 1);
  Schedule(440, 0, -1);
  Schedule(440, 0, 0);
  EXPECT_FALSE(synth.Busy());
  // Far in the future or the past: no overflow, and a tone in the past starts now.
  Schedule(440, 1e300, 0.01);
  Schedule(440, -1e300, 0.01);
  RenderBlocks(2);
  EXPECT_NE(Runs().size(), 0u);
}

}  // namespace
}  // namespace fourierlab
#endif
