#include "state/program.h"

namespace fourierlab {

Program::Program(Display& programDisplay, const Catalogue& programTexts)
    : display(programDisplay), texts(programTexts), colours(RolesOf(ColourScheme::WhiteColoured)) {}

}  // namespace fourierlab
