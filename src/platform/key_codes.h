#pragma once
// Key codes as the platforms deliver them: code-page-437 characters and the scan codes
// of the PC keyboard's extended keys.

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

// The scan code the PC keyboard reports for Alt with letter `letter` (either case): the
// code of the letter's key, 16 to 50. Alt+letter reads as an extended key, character 0
// and this code. 0 for anything that is not a letter.
constexpr int AltLetterScanCode(char letter) {
  constexpr const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kFirstCodes[] = {16, 30, 44};
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; kRows[row][k] != 0; ++k) {
      if (kRows[row][k] == letter) return kFirstCodes[row] + k;
    }
  }
  return 0;
}
// True for the scan codes AltLetterScanCode gives.
constexpr bool IsAltLetterScanCode(int code) {
  return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50);
}
static_assert(AltLetterScanCode('h') == 35 && AltLetterScanCode('L') == 38 && AltLetterScanCode('i') == 23);

}  // namespace fourierlab
