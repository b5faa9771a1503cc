/*
 * Holds one table row for each series item and the rules that fill the harmonics' amplitudes. A
 * screen finds its row with FindSeriesItem, copies baseAmplitude into the Program and then calls
 * the row's setAmplitudes; the order matters, since the rules read the Program and not the row.
 * DerivePhases reads the signs a rule has left, so it has to follow one.
 */
#include "series/series_model.h"

#include "state/program.h"

namespace fourierlab {

namespace {

// Curve colours of the odd-order screens and of the sawtooths (orders without a colour
// enter the sum only).
constexpr OrderColours kSquareCurves = {nullptr, &ColourRoles::ink4, nullptr, &ColourRoles::ink1, nullptr, &ColourRoles::ink2,
                                        nullptr, &ColourRoles::ink3, nullptr, &ColourRoles::ink5, nullptr, &ColourRoles::ink12,
                                        nullptr, &ColourRoles::ink9, nullptr, nullptr, nullptr, nullptr};
// The index is the order, so index 0 stays empty; here orders 1 to 9 have a colour and 10 to 17
// have none.
constexpr OrderColours kSawtoothCurves = {nullptr, &ColourRoles::ink4, &ColourRoles::ink1, &ColourRoles::ink2, &ColourRoles::ink3, &ColourRoles::ink5,
                                          &ColourRoles::ink6,   &ColourRoles::ink8, &ColourRoles::ink9, &ColourRoles::ink12, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constexpr OrderColours kTriangleCurves = {nullptr, &ColourRoles::ink4, nullptr, &ColourRoles::ink1, nullptr, &ColourRoles::ink2,
                                          nullptr, &ColourRoles::ink3, nullptr, &ColourRoles::ink5, nullptr, &ColourRoles::ink6,
                                          nullptr, &ColourRoles::ink12, nullptr, &ColourRoles::ink9, nullptr, &ColourRoles::ink8};

// The table stores plain function pointers, to which a member function of Program does not
// convert; this wrapper gives the member that form.
void SetAmplitudesReciprocal(Program& p) { p.SetAmplitudesReciprocal(); }

// The rows must stay in the order of the item numbers, because the lookup is item -
// kFirstSeriesItem.
const SeriesItem kSeriesItems[] = {
    {HarmonicSet::OddOrders, 2, 100, SetAmplitudesReciprocal, false, false, 40, kSquareCurves, kSquareBars},
    {HarmonicSet::AllOrders, 1, 80, SetAmplitudesAlternating, false, false, 30, kSawtoothCurves, kFlatSawtoothBars},
    {HarmonicSet::AllOrders, 1, 80, SetAmplitudesReciprocal, false, true, 30, kSawtoothCurves, kSteepSawtoothBars},
    {HarmonicSet::OddOrders, 2, 100, SetAmplitudesInverseSquare, true, false, 100, kTriangleCurves, kTriangleBars},
};

}  // namespace

const SeriesItem* FindSeriesItem(int item) {
  if (item < kFirstSeriesItem || item > kLastSeriesItem) return nullptr;
  return &kSeriesItems[item - kFirstSeriesItem];
}

void SetAmplitudesAlternating(Program& p) {
  p.harmonicAmplitude[1] = p.baseAmplitude;
  for (int n = 2; n <= kHarmonicCount; ++n) {
    const float value = p.baseAmplitude / static_cast<float>(n);
    // With baseAmplitude 80, order 2 gets -40, order 3 about 26.7 and order 4 -20.
    p.harmonicAmplitude[n] = n % 2 == 1 ? value : -value;
  }
}

void SetAmplitudesInverseSquare(Program& p) {
  p.harmonicAmplitude[1] = p.baseAmplitude;
  float sign = -1;
  for (int n = 3; n <= kHarmonicCount; n += 2) {
    // With baseAmplitude 100, order 3 gets about -11.1, order 5 gets 4 and order 7 about -2.04.
    p.harmonicAmplitude[n] = sign * (p.baseAmplitude / static_cast<float>(n * n));
    sign = -sign;
  }
}

void DerivePhases(Program& p) {
  for (int n = 1; n <= kHarmonicCount; ++n) {
    p.harmonicPhase[n] = p.harmonicAmplitude[n] < 0 ? 180.0f : 0.0f;
  }
}

}  // namespace fourierlab
