#pragma once
// Which of SDL's drivers the window may use. A window belongs on a display: without
// SDL_VIDEODRIVER the program tries only the drivers of a real desktop, never SDL's
// offscreen or console drivers, so that without a display it says so at once instead of
// running where nobody sees it. And the sound libraries keep their own complaints to
// themselves: the program says in one line when it has no sound.

#include <string>
#include <vector>

namespace fourierlab {

// The video drivers to try, in SDL's order of `available`: the one SDL_VIDEODRIVER names
// (`chosen`, when not empty) alone, otherwise those of a desktop (X11; Wayland only where
// a Wayland session can be, with a runtime folder).
std::vector<std::string> VideoDriversToTry(const std::vector<std::string>& available, const char* chosen,
                                           bool haveRuntimeFolder);

// Why there is no window, for the front end to word: SDL's own reason, and the driver the
// user chose.
struct WindowFault {
  enum class Kind {
    NoDisplay,     // no driver opened, none chosen
    ChosenDriver,  // the driver of SDL_VIDEODRIVER did not open
    NoWindow,      // the window could not be made
    NoDrawing,     // nothing can draw in it
  };
  Kind kind = Kind::NoDisplay;
  std::string driver;
  std::string reason;
};

// Starts SDL's video with the first of those drivers that opens. False with the fault in
// *fault: without SDL_VIDEODRIVER that no display was found.
bool StartVideo(WindowFault* fault);

// Silences the error messages that the ALSA library prints on standard error (ten lines
// on a machine without a sound card) before SDL opens the sound.
void SilenceSoundLibraries();

}  // namespace fourierlab
