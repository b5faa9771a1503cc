#include "basics/decomposition_waveforms.h"

#include <array>

#include "app/colour_roles.h"

namespace fourierlab {
namespace {

constexpr std::array<SingleCurve, 6> kSquareCurves = {
    {{1, &ink4}, {3, &ink1}, {5, &ink2}, {7, &ink3}, {9, &ink5}, {11, &ink6}}};
constexpr std::array<SingleCurve, 8> kSawtoothCurves = {{{1, &ink4},
                                                         {2, &ink1},
                                                         {3, &ink2},
                                                         {4, &ink3},
                                                         {5, &ink5},
                                                         {6, &ink6},
                                                         {7, &ink8},
                                                         {8, &ink9}}};
constexpr std::array<SingleCurve, 5> kTriangleCurves = {
    {{1, &ink4}, {3, &ink1}, {5, &ink2}, {7, &ink3}, {9, &ink5}}};

// In the order of DecompositionWaveform.
const std::array<DecompositionData, 4> kWaveforms = {{
    {'a', 1, 100.0f,
     ">>>>>  Grundwelle und Oberwellen einer Rechteckspannung mit Tastverhältnis 2:1  <<<<< ",
     2, kSquareCurves},
    {'b', 2, 50.0f,
     " >>>>>    Grundwelle und Oberwellen der flach ansteigenden Sägezahnspannung     <<<<< ",
     1, kSawtoothCurves},
    {'c', 3, 50.0f,
     " >>>>>    Grundwelle und Oberwellen der steil ansteigenden Sägezahnspannung     <<<<< ",
     1, kSawtoothCurves},
    {'d', 4, 80.0f,
     " >>>>>        Grundwelle und Oberwellen der symmetrischen Dreieckspannung        <<<<< ",
     2, kTriangleCurves},
}};

constexpr std::array<DecompositionWaveform, 4> kByKey = {
    DecompositionWaveform::Square, DecompositionWaveform::FlatSawtooth,
    DecompositionWaveform::SteepSawtooth, DecompositionWaveform::Triangle};

}  // namespace

const DecompositionData& DataOf(DecompositionWaveform waveform) {
  return kWaveforms[static_cast<std::size_t>(waveform)];
}

std::optional<DecompositionWaveform> WaveformOfKey(char key) {
  if (key < 'a' || key > 'd') return std::nullopt;
  return kByKey[static_cast<std::size_t>(key - 'a')];
}

float HarmonicValue(DecompositionWaveform waveform, int order, float amplitude, float sine) {
  switch (waveform) {
    case DecompositionWaveform::Square:
    case DecompositionWaveform::SteepSawtooth:
      return amplitude * sine;
    case DecompositionWaveform::FlatSawtooth:
      return order % 2 == 0 ? -amplitude * sine : amplitude * sine;
    case DecompositionWaveform::Triangle: {
      if (order == 1) return amplitude * sine;
      const float value = amplitude / static_cast<float>(order) * sine;
      // Orders 3, 7, 11, 15 point down, orders 5, 9, 13, 17 up.
      return order % 4 == 3 ? -value : value;
    }
  }
  return 0.0f;
}

}  // namespace fourierlab
