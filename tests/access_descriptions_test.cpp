// The screens in words: what a pupil who cannot see the picture hears from a screen
// reader, and the curve heard as a pitch (Alt+T).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "display/audio_trace.h"
#include "scenario.h"
#include "screens/curve_shape.h"
#include "screens/ideal_curve.h"
#include "screens/screen_descriptions.h"

namespace fourierlab {
namespace {

using testing::RunScenario;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string All(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\n";
  return all;
}

// The square wave's partial sum of the series screen: Uo / n for the odd orders to 17.
std::vector<SignalComponent> SquareSum() {
  std::vector<SignalComponent> sum;
  for (int n = 1; n <= 17; n += 2) sum.push_back({static_cast<double>(n), 100.0 / n, 0});
  return sum;
}

TEST(CurveShape, SaysWhatALearnerSees) {
  struct Case {
    const char* name;
    std::vector<SignalComponent> curve;
    bool flatTops;
    int ripples;
    std::vector<CurveJump> jumps;
    bool halfWaveSymmetric;
    double mean;
  };
  std::vector<SignalComponent> sawtooth;
  for (int n = 1; n <= 17; ++n) sawtooth.push_back({static_cast<double>(n), 100.0 / n, 0});
  const std::vector<Case> cases = {
      {"sine", {{1, 100, 0}}, false, 1, {}, true, 0},
      {"square wave, nine odd harmonics", SquareSum(), true, 9, {{0, true}, {180, false}}, true, 0},
      // sum of sin(nt)/n leaps from -pi/2 to +pi/2 at t = 0.
      {"sawtooth, seventeen harmonics", sawtooth, false, -1, {{0, true}}, false, 0},
      {"sine above a constant", {{0, 30, 90}, {1, 50, 0}}, false, 1, {}, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CurveShape shape = ShapeOf(c.curve);
    EXPECT_FALSE(shape.flat);
    EXPECT_EQ(shape.flatTops, c.flatTops);
    // -1: ripples, fading, as many as the eye sees (more than two, no more than the orders).
    if (c.ripples < 0) {
      EXPECT_GT(shape.ripplesPerHalfPeriod, 2);
      EXPECT_LE(shape.ripplesPerHalfPeriod, 17);
    } else {
      EXPECT_EQ(shape.ripplesPerHalfPeriod, c.ripples);
    }
    ASSERT_EQ(shape.jumps.size(), c.jumps.size());
    for (std::size_t i = 0; i < c.jumps.size(); ++i) {
      const double off = std::remainder(shape.jumps[i].atDegrees - c.jumps[i].atDegrees, 360.0);
      EXPECT_LT(std::fabs(off), 1.0) << shape.jumps[i].atDegrees;
      EXPECT_EQ(shape.jumps[i].rising, c.jumps[i].rising);
    }
    EXPECT_EQ(shape.halfWaveSymmetric, c.halfWaveSymmetric);
    EXPECT_NEAR(shape.mean, c.mean, 0.01);
  }
}

TEST(CurveShape, NothingOrNonsenseIsAFlatLine) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& curve : std::vector<std::vector<SignalComponent>>{
           {}, {{1, 0, 0}}, {{1, inf, 0}}, {{std::nan(""), 5, 0}}, {{1e300, 1e-300, 1e300}}}) {
    const CurveShape shape = ShapeOf(curve);
    EXPECT_TRUE(shape.flat);
    EXPECT_TRUE(std::isfinite(shape.mean));
  }
}

// The first description after the screen opened, and the ones after it.
struct Spoken {
  std::string whole;
  std::vector<std::string> changes;
};
Spoken SpokenOnScreen(const std::string& keys, Language language, const std::string& title) {
  const auto descriptions = RunScenario(keys, 1, language).descriptions;
  Spoken spoken;
  bool found = false;
  for (const std::string& text : descriptions) {
    if (!found && text.rfind(title, 0) == 0) {
      found = true;
      spoken.whole = text;
    } else if (found) {
      spoken.changes.push_back(text);
    }
  }
  EXPECT_TRUE(found) << "no description starts with '" << title << "' in\n" << All(descriptions);
  return spoken;
}

TEST(Descriptions, ANewScreenSaysItAllAndAChangeOnlyWhatChanged) {
  const Spoken spoken = SpokenOnScreen("1 wait:1 Right Down", Language::English, "Symmetric square wave");
  EXPECT_TRUE(Has(spoken.whole, "harmonic 1 selected, amplitude 100")) << spoken.whole;
  EXPECT_TRUE(Has(spoken.whole, "flat tops, ripples 9 per half period, jumps at 0° up and 180° down")) << spoken.whole;
  EXPECT_TRUE(Has(spoken.whole, "series: u of t equals 100 sine of 1 omega t plus 33.3 sine of 3 omega t")) << spoken.whole;
  ASSERT_EQ(spoken.changes.size(), 2u) << All(spoken.changes);
  EXPECT_EQ(spoken.changes[0], "harmonic 3 selected, amplitude 33.3.");
  // Down: the new amplitude and what it did to the curve, nothing that stayed.
  EXPECT_EQ(spoken.changes[1].rfind("amplitude 32.8. ", 0), 0u) << spoken.changes[1];
  for (const char* unchanged : {"selected", "flat tops", "ripples", "jumps", "series", "mean"})
    EXPECT_FALSE(Has(spoken.changes[1], unchanged)) << unchanged << " in " << spoken.changes[1];
}

TEST(Descriptions, TheOvershootIsTheOneAltIShows) {
  const auto result = RunScenario("1 wait:1 Right Down*5", 1, Language::English);
  std::vector<SignalComponent> sum = SquareSum();
  sum[1].amplitude = 100.0f / 3 - 2.5f;
  const double overshoot = CompareWithIdeal(1, 100, sum).overshootPercent;
  char expected[64];
  std::snprintf(expected, sizeof expected, "overshoot %.1f %% of the step", std::round(overshoot * 10) / 10);
  EXPECT_TRUE(Has(result.descriptions.back(), expected)) << result.descriptions.back() << " / " << expected;
}

TEST(Descriptions, AltDSaysTheWholeScreenAgainAndAPageReadsItsText) {
  const auto result = RunScenario("4 wait:1 Down Alt+D F1 wait:1 x wait:1", 1, Language::English);
  const auto& d = result.descriptions;
  ASSERT_GE(d.size(), 5u) << All(d);
  // 4, Up, Alt+D, F1, and the screen again when the page has gone.
  EXPECT_EQ(d[d.size() - 3].rfind("Symmetric triangle wave. ", 0), 0u) << d[d.size() - 3];
  EXPECT_TRUE(Has(d[d.size() - 3], "amplitude 99")) << d[d.size() - 3];
  EXPECT_EQ(d[d.size() - 2].rfind("Page: Notes on the program. The program adds sine waves", 0), 0u) << d[d.size() - 2];
  EXPECT_TRUE(Has(d[d.size() - 2], "Any key closes the page.")) << d[d.size() - 2];
  EXPECT_EQ(d.back(), d[d.size() - 3]);
}

TEST(Descriptions, PromptsSayWhatTheyAskFor) {
  const auto en = RunScenario("5 wait:1", 1, Language::English).descriptions;
  ASSERT_FALSE(en.empty());
  EXPECT_EQ(en.back().rfind("Input: Which harmonic?", 0), 0u) << en.back();
  const auto de = RunScenario("6 wait:1 text:2 Return", 1, Language::German).descriptions;
  ASSERT_FALSE(de.empty());
  EXPECT_EQ(de.back().rfind("Eingabe: Phasenlage der 2.Harmon. 0° bis +-180°", 0), 0u) << de.back();
  EXPECT_TRUE(Has(de.back(), "Eingabetaste = 0°.")) << de.back();
}

// Every screen, in both languages, says which screen it is and what its curve does.
struct ScreenCase {
  const char* name;
  const char* keys;
  const char* german;
  const char* english;
};
class EveryScreenDescribed : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EveryScreenDescribed, InEveryLanguage) {
  const ScreenCase& c = GetParam();
  for (const auto& [language, title] : {std::pair{Language::German, c.german}, std::pair{Language::English, c.english}}) {
    SCOPED_TRACE(std::string(language.code()));
    const Spoken spoken = SpokenOnScreen(c.keys, language, title);
    EXPECT_TRUE(Has(spoken.whole, language == Language::German ? "Summenkurve" : "sum curve")) << spoken.whole;
    EXPECT_TRUE(Has(spoken.whole, language == Language::German ? "u von t gleich" : "u of t equals")) << spoken.whole;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Described, EveryScreenDescribed,
    ::testing::Values(
        ScreenCase{"basics", "g wait:1", "Grundlagen - Harmonische", "Basics - harmonics"},
        ScreenCase{"square", "1 wait:1", "Spannungssymmetrische Rechteckspannung", "Symmetric square wave"},
        ScreenCase{"flat_sawtooth", "2 wait:1", "Spannungssymmetrische Sägezahnspannung mit flach",
                   "Symmetric sawtooth wave with gently rising edge"},
        ScreenCase{"triangle", "4 wait:1", "Spannungssymmetrische Dreieckspannung", "Symmetric triangle wave"},
        ScreenCase{"own_synthesis", "5 wait:1 1 Return Return text:50 Return Return wait:1",
                   "Fourier-Synthese nach individuellen Vorgaben", "Fourier synthesis"},
        ScreenCase{"multiplication", "6 wait:1 text:2 Return Return text:50 Return text:3 Return Return text:50 Return wait:1",
                   "Multiplikative Mischung von Sinuskurven", "Multiplication of sine waves"},
        ScreenCase{"decomposition", "7 wait:1 a wait:1", "Grundwelle und Oberwellen einer Rechteckspannung",
                   "Fundamental and overtones of a"},
        ScreenCase{"drawing", "8 wait:1 a wait:1", "Eigene Kurvenform zeichnen", "Draw your own waveform"}),
    [](const ::testing::TestParamInfo<ScreenCase>& screen) { return std::string(screen.param.name); });

TEST(Descriptions, TheMenuAndTheExitQuestionSayTheirKeys) {
  const auto d = RunScenario("wait:1 Return wait:1", 1, Language::English).descriptions;
  ASSERT_GE(d.size(), 2u);
  EXPECT_EQ(d[0].rfind("Main menu. Keys: g basics, 1 square wave", 0), 0u) << d[0];
  EXPECT_EQ(d.back().rfind("Exit the program?", 0), 0u) << d.back();
}

// The pitch of a stretch of the trace, from its rising zero crossings.
double PitchHz(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  return crossings < 2 ? 0 : 44100.0 * (crossings - 1) / static_cast<double>(last - first);
}

TEST(AudioTrace, TheSquareWaveSoundsHighLowHighLow) {
  const auto result = RunScenario("1 wait:1 Alt+T wait:4");
  ASSERT_FALSE(result.clips.empty());
  const std::vector<float>& trace = result.clips.back().samples;
  ASSERT_EQ(trace.size(), static_cast<std::size_t>(kTraceSeconds * 44100));
  const std::size_t quarter = trace.size() / 4;
  // The plateaus of the square wave's sum at about ±78 of the plot's ±110.
  const double high = TracePitchHz(78, 110), low = TracePitchHz(-78, 110);
  for (std::size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    // The middle half of each quarter, away from the jumps and their clicks.
    const double pitch = PitchHz(trace, q * quarter + quarter / 4, q * quarter + 3 * quarter / 4);
    EXPECT_NEAR(pitch, q % 2 == 0 ? high : low, 0.06 * (q % 2 == 0 ? high : low));
  }
  EXPECT_GT(high, 1.5 * low);
}

TEST(AudioTrace, PitchSpansTwoOctavesOverThePlot) {
  EXPECT_DOUBLE_EQ(TracePitchHz(-110, 110), kTraceLowestHz);
  EXPECT_DOUBLE_EQ(TracePitchHz(110, 110), kTraceHighestHz);
  EXPECT_NEAR(TracePitchHz(0, 110), 440, 1e-9);
  EXPECT_DOUBLE_EQ(TracePitchHz(1e9, 110), kTraceHighestHz);
  EXPECT_TRUE(std::isfinite(TracePitchHz(std::nan(""), 110)));
  EXPECT_TRUE(TraceCurve({}, 44100, 110).empty() || TraceCurve({}, 44100, 110)[0] == 0.0f);
}

}  // namespace
}  // namespace fourierlab

namespace fourierlab {
namespace {

// The menu's prompt at two moments a blink apart.
std::pair<Canvas, Canvas> MenuAtTwoMoments(bool steady) {
  std::pair<Canvas, Canvas> pictures;
  for (const auto& [keys, picture] : {std::pair{"wait:0.3", &pictures.first}, std::pair{"wait:0.5", &pictures.second}}) {
    testing::HeadlessDisplay headless(keys);
    headless.display().steadyPrompts = steady;
    headless.RunUntilDone([&] { RunProgram(headless.program()); });
    *picture = headless.canvas();
  }
  return pictures;
}

TEST(SteadyPrompts, TheMenuPromptStopsBlinking) {
  const auto blinking = MenuAtTwoMoments(false);
  EXPECT_NE(blinking.first.pixels(), blinking.second.pixels());
  const auto steady = MenuAtTwoMoments(true);
  EXPECT_EQ(steady.first.pixels(), steady.second.pixels());
  // Steady, it shows the "?" the blinking prompt shows first.
  EXPECT_EQ(steady.first.pixels(), blinking.first.pixels());
}

// What a screen reader is told for `keys`, with the descriptions of the topic screens
// worked out at once or once the keys have paused for `quietSeconds`.
std::vector<std::string> DescriptionsFor(const std::string& keys, double keyGapSeconds, double quietSeconds) {
  testing::HeadlessDisplay headless(keys, keyGapSeconds, Language::English);
  headless.display().describeQuietSeconds = quietSeconds;
  headless.RunUntilDone([&] { RunProgram(headless.program()); });
  return headless.platform().descriptions();
}

TEST(QuietDescriptions, ARunOfKeysIsSaidOnceAtItsEnd) {
  // Three quick Down keys on the square wave, a pause, then Up.
  const std::string keys = "1 wait:3 Down Down Down wait:3 Up wait:3";
  const std::vector<std::string> atOnce = DescriptionsFor(keys, 0.2, 0);
  const std::vector<std::string> quiet = DescriptionsFor(keys, 0.2, 0.5);
  ASSERT_EQ(atOnce.size(), 6u) << All(atOnce);  // the menu, the screen, three Downs, Up
  ASSERT_EQ(quiet.size(), 4u) << All(quiet);    // the menu, the screen, the Downs, Up
  EXPECT_EQ(quiet[0], atOnce[0]);
  EXPECT_EQ(quiet[1], atOnce[1]);
  // The run says the state after its last key, as its last key said it at once.
  EXPECT_EQ(quiet[2], atOnce[4]);
  EXPECT_EQ(quiet[3], atOnce[5]);
}

TEST(QuietDescriptions, AScreenLeftBeforeThePauseSaysNothingMore) {
  // Down, and at once back to the menu: the screen's last words would come after the menu's.
  const std::vector<std::string> quiet = DescriptionsFor("1 wait:3 Down Esc wait:2", 0.1, 0.5);
  const std::vector<std::string> atOnce = DescriptionsFor("1 wait:3 Esc wait:2", 0.1, 0);
  ASSERT_EQ(atOnce.size(), 3u) << All(atOnce);
  EXPECT_EQ(quiet, atOnce) << All(quiet);
}

TEST(QuietDescriptions, AltDSaysTheScreenAsItStandsNow) {
  // Alt+D right after a key says the whole screen with that key's change.
  const std::vector<std::string> quiet = DescriptionsFor("1 wait:3 Down Alt+D wait:2", 0.1, 0.5);
  const std::vector<std::string> atOnce = DescriptionsFor("1 wait:3 Down Alt+D wait:2", 0.1, 0);
  ASSERT_TRUE(Has(quiet.back(), "amplitude 99")) << All(quiet);
  EXPECT_EQ(quiet.back(), atOnce.back());
}

}  // namespace
}  // namespace fourierlab
