#pragma once
// The cursor-key handlers that choose a harmonic and change its amplitude, shared by the
// series and the basics screens. They change the model only (and the selection handlers
// blank the marker strip); the screen loop draws the result.

namespace fourierlab {

struct Program;

// selectedHarmonic += selectionStep, at most 17; selectedLabel follows; blanks the strip
// (455, 202)-(630, 220).
void SelectNextHarmonic(Program& p);
// selectedHarmonic -= selectionStep, at least 1; selectedLabel follows; blanks the strip.
void SelectPreviousHarmonic(Program& p);
// The selected amplitude grows by 1 (order 1), 0.5 (orders 2 to 9) or 0.2 (orders 10 to
// 17), at most +100.
void RaiseAmplitude(Program& p);
// The selected amplitude shrinks by the same steps, at least -100.
void LowerAmplitude(Program& p);
// Fine steps: 1 (order 1), 0.5 (order 2), 0.1 (orders 3 to 17), at most +100.
void RaiseAmplitudeFine(Program& p);
// Fine steps down; at least -100, for order 1 at least -baseAmplitude.
void LowerAmplitudeFine(Program& p);

// The step of one press of Up or Down on `order` (coarse or fine table).
float AmplitudeStep(int order, bool fine);

// The spectrum panel as a pointer area: a tap selects a bar, dragging up or down sets the
// selected amplitude in the steps of the screen (`fineSteps` for item 4 and the basics).
void AddSeriesSpectrumArea(Program& p, bool fineSteps);
// The order selectedHarmonic names, held within 1 to 17 (it may come from other screens).
int SelectedOrder(Program& p);

}  // namespace fourierlab
