// Picking one of the typed terms with Left and Right, and the marker under the spectrum
// that shows the pick.
#include <cmath>

#include "state/program.h"
#include "display/font.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// The marker shows the term the index stands at now; the index then moves.
void TakeSelectionAndMove(Program& p, int delta) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  p.selectedHarmonic = p.Term(p.selectionIndex).order;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  d.FillBox(455, 202, 630, 220, c.paper7);
  p.selectionIndex += delta;
  if (p.selectionIndex > p.termCount) p.selectionIndex = p.termCount;
  if (p.selectionIndex < 1) p.selectionIndex = 1;
}

}  // namespace

void SelectNextTerm(Program& p) { TakeSelectionAndMove(p, 1); }

void SelectPreviousTerm(Program& p) { TakeSelectionAndMove(p, -1); }

void DrawTermMarker(Program& p, float scale, float arrowBase, float labelBase) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  // An order that leaves the float range gives an infinite position; DrawText leaves out
  // texts that start far off the canvas.
  const float harmonic = p.selectedHarmonic;
  d.DrawText(SinglePrecisionPosition(arrowBase, scale, harmonic), 221, c.ink14, kBoldFont, 1,
             Text::Code(kArrowUp));
  d.DrawText(SinglePrecisionPosition(labelBase, scale, harmonic), 231, c.ink14, kSmallFont, 1,
             p.selectedLabel + "H");
}

void BindTermKeys(Program& p, std::function<void()> raise, std::function<void()> lower) {
  Display& d = p.display;
  d.TrapKey(trap::Left, [&p] { SelectPreviousTerm(p); });
  d.TrapKey(trap::Right, [&p] { SelectNextTerm(p); });
  d.TrapKey(trap::Up, std::move(raise));
  d.TrapKey(trap::Down, std::move(lower));
  for (int key : {trap::Left, trap::Right, trap::Up, trap::Down}) d.EnableKeyTrap(key);
}

}  // namespace fourierlab
