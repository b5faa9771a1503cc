#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/topics.h"
#include "display/display.h"
#include "series/formula_panels.h"
#include "series/series_editing.h"
#include "series/series_layout.h"
#include "series/series_model.h"

namespace fourierlab {

namespace {

void BindCursorKeys(const SeriesItem& data) {
  TrapKey(trap::Up, data.fineSteps ? RaiseAmplitudeFine : RaiseAmplitude);
  TrapKey(trap::Left, SelectPreviousHarmonic);
  TrapKey(trap::Right, SelectNextHarmonic);
  TrapKey(trap::Down, data.fineSteps ? LowerAmplitudeFine : LowerAmplitude);
  for (int key : {trap::Up, trap::Left, trap::Right, trap::Down}) EnableKeyTrap(key);
  if (data.trapsF12) {
    TrapKey(trap::F12, BrandLinePause);
    EnableKeyTrap(trap::F12);
  } else {
    // F12 acts like any other key here and leaves the screen.
    DisableKeyTrap(trap::F12);
  }
}

}  // namespace

void RunSeriesScreen(int item) {
  const SeriesItem* data = FindSeriesItem(item);
  if (!data) return;

  BindCursorKeys(*data);
  selectionStep = data->selectionStep;
  baseAmplitude = data->baseAmplitude;
  SetColours(ink8, paper7);
  ClearScreen();
  DrawSeriesFrame();
  DrawSeriesTitle(item);
  data->setAmplitudes();
  DrawSeriesFormula(item);
  DrawEditBar();

  for (;;) {
    DrawSeriesCycle(item);
    WaitForKeyPress();
    PollKeyTraps();
    if (KeyWaiting()) {
      // Keys typed ahead are dropped so that the menu does not act on them.
      while (!ReadKey().empty()) {
      }
      return;
    }
    DrawLiveFormula(item);
  }
}

}  // namespace fourierlab
