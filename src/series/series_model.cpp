#include "series/series_model.h"

#include "app/colour_roles.h"

namespace fourierlab {

namespace {

constexpr const char* kSquareTitle =
    " >>>>>      Spannungssymmetrische Rechteckspannung Tastverhältnis 2:1     <<<<< ";
constexpr const char* kFlatSawtoothTitle =
    " >>>>>  Spannungssymmetrische Sägezahnspannung mit flach ansteigender Flanke  <<<<< ";
constexpr const char* kSteepSawtoothTitle =
    " >>>>>  Spannungssymmetrische Sägezahnspannung mit steil ansteigender Flanke  <<<<< ";
constexpr const char* kTriangleTitle =
    " >>>>>        Spannungssymmetrische Dreieckspannung       <<<<< ";

// Curve colours of the odd-order screens and of the sawtooths (orders without a colour
// enter the sum only).
constexpr OrderColours kSquareCurves = {nullptr, &ink4, nullptr, &ink1, nullptr, &ink2,
                                        nullptr, &ink3, nullptr, &ink5, nullptr, &ink12,
                                        nullptr, &ink9, nullptr, nullptr, nullptr, nullptr};
constexpr OrderColours kSawtoothCurves = {nullptr, &ink4, &ink1, &ink2, &ink3, &ink5,
                                          &ink6,   &ink8, &ink9, &ink12, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constexpr OrderColours kTriangleCurves = {nullptr, &ink4, nullptr, &ink1, nullptr, &ink2,
                                          nullptr, &ink3, nullptr, &ink5, nullptr, &ink6,
                                          nullptr, &ink12, nullptr, &ink9, nullptr, &ink8};

constexpr OrderColours kSquareBars = {nullptr, &ink4, nullptr, &ink1, nullptr, &ink2,
                                      nullptr, &ink3, nullptr, &ink5, nullptr, &ink12,
                                      nullptr, &ink9, nullptr, &ink15, nullptr, &ink14};
constexpr OrderColours kFlatSawtoothBars = {nullptr, &ink4,  &ink1,  &ink2,  &ink3,  &ink5,
                                            &ink6,   &ink8,  &ink9,  &ink12, &ink14, &ink13,
                                            &ink12,  &ink11, &ink10, &ink14, &ink9,  &ink12};
constexpr OrderColours kSteepSawtoothBars = {nullptr, &ink4,  &ink1,  &ink2,  &ink3,  &ink5,
                                             &ink6,   &ink8,  &ink9,  &ink12, &ink14, &ink13,
                                             &ink12,  &ink11, &ink10, &ink14, &ink9,  &ink8};
constexpr OrderColours kTriangleBars = {nullptr, &ink4, nullptr, &ink1, nullptr, &ink2,
                                        nullptr, &ink3, nullptr, &ink5, nullptr, &ink6,
                                        nullptr, &ink12, nullptr, &ink9, nullptr, &ink8};

const SeriesItem kSeriesItems[] = {
    {HarmonicSet::OddOrders, 2, 100, SetAmplitudesReciprocal, false, false, 40, kSquareTitle,
     kSquareCurves, kSquareBars},
    {HarmonicSet::AllOrders, 1, 80, SetAmplitudesAlternating, false, false, 30,
     kFlatSawtoothTitle, kSawtoothCurves, kFlatSawtoothBars},
    {HarmonicSet::AllOrders, 1, 80, SetAmplitudesReciprocal, false, true, 30,
     kSteepSawtoothTitle, kSawtoothCurves, kSteepSawtoothBars},
    {HarmonicSet::OddOrders, 2, 100, SetAmplitudesInverseSquare, true, false, 100,
     kTriangleTitle, kTriangleCurves, kTriangleBars},
};

}  // namespace

int OrderStep(HarmonicSet set) { return set == HarmonicSet::OddOrders ? 2 : 1; }

const SeriesItem* FindSeriesItem(int item) {
  if (item < kFirstSeriesItem || item > kLastSeriesItem) return nullptr;
  return &kSeriesItems[item - kFirstSeriesItem];
}

void SetAmplitudesAlternating() {
  harmonicAmplitude[1] = baseAmplitude;
  for (int n = 2; n <= kHarmonicCount; ++n) {
    const float value = baseAmplitude / static_cast<float>(n);
    harmonicAmplitude[n] = n % 2 == 1 ? value : -value;
  }
}

void SetAmplitudesInverseSquare() {
  harmonicAmplitude[1] = baseAmplitude;
  float sign = -1;
  for (int n = 3; n <= kHarmonicCount; n += 2) {
    harmonicAmplitude[n] = sign * (baseAmplitude / static_cast<float>(n * n));
    sign = -sign;
  }
}

void DerivePhases() {
  for (int n = 1; n <= kHarmonicCount; ++n) {
    harmonicPhase[n] = harmonicAmplitude[n] < 0 ? 180.0f : 0.0f;
  }
}

}  // namespace fourierlab
