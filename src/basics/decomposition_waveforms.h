#pragma once
// The four waveforms that the decomposition screens (menu key 7) split into fundamental
// and overtones, and how each one's harmonics are turned into curve values.

#include <optional>
#include <span>

#include "state/colour_roles.h"

namespace fourierlab {

enum class DecompositionWaveform { Square, FlatSawtooth, SteepSawtooth, Triangle };

struct SingleCurve {
  int order;
  ColourRole colourRole;
};

struct DecompositionData {
  char key;          // the key that chooses it at the prompt, a to d
  int seriesItem;    // the series item whose bar colours the spectrum takes
  float baseAmplitude;  // Uo
  int titleIndex;    // its title in the catalogue's decompositionTitles
  int orderStep;     // 2: odd orders 1 to 17 only; 1: all orders
  std::span<const SingleCurve> singleCurves;  // drawn in the upper plot, in this order
};

const DecompositionData& DataOf(DecompositionWaveform waveform);

// The waveform chosen by `key` at the prompt: lower case a to d only.
std::optional<DecompositionWaveform> WaveformOfKey(char key);

// The upward value of harmonic `order` with table amplitude `amplitude`, given the sine
// of order times the angle of the fundamental. The flat sawtooth inverts its even orders;
// the triangle divides its overtones once more by the order, with alternating signs.
float HarmonicValue(DecompositionWaveform waveform, int order, float amplitude, float sine);

}  // namespace fourierlab
