#pragma once
// Key codes. An extended key reads as character 0 followed by its scan code.

#include <string>

namespace fourierlab {

inline constexpr char kReturn = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

// Scan codes of the extended keys, as the PC keyboard reports them.
namespace scan {
inline constexpr int F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int F2 = 60;
inline constexpr int F10 = 68;
inline constexpr int F11 = 133;
inline constexpr int F12 = 134;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
}  // namespace scan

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
