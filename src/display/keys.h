#pragma once
// The keys as the screens read them. An extended key reads as character 0 followed by
// its scan code.

#include <string>

#include "platform/key_codes.h"

namespace fourierlab {

// Numbers of the trappable keys.
namespace trap {
inline constexpr int F1 = 1;
inline constexpr int F2 = 2;
inline constexpr int Up = 11;
inline constexpr int Left = 12;
inline constexpr int Right = 13;
inline constexpr int Down = 14;
inline constexpr int F12 = 31;
}  // namespace trap

// The text ReadKey returns for an extended key.
inline std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

}  // namespace fourierlab
