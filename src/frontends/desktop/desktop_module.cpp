// The entry of the desktop window's module. The program loads the module only when it
// opens a window, so the headless runner never maps SDL and the many libraries behind it.
#include "frontends/desktop/desktop.h"

extern "C" __attribute__((visibility("default"))) int FourierlabRunDesktop(
    const fourierlab::CommandLine* options) {
  return fourierlab::RunDesktop(*options);
}
