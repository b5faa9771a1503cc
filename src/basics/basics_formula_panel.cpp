/*
 * Redraws the right-hand panel as a sum of sine terms, one row per order, from the amplitude texts
 * that FormatAmplitudes prepares first.
 */
#include <string>

#include "state/program.h"
#include "basics/basics_screen.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/amplitude_texts.h"

namespace fourierlab {
namespace {

// " * sin( 1wt +  0°) +" ... " * sin(17wt +  0°) +": the order right-aligned in two
// places. Every harmonic of this screen has phase 0.
std::string TermTail(int order) {
  std::string orderText = std::to_string(order);
  // Padding turns order 5 into " 5", so the columns line up with order 17.
  if (orderText.size() < 2) orderText.insert(0, " ");
  return " * sin(" + orderText + "wt +  0°) +";
}

}  // namespace

void DrawBasicsFormulaPanel(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  FormatAmplitudes(p);
  g.FillBox({450, 208, 638, 462}, c.paper7);
  g.DrawText({451, 213}, LightFont, c.ink8, p.texts.functionCaption);
  g.DrawText({451, 227}, SmallFont, c.ink8, "u(t) =");
  for (int n = 1; n <= kHarmonicCount; ++n) {
    const std::string lead = n == 1 ? "  = " : "  + ";
    // Rows are 10 pixels apart: order 1 stands at y 237 and order 17 at 397, inside the cleared
    // box.
    g.DrawText({451, 237 + 10 * (n - 1)}, SmallFont, c.ink8, lead + p.amplitudeText[static_cast<std::size_t>(n)] + TermTail(n));
  }
}

}  // namespace fourierlab
