/*
 * Constructs the program around references to a display, its painter and texts that must outlive
 * it.
 */
#include "state/program.h"

namespace fourierlab {

Program::Program(Display& programDisplay, const Catalogue& programTexts)
    : display(programDisplay), painter(programDisplay.painter()), texts(programTexts), colours(RolesOf(ColourScheme::WhiteColoured)) {}

}  // namespace fourierlab
