#pragma once
// Colours of the 17 orders on the basics screen, the same for single curve and bar.

#include "screens/harmonic_sampling.h"

namespace fourierlab {

const OrderColours& BasicsOrderColours();

}  // namespace fourierlab
