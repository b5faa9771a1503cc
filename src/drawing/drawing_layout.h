#pragma once
// What the drawing screen draws: its frame and bottom band, and each pass with the drawn
// curve, the harmonics, their sum, the spectrum and the series.

namespace fourierlab {

struct Program;

// A cleared screen with the frame, the title and the bottom band.
void OpenDrawingScreen(Program& p);
// The bottom band: how to draw, the starting shapes, listening and the way back.
void DrawDrawingBar(Program& p);
// The key caps of the bottom band as buttons, and its way back to the menu.
void AddDrawingBarButtons(Program& p);
// One pass: plots, the drawn curve and the sum of its harmonics below, the single
// harmonics above, the spectrum with the mean as order 0, the series, the frequency of a
// sound, and with Alt+I the figures of the sum against the curve beside the picture.
void DrawDrawingPass(Program& p);

}  // namespace fourierlab
