#pragma once
// The desktop program: the menu in an SDL2 window with sound.

namespace fourierlab {

struct DesktopOptions {
  int scale = 0;          // whole-number scale of the canvas; 0 chooses the largest that fits
  bool fullScreen = false;
};

// Opens the window and runs the program in it; returns the process exit code.
int RunDesktop(const DesktopOptions& options);

}  // namespace fourierlab
