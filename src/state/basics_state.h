#pragma once
// What the basics screen keeps between its passes.

#include <string>

namespace fourierlab {

struct BasicsState {
  // Text of selectedHarmonic - 1, in the form of selectedLabel (" 2" for the third
  // harmonic): the number of the overtone the marker points at.
  std::string overtoneLabel;
  // True once the first pass of the basics screen is complete; the captions over the
  // plots are drawn only before that.
  bool introDrawn = false;
};

}  // namespace fourierlab
