// The harmonics of drawn curves and of sounds: the starting shapes against their textbook
// series, WAV files of every sample format against the tone they hold, and the files that
// hold no usable sound.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/harmonic_analysis.h"
#include "drawing/sound_in.h"
#include "drawing/starting_shapes.h"
#include "files/sound_file.h"
#include "wave_fixtures.h"

namespace fourierlab {
namespace {

using testing::KnownTone;
using testing::MakeWave;
using testing::ToneAt;
using testing::WaveFormat;
using testing::WaveLayout;

constexpr double kPi = std::numbers::pi;

// The textbook coefficients of each starting shape: the cosine part a and the sine part b
// of order k (order 0: the mean in a).
struct Coefficients {
  double a;
  double b;
};
// Gives a and b of a cos(kx) + b sin(kx) for shapes with peak height 100. Signs carry the
// half-turns: the triangle's order 3 is -800 / (9 pi^2), about -9.0, and the sawtooth's order 2 is
// about -31.8. A letter outside a to f gives zeros.
Coefficients Textbook(char shape, int k) {
  const bool odd = k % 2 == 1;
  const double kk = k;
  switch (shape) {
    case 'a': return {0, k > 0 && odd ? 400 / (kk * kPi) : 0};
    case 'b': return {0, odd ? 800 / (kPi * kPi * kk * kk) * (k % 4 == 1 ? 1 : -1) : 0};
    case 'c': return {0, k > 0 ? 200 / (kk * kPi) * (odd ? 1 : -1) : 0};
    // High for the first quarter of the period, so the mean is 100 / 4 = 25. Both parts vanish at
    // every fourth order: for k = 4 the sine of 2 pi is 0 and the cosine is 1.
    case 'd':
      if (k == 0) return {25, 0};
      return {100 * std::sin(kk * kPi / 2) / (kk * kPi), 100 * (1 - std::cos(kk * kPi / 2)) / (kk * kPi)};
    case 'e':
      if (k == 0) return {100 / kPi, 0};
      // Order 1 needs its own line: the general formula below gives 0 for odd orders, but the half
      // wave holds a sine of amplitude 50.
      if (k == 1) return {0, 50};
      return {odd ? 0 : -200 / (kPi * (kk * kk - 1)), 0};
    case 'f':
      if (k == 0) return {200 / kPi, 0};
      return {odd ? 0 : -400 / (kPi * (kk * kk - 1)), 0};
  }
  return {0, 0};
}

struct ShapeCase {
  char shape;
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // The full wave has no order 1, so its case uses order 2 instead: 400 / (3 pi), about 42.4.
  double fundamental;  // the amplitude the tolerance is a part of
};

class StartingShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StartingShapeTest, HarmonicsMatchTheTextbookSeriesWithinHalfAPercentOfTheFundamental) {
  const ShapeCase& c = GetParam();
  std::array<float, kCurvePoints> heights{};
  ASSERT_TRUE(FillStartingShape(c.shape, heights));
  const HarmonicTable table = AnalyseCurve(heights);
  // For the square wave this is 0.005 * 127.3, about 0.64 height units, and it applies to every
  // order alike, however small.
  const double tolerance = 0.005 * c.fundamental;
  EXPECT_NEAR(table[0].amplitude, Textbook(c.shape, 0).a, tolerance) << "mean";
  EXPECT_EQ(table[0].phaseDegrees, 0);
  for (int k = 1; k <= kHarmonicCount; ++k) {
    const Coefficients expected = Textbook(c.shape, k);
    const double amplitude = std::hypot(expected.a, expected.b);
    EXPECT_NEAR(table[static_cast<std::size_t>(k)].amplitude, amplitude, tolerance) << "order " << k;
    // The phase of a very weak harmonic is mostly rounding and sampling error, so it is compared
    // only above 5 % of the fundamental. The triangle passes this with order 3 (1/9, about 11 %)
    // but not with order 5 (1/25, 4 %).
    if (amplitude > 0.05 * c.fundamental) {
      // The table describes a harmonic as A sin(kx + phase), so a = A sin(phase) and b = A
      // cos(phase); hence a comes first in atan2. A pure negative sine, a = 0 and b < 0, gives 180
      // degrees.
      const double phase = std::atan2(expected.a, expected.b) * 180 / kPi;
      // The remainder folds the difference into -180 to 180, so that -179.9 against 180 counts as
      // 0.1 degrees apart and not as 359.9.
      EXPECT_NEAR(std::remainder(table[static_cast<std::size_t>(k)].phaseDegrees - phase, 360.0), 0, 0.5)
          << "order " << k;
    }
    // Phases lie in the half-open range above -180 up to and including 180, so a half-turn has
    // just one spelling.
    EXPECT_GT(table[static_cast<std::size_t>(k)].phaseDegrees, -180) << "order " << k;
    EXPECT_LE(table[static_cast<std::size_t>(k)].phaseDegrees, 180) << "order " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StartingShapeTest,
                         ::testing::Values(ShapeCase{'a', "Square", 400 / kPi},
                                           ShapeCase{'b', "Triangle", 800 / (kPi * kPi)},
                                           ShapeCase{'c', "Sawtooth", 200 / kPi},
                                           ShapeCase{'d', "Pulse", 100 * std::sqrt(2.0) / kPi},
                                           ShapeCase{'e', "HalfWave", 50},
                                           ShapeCase{'f', "FullWave", 400 / (3 * kPi)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StartingShapes, SquareWaveHasTheNamedValuesAndEvenOrdersZero) {
  std::array<float, kCurvePoints> heights{};
  FillStartingShape('a', heights);
  const HarmonicTable table = AnalyseCurve(heights);
  EXPECT_NEAR(table[1].amplitude, 127.3, 0.1);
  EXPECT_NEAR(table[3].amplitude, 42.4, 0.1);
  // Starts at 0 to take in the mean. The comparison is exact: rounding noise left in an even order
  // would fail here, and so would a phase computed from it.
  for (int k = 0; k <= kHarmonicCount; k += 2) {
    EXPECT_EQ(table[static_cast<std::size_t>(k)].amplitude, 0) << "order " << k;
    EXPECT_EQ(table[static_cast<std::size_t>(k)].phaseDegrees, 0) << "order " << k;
  }
  std::array<float, kCurvePoints> pulse{};
  FillStartingShape('d', pulse);
  EXPECT_NEAR(AnalyseCurve(pulse)[0].amplitude, 25, 1e-9);
  // The letter after the last shape must be refused through the return value.
  EXPECT_FALSE(FillStartingShape('g', heights));
}

TEST(HarmonicAnalysis, ShiftedSineReadsItsPhaseAndNonFiniteHeightsCountAsZero) {
  std::array<float, kCurvePoints> heights{};
  // Three whole sine periods over the curve, delayed by 45 degrees, so only order 3 may show and
  // its phase must read -45.
  for (int i = 0; i < kCurvePoints; ++i)
    heights[static_cast<std::size_t>(i)] = static_cast<float>(80 * std::sin(2 * kPi * 3 * i / kCurvePoints - kPi / 4));
  HarmonicTable table = AnalyseCurve(heights);
  EXPECT_NEAR(table[3].amplitude, 80, 0.2);
  EXPECT_NEAR(table[3].phaseDegrees, -45, 0.01);
  EXPECT_LT(table[1].amplitude, 1e-6);
  // Each harmonic sums over all the points, so a single NaN or infinity let through would spoil
  // the whole table.
  heights[10] = std::nanf("");
  heights[11] = INFINITY;
  table = AnalyseCurve(heights);
  for (const HarmonicRow& row : table) EXPECT_TRUE(std::isfinite(row.amplitude) && std::isfinite(row.phaseDegrees));
}

// The table for copying as printf writes "%zu\t%.3f\t%.2f\n" for each order: amplitudes
// and phases at exact halves of their last digit and next to them, negative phases that
// round to the last place or to 0, the largest phase, values too small to show, and the
// shapes' own tables.
TEST(HarmonicAnalysis, CoefficientTableIsPrintfsTable) {
  // Builds the expected text with snprintf, as an independent reference for CoefficientTable.
  const auto printfTable = [](const HarmonicTable& table) {
    std::string text = "order\tamplitude\tphase_deg\n";
    for (std::size_t k = 0; k < table.size(); ++k) {
      // An amplitude below half of the last printed place would read 0.000, and then its phase is
      // written as 0 too: {0.00049, 12} becomes 0.000 and 0.00. A NaN or infinite amplitude is
      // treated the same way.
      const bool shown = std::isfinite(table[k].amplitude) && std::fabs(table[k].amplitude) >= 0.0005;
      const double amplitude = shown ? table[k].amplitude : 0;
      const double phase = shown && std::isfinite(table[k].phaseDegrees) ? table[k].phaseDegrees : 0;
      char line[96];
      // Small negative phases would otherwise print as "-0.00". The limit itself is not caught:
      // -0.005 still goes to printf as it is.
      std::snprintf(line, sizeof line, "%zu\t%.3f\t%.2f\n", k, amplitude, std::fabs(phase) < 0.005 ? 0.0 : phase);
      text += line;
    }
    return text;
  };
  // 0.0625 and -0.125 are exact in binary, so they are true ties at three and two decimals. Their
  // nextafter neighbours lie just off the tie, where a formatter that scales and rounds can slip
  // to the wrong side.
  const HarmonicRow hard[] = {{0.0625, -0.125},   {1.0625, 0.625},     {2.0005, -0.005},  {0.0005, 179.995},
                              {0.00049, 12},      {127.32395, 180},    {0.5, -179.995},   {99.9995, -0.0051},
                              {std::nextafter(0.0625, 1.0), std::nextafter(-0.125, 0.0)}, {1e-300, -1e-300},
                              {std::nan(""), 45}, {3, std::nan("")},   {250.0005, 0.015}, {17.25, -90.125}};
  HarmonicTable table{};
  // The modulo keeps the index inside the table; if the list outgrew the table, later rows would
  // replace the first ones and those would go untested.
  for (std::size_t i = 0; i < std::size(hard); ++i) table[i % table.size()] = hard[i];
  EXPECT_EQ(CoefficientTable(table), printfTable(table));
  std::array<float, kCurvePoints> heights{};
  for (char shape = 'a'; shape <= 'f'; ++shape) {
    ASSERT_TRUE(FillStartingShape(shape, heights));
    table = AnalyseCurve(heights);
    EXPECT_EQ(CoefficientTable(table), printfTable(table)) << shape;
  }
}

TEST(HarmonicAnalysis, SumAgainstTheCurveShowsTheOvershootAtTheJumps) {
  std::array<float, kCurvePoints> heights{};
  FillStartingShape('a', heights);
  const CurveFit square = CompareSumWithCurve(heights, AnalyseCurve(heights));
  // 17 harmonics of a square wave overshoot by about 9 % of the jump (Gibbs).
  EXPECT_GT(square.overshootPercent, 7);
  EXPECT_LT(square.overshootPercent, 10);
  EXPECT_GT(square.rmsDeviationPercent, 1);
  EXPECT_LT(square.rmsDeviationPercent, 12);
  FillStartingShape('b', heights);
  const CurveFit triangle = CompareSumWithCurve(heights, AnalyseCurve(heights));
  // The triangle has no jumps and its harmonics fall with the square of the order, so the sum
  // nearly meets the curve.
  EXPECT_LT(triangle.rmsDeviationPercent, 0.5);
  FlattenCurve(heights);
  const CurveFit flat = CompareSumWithCurve(heights, AnalyseCurve(heights));
  // A flat curve has no extent to measure percentages against. Both figures must be exactly 0; a
  // NaN from 0 / 0 would fail these comparisons.
  EXPECT_EQ(flat.rmsDeviationPercent, 0);
  EXPECT_EQ(flat.overshootPercent, 0);
}

// --- Sound in ------------------------------------------------------------------------

struct WaveCase {
  const char* name;
  WaveLayout layout;
};

class KnownToneTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(KnownToneTest, FindsTheFundamentalAndTheHarmonicsOfTheTone) {
  const WaveLayout& layout = GetParam().layout;
  const std::vector<std::uint8_t> bytes = MakeWave(layout, [](int channel, double seconds) {
    // The second channel holds the same tone, quieter: the average is still the tone.
    return (channel == 0 ? 1.0 : 0.5) * ToneAt(KnownTone(), 220, seconds);
  });
  const PeriodFinding found = PeriodOfWave(bytes);
  ASSERT_TRUE(found.period) << SoundFaultText(found.fault);
  // At 44100 Hz a period is about 200.45 samples. Rounded to 200 samples it would read 220.5 Hz
  // and fail, so the finder has to resolve fractions of a sample.
  EXPECT_NEAR(found.period->fundamentalHz, 220, 0.2);
  double peak = 0;
  for (float h : found.period->heights) peak = std::max(peak, std::fabs(double{h}));
  // The period is scaled to a peak of 100 whatever the level of the sound, which is why the
  // harmonics below are compared as ratios to order 1.
  EXPECT_NEAR(peak, 100, 1e-3);
  const HarmonicTable table = AnalyseCurve(found.period->heights);
  // The curve starts where the fundamental rises through zero; the other phases follow.
  EXPECT_NEAR(std::remainder(table[1].phaseDegrees, 360.0), 0, 2);
  EXPECT_NEAR(table[3].amplitude / table[1].amplitude, 1.0 / 3, 0.01 / 3);
  EXPECT_NEAR(table[5].amplitude / table[1].amplitude, 1.0 / 5, 0.01 / 5);
  // Moving the start to where the fundamental has phase 0 takes k times its 30 degrees from order
  // k: order 3 goes from 100 to 10, order 5 from -70 to -220, which is the same as 140.
  EXPECT_NEAR(std::remainder(table[3].phaseDegrees - (100 - 3 * 30), 360.0), 0, 2);
  EXPECT_NEAR(std::remainder(table[5].phaseDegrees - (-70 - 5 * 30), 360.0), 0, 2);
  for (int k : {2, 4, 6, 7}) EXPECT_LT(table[static_cast<std::size_t>(k)].amplitude, 0.01 * table[1].amplitude) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, KnownToneTest,
    ::testing::Values(WaveCase{"Mono16Bit44100", {WaveFormat::Pcm16, 1, 44100, 1, false}},
                      WaveCase{"Stereo16Bit48000", {WaveFormat::Pcm16, 2, 48000, 1, false}},
                      WaveCase{"Mono8Bit8000", {WaveFormat::Pcm8, 1, 8000, 1, false}},
                      WaveCase{"Stereo24Bit96000", {WaveFormat::Pcm24, 2, 96000, 0.5, false}},
                      WaveCase{"MonoFloat22050", {WaveFormat::Float32, 1, 22050, 1, false}},
                      WaveCase{"StereoFloatExtensible44100", {WaveFormat::Float32, 2, 44100, 1, true}},
                      WaveCase{"Mono16BitShortTenth", {WaveFormat::Pcm16, 1, 44100, 0.1, false}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SoundIn, AToneAfterSilenceAndBeforeAFadeIsTakenFromItsSteadyPart) {
  const WaveLayout layout{WaveFormat::Pcm16, 1, 44100, 1.5, false};
  const std::vector<std::uint8_t> bytes = MakeWave(layout, [](int, double s) {
    // Silence for 0.3 s, full level until 1.2 s, then a straight fade to 0 at 1.5 s; at 1.35 s the
    // level is 0.5.
    const double level = s < 0.3 ? 0.0 : s < 1.2 ? 1.0 : std::max(0.0, 1 - (s - 1.2) / 0.3);
    return level * ToneAt({{1, 0.6, 0}, {2, 0.3, 45}}, 131, s);
  });
  const PeriodFinding found = PeriodOfWave(bytes);
  ASSERT_TRUE(found.period) << SoundFaultText(found.fault);
  EXPECT_NEAR(found.period->fundamentalHz, 131, 0.2);
  const HarmonicTable table = AnalyseCurve(found.period->heights);
  EXPECT_NEAR(table[2].amplitude / table[1].amplitude, 0.5, 0.005);
}

struct BadWave {
  const char* name;
  std::vector<std::uint8_t> bytes;
  SoundProblem problem;
};

// Copies every character the string holds, zero bytes included; a character such as \x89 becomes
// the byte 0x89 even where char is signed.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<BadWave> BadWaves() {
  // Only 0.02 s long, which is 882 samples or about 4.4 periods of 220 Hz.
  const WaveLayout tenth{WaveFormat::Pcm16, 1, 44100, 0.02, false};
  const WaveLayout second{WaveFormat::Pcm16, 1, 44100, 1, false};
  // The variants below patch fixed offsets of the plain WAV header: 20 is the format, 22 the
  // channel count, 34 the bits per sample and 36 the name of the data chunk. They hold only while
  // MakeWave writes that layout.
  std::vector<std::uint8_t> adpcm = MakeWave(second, [](int, double s) { return ToneAt(KnownTone(), 220, s); });
  adpcm[20] = 2;  // format 2, ADPCM
  std::vector<std::uint8_t> twelveBits = adpcm;
  // Each variant is copied from the one before, so the earlier fault is undone first and just one
  // remains: here the format returns to PCM, and below the sample size returns to 16 bits.
  twelveBits[20] = 1;
  twelveBits[34] = 12;
  std::vector<std::uint8_t> noChannels = twelveBits;
  noChannels[34] = 16;
  noChannels[22] = 0;
  std::vector<std::uint8_t> noData = MakeWave(tenth, [](int, double) { return 0.0; });
  // Turns the chunk name "data" into "xata", so the reader meets only an unknown chunk after the
  // format.
  noData[36] = 'x';
  // A fixed seed gives the same noise on every run.
  std::uint32_t noise = 12345;
  return {
      {"Empty", {}, SoundProblem::NotWave},
      {"Text", Bytes("just some text, not a sound file at all"), SoundProblem::NotWave},
      {"PngHeader", Bytes("\x89PNG\r\n\x1a\n0000000000000000"), SoundProblem::NotWave},
      {"RiffWithoutWave", Bytes("RIFF\x04\x00\x00\x00" "AVI "), SoundProblem::NotWave},
      {"HeaderOnly", Bytes(std::string("RIFF\x04\x00\x00\x00WAVE", 12)), SoundProblem::NotWave},
      {"NoDataChunk", noData, SoundProblem::NotWave},
      {"Adpcm", adpcm, SoundProblem::UnsupportedFormat},
      {"TwelveBits", twelveBits, SoundProblem::UnsupportedFormat},
      {"NoChannels", noChannels, SoundProblem::UnsupportedFormat},
      {"Silent", MakeWave(second, [](int, double) { return 0.0; }), SoundProblem::Silent},
      {"TooShort", MakeWave(tenth, [](int, double s) { return ToneAt(KnownTone(), 220, s); }), SoundProblem::TooShort},
      {"Noise", MakeWave(second, [&](int, double) {
         // The unsigned product wraps, as this generator needs. Its lowest bits repeat after few
         // steps, which could look like a period, so bits 8 to 23 are used, giving values from -1
         // to just below 1.
         noise = noise * 1103515245 + 12345;
         return static_cast<double>((noise >> 8) & 0xFFFF) / 32768.0 - 1;
       }), SoundProblem::NoClearPeriod},
  };
}

class BadWaveTest : public ::testing::TestWithParam<BadWave> {};

TEST_P(BadWaveTest, GivesItsProblemAndALineThatNamesIt) {
  const PeriodFinding found = PeriodOfWave(GetParam().bytes);
  EXPECT_FALSE(found.period);
  EXPECT_EQ(found.problem, GetParam().problem);
  // Every language must have a text for the fault, on a single line and with no placeholder brace
  // left unfilled.
  for (const Language language : Language::All()) {
    const std::string line = SoundFaultText(found.fault, language);
    EXPECT_FALSE(line.empty()) << language.code();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('{'), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadWaveTest, ::testing::ValuesIn(BadWaves()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SoundIn, ACutOffDataChunkReadsWhatIsThere) {
  const WaveLayout layout{WaveFormat::Pcm16, 1, 44100, 0.5, false};
  std::vector<std::uint8_t> bytes = MakeWave(layout, [](int, double s) { return ToneAt(KnownTone(), 220, s); });
  // With a 44-byte header the file shrinks from 44144 to 22073 bytes, which leaves 11014 whole
  // samples while the header still announces 22050.
  bytes.resize(bytes.size() / 2 + 1);  // half the samples and an odd byte
  const WaveReading reading = ReadWave(bytes);
  ASSERT_TRUE(reading.sound) << SoundFaultText(reading.fault);
  // The cut halves the header's share as well, so the count falls slightly short of 11025; the
  // margin of 30 samples covers that.
  EXPECT_NEAR(static_cast<double>(reading.sound->samples.size()), 0.25 * 44100, 30);
  EXPECT_TRUE(FindOnePeriod(*reading.sound).period);
}

}  // namespace
}  // namespace fourierlab
