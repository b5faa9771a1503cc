#include <array>
#include <string>

#include "app/blinking_prompt.h"
#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/screen_descriptions.h"
#include "screens/pointer_areas.h"

namespace fourierlab {
namespace {

struct SelectionLine {
  int y;
  int x;
  const char* text;
};

// The keys of the five schemes at x 470, beside the schemes' names at x 30, one line
// every 15 pixels from y 360.
constexpr auto kSelectionKeys = std::to_array<SelectionLine>({
    {360, 470, "=  RETURN = "},
    {360, 562, "─"},
    {359, 568, "┘"},
    {375, 470, "=  c "},
    {390, 470, "=  f "},
    {405, 470, "=  s "},
    {420, 470, "=  w "},
});

void DrawSelectionList(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  for (std::size_t i = 0; i < p.texts.colourSchemes.size(); ++i) {
    g.DrawText({30, 360 + 15 * static_cast<int>(i)}, BoldFont, c.ink15, p.texts.colourSchemes[i]);
  }
  for (const SelectionLine& line : kSelectionKeys) {
    g.DrawText({line.x, line.y}, BoldFont, c.ink15, line.text);
  }
  // The arrowhead completes the RETURN key's symbol, left of the hook drawn above.
  g.DrawText({558, 363}, BoldFont, c.ink15, Text::Code(kArrowHeadLeft));
}


}  // namespace

void ColourSelection(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({1, 344, 638, 462}, c.paper7);
  DrawSelectionList(p);
  g.DrawLine({0, 463}, {639, 463}, c.ink15);
  // A tap on a line or its key chooses that scheme; the menu above takes no taps now.
  d.pointer.targets.Clear();
  int lineY = 360;
  for (char key : {kReturn, 'c', 'f', 's', 'w'}) {
    d.pointer.targets.Add(KeyArea(28, lineY - 2, 600, lineY + 12, {CharacterPress(key)}));
    lineY += 15;
  }

  DescribeColourSelection(p);
  const std::string key = BlinkPixelPrompt(p, {560, 390}, c.ink4, c.ink10);
  g.PrintAt(27, 73, Text::Codes(key), false);

  // Exact comparison: an upper-case letter or any other key keeps the scheme.
  if (key == "c") {
    p.ApplyColourScheme(ColourScheme::WhiteColoured);
  } else if (key == "f") {
    p.ApplyColourScheme(ColourScheme::BlackColoured);
  } else if (key == "s") {
    p.ApplyColourScheme(ColourScheme::WhiteMonochrome);
  } else if (key == "w") {
    p.ApplyColourScheme(ColourScheme::BlackMonochrome);
  } else if (key == std::string(1, kReturn)) {
    p.ApplyColourScheme(ColourScheme::FullColour);
  }
  g.FillBox({1, 344, 638, 462}, c.paper7);
}

}  // namespace fourierlab
