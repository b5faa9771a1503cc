#include "basics/basics_screen.h"

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/topics.h"
#include "basics/basics_state.h"
#include "display/display.h"
#include "display/font.h"
#include "series/series_editing.h"
#include "series/series_layout.h"

namespace fourierlab {
namespace {

void BindBasicsKeys() {
  TrapKey(trap::Left, BasicsLeft);
  TrapKey(trap::Right, BasicsRight);
  TrapKey(trap::Up, RaiseAmplitudeFine);
  TrapKey(trap::Down, LowerAmplitudeFine);
  TrapKey(trap::F12, BrandLinePause);
  for (int key : {trap::Left, trap::Right, trap::Up, trap::Down, trap::F12}) EnableKeyTrap(key);
}

// The first three harmonics of a signal; all higher orders start silent.
void LoadBasicsAmplitudes() {
  harmonicAmplitude[1] = baseAmplitude;
  harmonicAmplitude[2] = baseAmplitude / 2;
  harmonicAmplitude[3] = baseAmplitude / 3;
  for (int n = 4; n <= kHarmonicCount; ++n) harmonicAmplitude[static_cast<std::size_t>(n)] = 0;
}

}  // namespace

void RunBasicsScreen() {
  BindBasicsKeys();
  // The spectrum grid stands lower than on the series screens to leave room for the
  // legend and the overtone labels above it.
  spectrumLabelY = 172;
  spectrumTop = 70;
  spectrumBottom = 170;
  selectionStep = 1;
  baseAmplitude = 50;
  introDrawn = false;

  SetColours(ink8, paper7);
  ClearScreen();
  DrawSeriesFrame();
  DrawText(2, 40, ink1, kBoldFont, 1,
           " >>>>>      - Grundlagen - Harmonische - Oberwellen - Summenkurven -      <<<<< ");
  DrawBasicsTextBlock();
  LoadBasicsAmplitudes();
  DrawEditBar();

  for (;;) {
    DrawBasicsPass();
    WaitForKeyPress();
    introDrawn = true;
    if (KeyWaiting()) {
      // Keys typed ahead are dropped, so the menu starts without them.
      while (!ReadKey().empty()) {
      }
      return;
    }
    DrawBasicsFormulaPanel();
  }
}

}  // namespace fourierlab
