#pragma once
// The wave puzzle (menu key 9): a page to choose the level, then the screen on which the
// learner rebuilds a target wave from harmonics 1 to 9 and RETURN checks the attempt.

#include <string>
#include <vector>

#include "puzzle/wave_puzzle.h"

namespace fourierlab {

struct Program;
struct Catalogue;

// The level page and the puzzle; returns to the menu.
void RunWavePuzzle(Program& p);
// The puzzle at `level` (1 to 5) from the program's seed, without the level page.
void PlayWavePuzzle(Program& p, int level);

// The lines of one check as the screen shows them: one per hint, or the solved line.
std::vector<std::string> HintLines(const Catalogue& texts, const std::vector<PuzzleHint>& hints);
// The two status lines: level and score, then the seed.
std::vector<std::string> StatusLines(const Catalogue& texts, const WavePuzzle& game);

}  // namespace fourierlab
