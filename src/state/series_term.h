#pragma once
// One harmonic of the synthesis screens, as the user typed it.

#include <vector>

#include "state/colour_roles.h"

namespace fourierlab {

struct SeriesTerm {
  float order = 0;         // as typed: fractional and negative orders too; 0 marks an empty term
  float phaseDegrees = 0;  // as typed; shown once in the series row
  float phaseShift = 0;    // phaseDegrees / order: the shift along the time axis in degrees
                           // of the fundamental; curves, bars and sums use it
  float amplitude = 0;     // peak value in plot pixels
  ColourRole colourRole = nullptr;  // the term's colour on the own synthesis screen

  RoleValue Colour(const ColourRoles& roles) const { return colourRole ? roles[colourRole] : RoleValue(0); }
};

inline constexpr int kTermCount = 6;

// The unit curve (amplitude 1) of one term at every sample time of one sampling, kept
// while the term's order and phase shift stay what they were: a pass multiplies these by
// the amplitude instead of working out every sine again. An empty `values` holds nothing.
struct TermSines {
  int shape = 0;  // the curve shape they are values of
  float stepDegrees = 0;
  float order = 0;
  float phaseShift = 0;
  std::vector<float> values;
  // The canvas column of each sample time, -1 where its points are dropped.
  std::vector<int> columns;
};

}  // namespace fourierlab
