#include <array>
#include <string>

#include "app/blinking_prompt.h"
#include "app/colour_roles.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct SelectionLine {
  int y;
  int x;
  const char* text;
};

// The five schemes with their keys at x 470; the texts keep their trailing blanks.
constexpr std::array<SelectionLine, 12> kSelectionLines = {{
    {360, 30, "* Farbdarstellung in vollen Farben                        "},
    {375, 30, "* Hintergrund weiß,    sonst farbig für Windows-Farbdruck "},
    {390, 30, "* Hintergrund schwarz, sonst farbig "},
    {405, 30, "* Hintergrund weiß, Schrift und Darstellungen schwarz - einfarbig"},
    {420, 30, "* Hintergrund schwarz, Schrift und Darstellungen weiß - einfarbig"},
    {360, 470, "=  RETURN = "},
    {360, 562, "─"},
    {359, 568, "┘"},
    {375, 470, "=  c "},
    {390, 470, "=  f "},
    {405, 470, "=  s "},
    {420, 470, "=  w "},
}};

void DrawSelectionList() {
  for (const SelectionLine& line : kSelectionLines) {
    DrawText(line.y, line.x, ink15, kBoldFont, 1, line.text);
  }
  // The arrowhead completes the RETURN key's symbol, left of the hook drawn above.
  DrawText(363, 558, ink15, kBoldFont, 1, Text::Code(kArrowHeadLeft));
}


}  // namespace

void ColourSelection() {
  FillBox(1, 344, 638, 462, paper7);
  DrawSelectionList();
  DrawLine(0, 463, 639, 463, ink15);

  const std::string key = BlinkPixelPrompt(390, 560, ink4, ink10);
  PrintAt(27, 73, Text::Codes(key), false);

  // Exact comparison: an upper-case letter or any other key keeps the scheme.
  if (key == "c") {
    ApplyColourScheme(ColourScheme::WhiteColoured);
  } else if (key == "f") {
    ApplyColourScheme(ColourScheme::BlackColoured);
  } else if (key == "s") {
    ApplyColourScheme(ColourScheme::WhiteMonochrome);
  } else if (key == "w") {
    ApplyColourScheme(ColourScheme::BlackMonochrome);
  } else if (key == std::string(1, kReturn)) {
    ApplyColourScheme(ColourScheme::FullColour);
  }
  FillBox(1, 344, 638, 462, paper7);
}

}  // namespace fourierlab
