#pragma once
// The keys of the window (Alt+H, Alt+L, Alt+I, Alt+D, Alt+T and Alt+M): Alt with a letter, which the platforms deliver as the extended
// key a PC reports for it. The program's screens never see them; the display layer runs
// what they stand for after the platform has returned from delivering input. Alt with any
// other letter does nothing, as a resident helper that kept those keys did.

#include <optional>

#include "platform/key_codes.h"

namespace fourierlab {

enum class WindowAction {
  Listen,              // Alt+H: two seconds of the lower plot's curve
  ListenContinuously,  // Alt+L: the lower plot's curve sounds on until pressed again
  IdealCurve,          // Alt+I: the ideal curve over the lower plot, on or off
  DescribeAgain,       // Alt+D: the whole screen described once more
  Trace,               // Alt+T: the lower plot's curve swept as a pitch
  Record,              // Alt+M: a few seconds from the microphone onto the drawing screen
};

struct WindowKey {
  char letter;
  WindowAction action;
};

inline constexpr WindowKey kWindowKeys[] = {
    {'H', WindowAction::Listen},
    {'L', WindowAction::ListenContinuously},
    {'I', WindowAction::IdealCurve},
    {'D', WindowAction::DescribeAgain},
    {'T', WindowAction::Trace},
    {'M', WindowAction::Record},
};

// What the extended key `scanCode` does as a key of the window; nullopt for a key that
// is none (and for Alt with a letter that has no action).
inline std::optional<WindowAction> WindowActionOf(int scanCode) {
  for (const WindowKey& key : kWindowKeys) {
    if (AltLetterScanCode(key.letter) == scanCode) return key.action;
  }
  return std::nullopt;
}

}  // namespace fourierlab
