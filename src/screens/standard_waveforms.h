#pragma once
// The four standard waveforms that the series screens (menu keys 1 to 4) build and the
// decomposition screens (menu key 7) split: numbered 1 square wave, 2 sawtooth with a
// flat rising edge, 3 sawtooth with a steep rising edge, 4 triangle. What the screens of
// both share is here: the orders each one is made of and the colours of its spectrum bars.

#include "screens/harmonic_sampling.h"

namespace fourierlab {

inline constexpr int kFirstSeriesItem = 1;
inline constexpr int kLastSeriesItem = 4;

// Spectrum bar colours by order.
inline constexpr OrderColours kSquareBars = {nullptr, &ColourRoles::ink4, nullptr, &ColourRoles::ink1, nullptr, &ColourRoles::ink2,
                                      nullptr, &ColourRoles::ink3, nullptr, &ColourRoles::ink5, nullptr, &ColourRoles::ink12,
                                      nullptr, &ColourRoles::ink9, nullptr, &ColourRoles::ink15, nullptr, &ColourRoles::ink14};
inline constexpr OrderColours kFlatSawtoothBars = {nullptr, &ColourRoles::ink4,  &ColourRoles::ink1,  &ColourRoles::ink2,  &ColourRoles::ink3,  &ColourRoles::ink5,
                                            &ColourRoles::ink6,   &ColourRoles::ink8,  &ColourRoles::ink9,  &ColourRoles::ink12, &ColourRoles::ink14, &ColourRoles::ink13,
                                            &ColourRoles::ink12,  &ColourRoles::ink11, &ColourRoles::ink10, &ColourRoles::ink14, &ColourRoles::ink9,  &ColourRoles::ink12};
inline constexpr OrderColours kSteepSawtoothBars = {nullptr, &ColourRoles::ink4,  &ColourRoles::ink1,  &ColourRoles::ink2,  &ColourRoles::ink3,  &ColourRoles::ink5,
                                             &ColourRoles::ink6,   &ColourRoles::ink8,  &ColourRoles::ink9,  &ColourRoles::ink12, &ColourRoles::ink14, &ColourRoles::ink13,
                                             &ColourRoles::ink12,  &ColourRoles::ink11, &ColourRoles::ink10, &ColourRoles::ink14, &ColourRoles::ink9,  &ColourRoles::ink8};
inline constexpr OrderColours kTriangleBars = {nullptr, &ColourRoles::ink4, nullptr, &ColourRoles::ink1, nullptr, &ColourRoles::ink2,
                                        nullptr, &ColourRoles::ink3, nullptr, &ColourRoles::ink5, nullptr, &ColourRoles::ink6,
                                        nullptr, &ColourRoles::ink12, nullptr, &ColourRoles::ink9, nullptr, &ColourRoles::ink8};

// The orders of waveform `item`; the square wave's for any other number.
HarmonicSet WaveformOrders(int item);
// The bar colours of waveform `item`; the square wave's for any other number.
const OrderColours& WaveformBarColours(int item);

}  // namespace fourierlab
