// What the passes keep from one pass to the next: the sine tables, every value the same
// float as the direct computation, a change between two samples taking effect at the
// next sample; and the saved plots, the same pixels as plots drawn afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "scenario.h"
#include "screens/harmonic_sampling.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "series/series_pass.h"
#include "series/series_model.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// Equal bit for bit (NaN payloads and the sign of zero included).
::testing::AssertionResult SameFloat(float a, float b) {
  if (std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

TEST(SampleSines, HoldTheDirectSineOfEverySampleAndOrder) {
  const SampleSines& sines = SampleSines::Get();
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += kSampleStepDegrees, ++i) {
    for (int n = 1; n <= kHarmonicCount; ++n) {
      ASSERT_TRUE(SameFloat(sines.Row(i)[n], HarmonicSine(t, n))) << "sample " << i << " order " << n;
    }
  }
  EXPECT_EQ(i, kSampleCount);
}

class SampledSeries : public ::testing::Test {
 protected:
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
};

// Amplitude sets the screens reach: entry rules, negative and fractional steps, the
// limits, zeros of both signs.
TEST_F(SampledSeries, ValuesAndSumsMatchTheDirectComputationForAnyAmplitudes) {
  const float sets[][3] = {{100, 33.3f, -12.5f}, {-0.0f, 0.1f, 1e-7f}, {kAmplitudeLimit, -kAmplitudeLimit, 79.9f},
                           {0.30000001f, -4.7f, 250}};
  for (const auto& set : sets) {
    for (int n = 1; n <= kHarmonicCount; ++n) p.harmonicAmplitude[n] = set[n % 3] / static_cast<float>(n);
    for (HarmonicSet harmonics : {HarmonicSet::OddOrders, HarmonicSet::AllOrders}) {
      int mismatches = 0;
      SampleSeries(p, harmonics, [&](const SeriesSample& s) {
        float sum = 0;
        for (int n = 1; n <= kHarmonicCount; n += OrderStep(harmonics)) {
          const float v = -p.harmonicAmplitude[n] * HarmonicSine(s.t, n);
          mismatches += !SameFloat(s.v[n], v);
          sum += v;
        }
        mismatches += !SameFloat(s.sum, sum);
      });
      EXPECT_EQ(mismatches, 0) << set[0];
    }
  }
}

// The amplitudes change where the program changes them: in a cursor key's handler, which
// runs at the poll point before a sample when the key arrives during a pass.
TEST(SampledSeriesChange, AHandlerDuringThePassHoldsFromTheNextSample) {
  // The platform's second look at the input brings a press of Up.
  class PressingPlatform : public HeadlessPlatform {
   public:
    using HeadlessPlatform::HeadlessPlatform;
    void PollInput(InputSink& sink) override {
      HeadlessPlatform::PollInput(sink);
      if (++looks_ == 2) sink.OnInput({InputEvent::Kind::Extended, scan::Up});
    }

   private:
    int looks_ = 0;
  };
  PressingPlatform platform(testing::HeadlessDisplay::Parse(""), 1);
  Display d(platform);
  Program p(d);
  for (int n = 1; n <= kHarmonicCount; ++n) p.harmonicAmplitude[n] = 10;
  d.TrapKey(trap::Up, [&] { p.harmonicAmplitude[3] = 55; });
  d.EnableKeyTrap(trap::Up);
  // A few poll points before the pass, so that the key comes in the middle of a run of
  // samples that could be worked out ahead.
  for (int k = 0; k < 7; ++k) d.PollKeyTraps();
  const std::uint64_t runsBefore = d.handlerRuns();
  int i = 0;
  int changedAt = -1;
  int mismatches = 0;
  SampleSeries(p, HarmonicSet::AllOrders, [&](const SeriesSample& s) {
    const bool changed = d.handlerRuns() != runsBefore;
    if (changed && changedAt < 0) changedAt = i;
    mismatches += !SameFloat(s.v[3], (changed ? -55.0f : -10.0f) * HarmonicSine(s.t, 3));
    ++i;
  });
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(changedAt, 0);
  EXPECT_LT(changedAt, kSampleCount);
  EXPECT_NE(changedAt % kSeriesBlock, 0) << changedAt;
}

TEST(TermSines, SampledValuesMatchTermValueForAnyTerm) {
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
  const float orders[] = {1, 2, 17, 0.5f, -3, 0, 1.0e-4f, 250.25f};
  const float phases[] = {0, 45, -90, 180.5f, 1e6f};
  const float amplitudes[] = {60, -0.0f, 0.1f, -150};
  for (CurveShape shape : {CurveShape::Sine, CurveShape::Cosine}) {
    for (float step : {kSynthesisStepDegrees, kProductStepDegrees}) {
      for (float order : orders) {
        for (float phase : phases) {
          SeriesTerm& term = p.Term(2);
          term.order = order;
          term.phaseShift = order != 0 ? PhaseShiftOf(phase, order) : 0;
          const TermSines& sines = TermSinesOf(p, 2, shape, step);
          for (float amplitude : amplitudes) {
            term.amplitude = amplitude;
            int i = 0;
            int mismatches = 0;
            for (float t = 0; t <= kSampleEndDegrees; t += step, ++i) {
              mismatches += !SameFloat(SampledTermValue(sines, term, shape, step, i, t), TermValue(shape, term, t));
            }
            EXPECT_EQ(mismatches, 0) << "order " << order << " phase " << phase << " amplitude " << amplitude;
          }
        }
      }
    }
  }
}

TEST(TermSines, ATermChangedAfterTheTableWasMadeIsComputedDirectly) {
  testing::HeadlessDisplay headless;
  Program& p = headless.program();
  SeriesTerm& term = p.Term(1);
  term.order = 2;
  term.amplitude = 50;
  const TermSines& sines = TermSinesOf(p, 1, CurveShape::Sine, kSynthesisStepDegrees);
  term.order = 3;
  term.phaseShift = 10;
  EXPECT_TRUE(SameFloat(SampledTermValue(sines, term, CurveShape::Sine, kSynthesisStepDegrees, 100, 20.0f),
                        TermValue(CurveShape::Sine, term, 20.0f)));
  // A sample number beyond the table, too.
  EXPECT_TRUE(SameFloat(SampledTermValue(TermSinesOf(p, 1, CurveShape::Sine, kSynthesisStepDegrees), term,
                                         CurveShape::Sine, kSynthesisStepDegrees, 1 << 20, 20.0f),
                        TermValue(CurveShape::Sine, term, 20.0f)));
}

// The points of a block of curves against the same points set one by one: the pixels,
// the marks outside the plot rows and what stands again once the marks are erased. The
// curves cross, so a later one covers an earlier one where they meet, and two samples
// share each column.
struct BlockPointsCase {
  const char* name;
  int count;      // samples of the block
  float rows[3];  // added to each curve's rows: all inside, at the plot rows' edges, ...
  bool offRows;   // rows beside the plot rows, off the canvas and not finite as well
  bool noColumn;  // samples with column -1 among them
};

void PrintTo(const BlockPointsCase& test, std::ostream* out) { *out << test.name; }

class BlockPoints : public ::testing::TestWithParam<BlockPointsCase> {};

// A canvas whose bands (outside the plot rows 17 to 462) differ from the plots, in a
// colour of one of the curves in the upper band, so that some marks land on their own
// colour.
void PaintBands(Display& d) {
  Painter& g = d.painter();
  g.FillBox({0, 0, kCanvasWidth - 1, kCanvasHeight - 1}, Colour(7));
  g.FillBox({0, 0, kCanvasWidth - 1, 16}, Colour(4));
  g.FillBox({0, 463, kCanvasWidth - 1, kCanvasHeight - 1}, Colour(1));
  g.SetPlotRows(17, 462);
}

TEST_P(BlockPoints, AreThePointsSetOneByOne) {
  const BlockPointsCase& test = GetParam();
  constexpr int kCurves = 3;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float offRows[kSeriesBlock] = {16.4f, 16.5f, 16.6f, 462.4f, 462.5f, 462.6f, -0.6f, -0.4f,
                                       479.4f, 479.6f, nan,   -inf,   inf,    3e9f,   -3e9f, 100};
  // Room for more curves than are drawn, as a screen with fewer single curves has.
  BlockRows<kCurves + 2> rows{};
  int columns[kSeriesBlock];
  for (int j = 0; j < kSeriesBlock; ++j) {
    columns[j] = test.noColumn && j % 5 == 2 ? -1 : 30 + j / 2;
    for (int k = 0; k < kCurves; ++k) {
      const float crossing = static_cast<float>((j * (k + 1)) % 4);
      rows[k][j] = test.offRows && (j + k) % 2 == 0 ? offRows[(j + 5 * k) % kSeriesBlock] : test.rows[k] + crossing;
    }
  }
  const Colour colours[kCurves + 2] = {Colour(4), Colour(9), Colour(14), Colour(2), Colour(3)};
  testing::HeadlessDisplay reference;
  PaintBands(reference.display());
  const Painter::CurvePoints one = reference.display().painter().curvePoints();
  for (int j = 0; j < test.count; ++j) {
    if (columns[j] < 0) continue;
    for (int k = 0; k < kCurves; ++k) one.Set(columns[j], rows[k][j], colours[k]);
  }
  const auto check = [&](auto curves, const char* form) {
    testing::HeadlessDisplay block;
    PaintBands(block.display());
    SetBlockPoints(block.display().painter().curvePoints(), columns, test.count, rows, colours, curves);
    EXPECT_EQ(block.canvas().pixels(), reference.canvas().pixels()) << form;
    EXPECT_EQ(block.display().painter().curveMarkCount(), reference.display().painter().curveMarkCount()) << form;
    testing::HeadlessDisplay erased;
    PaintBands(erased.display());
    block.display().painter().EraseCurveMarks();
    // Only the plot rows keep points once the marks are gone.
    for (int y = 0; y < kCanvasHeight; ++y) {
      if (y >= 17 && y <= 462) continue;
      for (int x = 0; x < kCanvasWidth; ++x) {
        ASSERT_EQ(block.canvas().At(x, y), erased.canvas().At(x, y)) << form << " at " << x << "," << y;
      }
    }
  };
  check(std::integral_constant<int, kCurves>{}, "a count known when compiling");
  check(kCurves, "a count known when running");
}

const BlockPointsCase kBlockPoints[] = {
    {"EveryPointInside", kSeriesBlock, {100, 101, 99}, false, false},
    {"RowsAtThePlotRowsEdges", kSeriesBlock, {15.5f, 460.5f, 16.0f}, false, false},
    {"RowsBesideAndOffTheCanvas", kSeriesBlock, {200, 300, 400}, true, false},
    {"ColumnsOfNoPoint", kSeriesBlock, {100, 101, 99}, false, true},
    {"ColumnsOfNoPointAndRowsOff", kSeriesBlock, {200, 300, 400}, true, true},
    {"AShortBlock", 5, {100, 101, 99}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlockPoints, ::testing::ValuesIn(kBlockPoints),
                         [](const ::testing::TestParamInfo<BlockPointsCase>& param) { return std::string(param.param.name); });

// A screen reached after a detour that filled the passes' caches in another state (other
// colours, another spectrum geometry, a page over the screen), against a fresh run into
// the same end state: every pixel the same, so no cache shows what it held before.
struct DetourCase {
  const char* name;
  std::string detour;
  std::string fresh;
  Language language = Language::German;
};

void PrintTo(const DetourCase& test, std::ostream* out) { *out << test.name; }

class PassCachesAfterADetour : public ::testing::TestWithParam<DetourCase> {};

TEST_P(PassCachesAfterADetour, LeaveThePictureOfAFreshRun) {
  const DetourCase& test = GetParam();
  const testing::ScenarioResult detour = testing::RunScenario(test.detour, 1, test.language);
  const testing::ScenarioResult fresh = testing::RunScenario(test.fresh, 1, test.language);
  int differing = 0;
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) differing += detour.canvas.At(x, y) != fresh.canvas.At(x, y);
  EXPECT_EQ(differing, 0);
}

// Three terms typed on the own synthesis screen, then three Up keys.
const std::string kTerms = "1 Return 0 Return text:50 Return 2 Return text:90 Return text:30 Return "
                           "3 Return 0 Return text:20 Return Return";
const std::string kSynthesis = "5 " + kTerms + " Up*3";

const DetourCase kDetours[] = {
    {"SynthesisAfterItselfInAnotherScheme", kSynthesis + " Return f f " + kSynthesis, "f f " + kSynthesis},
    {"SynthesisAfterTheBasicsScreen", "g Up*2 Return " + kSynthesis, kSynthesis},
    {"SynthesisUnderThePageOfNotes", "5 " + kTerms + " Up F1 Return Up*2", kSynthesis},
    {"SynthesisInEnglishAfterAScheme", kSynthesis + " Return f s " + kSynthesis, "f s " + kSynthesis, Language::English},
    {"BasicsAfterTheSynthesis", kSynthesis + " Return g Up*2", "g Up*2"},
    {"SquareWaveAfterTheBasicsInAnotherScheme", "g Up Return f w 1 Right Up*3", "f w 1 Right Up*3"},
    {"SplitScreenAfterTheSquareWave", "1 Up Return 7 a Down", "7 a Down"},
};

INSTANTIATE_TEST_SUITE_P(Screens, PassCachesAfterADetour, ::testing::ValuesIn(kDetours),
                         [](const ::testing::TestParamInfo<DetourCase>& param) { return std::string(param.param.name); });

// Plots drawn once in one scheme and then again over a scribbled canvas, in the same or
// another scheme, on a series screen and on the multiplication screen (whose erased
// area ends higher), against a fresh program drawing them once over the same scribble.
TEST(SavedPlots, CopiedPlotsAreThePixelsOfPlotsDrawnAfresh) {
  const ColourScheme schemes[] = {ColourScheme::WhiteColoured, ColourScheme::BlackMonochrome,
                                  ColourScheme::FullColour, ColourScheme::FullColour};
  for (bool product : {false, true}) {
    testing::HeadlessDisplay kept;
    Program& p = kept.program();
    const auto drawAxes = [product](Program& program) {
      product ? DrawProductAxes(program) : DrawSeriesAxes(program);
    };
    for (ColourScheme scheme : schemes) {
      p.ApplyColourScheme(scheme);
      p.display.painter().FillBox({0, 0, kCanvasWidth - 1, kCanvasHeight - 1}, Colour(5));
      drawAxes(p);
      testing::HeadlessDisplay fresh;
      fresh.program().ApplyColourScheme(scheme);
      fresh.display().painter().FillBox({0, 0, kCanvasWidth - 1, kCanvasHeight - 1}, Colour(5));
      drawAxes(fresh.program());
      EXPECT_EQ(kept.canvas().pixels(), fresh.canvas().pixels())
          << (product ? "multiplication, scheme " : "series, scheme ") << static_cast<int>(scheme);
    }
  }
}

// The spectrum panel drawn in one state and then in the next over a scribbled canvas,
// against a fresh program drawing it once in that state over the same scribble: the
// same scheme again, another scheme, the basics screen's geometry (its order labels
// below the panel's box) and back.
TEST(SpectrumPanel, AReplayedPanelIsThePixelsOfAPanelDrawnAfresh) {
  struct State {
    ColourScheme scheme;
    float top, bottom, labelY;
  };
  const State states[] = {{ColourScheme::WhiteColoured, 20, 220, 122}, {ColourScheme::WhiteColoured, 20, 220, 122},
                          {ColourScheme::BlackMonochrome, 20, 220, 122}, {ColourScheme::BlackMonochrome, 70, 170, 172},
                          {ColourScheme::FullColour, 70, 170, 172},     {ColourScheme::FullColour, 20, 220, 122}};
  const auto enter = [](Program& program, const State& state) {
    program.ApplyColourScheme(state.scheme);
    program.spectrumTop = state.top;
    program.spectrumBottom = state.bottom;
    program.spectrumLabelY = state.labelY;
  };
  const auto scribble = [](Program& program) {
    for (int y = 0; y < kCanvasHeight; ++y)
      for (int x = 0; x < kCanvasWidth; ++x) program.display.canvas().Put(x, y, Colour((x * 7 + y * 3) & 15));
  };
  testing::HeadlessDisplay kept;
  for (std::size_t i = 0; i < std::size(states); ++i) {
    enter(kept.program(), states[i]);
    scribble(kept.program());
    DrawSpectrumPanel(kept.program());
    testing::HeadlessDisplay fresh;
    enter(fresh.program(), states[i]);
    scribble(fresh.program());
    DrawSpectrumPanel(fresh.program());
    EXPECT_EQ(kept.canvas().pixels(), fresh.canvas().pixels()) << "state " << i;
  }
}

}  // namespace
}  // namespace fourierlab
