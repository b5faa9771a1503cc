#pragma once
// The parts of the multiplication screen (menu key 6): two typed harmonics H1 and H2
// (terms 1 and 2 of the term table), their product and its sum and difference components.

#include <string>

namespace fourierlab {

struct Program;

// The multiplication screen (menu key 6). Returns when an untrapped key has ended it.
void MultiplicationScreen(Program& p);

// The two plot windows (the note line at y 453 stays) and this screen's spectrum panel.
void DrawProductAxes(Program& p);
// The dialogue for H1 and H2; false when H1's order is 0, which leaves the screen. An order
// of 0 for H2 starts it again from H1.
bool RunProductDialogue(Program& p);
// H1 and H2 as cosines above, their product / 25 below (6301 samples), and the captions.
void DrawProductCurves(Program& p);
// The formula rows with the sum and the difference of the orders; drawn once.
void DrawProductFormula(Program& p);
// The difference and sum bars of the product and the bars of H1 and H2.
void DrawProductBars(Program& p);
// The findings and the remark beside the lower window.
void DrawProductNotes(Program& p);
// Recomputes productAmplitude and redraws it in the two product rows.
void UpdateProductAmplitude(Program& p);

// One full pass of the interactive phase: marker strip, axes, marker, curves, bars, notes.
void DrawProductPass(Program& p);

// Up and Down: H1 and H2, whichever has the selected order, by 1 within -100 to 100.
void RaiseFactorAmplitude(Program& p);
void LowerFactorAmplitude(Program& p);

}  // namespace fourierlab
