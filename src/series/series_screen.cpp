#include "app/topics.h"

namespace fourierlab {

// Not built yet: the menu shows itself again.
void RunSeriesScreen(int) {}

}  // namespace fourierlab
