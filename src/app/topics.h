#pragma once
// The entries of the topic screens that the main menu dispatches to. Each returns when
// its screen ends; the menu then starts afresh.

namespace fourierlab {

void RunBasicsScreen();            // g, G
void RunSeriesScreen(int item);    // 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle
void OwnSynthesisScreen();         // 5
void MultiplicationScreen();       // 6
void RunDecompositionChoice();     // 7

// The start-up sequence followed by the menu loop. Returns only by exception
// (ProgramEnded, ScriptFinished).
[[noreturn]] void RunProgram();

}  // namespace fourierlab
