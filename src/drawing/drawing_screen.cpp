#include "drawing/drawing_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/font.h"
#include "drawing/drawing_layout.h"
#include "drawing/starting_shapes.h"
#include "screens/screen_descriptions.h"
#include "screens/pointer_areas.h"
#include "screens/topic_loop.h"
#include "screens/amplitude_editing.h"
#include "screens/topic_geometry.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The lower plot's zero line and the columns of its two periods.
constexpr int kZeroRow = topic::kLowerPlot.zeroY;
constexpr int kFirstColumn = topic::kPlotLeft;
constexpr int kLastColumn = topic::kPlotRight;

// The keyboard's drawing cursor: six points (9 degrees) wide, moved by its width, and
// Up and Down raise or lower its points by 5.
constexpr int kCursorWidth = 6;
constexpr float kCursorHeightStep = 5;

void CurveChanged(DrawnCurve& curve) { curve.fundamentalHz = 0; }

void MoveCursor(Program& p, int direction) {
  DrawnCurve& curve = p.drawnCurve;
  curve.cursor = ((curve.cursor + direction * kCursorWidth) % kCurvePoints + kCurvePoints) % kCurvePoints;
}

void RaiseAtCursor(Program& p, float step) {
  DrawnCurve& curve = p.drawnCurve;
  if (!curve.drawingMode) return;
  for (int i = 0; i < kCursorWidth; ++i) {
    float& h = curve.heights[static_cast<std::size_t>((curve.cursor + i) % kCurvePoints)];
    h = std::clamp(h + step, -kCurveHeightLimit, kCurveHeightLimit);
  }
  CurveChanged(curve);
}

// Left and Right select a harmonic, or in the drawing mode move the cursor; Up and Down
// raise and lower the curve at the cursor in the drawing mode.
std::vector<ScreenKey> CursorKeys(Program& p) {
  return {
      {trap::Left, [&p] { p.drawnCurve.drawingMode ? MoveCursor(p, -1) : SelectPreviousHarmonic(p); }},
      {trap::Right, [&p] { p.drawnCurve.drawingMode ? MoveCursor(p, 1) : SelectNextHarmonic(p); }},
      {trap::Up, [&p] { RaiseAtCursor(p, kCursorHeightStep); }},
      {trap::Down, [&p] { RaiseAtCursor(p, -kCursorHeightStep); }},
  };
}

// The drawn curve itself, all the harmonics its points can tell, for listening.
void PlayDrawnCurve(Program& p) {
  const std::vector<HarmonicRow> rows = AnalyseCurve(p.drawnCurve.heights, kCurvePoints / 2 - 1);
  p.display.PlaySignal(HarmonicComponents(rows));
}

std::vector<TypedKey> ShapeKeys(Program& p) {
  std::vector<TypedKey> keys;
  for (char shape = 'a'; shape <= 'f'; ++shape) {
    keys.push_back({std::string(1, shape), [&p, shape] {
                      FillStartingShape(shape, p.drawnCurve.heights);
                      CurveChanged(p.drawnCurve);
                    }});
  }
  keys.push_back({ExtendedKey(scan::Del), [&p] {
                    FlattenCurve(p.drawnCurve.heights);
                    CurveChanged(p.drawnCurve);
                  }});
  keys.push_back({" ", [&p] { p.drawnCurve.drawingMode = !p.drawnCurve.drawingMode; }});
  keys.push_back({"h", [&p] { PlayDrawnCurve(p); }});
  return keys;
}

void AddPointerAreas(Program& p) {
  Display& d = p.display;
  PointerTarget plot;
  plot.left = kFirstColumn;
  plot.right = kLastColumn;
  plot.top = 225;
  plot.bottom = 455;
  plot.stroke = [&p](Point from, Point to) { DrawStroke(p.drawnCurve, from, to); };
  d.pointer.targets.Add(std::move(plot));
  AddSpectrumArea(d, {.selectTowards = [&p](Point at) -> std::optional<InputEvent> {
                        const std::optional<int> order = SeriesBarAt(at.x);
                        if (!order) return std::nullopt;
                        // The bars are selected with Left and Right outside the drawing mode.
                        if (p.drawnCurve.drawingMode) return CharacterPress(' ');
                        return SelectTowards(p.selectedHarmonic, *order, 1);
                      },
                      .amplitudeTowards = {}});
  AddDrawingBarButtons(p);
}

}  // namespace

void DrawStroke(DrawnCurve& curve, Point from, Point to) {
  // The pointer's places are whole pixels on the canvas; anything else is dropped.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
  if (from.x > to.x) std::swap(from, to);
  const int first = static_cast<int>(std::max(std::ceil(from.x), double{kFirstColumn}));
  const int last = static_cast<int>(std::min(std::floor(to.x), double{kLastColumn}));
  for (int x = first; x <= last; ++x) {
    const double part = to.x == from.x ? 1.0 : (x - from.x) / (to.x - from.x);
    const double y = from.y + part * (to.y - from.y);
    const double height = std::clamp(static_cast<double>(kZeroRow) - y, -double{kCurveHeightLimit}, double{kCurveHeightLimit});
    curve.heights[static_cast<std::size_t>((x - kFirstColumn) % kCurvePoints)] = static_cast<float>(height);
  }
  if (first <= last) CurveChanged(curve);
}

void GiveCurve(Program& p, const SoundPeriod& period) {
  p.drawnCurve.heights = period.heights;
  p.drawnCurve.fundamentalHz = period.fundamentalHz;
  p.drawnCurve.given = true;
}

bool TakeArrivedSound(Program& p, const ArrivedSound& sound) {
  static_assert(std::tuple_size_v<decltype(Catalogue::soundProblems)> ==
                static_cast<std::size_t>(SoundProblem::NoMicrophone) + 1);
  Display& d = p.display;
  PeriodFinding found;
  if (sound.noMicrophone) {
    found.problem = SoundProblem::NoMicrophone;
  } else if (sound.source == ArrivedSound::Source::File) {
    found = PeriodOfWave(sound.waveFile);
  } else {
    found = FindOnePeriod(MonoSound{sound.sampleRate, sound.samples});
  }
  if (!found.period) {
    const std::string_view line = p.texts.soundProblems[static_cast<std::size_t>(found.problem)];
    const std::string said = sound.name.empty() ? std::string(line) : sound.name + ": " + std::string(line);
    d.SetCaption(said);
    // A screen reader says it too: the line beside the picture is not read by itself.
    d.DescribeChange("sound", said);
    return false;
  }
  GiveCurve(p, *found.period);
  d.SetCaption("");
  return true;
}

HarmonicTable CurveHarmonics(const DrawnCurve& curve) { return AnalyseCurve(curve.heights); }

void RunDrawingScreen(Program& p) {
  Display& d = p.display;
  DrawnCurve& curve = p.drawnCurve;
  if (!curve.given) {
    FlattenCurve(curve.heights);
    curve.fundamentalHz = 0;
  }
  curve.given = false;
  curve.drawingMode = false;
  curve.cursor = 0;
  p.selectionStep = 1;
  OpenDrawingScreen(p);
  RunTopicLoop(d, {.keys = CursorKeys(p),
                   .addHitMap = [&p] { AddPointerAreas(p); },
                   .drawPass = [&p] { DrawDrawingPass(p); },
                   .describe = [&p] { return DescribeTopic(p, {.title = p.texts.drawingTitle, .withSelection = false}); },
                   .offersIdealCurve = true,
                   .typedKeys = ShapeKeys(p)});
}

}  // namespace fourierlab
