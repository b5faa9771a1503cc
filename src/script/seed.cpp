#include "script/seed.h"

// getentropy came to Linux's C libraries with <sys/random.h> (glibc 2.25, musl 1.1.20);
// an older one has neither, and the random device alone gives the seed.
#if defined(__linux__) && defined(__has_include)
#if __has_include(<sys/random.h>)
#include <sys/random.h>
#include <unistd.h>
#define FOURIERLAB_SYSTEM_ENTROPY 1
#endif
#endif

#include <algorithm>
#include <random>

namespace fourierlab {

std::uint32_t FreshSeed() {
#if defined(FOURIERLAB_SYSTEM_ENTROPY)
  // The system's random bytes straight away: the library's random device first asks the
  // processor which sources of its own it has, which a virtual machine answers slowly
  // (some 30 microseconds of every start of the runner).
  std::uint32_t seed = 0;
  if (::getentropy(&seed, sizeof seed) == 0) return seed;
#endif
  std::random_device device;
  return static_cast<std::uint32_t>(device());
}

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
  // At most ten digits, so the number cannot overflow before it is compared.
  if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace fourierlab
