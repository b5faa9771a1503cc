#include "script/seed.h"

#include <algorithm>
#include <random>

namespace fourierlab {

std::uint32_t FreshSeed() {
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
