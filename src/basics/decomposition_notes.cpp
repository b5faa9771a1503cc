#include <array>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

// The rows of the notes at x 453, in the order of the catalogue. Below the spectrum
// panel and outside the plots, so no pass erases them.
constexpr auto kNoteRows = std::to_array<int>({240, 252, 264, 276, 288, 300, 312, 326, 338,
                                               350, 362, 374, 386, 398, 410, 422, 434, 446});

}  // namespace

void DrawDecompositionNotes(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  static_assert(kNoteRows.size() == std::tuple_size_v<decltype(Catalogue::decompositionNotes)>);
  for (std::size_t i = 0; i < kNoteRows.size(); ++i) {
    g.DrawText({453, kNoteRows[i]}, LightFont, c.ink15, p.texts.decompositionNotes[i]);
  }
  // Underlines the heading that begins the technical note, from the pixel before it to
  // the pixel after it.
  const int headingEnd = 453 + TextAdvance(LightFont, Text(p.texts.decompositionNoteHeading).codes(), 1);
  g.DrawLine({452, 337}, {headingEnd - 1, 337}, c.ink15);
}

}  // namespace fourierlab
