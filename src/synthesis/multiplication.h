#pragma once
// The parts of the multiplication screen (menu key 6): two typed harmonics H1 and H2
// (terms 1 and 2 of the term table), their product and its sum and difference components.

#include <string>

namespace fourierlab {

// The order typed last in the pattern "##."; the phase and amplitude prompts show it.
inline std::string orderText;
// 0.5 · A1 · A2, H1 + H2 and |H1 - H2|. Held in double: a product or sum of two typed
// floats can leave the float range, and these values are only shown and drawn.
inline double productAmplitude = 0;
inline double sumOrder = 0;
inline double differenceOrder = 0;
// productAmplitude in "####", sumOrder and differenceOrder in "##".
inline std::string productText;
inline std::string sumText;
inline std::string differenceText;

// The two plot windows (the note line at y 453 stays) and this screen's spectrum panel.
void DrawProductAxes();
// The dialogue for H1 and H2; false when H1's order is 0, which leaves the screen. An order
// of 0 for H2 starts it again from H1.
bool RunProductDialogue();
// H1 and H2 as cosines above, their product / 25 below (6301 samples), and the captions.
void DrawProductCurves();
// The formula rows with the sum and the difference of the orders; drawn once.
void DrawProductFormula();
// The difference and sum bars of the product and the bars of H1 and H2.
void DrawProductBars();
// The findings and the remark beside the lower window.
void DrawProductNotes();
// Recomputes productAmplitude and redraws it in the two product rows.
void UpdateProductAmplitude();

// One full pass of the interactive phase: marker strip, axes, marker, curves, bars, notes.
void DrawProductPass();

// Up and Down: H1 and H2, whichever has the selected order, by 1 within -100 to 100.
void RaiseFactorAmplitude();
void LowerFactorAmplitude();

}  // namespace fourierlab
