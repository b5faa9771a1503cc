#pragma once
// The term table of the synthesis screens (menu keys 5 and 6): the typed harmonics, the
// selection among them and the rows of the next input fields.

#include <array>
#include <cstddef>

#include "state/colour_roles.h"
#include "state/series_term.h"

namespace fourierlab {

struct TermTable {
  // Terms 1 to 6; index 0 is not used. The colour roles are those of the own synthesis.
  std::array<SeriesTerm, kTermCount + 1> seriesTerms = {
      SeriesTerm{},
      SeriesTerm{.colourRole = &ColourRoles::ink4},
      SeriesTerm{.colourRole = &ColourRoles::ink2},
      SeriesTerm{.colourRole = &ColourRoles::ink1},
      SeriesTerm{.colourRole = &ColourRoles::ink3},
      SeriesTerm{.colourRole = &ColourRoles::ink5},
      SeriesTerm{.colourRole = &ColourRoles::ink6},
  };
  SeriesTerm& Term(int k) { return seriesTerms[static_cast<std::size_t>(k)]; }
  // The unit curves of terms 1 to 6 as the last pass drew them (index 0 unused).
  std::array<TermSines, kTermCount + 1> termSines;
  // The highest term the selection reaches, and the position of the selection in 1 to
  // termCount.
  int termCount = kTermCount;
  int selectionIndex = 1;
  // Text-grid rows of the next input fields of order, phase and amplitude.
  int orderRow = 18;
  int phaseRow = 18;
  int amplitudeRow = 18;
  // The order typed last; the phase and amplitude prompts show it.
  float currentOrder = 0;
  // The harmonic just completed, in the colour it is drawn in; the curve plot reads it.
  SeriesTerm currentHarmonic;
};

}  // namespace fourierlab
