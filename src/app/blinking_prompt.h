#pragma once
// The pixel prompt of the colour selection and the exit confirmation: "?" and "¿" blink
// in turn, 0.2 seconds each, until a key comes; the keyboard is read once per blink.

#include <string>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace fourierlab {

struct Program;

// Blinks at `at` in BoldFont, "?" in `questionColour` and "¿" in `turnedColour`, each
// erased in paper7 after its 0.2 seconds; returns the key.
std::string BlinkPixelPrompt(Program& p, Point at, Colour questionColour, Colour turnedColour);

}  // namespace fourierlab
