#include "puzzle/puzzle_screen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "display/display.h"
#include "display/listen.h"
#include "puzzle/puzzle_drawing.h"
#include "screens/pointer_areas.h"
#include "screens/screen_descriptions.h"
#include "screens/topic_frame.h"
#include "screens/topic_geometry.h"
#include "screens/topic_loop.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The title starts where the other topic titles of its length start.
constexpr double kTitleX = 40;

std::vector<SignalComponent> Components(const PuzzleWave& wave) {
  std::vector<SignalComponent> components;
  for (int n = 1; n <= kPuzzleOrders; ++n) {
    const PuzzleHarmonic& h = wave[static_cast<std::size_t>(n)];
    components.push_back({double(n), double(h.amplitude), double(h.phaseDegrees)});
  }
  return components;
}

int SelectedPuzzleOrder(const Program& p) {
  if (!(p.selectedHarmonic >= 1)) return 1;
  if (p.selectedHarmonic >= kPuzzleOrders) return kPuzzleOrders;
  return static_cast<int>(std::lround(p.selectedHarmonic));
}

void MoveSelection(Program& p, int delta) {
  p.selectedHarmonic = static_cast<float>(std::clamp(SelectedPuzzleOrder(p) + delta, 1, kPuzzleOrders));
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  // As on the series screens: the lower edge of the spectrum panel is blank until the pass.
  p.painter.FillBox({455, 202, 630, 220}, p.colours.paper7);
}

// The shared amplitudes follow the attempt, so the spectrum and the formula show it as
// on the other screens.
void MirrorAttempt(Program& p, const WavePuzzle& game) {
  p.harmonicAmplitude.fill(0);
  p.harmonicPhase.fill(0);
  for (int n = 1; n <= kPuzzleOrders; ++n) {
    const PuzzleHarmonic h = game.attempt()[static_cast<std::size_t>(n)];
    p.harmonicAmplitude[static_cast<std::size_t>(n)] = static_cast<float>(h.amplitude);
    p.harmonicPhase[static_cast<std::size_t>(n)] = static_cast<float>(h.phaseDegrees);
  }
}

// The trapped keys: Left and Right choose, Up and Down change the amplitude.
std::vector<ScreenKey> CursorKeys(Program& p, WavePuzzle& game) {
  return {
      {trap::Left, [&p] { MoveSelection(p, -1); }},
      {trap::Right, [&p] { MoveSelection(p, 1); }},
      {trap::Up, [&p, &game] { game.RaiseAmplitude(SelectedPuzzleOrder(p)); }},
      {trap::Down, [&p, &game] { game.LowerAmplitude(SelectedPuzzleOrder(p)); }},
  };
}

void BindKeys(Display& d, const std::vector<ScreenKey>& keys) {
  for (const ScreenKey& key : keys) {
    d.TrapKey(key.trapKey, key.handler);
    d.EnableKeyTrap(key.trapKey);
  }
  d.DisableKeyTrap(trap::F12);
}

// A tap on a bar of orders 1 to 9 selects it; a drag sets the selected amplitude.
void AddPuzzleSpectrumArea(Program& p, const WavePuzzle& game) {
  SpectrumArea area;
  area.selectTowards = [&p](Point at) -> std::optional<InputEvent> {
    const std::optional<int> order = SeriesBarAt(at.x);
    if (!order || *order > kPuzzleOrders) return std::nullopt;
    return SelectTowards(p.selectedHarmonic, *order, 1);
  };
  area.amplitudeTowards = [&p, &game](Point at) -> std::optional<InputEvent> {
    const int amplitude = game.attempt()[static_cast<std::size_t>(SelectedPuzzleOrder(p))].amplitude;
    return StepTowards(static_cast<float>(amplitude), 120.0f - static_cast<float>(at.y), kPuzzleAmplitudeStep,
                       -kPuzzleAmplitudeLimit, kPuzzleAmplitudeLimit);
  };
  AddSpectrumArea(p.display, std::move(area));
}

// The lines beside the picture (and in the runner's report): the status, then the lines
// of the check. Emptied first, so that the same line twice in a row is told twice.
void ShowBesidePicture(Program& p, const WavePuzzle& game, const std::vector<std::string>& lines) {
  Display& d = p.display;
  d.SetCaption("");
  for (const std::string& line : StatusLines(p.texts, game)) d.SetCaption(line);
  for (const std::string& line : lines) d.SetCaption(line);
}

// A short rising tune for a solved target.
void PlaySolvedTune(Display& d) {
  for (const auto& [frequencyHz, ticks] : {std::pair{523.0, 2}, {659.0, 2}, {784.0, 2}, {1047.0, 5}})
    d.PlayTone(frequencyHz, ticks);
}

void RunPhaseExperiment(Program& p, const WavePuzzle& game) {
  Display& d = p.display;
  const PuzzleWave& wave = game.ExperimentWave();
  const PuzzleWave scrambled = game.ScrambledPhases();
  DrawPhaseExperiment(p, wave, scrambled);
  // The one, a pause, then the other.
  d.PlaySignal(Components(wave));
  d.Delay(kListenSeconds + 0.5);
  d.PlaySignal(Components(scrambled));
  // Any key or a tap anywhere goes back to the puzzle.
  const PointerTargets::Layer layer = OpenTapToContinue(d);
  d.WaitForKey();
  d.pointer.targets.Close(layer);
  d.DropTypedKeys();
}

// A key of the keyboard buffer and what it does on the puzzle; Esc leaves, every key not
// listed is ignored.
struct BufferKey {
  std::string key;
  std::function<void()> handler;
};

std::vector<BufferKey> PuzzleKeys(Program& p, WavePuzzle& game, std::vector<std::string>& lines) {
  Display& d = p.display;
  const auto check = [&p, &d, &game, &lines] {
    const std::vector<PuzzleHint> hints = game.Check();
    lines = HintLines(p.texts, hints);
    if (hints.empty()) PlaySolvedTune(d);
    ShowBesidePicture(p, game, lines);
  };
  const auto answer = [&p, &game, &lines] {
    lines = {std::string(game.ShowAnswer() ? p.texts.puzzleAnswerShown : p.texts.puzzleCheckFirst)};
  };
  const auto experiment = [&p, &game] { RunPhaseExperiment(p, game); };
  const auto hear = [&d, &game] { d.PlaySignal(Components(game.attempt())); };
  const auto turn = [&p, &game](int direction) {
    return [&p, &game, direction] { game.TurnPhase(SelectedPuzzleOrder(p), direction); };
  };
  std::vector<BufferKey> keys = {
      {std::string(1, kReturn), check}, {"a", answer},     {"A", answer}, {"p", experiment},
      {"P", experiment},                {"h", hear},       {"H", hear},   {ExtendedKey(scan::PgUp), turn(1)},
      {ExtendedKey(scan::PgDn), turn(-1)},
  };
  // Cursor keys typed ahead before they were trapped (while the menu still blinked) do
  // what the trapped keys do.
  const auto scanOf = [](int trapKey) {
    switch (trapKey) {
      case trap::Left: return scan::Left;
      case trap::Right: return scan::Right;
      case trap::Up: return scan::Up;
      default: return scan::Down;
    }
  };
  for (const ScreenKey& key : CursorKeys(p, game)) keys.push_back({ExtendedKey(scanOf(key.trapKey)), key.handler});
  return keys;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

// In words, for a screen reader: the attempt as on every topic screen (its selection with
// amplitude and phase, the sum's shape, the series), then the level, score and seed, and
// the lines of the last check. The target stays unsaid: it is there to be heard.
std::vector<Display::DescribedFact> DescribePuzzle(Program& p, const WavePuzzle& game,
                                                   const std::vector<std::string>& lines) {
  std::vector<Display::DescribedFact> facts = DescribeTopic(p, {.title = p.texts.puzzleTitle, .withPhase = true});
  facts.push_back({"status", Joined(StatusLines(p.texts, game))});
  if (!lines.empty()) facts.push_back({"hints", Joined(lines)});
  return facts;
}

}  // namespace

std::vector<std::string> HintLines(const Catalogue& texts, const std::vector<PuzzleHint>& hints) {
  const auto& words = texts.puzzleHints;
  if (hints.empty()) return {std::string(words[5])};
  std::vector<std::string> lines;
  for (const PuzzleHint& hint : hints) {
    const std::size_t what = 1 + static_cast<std::size_t>(hint.kind);
    lines.push_back(std::string(words[0]) + std::to_string(hint.order) + std::string(words[what]));
  }
  return lines;
}

std::vector<std::string> StatusLines(const Catalogue& texts, const WavePuzzle& game) {
  const auto& words = texts.puzzleStatus;
  return {std::string(words[0]) + std::to_string(game.level()) + std::string(words[1]) + std::to_string(game.score()),
          std::string(words[2]) + std::to_string(game.seed())};
}

void PlayWavePuzzle(Program& p, int level) {
  Display& d = p.display;
  WavePuzzle game(level, p.puzzleSeed);
  d.SeedUsed(p.puzzleSeed);
  p.selectedHarmonic = 1;
  p.selectionStep = 1;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  BindKeys(d, CursorKeys(p, game));
  OpenTopicScreen(p, kTitleX, p.texts.puzzleTitle);
  d.lowerPlotHalfHeight = topic::kLowerPlot.zeroY - topic::kLowerPlot.top;
  DrawPuzzleBar(p, game);
  AddPuzzleSpectrumArea(p, game);
  std::vector<std::string> lines;
  const std::vector<BufferKey> keys = PuzzleKeys(p, game, lines);
  ShowBesidePicture(p, game, lines);
  for (;;) {
    MirrorAttempt(p, game);
    d.SetHeardSignal(Components(game.target()));
    DrawPuzzlePanel(p, game, lines);
    d.SetLowerPlotSignal(Components(game.attempt()));
    DrawPuzzlePass(p, game);
    if (d.describing) d.Describe(DescribePuzzle(p, game, lines));
    // Keys typed during the pass are taken at once; otherwise the screen sleeps.
    if (!d.KeyWaiting()) d.WaitForKeyPress();
    // A cursor key's handler has changed the attempt: the loop draws it.
    while (d.KeyWaiting()) {
      const std::string key = d.ReadKey();
      if (key == std::string(1, kEscape)) {
        d.DropTypedKeys();
        d.SetCaption("");
        d.SetHeardSignal({});
        return;
      }
      for (const BufferKey& entry : keys) {
        if (entry.key == key) entry.handler();
      }
    }
  }
}

void RunWavePuzzle(Program& p) {
  Display& d = p.display;
  for (int key : {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12}) d.DisableKeyTrap(key);
  OpenTopicScreen(p, kTitleX, p.texts.puzzleTitle);
  DrawPuzzleLevelPage(p);
  std::vector<std::string> levels(p.texts.puzzleLevels.begin(), p.texts.puzzleLevels.end());
  d.Describe({{"screen", SpokenTitle(p.texts.puzzleTitle)}, {"levels", Joined(levels)}});
  const std::string key = d.WaitForKey();
  if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + kPuzzleLevels) {
    PlayWavePuzzle(p, key[0] - '0');
  } else {
    d.DropTypedKeys();
  }
}

}  // namespace fourierlab
