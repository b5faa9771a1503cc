#pragma once
// The plots and the spectrum panel that every topic screen draws: the two plot frames
// with their grids and labels, the spectrum box, its bars and the selection marker, and
// the curves of a set of harmonics. Where each part stands is in topic_geometry.h.

#include "screens/harmonic_sampling.h"

namespace fourierlab {

struct Program;

// Both plots and the spectrum panel: DrawSeriesPlots(462), then DrawSpectrumPanel().
void DrawSeriesAxes(Program& p);
// Erases (20, 17)-(442, eraseBottomY) and draws both plot frames, grids and labels.
void DrawSeriesPlots(Program& p, int eraseBottomY = 462);
// The spectrum panel from spectrumLabelY, spectrumTop and spectrumBottom.
void DrawSpectrumPanel(Program& p);
// The dotted lines every 10 rows inside the spectrum box, from spectrumTop to spectrumBottom.
void DrawSpectrumGrid(Program& p);

// The bars of standard waveform `item` (standard_waveforms.h) from harmonicAmplitude.
void DrawSpectrumBars(Program& p, int item);
// Bars at x = 450 + 10·n from y = 120 - harmonicAmplitude[n] to 120 for the orders of
// `set` that have a colour in `colours`.
void DrawHarmonicBars(Program& p, HarmonicSet set, const OrderColours& colours);
// The up arrow at (10·selectedHarmonic + 447, 221) and selectedLabel + "H" under it.
void DrawSelectionMarker(Program& p);
// Every sample point: the single curves that have a colour in `curveColours`, then the
// sum in `sumColour`, one SetPixel each, unclipped.
void PlotHarmonicCurves(Program& p, HarmonicSet set, const OrderColours& curveColours, Colour sumColour);

}  // namespace fourierlab
