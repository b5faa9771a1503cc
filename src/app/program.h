#pragma once
// The whole program: the start-up sequence followed by the menu loop.

namespace fourierlab {

struct Program;

// Returns only by exception (ProgramEnded, ScriptFinished).
[[noreturn]] void RunProgram(Program& program);

}  // namespace fourierlab
