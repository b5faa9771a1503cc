#include "app/colour_roles.h"
#include "app/screens.h"
#include "app/topics.h"
#include "display/display.h"

namespace fourierlab {

void RunProgram() {
  // The constants and the fonts are compiled in; the colour roles are the one part of the
  // start-up that runs.
  ApplyColourScheme(ColourScheme::WhiteColoured);
  OpenCanvas();
  // Every screen ends by showing the menu again; the program ends only through the exit
  // confirmation, which leaves this loop by ProgramEnded.
  for (;;) ShowMainMenu();
}

}  // namespace fourierlab
