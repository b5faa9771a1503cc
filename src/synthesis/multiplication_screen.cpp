// Menu key 6: the product of two typed harmonics, which splits into a component of the
// sum and one of the difference of their orders.
#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/topics.h"
#include "display/font.h"
#include "series/series_layout.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr float kAmplitudeLimit = 100;

// H1 and H2 change when their order is the selected one; equal orders change together.
// Only the limit in the direction of the step applies.
void ChangeFactorAmplitudes(float delta) {
  constexpr double kRowY[] = {0, 266, 278};
  for (int k = 1; k <= 2; ++k) {
    SeriesTerm& term = Term(k);
    if (term.order != selectedHarmonic) continue;
    term.amplitude += delta;
    if (delta > 0 && term.amplitude > kAmplitudeLimit) term.amplitude = kAmplitudeLimit;
    if (delta < 0 && term.amplitude < -kAmplitudeLimit) term.amplitude = -kAmplitudeLimit;
    const double y = kRowY[k];
    FillBox(492, y, 512, y + 11, paper7);
    DrawText(y, 492, ink8, kSmallFont, 1, FormatNumber("###", term.amplitude));
  }
}

void RunProductLoop() {
  TrapKey(trap::Left, SelectPreviousTerm);
  TrapKey(trap::Right, SelectNextTerm);
  TrapKey(trap::Up, RaiseFactorAmplitude);
  TrapKey(trap::Down, LowerFactorAmplitude);
  TrapKey(trap::F12, BrandLinePause);
  for (int key : {trap::Left, trap::Right, trap::Up, trap::Down, trap::F12}) EnableKeyTrap(key);
  for (;;) {
    DrawProductPass();
    SetColours(ink15);
    WaitForKeyPress();
    PollKeyTraps();
    if (KeyWaiting()) {
      // Keys typed ahead (and the key that ended the F12 pause) must not reach the menu.
      while (KeyWaiting()) ReadKey();
      return;
    }
    UpdateProductAmplitude();
  }
}

}  // namespace

void DrawProductPass() {
  PollKeyTraps();
  FillBox(447, 220, 635, 240, paper7);
  PollKeyTraps();
  DrawProductAxes();
  DrawTermMarker(5, 452, 445);
  PollKeyTraps();
  DrawProductCurves();
  PollKeyTraps();
  DrawProductBars();
  DrawProductNotes();
}

void RaiseFactorAmplitude() { ChangeFactorAmplitudes(1); }

void LowerFactorAmplitude() { ChangeFactorAmplitudes(-1); }

void MultiplicationScreen() {
  selectionIndex = 1;
  termCount = 2;
  SetColours(ink8, paper7);
  ClearScreen();
  DrawSeriesFrame();
  DrawText(2, 110, ink1, kBoldFont, 1,
           " >>>>>       Multiplikative Mischung von Sinuskurven        <<<<< ");
  DrawProductAxes();
  if (!RunProductDialogue()) return;
  selectedHarmonic = Term(1).order;
  selectedLabel = NumberToText(selectedHarmonic);
  DrawProductFormula();
  DrawEditBar();
  SetColours(ink14);
  RunProductLoop();
}

}  // namespace fourierlab
