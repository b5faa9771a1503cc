#include "app/colour_roles.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {

// The words point at the keys: "subtrahieren ->" at Down, "<- addieren" at Up.
void DrawDecompositionEditBar() {
  FillBox(1, 464, 550, 478, paper7);
  DrawText(466, 5, special4, kBoldFont, 1, "Grundwelle subtrahieren ->         <- addieren");
  DrawText(468, 190, special4, kBoldFont, 1, Text::Code(kArrowDown));
  DrawText(466, 188, special4, kBoldFont, 1, Text::Code(kKeyCap));
  DrawText(468, 209, special4, kBoldFont, 1, Text::Code(kArrowUp));
  DrawText(466, 207, special4, kBoldFont, 1, Text::Code(kKeyCap));
  DrawText(466, 490, special4, kBoldFont, 1, "<┘=Menü");
  for (int x : {331, 485, 552}) DrawLine(x, 464, x, 478, ink15);
}

}  // namespace fourierlab
