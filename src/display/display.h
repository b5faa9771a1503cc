#pragma once
// The display and input layer: the only door of the screens to the machine. Every
// operation works on the display installed with Display::Install.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "display/keys.h"
#include "display/text.h"

namespace fourierlab {

class Platform;

// 1 / 18.2065 s: the period of the PC's timer, which counts delays and tone lengths.
inline constexpr double kTicksPerSecond = 18.2065;

// --- Drawing -----------------------------------------------------------------------
void OpenCanvas();
// `ink` becomes the current ink; with `background`, colour 0 shows that display code.
void SetColours(int ink);
void SetColours(int ink, int background);
void ClearScreen();
void DrawLine(double x1, double y1, double x2, double y2);
void DrawLine(double x1, double y1, double x2, double y2, int colour);
void DrawLine(double x1, double y1, double x2, double y2, int colour, std::uint16_t style);
void DrawBox(double x1, double y1, double x2, double y2);
void DrawBox(double x1, double y1, double x2, double y2, int colour);
void DrawBox(double x1, double y1, double x2, double y2, int colour, std::uint16_t style);
void FillBox(double x1, double y1, double x2, double y2, int colour);
void SetPixel(double x, double y, int colour);

// --- Text grid (80 x 30 cells of 8 x 16) --------------------------------------------
void MoveCursor(int row, int column);
void PrintText(const Text& text, bool lineEnd);
void PrintAt(int row, int column, const Text& text, bool lineEnd);
std::string NumberToText(double value);
void PrintNumber(double value);
std::string FormatNumber(std::string_view pattern, double value);
void PrintFormatted(std::string_view pattern, double value, bool lineEnd);
// Line input at the text cursor after the prompt; the typed number, 0 for no number.
float InputNumber(const Text& prompt);

// --- Pixel-positioned text -----------------------------------------------------------
void DrawText(double y, double x, int colour, int fontNumber, int spacing, const Text& text);

// --- Keys ----------------------------------------------------------------------------
// The next key of the keyboard buffer: "", one character, or character 0 and a scan code.
std::string ReadKey();
bool KeyWaiting();
void WaitForKeyPress();
void TrapKey(int keyNumber, std::function<void()> handler);
void EnableKeyTrap(int keyNumber);
void DisableKeyTrap(int keyNumber);
// A poll point: runs the handlers of pending armed keys. Cheap when nothing is pending.
void PollKeyTraps();

// The sleeping forms of the screens' polling loops ("read keys until one comes", "wait
// until a key is waiting"): each is a loop of poll points that sleeps between events.
std::string WaitForKey();
void WaitUntilKeyWaiting();

// --- Time and sound --------------------------------------------------------------------
void Delay(double seconds);
void PlayTone(double frequencyHz, int durationTicks);
// Lets the queued tones sound, then ends the program (throws ProgramEnded).
[[noreturn]] void EndProgram();

// --- The layer itself ------------------------------------------------------------------
class Display;
namespace detail {
extern Display* gDisplay;
extern int gPollCountdown;
extern bool gTrapsPending;
void PollSlow();
}  // namespace detail

inline void PollKeyTraps() {
  if (detail::gTrapsPending || --detail::gPollCountdown <= 0) detail::PollSlow();
}

}  // namespace fourierlab
