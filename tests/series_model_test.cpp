// The model of the series screens: amplitude rules, phases and the sampling loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenario.h"
#include "series/series_model.h"
#include "series_test_support.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// Each test fills the amplitudes of a fresh headless program and then checks exact floats from the
// amplitude rules, the derived phases or the samples of a pass. Enter stands in for opening a
// screen: it copies an item's base amplitude and runs that item's rule on the shared program.
// Sampling then reads those amplitudes and hands each sample to a callback, where the expectations
// sit. Tests that loop over items call SetUp again, so one item's state does not leak into the
// next.
class SeriesModel : public ::testing::Test {
 protected:
  void SetUp() override { p.ResetForMenu(); }
  // The amplitudes as the entry of `item` sets them.
  void Enter(int item) {
    // The pointer is used unchecked, so `item` must be 1 to 4; other numbers give nullptr.
    const SeriesItem& data = *FindSeriesItem(item);
    p.baseAmplitude = data.baseAmplitude;
    data.setAmplitudes(p);
  }
  testing::HeadlessDisplay headless;
  // Must stay declared after `headless`, because members are initialised in declaration order and
  // this refers into it.
  Program& p = headless.program();
};

struct EntryCase {
  int item;
  int order;
  float amplitude;
};

TEST_F(SeriesModel, EntryAmplitudesFollowEachItemsRule) {
  const EntryCase cases[] = {
      {1, 1, 100.0f},        {1, 3, 100.0f / 3},    {1, 2, 50.0f},  // even, never drawn
      {1, 17, 100.0f / 17},  {2, 1, 80.0f},         {2, 2, -40.0f},
      {2, 3, 80.0f / 3},     {2, 16, -5.0f},        {2, 17, 80.0f / 17},
      {3, 2, 40.0f},         {3, 17, 80.0f / 17},   {4, 1, 100.0f},
      {4, 3, -100.0f / 9},   {4, 5, 4.0f},          {4, 7, -100.0f / 49},
      {4, 15, -100.0f / 225}, {4, 17, 100.0f / 289},
  };
  for (const EntryCase& c : cases) {
    // The rule of item 4 does not write even orders, so without a reset they would keep the
    // previous item's values.
    SetUp();
    Enter(c.item);
    EXPECT_EQ(p.harmonicAmplitude[c.order], c.amplitude)
        << "item " << c.item << " order " << c.order;
  }
}

TEST_F(SeriesModel, SquareWaveThirdHarmonicIsOneThirdInSinglePrecision) {
  Enter(1);
  EXPECT_EQ(p.harmonicAmplitude[3], 33.333332f);
}

TEST_F(SeriesModel, InverseSquareLeavesEvenOrdersAlone) {
  p.baseAmplitude = 100;
  // The inverse square rule would give 100 / 16 = 6.25 here, so 12.5 shows whether the order was
  // written.
  p.harmonicAmplitude[4] = 12.5f;
  SetAmplitudesInverseSquare(p);
  EXPECT_EQ(p.harmonicAmplitude[4], 12.5f);
}

TEST_F(SeriesModel, PhasesAre180ExactlyWhereTheAmplitudeIsNegative) {
  Enter(4);
  p.harmonicAmplitude[5] = 0.0f;
  p.harmonicAmplitude[9] = -0.0f;  // a negative zero is no negative amplitude
  DerivePhases(p);
  for (int n = 1; n <= kHarmonicCount; n += 2) {
    const bool negative = n == 3 || n == 7 || n == 11 || n == 15;
    EXPECT_EQ(p.harmonicPhase[n], negative ? 180.0f : 0.0f) << n;
  }
}

TEST_F(SeriesModel, SamplingMakes3150SamplesInSinglePrecisionSteps) {
  std::vector<float> times;
  SampleSeries(p, HarmonicSet::OddOrders, [&](const SeriesSample& s) { times.push_back(s.t); });
  ASSERT_EQ(times.size(), static_cast<std::size_t>(kSampleCount));
  EXPECT_EQ(times.front(), 0.0f);
  // 3149 steps of exactly 0.2 would end at 629.8, which this tolerance rejects: repeated single
  // precision addition drifts to about 629.82.
  EXPECT_NEAR(times.back(), 629.82f, 0.01f);
  EXPECT_LT(times.back(), 630.0f);
  int swept = 0;
  SweepSampleTimes(headless.display(), [&](float) { ++swept; });
  EXPECT_EQ(swept, kSampleCount);
}

TEST_F(SeriesModel, SampleValuesUseTheProgramsAngleRule) {
  Enter(3);
  int index = 0;
  SampleSeries(p, HarmonicSet::AllOrders, [&](const SeriesSample& s) {
    if (index++ != 1234) return;
    float sum = 0;
    for (int n = 1; n <= kHarmonicCount; ++n) {
      // Keep this order of float operations: the comparison is exact, and regrouping the factors
      // can change the last bit.
      const float expected =
          -p.harmonicAmplitude[n] * std::sin(((PI * 2.0f) / 360.0f) * s.t * static_cast<float>(n));
      EXPECT_EQ(s.v[n], expected) << n;
      sum += expected;
    }
    EXPECT_EQ(s.sum, sum);
    EXPECT_EQ(s.x, s.t / 1.5f + 20.0f);
  });
}

TEST_F(SeriesModel, OrdersOutsideTheSetStayOutOfTheSum) {
  Enter(1);  // the even orders hold 50, 25, ... but the square wave uses odd orders only
  SampleSeries(p, HarmonicSet::OddOrders, [&](const SeriesSample& s) {
    float odd = 0;
    for (int n = 1; n <= kHarmonicCount; n += 2) odd += s.v[n];
    EXPECT_EQ(s.sum, odd);
    EXPECT_EQ(s.v[2], 0.0f);
  });
}

struct ExtentCase {
  int item;
  int lowestY;
  int highestY;
};

TEST_F(SeriesModel, SumCurvesSpanTheirKnownExtents) {
  // Rows are 340 plus the sum and grow downwards, so 247 means a sum of -93 and 481 lies below the
  // last canvas row, 479.
  const ExtentCase cases[] = {{1, 247, 433}, {2, 199, 481}, {3, 199, 481}, {4, 219, 461}};
  for (const ExtentCase& c : cases) {
    SetUp();
    Enter(c.item);
    float top = 1e9f;
    float bottom = -1e9f;
    SampleSeries(p, FindSeriesItem(c.item)->set, [&](const SeriesSample& s) {
      top = std::min(top, 340.0f + s.sum);
      bottom = std::max(bottom, 340.0f + s.sum);
    });
    EXPECT_NEAR(top, c.lowestY, 1.5f) << "item " << c.item;
    EXPECT_NEAR(bottom, c.highestY, 1.5f) << "item " << c.item;
  }
}

TEST_F(SeriesModel, UnknownItemsHaveNoData) {
  EXPECT_EQ(FindSeriesItem(0), nullptr);
  EXPECT_EQ(FindSeriesItem(5), nullptr);
  EXPECT_EQ(FindSeriesItem(-1000), nullptr);
}

}  // namespace
}  // namespace fourierlab
