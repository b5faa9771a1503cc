#pragma once
// What the wave puzzle draws: its pass over the plots and the spectrum, the panel beside
// them, the bottom band, the level page and the phase experiment.

#include <string>
#include <vector>

#include "puzzle/wave_puzzle.h"

namespace fourierlab {

struct Program;

// The attempt's single harmonics above, its sum below and, where the level shows it, the
// target's sum dotted under it; the marker and the attempt's bars. Poll points before
// every sample, so a key pressed meanwhile changes the rest of the pass.
void DrawPuzzlePass(Program& p, const WavePuzzle& game);
// The attempt as a formula, the status lines and the lines of the last check.
void DrawPuzzlePanel(Program& p, const WavePuzzle& game, const std::vector<std::string>& lines);
// The bottom band: the cursor keys and the puzzle's own keys, each a button.
void DrawPuzzleBar(Program& p, const WavePuzzle& game);
// The level page: the five levels, each a button, and the keys.
void DrawPuzzleLevelPage(Program& p);
// The phase experiment over the plots: the explanation above, `wave` dotted and
// `scrambled` below.
void DrawPhaseExperiment(Program& p, const PuzzleWave& wave, const PuzzleWave& scrambled);

}  // namespace fourierlab
