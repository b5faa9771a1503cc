#pragma once
// One pass of a series screen: the marker strip erased, both plots and the spectrum
// panel, the selection marker, the curves and the bars of the item.

namespace fourierlab {

struct Program;

// The series items: 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle.

// The selection marker and every sample point of the item.
void PlotSeriesCurves(Program& p, int item);
// One redraw cycle of `item`: marker strip erased, axes, curves, bars.
void DrawSeriesCycle(Program& p, int item);

}  // namespace fourierlab
