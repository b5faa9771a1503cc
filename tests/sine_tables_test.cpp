// What the passes keep from one pass to the next: the sine tables, every value the same
// float as the direct computation, a change between two samples taking effect at the
// next sample; and the saved plots, the same pixels as plots drawn afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "scenario.h"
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

}  // namespace
}  // namespace fourierlab
