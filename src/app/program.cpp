#include "app/screens.h"
#include "app/program.h"
#include "display/display.h"
#include "state/program.h"

namespace fourierlab {

void RunProgram(Program& program) {
  // The constants and the fonts are compiled in; the program object starts with the
  // default colour scheme, the one part of the start-up that runs.
  program.display.painter().ClearScreen();
  // Every screen ends by showing the menu again; the program ends only through the exit
  // confirmation, which leaves this loop by ProgramEnded.
  for (;;) ShowMainMenu(program);
}

}  // namespace fourierlab
