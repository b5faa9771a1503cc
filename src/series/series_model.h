#pragma once
// The model behind the four standard-waveform screens (square wave, flat and steep
// sawtooth, triangle): the amplitude rules and the per-item data.

#include "screens/harmonic_sampling.h"
#include "screens/standard_waveforms.h"
#include "state/program.h"

namespace fourierlab {

// Everything by which the four series screens differ.
struct SeriesItem {
  HarmonicSet set;
  float selectionStep;
  float baseAmplitude;
  void (*setAmplitudes)(Program&);  // the amplitude rule, run on entry
  bool fineSteps;           // Up/Down use the fine steps (triangle)
  bool trapsF12;            // F12 runs the brand-line pause (steep sawtooth only)
  int titleX;               // where the title starts (its text is in the catalogue)
  OrderColours curveColours;  // single curves drawn in the upper plot
  OrderColours barColours;    // spectrum bars
};

// The data of item 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle; nullptr
// for any other number.
const SeriesItem* FindSeriesItem(int item);

// harmonicAmplitude[1] = Uo; odd n: Uo / n, even n: -Uo / n (Uo = baseAmplitude).
void SetAmplitudesAlternating(Program& p);
// harmonicAmplitude[1] = Uo; odd n from 3: Uo / n² alternating from minus; even untouched.
void SetAmplitudesInverseSquare(Program& p);
// harmonicPhase[n] = 180 where harmonicAmplitude[n] < 0, else 0, for n = 1 to 17.
void DerivePhases(Program& p);

}  // namespace fourierlab
