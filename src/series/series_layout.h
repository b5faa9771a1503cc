#pragma once
// The frame, plots, spectrum panel and edit bar that the series screens draw and that
// the synthesis, basics and decomposition screens share.

#include "series/series_model.h"

namespace fourierlab {

struct Program;

// The series items: 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle.

// Title band, bottom band, outer box, dividers and the version tag.
void DrawSeriesFrame(Program& p);
// A topic screen from nothing: the colours of the topic screens, a cleared canvas, the
// frame and `title` in the title band from x = titleX.
void OpenTopicScreen(Program& p, double titleX, const Text& title);
// Both plots and the spectrum panel: DrawSeriesPlots(462), then DrawSpectrumPanel().
void DrawSeriesAxes(Program& p);
// Erases (20, 17)-(442, eraseBottomY) and draws both plot frames, grids and labels.
void DrawSeriesPlots(Program& p, int eraseBottomY = 462);
// The spectrum panel from spectrumLabelY, spectrumTop and spectrumBottom.
void DrawSpectrumPanel(Program& p);
// The dotted lines every 10 rows inside the spectrum box, from spectrumTop to spectrumBottom.
void DrawSpectrumGrid(Program& p);
// The key help in the bottom band (Left/Right, Up/Down, RETURN).
void DrawEditBar(Program& p);
// Its first part: the band from x 1 to 550 erased, "Ändern:" and the four cursor keys.
void DrawEditKeys(Program& p);

// The bars of the item's harmonic set from harmonicAmplitude.
void DrawSpectrumBars(Program& p, int item);
// Bars at x = 450 + 10·n from y = 120 - harmonicAmplitude[n] to 120 for the orders of
// `set` that have a colour in `colours`.
void DrawHarmonicBars(Program& p, HarmonicSet set, const OrderColours& colours);
// The up arrow at (10·selectedHarmonic + 447, 221) and selectedLabel + "H" under it.
void DrawSelectionMarker(Program& p);
// The selection marker and every sample point of the item.
void PlotSeriesCurves(Program& p, int item);
// Every sample point: the single curves that have a colour in `curveColours`, then the
// sum in `sumColour`, one SetPixel each, unclipped.
void PlotHarmonicCurves(Program& p, HarmonicSet set, const OrderColours& curveColours, int sumColour);
// One redraw cycle of `item`: marker strip erased, axes, curves, bars.
void DrawSeriesCycle(Program& p, int item);

}  // namespace fourierlab
