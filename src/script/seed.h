#pragma once
// The seed of the wave puzzle's targets as the command line (--seed N) and the page's
// link (&seed=N) give it.

#include <cstdint>
#include <optional>
#include <string>

namespace fourierlab {

// A seed for a run that names none, different from run to run.
std::uint32_t FreshSeed();

// The seed of `text`: a whole number from 0 to 4294967295 in decimal digits, nothing else.
std::optional<std::uint32_t> ParseSeed(const std::string& text);

}  // namespace fourierlab
