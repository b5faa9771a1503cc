#include "app/blinking_prompt.h"

#include "app/colour_roles.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {

std::string BlinkPixelPrompt(int y, int x, int questionColour, int turnedColour) {
  std::string key;
  do {
    PollKeyTraps();
    key = ReadKey();
    DrawText(y, x, questionColour, kBoldFont, 0, "?");
    Delay(0.2);
    DrawText(y, x, paper7, kBoldFont, 0, "?");
    DrawText(y, x, turnedColour, kBoldFont, 0, "¿");
    Delay(0.2);
    DrawText(y, x, paper7, kBoldFont, 0, "¿");
  } while (key.empty());
  return key;
}

}  // namespace fourierlab
