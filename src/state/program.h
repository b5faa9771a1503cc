#pragma once
// The program object: the display every screen draws on and all the state the screens
// share, in parts: the selection state that every menu entry resets, the formula panels'
// texts, the basics screen's, the synthesis screens' term table, the multiplication
// screen's values and the passes' caches. The program owns one and hands it to the
// screens; a screen's key handlers are lambdas over it.

#include <cstdint>

#include "display/display.h"
#include "state/basics_state.h"
#include "state/colour_roles.h"
#include "state/constants.h"
#include "state/drawn_curve.h"
#include "state/language.h"
#include "state/panel_texts.h"
#include "state/pass_caches.h"
#include "state/product_state.h"
#include "state/selection_state.h"
#include "state/term_table.h"

namespace fourierlab {

struct Program : SelectionState, PanelTexts, BasicsState, TermTable, ProductState, PassCaches {
  // A program speaks German unless it is given the texts of another language.
  explicit Program(Display& programDisplay, const Catalogue& programTexts = kGermanTexts);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Display& display;
  // The display's painter: every drawing of the screens goes through it.
  Painter& painter;
  // Every text the screens show, in the program's language.
  const Catalogue& texts;
  // The active colour scheme.
  ColourRoles colours;
  // The seed of the wave puzzle's targets: the same seed gives the same targets on every
  // level. The front end sets it from --seed or the page's link, or draws one when none
  // is given.
  std::uint64_t puzzleSeed = 0;

  // The drawing screen's curve.
  DrawnCurve drawnCurve;

  // What every entry of the main menu starts the topics from (SelectionState).
  void ResetForMenu() { SelectionState::ResetForMenu(); }

  // Makes `scheme` the active colour scheme. Draws nothing.
  void ApplyColourScheme(ColourScheme scheme) { colours = RolesOf(scheme); }
};

}  // namespace fourierlab
