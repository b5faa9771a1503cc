#include <tuple>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"

namespace fourierlab {

// The words point at the keys: "subtrahieren ->" at Down, "<- addieren" at Up.
void DrawDecompositionEditBar(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({1, 464, 550, 478}, c.paper7);
  g.DrawText({5, 466}, BoldFont, c.special4, p.texts.decompositionEditBar);
  g.DrawText({190, 468}, BoldFont, c.special4, Text::Code(kArrowDown));
  g.DrawText({188, 466}, BoldFont, c.special4, Text::Code(kKeyCap));
  g.DrawText({209, 468}, BoldFont, c.special4, Text::Code(kArrowUp));
  g.DrawText({207, 466}, BoldFont, c.special4, Text::Code(kKeyCap));
  g.DrawText({490, 466}, BoldFont, c.special4, p.texts.editBarMenu);
  for (int x : {331, 485, 552}) g.DrawLine({x, 464}, {x, 478}, c.ink15);
}

void AddDecompositionEditBarButtons(Display& d) {
  // The two key caps and "<┘=Menü" are buttons; held down, the caps repeat.
  for (const auto& [left, right, scanCode] : {std::tuple{186, 204, scan::Down}, std::tuple{205, 222, scan::Up}}) {
    PointerTarget cap = KeyArea(left, 464, right, 479, {ExtendedPress(scanCode)});
    cap.repeats = true;
    d.pointer.targets.Add(std::move(cap));
  }
  d.pointer.targets.Add(KeyArea(486, 464, 551, 479, {CharacterPress(kReturn)}));
}

}  // namespace fourierlab
