#pragma once
// What a curve of the lower plot looks like, in the terms a learner uses: flat tops or
// not, how many ripples ride on each half period, where the jumps are, whether the second
// half period mirrors the first, and its mean. Worked out from the curve itself (one
// period of the fundamental, sampled finely), never from the pixels, so the words say the
// same whatever colours or scale the picture has.

#include <vector>

#include "display/listen.h"

namespace fourierlab {

struct CurveJump {
  double atDegrees;  // where the curve is steepest, 0 to 360
  bool rising;
};

struct CurveShape {
  bool flat = true;          // no curve at all, or a constant
  bool flatTops = false;     // the highest part stays near the maximum for a long stretch
  int ripplesPerHalfPeriod = 0;
  std::vector<CurveJump> jumps;
  bool halfWaveSymmetric = false;  // u(t + 180°) = -u(t)
  double mean = 0;
  double highest = 0;
  double lowest = 0;
};

// The shape of the sum of `components` (amplitude · sin(order · t + phase), t in degrees
// of the fundamental) over one period. Non-finite components are left out.
CurveShape ShapeOf(const std::vector<SignalComponent>& components);

}  // namespace fourierlab
