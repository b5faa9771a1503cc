/*
 * Sets up one series screen and hands it to the topic loop. The item's row supplies the selection
 * step, base amplitude, title position and amplitude rule; the formula and edit bar are drawn once
 * before the loop starts. The loop's callbacks for keys, pointer, drawing and description share
 * the one Program, so an amplitude changed by a key is what the next pass draws.
 */
#include "series/series_screen.h"

#include "display/display.h"
#include "screens/amplitude_editing.h"
#include "screens/brand_line.h"
#include "screens/screen_descriptions.h"
#include "screens/topic_frame.h"
#include "screens/topic_loop.h"
#include "series/formula_panels.h"
#include "series/series_model.h"
#include "series/series_pass.h"
#include "state/program.h"

namespace fourierlab {

namespace {

// The cursor keys of every series screen, with fine amplitude steps on the triangle;
// F12 only where the item offers the brand-line pause, elsewhere it leaves the screen
// like any other key.
std::vector<ScreenKey> SeriesKeys(Program& p, const SeriesItem& data) {
  // The handlers keep this flag by value, so they do not depend on `data` once the list is
  // returned.
  const bool fine = data.fineSteps;
  std::vector<ScreenKey> keys = {
      {trap::Up, [&p, fine] { fine ? RaiseAmplitudeFine(p) : RaiseAmplitude(p); }},
      {trap::Left, [&p] { SelectPreviousHarmonic(p); }},
      {trap::Right, [&p] { SelectNextHarmonic(p); }},
      {trap::Down, [&p, fine] { fine ? LowerAmplitudeFine(p) : LowerAmplitude(p); }},
  };
  if (data.trapsF12) keys.push_back({trap::F12, [&p] { BrandLinePause(p); }});
  return keys;
}

}  // namespace

void RunSeriesScreen(Program& p, int item) {
  const SeriesItem* data = FindSeriesItem(item);
  // Leaves the screen and the Program untouched for an unknown item, and keeps the index into
  // seriesTitles below in range.
  if (!data) return;

  // Both values must be in place before setAmplitudes runs, because the rules divide
  // p.baseAmplitude.
  p.selectionStep = data->selectionStep;
  p.baseAmplitude = data->baseAmplitude;
  // Clears the canvas, so the formula and the edit bar can only be drawn after it.
  OpenTopicScreen(p, data->titleX, p.texts.seriesTitles[static_cast<std::size_t>(item - kFirstSeriesItem)]);
  data->setAmplitudes(p);
  DrawSeriesFormula(p, item);
  DrawEditBar(p);

  RunTopicLoop(p.display, {.keys = SeriesKeys(p, *data),
                           .addHitMap =
                               [&p, data] {
                                 AddEditBarButtons(p.display);
                                 AddSeriesSpectrumArea(p, data->fineSteps);
                               },
                           .drawPass = [&] { DrawSeriesCycle(p, item); },
                           .drawLivePanel = [&] { DrawLiveFormula(p, item); },
                           .describe =
                               [&p, item] {
                                 return DescribeTopic(
                                     p, {.title = p.texts.seriesTitles[static_cast<std::size_t>(item - kFirstSeriesItem)],
                                         .idealItem = item,
                                         .idealAmplitude = p.baseAmplitude});
                               },
                           .offersIdealCurve = true});
}

}  // namespace fourierlab
