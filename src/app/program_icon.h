#pragma once
// The program's icon, drawn with the display layer like the screens: a square wave's sum
// curve of four harmonics over its fundamental, on the blue of the menu bands. The build
// draws it into the icon files (tools/make_icon.cpp), the desktop window gives it to its
// window.

#include <cstdint>
#include <vector>

#include "display/display.h"

namespace fourierlab {

// Draws the icon into the square of `size` pixels at the canvas's top left (16 to 480).
void DrawProgramIcon(Display& d, int size);

// The square of `size` pixels at the top left of `canvas`, as red, green and blue bytes
// row by row.
std::vector<std::uint8_t> IconPixels(const Canvas& canvas, int size);

}  // namespace fourierlab
