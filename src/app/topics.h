#pragma once
// The entries of the topic screens that the main menu dispatches to. Each returns when
// its screen ends; the menu then starts afresh.

namespace fourierlab {

struct Program;

void RunBasicsScreen(Program& p);            // g, G
void RunSeriesScreen(Program& p, int item);    // 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle
void OwnSynthesisScreen(Program& p);         // 5
void MultiplicationScreen(Program& p);       // 6
void RunDecompositionChoice(Program& p);     // 7

// The start-up sequence followed by the menu loop. Returns only by exception
// (ProgramEnded, ScriptFinished).
[[noreturn]] void RunProgram(Program& program);

}  // namespace fourierlab
