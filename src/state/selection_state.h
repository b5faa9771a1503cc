#pragma once
// The selection state that the topic screens share and that every entry of the main menu
// resets: the spectrum's geometry, the selected harmonic, the 17 amplitudes and phases of
// the series screens, and the decomposition's split of the fundamental.

#include <array>
#include <string>

#include "state/constants.h"

namespace fourierlab {

struct SelectionState {
  // The values after a menu entry are in the comments; ResetForMenu sets them.
  float spectrumLabelY = 122;
  float spectrumTop = 20;
  float spectrumBottom = 220;
  float selectedHarmonic = 1;
  float selectionStep = 0;   // 0
  std::string selectedLabel = " 1";
  std::string decompositionChoice;  // ""
  // Indexed by the order of the harmonic, 1 to 17; index 0 is not used.
  std::array<float, kHarmonicCount + 1> harmonicAmplitude{};  // baseAmplitude / n
  std::array<float, kHarmonicCount + 1> harmonicPhase{};      // 0
  // Kept from the last screen: the amplitudes of a menu entry are those of its Uo.
  float baseAmplitude = 0;
  float lowerSumFundamental = 0;  // 0

  // harmonicAmplitude[n] = baseAmplitude / n, lowerSumFundamental = 0.
  void SetAmplitudesReciprocal();
  // What every entry of the main menu starts the topics from.
  void ResetForMenu();
};

}  // namespace fourierlab
