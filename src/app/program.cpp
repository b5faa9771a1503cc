#include "app/screens.h"
#include "app/program.h"
#include "drawing/drawing_screen.h"
#include "display/display.h"
#include "state/program.h"

namespace fourierlab {

void RunProgram(Program& program) {
  // The constants and the fonts are compiled in; the program object starts with the
  // default colour scheme, the one part of the start-up that runs.
  program.display.painter().ClearScreen();
  // A sound brought in (a file given to the page, a recording) opens the drawing screen
  // with its period, from whatever screen runs; one without a period says why.
  program.display.onSound = [&program](const ArrivedSound& sound) {
    if (TakeArrivedSound(program, sound)) program.display.AskForScreen('8');
  };
  // A curve given at the start (a sound file) opens the drawing screen first.
  if (program.drawnCurve.given) RunDrawingScreen(program);
  // Every screen ends by showing the menu again; the program ends only through the exit
  // confirmation, which leaves this loop by ProgramEnded.
  for (;;) ShowMainMenu(program);
}

}  // namespace fourierlab
