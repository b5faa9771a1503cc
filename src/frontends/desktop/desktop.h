#pragma once
// The desktop program: the menu in an SDL2 window with sound.

#include <optional>
#include <cstdint>
#include <string>

#include "drawing/sound_in.h"
#include "platform/key_timeline.h"
#include "state/language.h"

namespace fourierlab {

struct DesktopOptions {
  int scale = 0;          // whole-number scale of the canvas; 0 chooses the largest that fits
  bool fullScreen = false;
  bool wholeScalesOnly = false;    // full screen keeps whole-number scales
  bool mute = false;               // no sound at all
  std::string grabDirectory{};     // where Alt+G puts its screen copies; empty: see grab_folder.h
  KeyTimeline keys{};              // keys pressed in real time, for demonstrations
  std::string latencyTracePath{};  // where to log the time from each key to its picture
  bool describe = false;           // the screens in words on standard output, for a screen reader
  bool steady = false;             // prompts that do not blink
  Language language = Language::German;  // the language of the screens
  std::optional<SoundPeriod> wave{};      // --wave-file: start on the drawing screen with it
  std::uint32_t seed = 0;                // the seed of the wave puzzle's targets
};

// Opens the window and runs the program in it; returns the process exit code.
int RunDesktop(const DesktopOptions& options);

}  // namespace fourierlab
