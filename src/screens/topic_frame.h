#pragma once
// The frame every topic screen stands in: the title band, the bottom band with the
// version tag, the outer box and the dividers, and the edit bar with the key help.

#include "display/text.h"

namespace fourierlab {

struct Program;
class Display;

// Title band, bottom band, outer box, dividers and the version tag.
void DrawSeriesFrame(Program& p);
// A topic screen from nothing: the colours of the topic screens, a cleared canvas, an
// empty hit map, the frame and `title` in the title band from x = titleX.
void OpenTopicScreen(Program& p, double titleX, const Text& title);
// The key help in the bottom band (Left/Right, Up/Down, RETURN).
void DrawEditBar(Program& p);
// Its first part: the band erased, "Ändern:" and the four cursor keys.
void DrawEditKeys(Program& p);
// The edit bar's key symbols and "<┘=Menü" in the hit map: held down, the arrows repeat.
void AddEditBarButtons(Display& d);
// Only its four arrows.
void AddEditBarArrows(Display& d);

}  // namespace fourierlab
