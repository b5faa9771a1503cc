#pragma once
// State of the basics screen beside the shared selection state.

#include <string>

namespace fourierlab {

// Text of selectedHarmonic - 1, in the form of selectedLabel (" 2" for the third
// harmonic): the number of the overtone the marker points at. Set by BasicsLeft and
// BasicsRight only.
inline std::string overtoneLabel;

// True once the first pass of the basics screen is complete; the captions over the plots
// are drawn only before that.
inline bool introDrawn = false;

}  // namespace fourierlab
