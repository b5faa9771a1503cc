#include "app/blinking_prompt.h"

#include "state/program.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {

std::string BlinkPixelPrompt(Program& p, int y, int x, int questionColour, int turnedColour) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  std::string key;
  do {
    d.PollKeyTraps();
    key = d.ReadKey();
    d.DrawText(x, y, questionColour, kBoldFont, 0, "?");
    d.Delay(0.2);
    d.DrawText(x, y, c.paper7, kBoldFont, 0, "?");
    d.DrawText(x, y, turnedColour, kBoldFont, 0, "¿");
    d.Delay(0.2);
    d.DrawText(x, y, c.paper7, kBoldFont, 0, "¿");
  } while (key.empty());
  return key;
}

}  // namespace fourierlab
