#pragma once
// Colours of the 17 orders on the basics screen, the same for single curve and bar.

#include "series/series_model.h"

namespace fourierlab {

const OrderColours& BasicsOrderColours();

}  // namespace fourierlab
