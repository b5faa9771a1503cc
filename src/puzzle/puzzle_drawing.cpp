/*
 * Draws the wave puzzle's pictures from the game's state and keeps nothing between calls. The
 * curves plotted here all take their values from HarmonicValue: single harmonics stand around row
 * 120 and sums around row 340, with values subtracted because rows count downward. The puzzle loop
 * draws the bottom band once, then in each round the panel followed by the pass. The bars and the
 * selection marker are given only the shared Program, not the game, so the loop copies the attempt
 * there first.
 */
#include "puzzle/puzzle_drawing.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"
#include "screens/harmonic_sampling.h"
#include "screens/standard_waveforms.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The puzzle's harmonics 1 to 9 take the colours of the sawtooth screens, which show
// every order: their single curves and their bars.
constexpr OrderColours kCurveColours = {nullptr,          &ColourRoles::ink4, &ColourRoles::ink1, &ColourRoles::ink2,
                                        &ColourRoles::ink3, &ColourRoles::ink5, &ColourRoles::ink6, &ColourRoles::ink8,
                                        &ColourRoles::ink9, &ColourRoles::ink12};

// The value of harmonic n of `wave` at angle t of the fundamental, upward positive.
float HarmonicValue(const PuzzleWave& wave, int n, float t) {
  const PuzzleHarmonic& h = wave[static_cast<std::size_t>(n)];
  if (h.amplitude == 0) return 0;
  // The phase is added after t is multiplied by n, so it counts in degrees of the harmonic's own
  // period. With n = 2, t = 30 and a phase of 30 the angle is 90 degrees, and an amplitude of 50
  // gives 50.
  const float angle = kRadiansPerDegree * (t * static_cast<float>(n) + static_cast<float>(h.phaseDegrees));
  return static_cast<float>(h.amplitude) * std::sin(angle);
}

float SumValue(const PuzzleWave& wave, float t) {
  float sum = 0;
  for (int n = 1; n <= kPuzzleOrders; ++n) sum += HarmonicValue(wave, n, t);
  return sum;
}

// Every second sample: the target's curve reads as dotted beside the attempt's, in every
// scheme, monochrome ones included.
void PlotDottedSum(Program& p, const PuzzleWave& wave, Colour colour) {
  Display& d = p.display;
  Painter& g = p.painter;
  int i = 0;
  SweepSampleTimes(d, [&](float t) {
    // The counter lives outside the lambda and is captured by reference, so it runs on through the
    // sweep: samples 0, 2, 4 and so on are plotted.
    if (i++ % 2 != 0) return;
    g.SetPixel({SampleX(t), 340.0f - SumValue(wave, t)}, colour);
  });
}

std::string AttemptRow(int n, const PuzzleHarmonic& harmonic) {
  // Only the text uses the normalised copy; the curves take amplitude and phase as the attempt
  // stores them.
  const PuzzleHarmonic h = Normalised(harmonic);
  return std::string(n == 1 ? "  = " : "  + ") + FormatNumber("###", h.amplitude) + " * sin( " + std::to_string(n) +
         "wt + " + FormatNumber("###", h.phaseDegrees) + "°) +";
}

}  // namespace

void DrawPuzzlePass(Program& p, const WavePuzzle& game) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const OrderColours& curveColours = kCurveColours;
  d.PollKeyTraps();
  g.FillBox({447, 220, 635, 240}, c.paper7);
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  DrawSelectionMarker(p);
  if (RulesOfLevel(game.level()).targetShown) PlotDottedSum(p, game.target(), c.idealCurve);
  // The attempt as it stands at each sample: a key pressed during the pass shows at once.
  SweepSampleTimes(d, [&](float t) {
    const int column = Painter::PixelColumn(SampleX(t));
    if (column < 0) return;
    const PuzzleWave& attempt = game.attempt();
    float sum = 0;
    // Each harmonic is computed once for both its own curve and the sum, so the two plots agree
    // even if a key changes the attempt between samples. Values of 30 and -10 land on rows 90 and
    // 130, and their sum of 20 on row 320.
    for (int n = 1; n <= kPuzzleOrders; ++n) {
      const float value = HarmonicValue(attempt, n, t);
      sum += value;
      g.SetCurvePoint(column, 120.0f - value, c[curveColours[static_cast<std::size_t>(n)]]);
    }
    g.SetCurvePoint(column, 340.0f - sum, c.ink14);
  });
  d.PollKeyTraps();
  // A copy of the shared colour table, in which the orders beyond the puzzle's lose their colour.
  OrderColours bars = kFlatSawtoothBars;
  for (int n = kPuzzleOrders + 1; n <= kHarmonicCount; ++n) bars[static_cast<std::size_t>(n)] = nullptr;
  DrawHarmonicBars(p, HarmonicSet::AllOrders, bars);
}

void DrawPuzzlePanel(Program& p, const WavePuzzle& game, const std::vector<std::string>& lines) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({450, 238, 638, 462}, c.paper7);
  g.DrawText({451, 243}, LightFont, c.ink8, p.texts.puzzleAttemptCaption);
  for (int n = 1; n <= kPuzzleOrders; ++n) {
    g.DrawText({451, 247 + 10 * n}, SmallFont, c.ink8, AttemptRow(n, game.attempt()[static_cast<std::size_t>(n)]));
  }
  const auto& status = p.texts.puzzleStatus;
  g.DrawText({451, 351}, SmallFont, c.ink15, std::string(status[0]) + std::to_string(game.level()) + std::string(status[1]) + std::to_string(game.score()));
  g.DrawText({451, 361}, SmallFont, c.ink15, std::string(status[2]) + std::to_string(game.seed()));
  int y = 375;
  for (const std::string& line : lines) {
    // Rows 375 to 455 hold nine lines; a tenth would start at 465, below the cleared box, and is
    // dropped.
    if (y > 455) break;
    // The solved line is recognised by its text, the same catalogue entry that HintLines returns
    // when there are no hints.
    const bool solved = line == p.texts.puzzleHints[5];
    g.DrawText({451, y}, SmallFont, solved ? c.ink2 : c.ink12, line);
    y += 10;
  }
}

void DrawPuzzleBar(Program& p, const WavePuzzle& game) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  DrawEditKeys(p);
  const Font& font = BoldFont;
  // Matched by index with the texts of puzzleEditBar, so both must keep the same order and the
  // texts may not outnumber these four entries.
  const std::vector<InputEvent> keys[] = {{ExtendedPress(scan::PgUp)}, {CharacterPress(kReturn)},
                                          {CharacterPress('a')}, {CharacterPress(kEscape)}};
  const bool phases = RulesOfLevel(game.level()).phaseKeys;
  int x = 220;
  for (std::size_t k = 0; k < p.texts.puzzleEditBar.size(); ++k) {
    const Text text(p.texts.puzzleEditBar[k]);
    const int width = TextAdvance(font, text.codes(), 1);
    // Entry 0 is the phase key. On levels without phase keys it gets neither text nor button, but
    // x still moves past it, so the other entries keep their places.
    if (k > 0 || phases) {
      g.DrawText({x, 466}, BoldFont, c.special4, text);
      AddTextArea(d, {x, 466}, BoldFont, text, keys[k], 1);
    }
    x += width + 12;
  }
  for (int sx : {124, 215, 552}) g.DrawLine({sx, 464}, {sx, 478}, c.ink15);
  AddEditBarArrows(d);
}

void DrawPuzzleLevelPage(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const auto& levels = p.texts.puzzleLevels;
  g.DrawText({30, 36}, BoldFont, c.ink1, levels[0]);
  for (int level = 1; level <= kPuzzleLevels; ++level) {
    const int y = 44 + 26 * level;
    g.DrawText({40, y}, BoldFont, c.ink8, levels[static_cast<std::size_t>(level)]);
    // The button sends the level's digit, which RunWavePuzzle turns back into the number; one
    // character is enough only up to level 9.
    AddTextArea(d, {40, y}, BoldFont, levels[static_cast<std::size_t>(level)],
                {CharacterPress(static_cast<char>('0' + level))}, 4);
  }
  // The texts after the level names are plain lines from row 260 on, without buttons.
  for (std::size_t k = kPuzzleLevels + 1; k < levels.size(); ++k) {
    g.DrawText({30, 260 + 20 * static_cast<int>(k - kPuzzleLevels - 1)}, LightFont, c.ink8, levels[k]);
  }
  const auto& keys = p.texts.puzzleKeys;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    g.DrawText({453, 30 + 18 * static_cast<int>(k)}, LightFont, k == 0 ? c.ink1 : c.ink8, keys[k]);
  }
}

void DrawPhaseExperiment(Program& p, const PuzzleWave& wave, const PuzzleWave& scrambled) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  DrawSeriesPlots(p, 462);
  // Blanks the inside of the upper plot for the explanation, so it has to follow DrawSeriesPlots.
  g.FillBox({21, 21, 439, 219}, c.paper7);
  const auto& lines = p.texts.puzzleExperiment;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    g.DrawText({30, 30 + 24 * static_cast<int>(k)}, LightFont, k + 1 == lines.size() ? c.ink1 : c.ink8, lines[k]);
  }
  PlotDottedSum(p, wave, c.idealCurve);
  // Plotted at every sample, which sets the scrambled wave apart from the dotted one on the same
  // zero row.
  SweepSampleTimes(d, [&](float t) { g.SetPixel({SampleX(t), 340.0f - SumValue(scrambled, t)}, c.ink14); });
}

}  // namespace fourierlab
