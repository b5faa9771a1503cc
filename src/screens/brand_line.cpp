#include "screens/brand_line.h"

#include <array>

#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"
#include "state/program.h"

namespace fourierlab {

void PlayConfirmTune(Program& p) {
  Display& d = p.display;
  constexpr std::array<std::size_t, 4> kNotes = {2, 6, 2, 4};  // 523, 784, 523, 659 Hz
  for (std::size_t note : kNotes) d.PlayTone(noteFrequency[note], 5);
}

void DrawBrandLine(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const std::string codes = Text(p.texts.brandBefore).codes() + kRegisteredMark +
                            Text(p.texts.brandAfter).codes();
  g.DrawText({222, 466}, BoldFont, c.ink15, Text::Codes(codes));
}

void BrandLinePause(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // The topic's key help at the left of the bottom band gives way to the brand line.
  g.FillBox({1, 464, 553, 478}, c.paper7);
  DrawBrandLine(p);
  PlayConfirmTune(p);
  // The key that ends the pause stays in the buffer for the interrupted screen.
  const PointerTargets::Layer pause = OpenTapToContinue(d);
  d.WaitUntilKeyWaiting();
  d.pointer.targets.Close(pause);
}

}  // namespace fourierlab
