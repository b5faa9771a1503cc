/*
 * Holds the fixed table of the four waveforms and the rule that turns a harmonic's amplitude and
 * sine into a curve value. A key typed at the prompt becomes an enumerator through WaveformOfKey,
 * and DataOf uses the enumerator as an index into the table. HarmonicValue then applies the
 * waveform's signs and scaling; the curve plot calls it with a sine of 1 to get weights and
 * multiplies those by its stored sines.
 */
#include "basics/decomposition_waveforms.h"

#include <array>

#include "state/program.h"

namespace fourierlab {
namespace {

// Each order must be one that the waveform's orderStep reaches: the plot fills its value rows by
// that step, so an order 2 here would draw a flat zero line.
constexpr auto kSquareCurves = std::to_array<SingleCurve>({{1, &ColourRoles::ink4},
                                                        {3, &ColourRoles::ink1},
                                                        {5, &ColourRoles::ink2},
                                                        {7, &ColourRoles::ink3},
                                                        {9, &ColourRoles::ink5},
                                                        {11, &ColourRoles::ink6}});
constexpr auto kSawtoothCurves = std::to_array<SingleCurve>({{1, &ColourRoles::ink4},
                                                         {2, &ColourRoles::ink1},
                                                         {3, &ColourRoles::ink2},
                                                         {4, &ColourRoles::ink3},
                                                         {5, &ColourRoles::ink5},
                                                         {6, &ColourRoles::ink6},
                                                         {7, &ColourRoles::ink8},
                                                         {8, &ColourRoles::ink9}});
constexpr auto kTriangleCurves = std::to_array<SingleCurve>({{1, &ColourRoles::ink4},
                                                          {3, &ColourRoles::ink1},
                                                          {5, &ColourRoles::ink2},
                                                          {7, &ColourRoles::ink3},
                                                          {9, &ColourRoles::ink5}});

// In the order of DecompositionWaveform.
const auto kWaveforms = std::to_array<DecompositionData>({
    {'a', 1, 100.0f, 0, 2, kSquareCurves},
    {'b', 2, 50.0f, 1, 1, kSawtoothCurves},
    {'c', 3, 50.0f, 2, 1, kSawtoothCurves},
    {'d', 4, 80.0f, 3, 2, kTriangleCurves},
});
// Checks the count only; the order of the rows must be kept by hand, because DataOf indexes by
// enumerator.
static_assert(kWaveforms.size() == 4, "one entry for each DecompositionWaveform");

constexpr auto kByKey = std::to_array<DecompositionWaveform>({
    DecompositionWaveform::Square, DecompositionWaveform::FlatSawtooth,
    DecompositionWaveform::SteepSawtooth, DecompositionWaveform::Triangle});
static_assert(kByKey.size() == 4, "keys a to d");

}  // namespace

// The reference points into static storage, so a screen's callbacks may keep it.
const DecompositionData& DataOf(DecompositionWaveform waveform) {
  return kWaveforms[static_cast<std::size_t>(waveform)];
}

// The range test comes first so that the difference is a valid index: 'c' - 'a' = 2 gives
// SteepSawtooth, while 'C' and 'e' give nothing.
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
    // With a sine of 1, order 3 at amplitude 30 gives 30 / 3 = 10, turned to -10 since 3 % 4 is 3;
    // order 5 at 20 gives +4.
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
