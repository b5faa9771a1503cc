#pragma once
// The parts of the own synthesis screen (menu key 5): the user types up to six harmonics,
// sees each as a curve and a bar, their sum below and the series as text beside the plot.

namespace fourierlab {

struct Program;

// The own synthesis screen (menu key 5). Returns when an untrapped key has ended it.
void OwnSynthesisScreen(Program& p);

// The input dialogue: up to six terms, each drawn as soon as it is complete. Ends on an
// order of 0 (or an empty line) or after the sixth term; lowers termCount when it ends
// early after the first term.
void RunSynthesisDialogue(Program& p);

// The bar of every term whose order is not 0, each in its own colour.
void DrawTermBars(Program& p);
// Erases the lower window, draws its frame, grid and labels and the sum of all six terms.
void RedrawSumWindow(Program& p);
// One pass of the interactive phase: lower ticks and labels, all six curves, the sum, and
// the note beside the lower window.
void DrawSynthesisPlot(Program& p);

// One full pass of the interactive phase: marker, axes, bars and DrawSynthesisPlot.
void DrawSynthesisPass(Program& p);

// Up and Down: every term whose order equals selectedHarmonic, by 1 within -100 to 100.
void RaiseTermAmplitude(Program& p);
void LowerTermAmplitude(Program& p);

}  // namespace fourierlab
