// Menu key 5: Fourier synthesis from up to six harmonics that the user types in, then
// picked with Left and Right and changed with Up and Down.
#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/topics.h"
#include "display/font.h"
#include "series/series_layout.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr float kAmplitudeLimit = 100;

// Every term of the selected order changes, so two terms of the same order move together.
// Only the limit in the direction of the step applies: a typed amplitude beyond the other
// limit walks back step by step.
void ChangeTermAmplitudes(float delta) {
  for (int k = 1; k <= kTermCount; ++k) {
    SeriesTerm& term = Term(k);
    if (term.order != selectedHarmonic) continue;
    term.amplitude += delta;
    if (delta > 0 && term.amplitude > kAmplitudeLimit) term.amplitude = kAmplitudeLimit;
    if (delta < 0 && term.amplitude < -kAmplitudeLimit) term.amplitude = -kAmplitudeLimit;
    SetColours(ink15);
    MoveCursor(18 + k, 59);
    PrintFormatted("####", term.amplitude, false);
  }
}

void RunSynthesisLoop() {
  TrapKey(trap::Left, SelectPreviousTerm);
  TrapKey(trap::Right, SelectNextTerm);
  TrapKey(trap::Up, RaiseTermAmplitude);
  TrapKey(trap::Down, LowerTermAmplitude);
  for (int key : {trap::Left, trap::Right, trap::Up, trap::Down}) EnableKeyTrap(key);
  for (;;) {
    DrawSynthesisPass();
    SetColours(ink15);
    WaitForKeyPress();
    PollKeyTraps();
    if (KeyWaiting()) {
      // Keys typed ahead must not reach the menu.
      while (KeyWaiting()) ReadKey();
      return;
    }
  }
}

}  // namespace

void DrawSynthesisPass() {
  PollKeyTraps();
  FillBox(447, 220, 635, 240, paper7);
  DrawTermMarker(10, 447, 440);
  PollKeyTraps();
  DrawSeriesAxes();
  PollKeyTraps();
  DrawTermBars();
  PollKeyTraps();
  DrawSynthesisPlot();
}

void RaiseTermAmplitude() { ChangeTermAmplitudes(1); }

void LowerTermAmplitude() { ChangeTermAmplitudes(-1); }

void OwnSynthesisScreen() {
  selectionIndex = 1;
  termCount = kTermCount;
  SetColours(ink8, paper7);
  ClearScreen();
  DrawSeriesFrame();
  DrawText(2, 90, ink1, kBoldFont, 1,
           " >>>>>       Fourier-Synthese nach individuellen Vorgaben       <<<<< ");
  DrawSeriesAxes();
  RunSynthesisDialogue();
  selectedHarmonic = Term(1).order;
  selectedLabel = NumberToText(selectedHarmonic);
  DrawEditBar();
  SetColours(ink14);
  RunSynthesisLoop();
}

}  // namespace fourierlab
