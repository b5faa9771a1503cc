#pragma once
// The four series screens (menu keys 1 to 4).

namespace fourierlab {

struct Program;

// Item 1 square wave, 2 flat sawtooth, 3 steep sawtooth, 4 triangle. Returns when an
// untrapped key has ended the screen.
void RunSeriesScreen(Program& p, int item);

}  // namespace fourierlab
