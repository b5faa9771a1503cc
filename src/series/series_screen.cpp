#include "screens/brand_line.h"
#include "screens/topic_loop.h"
#include "state/program.h"
#include "series/series_screen.h"
#include "display/display.h"
#include "series/formula_panels.h"
#include "series/series_editing.h"
#include "series/series_layout.h"
#include "series/series_model.h"

namespace fourierlab {

namespace {

void BindCursorKeys(Program& p, const SeriesItem& data) {
  Display& d = p.display;
  const bool fine = data.fineSteps;
  d.TrapKey(trap::Up, [&p, fine] { fine ? RaiseAmplitudeFine(p) : RaiseAmplitude(p); });
  d.TrapKey(trap::Left, [&p] { SelectPreviousHarmonic(p); });
  d.TrapKey(trap::Right, [&p] { SelectNextHarmonic(p); });
  d.TrapKey(trap::Down, [&p, fine] { fine ? LowerAmplitudeFine(p) : LowerAmplitude(p); });
  for (int key : {trap::Up, trap::Left, trap::Right, trap::Down}) d.EnableKeyTrap(key);
  if (data.trapsF12) {
    d.TrapKey(trap::F12, [&p] { BrandLinePause(p); });
    d.EnableKeyTrap(trap::F12);
  } else {
    // F12 acts like any other key here and leaves the screen.
    d.DisableKeyTrap(trap::F12);
  }
}

}  // namespace

void RunSeriesScreen(Program& p, int item) {
  Display& d = p.display;
  const SeriesItem* data = FindSeriesItem(item);
  if (!data) return;

  BindCursorKeys(p, *data);
  p.selectionStep = data->selectionStep;
  p.baseAmplitude = data->baseAmplitude;
  OpenTopicScreen(p, data->titleX, p.texts.seriesTitles[static_cast<std::size_t>(item - kFirstSeriesItem)]);
  data->setAmplitudes(p);
  DrawSeriesFormula(p, item);
  DrawEditBar(p);
  AddSeriesSpectrumArea(p, data->fineSteps);

  RunTopicLoop(d, {.drawPass = [&] { DrawSeriesCycle(p, item); },
                   .drawLivePanel = [&] { DrawLiveFormula(p, item); },
                   .offersIdealCurve = true});
}

}  // namespace fourierlab
