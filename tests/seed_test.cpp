// A run that names no seed gets a fresh one from the system: every bit of it comes out
// both ways over a few runs, so no part of the seed is left at a fixed value.
#include "script/seed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fourierlab {
namespace {

TEST(FreshSeed, EveryBitVariesFromSeedToSeed) {
  std::uint32_t everSet = 0, everClear = 0;
  for (int run = 0; run < 64; ++run) {
    const std::uint32_t seed = FreshSeed();
    everSet |= seed;
    everClear |= ~seed;
  }
  // A bit that stays put in 64 fair draws: odds of 1 in 2^63 for each.
  EXPECT_EQ(everSet, 0xFFFFFFFFu);
  EXPECT_EQ(everClear, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace fourierlab
