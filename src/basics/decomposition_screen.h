#pragma once
// The decomposition screens (menu key 7): one standard waveform split into its
// fundamental and its overtones, the fundamental moved between the two sums by Up and
// Down. RunDecompositionChoice asks which waveform.

#include "basics/decomposition_waveforms.h"

namespace fourierlab {

struct Program;
class Display;

// Menu key 7: asks which waveform (a to d) and shows it; RETURN goes back to the menu.
void RunDecompositionChoice(Program& p);

// Shows one waveform until an untrapped key waits in the keyboard buffer; the key stays
// there.
void RunDecompositionScreen(Program& p, DecompositionWaveform waveform);

// Up moves one unit of the fundamental from the lower sum into the upper sum, Down one
// unit back; harmonicAmplitude[1] + lowerSumFundamental stays baseAmplitude.
void DecompositionUp(Program& p);
void DecompositionDown(Program& p);

// The parts of a screen.
void DrawDecompositionNotes(Program& p);
void DrawDecompositionEditBar(Program& p);
// The edit bar's two key caps and "<┘=Menü" in the hit map: held down, the caps repeat.
void AddDecompositionEditBarButtons(Display& d);
// One pass: plots and spectrum panel, marker, curves and bars.
void DrawDecompositionPass(Program& p, DecompositionWaveform waveform);
void PlotDecompositionCurves(Program& p, DecompositionWaveform waveform);

}  // namespace fourierlab
