#include "screens/screen_descriptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "screens/curve_shape.h"
#include "platform/cp437.h"
#include "screens/ideal_curve.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The shape's words in the order of the catalogue's list describeShape.
enum ShapeWord {
  kRange,
  kFlatAt,
  kFlatTops,
  kNoFlatTops,
  kRipples,
  kNoRipples,
  kJumpsAt,
  kNoJumps,
  kJumpUp,
  kJumpDown,
  kHalfWave,
  kHalvesDiffer,
  kMean,
  kOvershoot,
};
enum SeriesWord { kSeriesIntro, kSine, kSineWithPhase, kPlus, kMinus, kZero };

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string SpokenNumber(const Program& p, double value) {
  if (!std::isfinite(value)) return "?";
  const double rounded = std::round(value * 10) / 10;
  char buffer[64];
  if (std::fabs(rounded - std::round(rounded)) < 1e-9)
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : rounded);
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  std::string text = buffer;
  const std::string_view mark = p.texts.describeNumbers;
  if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, mark);
  return text;
}

std::string Filled(std::string_view pattern, const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < values.size()) text += values[index];
      ++i;
      continue;
    }
    text += pattern[i];
  }
  return text;
}

std::string SpokenTitle(std::string_view title) {
  std::string text(title);
  for (const std::string_view arrows : {std::string_view(">>>>>"), std::string_view("<<<<<")})
    if (const auto at = text.find(arrows); at != std::string::npos) text.erase(at, arrows.size());
  text = Trimmed(text);
  // "- Grundlagen - ... -": the dashes around a title are decoration.
  if (text.size() > 2 && text.front() == '-' && text.back() == '-') text = Trimmed(text.substr(1, text.size() - 2));
  return text;
}

std::vector<Display::DescribedFact> DescribeShape(Program& p, int idealItem, double idealAmplitude) {
  const auto& w = p.texts.describeShape;
  const CurveShape shape = ShapeOf(p.display.lowerPlotSignal);
  if (shape.flat) return {{"shape", Filled(w[kFlatAt], {SpokenNumber(p, shape.mean)})}};
  std::vector<Display::DescribedFact> facts;
  facts.push_back({"shape", Filled(w[kRange], {SpokenNumber(p, shape.lowest), SpokenNumber(p, shape.highest)})});
  facts.push_back({"shape tops", std::string(shape.flatTops ? w[kFlatTops] : w[kNoFlatTops])});
  const int ripples = shape.ripplesPerHalfPeriod > 1 ? shape.ripplesPerHalfPeriod : 0;
  facts.push_back(
      {"shape ripples", ripples > 0 ? Filled(w[kRipples], {std::to_string(ripples)}) : std::string(w[kNoRipples])});
  if (shape.jumps.empty()) {
    facts.push_back({"shape jumps", std::string(w[kNoJumps])});
  } else {
    std::string where;
    for (const CurveJump& jump : shape.jumps) {
      if (!where.empty()) where += ", ";
      where += Filled(jump.rising ? w[kJumpUp] : w[kJumpDown], {std::to_string(std::lround(jump.atDegrees) % 360)});
    }
    facts.push_back({"shape jumps", Filled(w[kJumpsAt], {where})});
  }
  facts.push_back({"shape symmetry", std::string(shape.halfWaveSymmetric ? w[kHalfWave] : w[kHalvesDiffer])});
  facts.push_back({"shape mean", Filled(w[kMean], {SpokenNumber(p, shape.mean)})});
  if (idealItem >= 1 && idealItem <= 4 && idealAmplitude != 0) {
    const IdealCurveFigures figures = CompareWithIdeal(idealItem, idealAmplitude, p.display.lowerPlotSignal);
    if (std::isfinite(figures.overshootPercent))
      facts.push_back({"shape overshoot", Filled(w[kOvershoot], {SpokenNumber(p, figures.overshootPercent)})});
  }
  return facts;
}

std::string DescribeSeries(Program& p) {
  const auto& w = p.texts.describeSeries;
  std::string sum;
  for (const SignalComponent& c : p.display.lowerPlotSignal) {
    if (!std::isfinite(c.amplitude) || !std::isfinite(c.order) || std::round(c.amplitude * 10) == 0) continue;
    const bool negative = c.amplitude < 0;
    if (!sum.empty()) sum += negative ? w[kMinus] : w[kPlus];
    else if (negative) sum += Trimmed(w[kMinus]) + " ";
    const std::string amplitude = SpokenNumber(p, std::fabs(c.amplitude));
    const std::string order = SpokenNumber(p, c.order);
    const double phase = std::remainder(std::isfinite(c.phaseDegrees) ? c.phaseDegrees : 0.0, 360.0);
    sum += std::round(phase * 10) == 0 ? Filled(w[kSine], {amplitude, order})
                                       : Filled(w[kSineWithPhase], {amplitude, order, SpokenNumber(p, phase)});
  }
  if (sum.empty()) sum = w[kZero];
  return Filled(w[kSeriesIntro], {sum});
}

std::vector<Display::DescribedFact> DescribeTopic(Program& p, const TopicDescription& what) {
  std::vector<Display::DescribedFact> facts;
  facts.push_back({"screen", SpokenTitle(what.title)});
  if (what.withSelection) facts.push_back({"keys", std::string(p.texts.describeKeys)});
  if (what.withSelection) {
    const auto order = static_cast<std::size_t>(std::clamp(std::lround(p.selectedHarmonic), 1L, 17L));
    facts.push_back({"selected", Filled(p.texts.describeSelected, {std::to_string(order)})});
    facts.push_back({"selected amplitude", Filled(p.texts.describeAmplitude, {SpokenNumber(p, p.harmonicAmplitude[order])})});
    if (what.withPhase)
      facts.push_back({"selected phase", Filled(p.texts.describePhase, {SpokenNumber(p, p.harmonicPhase[order])})});
  }
  for (Display::DescribedFact& fact : DescribeShape(p, what.idealItem, what.idealAmplitude))
    facts.push_back(std::move(fact));
  facts.push_back({"series", DescribeSeries(p), false});
  return facts;
}

void DescribePrompt(Program& p, const std::vector<std::string>& lineCodes) {
  std::string text;
  for (const std::string& codes : lineCodes) {
    const std::string line = Trimmed(Utf8FromCp437(codes));
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  p.display.DescribeChange("prompt", Filled(p.texts.describePrompt, {text}));
}

void DescribeMenu(Program& p) { p.display.Describe({{"screen", std::string(p.texts.describeMenu)}}); }

void DescribeColourSelection(Program& p) { p.display.Describe({{"screen", std::string(p.texts.describeColours)}}); }

void DescribeExitQuestion(Program& p) { p.display.Describe({{"screen", std::string(p.texts.describeExit)}}); }

void DescribePage(Program& p, std::string_view title, const std::vector<std::string_view>& lines) {
  // The page's lines run on within a paragraph; a "*" starts the next one.
  std::string text = std::string(p.texts.describePage[0]) + ": " + SpokenTitle(title) + ".";
  for (const std::string_view line : lines) {
    std::string spoken = Trimmed(line);
    const bool paragraph = !spoken.empty() && spoken.front() == '*';
    if (paragraph) spoken = Trimmed(spoken.substr(1));
    if (spoken.empty()) continue;
    if (paragraph && !text.empty() && text.back() != '.' && text.back() != ':') text += '.';
    text += " " + spoken;
  }
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  text += ". " + std::string(p.texts.describePage[1]);
  p.display.Describe({{"screen", text}});
}

}  // namespace fourierlab
