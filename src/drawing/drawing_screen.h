#pragma once
// The drawing screen (menu key 8): a curve drawn with the pointer or the keyboard, picked
// from the starting shapes or brought in as sound, its harmonics 1 to 17 and their sum.

#include <span>

#include "display/pointer.h"
#include "drawing/harmonic_analysis.h"
#include "drawing/sound_in.h"
#include "state/drawn_curve.h"

namespace fourierlab {

struct Program;

// Runs the screen until a key that is not its own ends it. A curve given from outside
// (DrawnCurve::given) is kept; otherwise the screen starts flat.
void RunDrawingScreen(Program& p);

// The curve's heights from a stroke of the pointer from `from` to `to` over the lower
// plot: every column between them takes the height of the straight line between the two
// points, held to the plot's range; columns of the second period draw the first.
void DrawStroke(DrawnCurve& curve, Point from, Point to);

// The curve becomes one period of a sound, which the next visit of the screen keeps.
void GiveCurve(Program& p, const SoundPeriod& period);

// Takes a sound that arrived (a WAV file given to the page, a recording): its period
// becomes the curve, kept for the next visit of the screen, and true is returned. A sound
// without a period changes nothing but the line beside the picture, which says why in
// the catalogue's words (after the file's name).
bool TakeArrivedSound(Program& p, const ArrivedSound& sound);

// The harmonics of the curve as the screen shows them.
HarmonicTable CurveHarmonics(const DrawnCurve& curve);

}  // namespace fourierlab
