#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "basics/basics_screen.h"
#include "display/display.h"
#include "display/font.h"
#include "series/formula_panels.h"

namespace fourierlab {
namespace {

// " * sin( 1wt +  0°) +" ... " * sin(17wt +  0°) +": the order right-aligned in two
// places. Every harmonic of this screen has phase 0.
std::string TermTail(int order) {
  std::string orderText = std::to_string(order);
  if (orderText.size() < 2) orderText.insert(0, " ");
  return " * sin(" + orderText + "wt +  0°) +";
}

}  // namespace

void DrawBasicsFormulaPanel() {
  FormatAmplitudes();
  FillBox(450, 208, 638, 462, paper7);
  DrawText(213, 451, ink8, kLightFont, 1, "mathematische Funktion dazu:");
  DrawText(227, 451, ink8, kSmallFont, 1, "u(t) =");
  for (int n = 1; n <= kHarmonicCount; ++n) {
    const std::string lead = n == 1 ? "  = " : "  + ";
    DrawText(237 + 10 * (n - 1), 451, ink8, kSmallFont, 1,
             lead + amplitudeText[static_cast<std::size_t>(n)] + TermTail(n));
  }
}

}  // namespace fourierlab
