#pragma once
// What must hold of the program's state after every key, whatever was pressed or typed:
// amplitudes within their limits, every model value finite, indices inside their tables.

#include <string>

namespace fourierlab {
struct Program;
}

namespace fourierlab::fuzz {

// The first broken rule as a sentence, or "" when all hold.
std::string BrokenInvariant(const Program& p);

}  // namespace fourierlab::fuzz
