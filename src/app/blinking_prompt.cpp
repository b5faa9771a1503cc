/*
 * Alternates two glyphs until a key is read; since the key is read before drawing, even a waiting
 * key lets its round run through both delays.
 */
#include "app/blinking_prompt.h"

#include "state/program.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {

std::string BlinkPixelPrompt(Program& p, Point at, Colour questionColour, Colour turnedColour) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  std::string key;
  do {
    d.PollKeyTraps();
    key = d.ReadKey();
    g.DrawText(at, BoldFont, questionColour, "?", 0);
    d.Delay(0.2);
    // Here continue jumps to the loop's test, so a key still ends the prompt.
    if (d.steadyPrompts) {
      d.Delay(0.2);
      continue;
    }
    g.DrawText(at, BoldFont, c.paper7, "?", 0);
    g.DrawText(at, BoldFont, turnedColour, "¿", 0);
    d.Delay(0.2);
    g.DrawText(at, BoldFont, c.paper7, "¿", 0);
  } while (key.empty());
  return key;
}

}  // namespace fourierlab
