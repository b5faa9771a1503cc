/*
 * Puts what a screen shows into facts, each a key with a sentence, taken from the program's state
 * and the components in p.display.lowerPlotSignal. DescribeTopic gathers a topic screen's facts
 * and calls DescribeShape and DescribeSeries, which both read that signal, so it must already hold
 * the curve on show. The sentences are patterns from p.texts; SpokenNumber writes the figures and
 * Filled sets them in. DescribeTopic and DescribeShape return their facts, while the prompt, menu,
 * question and page functions hand theirs to the display directly.
 */
#include "screens/screen_descriptions.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

#include "display/number_format.h"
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
  kAnd,
};
// Indexes into p.texts.describeSeries, so the order here must match the order of that list.
enum SeriesWord { kSeriesIntro, kSine, kSineWithPhase, kPlus, kMinus, kZero };

// Strips blanks only, no tabs or line ends; a text of nothing but blanks comes back empty.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Rounds to a tenth first and then looks whether a whole number is left: 2.96 becomes 3.0 and is
// said as "3", while 2.34 keeps its decimal.
std::string SpokenNumber(const Program& p, double value) {
  if (!std::isfinite(value)) return "?";
  const double rounded = std::round(value * 10) / 10;
  // A small negative value such as -0.04 rounds to negative zero; putting 0.0 in its place keeps a
  // minus sign out of the text.
  std::string text = std::fabs(rounded - std::round(rounded)) < 1e-9 ? FixedDecimals(rounded == 0 ? 0.0 : rounded, 0)
                                                                   : FixedDecimals(rounded, 1);
  const std::string_view mark = p.texts.describeNumbers;
  if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, mark);
  return text;
}

// Goes through the pattern once and never rescans what it put in, so a "%1" inside a value stays
// as it is.
std::string Filled(std::string_view pattern, const std::vector<std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // One digit from 1 to 9 makes a placeholder, so "%12" is the first value followed by a "2". A
    // "%" before anything else, or at the end, is copied.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A placeholder without a value is dropped from the text.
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
  // The outer blanks have to go before the dash test, which looks at the very first and last
  // characters.
  text = Trimmed(text);
  // "- Grundlagen - ... -": the dashes around a title are decoration.
  if (text.size() > 2 && text.front() == '-' && text.back() == '-') text = Trimmed(text.substr(1, text.size() - 2));
  return text;
}

std::vector<Display::DescribedFact> DescribeShape(Program& p, int idealItem, double idealAmplitude) {
  const auto& w = p.texts.describeShape;
  const CurveShape shape = ShapeOf(p.display.lowerPlotSignal);
  // A flat curve gets this single fact; tops, ripples, jumps and symmetry are not mentioned for
  // it.
  if (shape.flat) return {{"shape", Filled(w[kFlatAt], {SpokenNumber(p, shape.mean)})}};
  std::vector<Display::DescribedFact> facts;
  facts.push_back({"shape", Filled(w[kRange], {SpokenNumber(p, shape.lowest), SpokenNumber(p, shape.highest)})});
  facts.push_back({"shape tops", std::string(shape.flatTops ? w[kFlatTops] : w[kNoFlatTops])});
  // A single ripple per half period counts as none.
  const int ripples = shape.ripplesPerHalfPeriod > 1 ? shape.ripplesPerHalfPeriod : 0;
  facts.push_back(
      {"shape ripples", ripples > 0 ? Filled(w[kRipples], {std::to_string(ripples)}) : std::string(w[kNoRipples])});
  if (shape.jumps.empty()) {
    facts.push_back({"shape jumps", std::string(w[kNoJumps])});
  } else {
    std::string where;
    for (std::size_t i = 0; i < shape.jumps.size(); ++i) {
      const CurveJump& jump = shape.jumps[i];
      // With three jumps, ", " goes before the second and the catalogue's joining word before the
      // third. The angle is taken modulo 360 after rounding, so 359.7 is said as 0 and not as 360.
      if (i > 0) where += i + 1 == shape.jumps.size() ? std::string(w[kAnd]) : std::string(", ");
      where += Filled(jump.rising ? w[kJumpUp] : w[kJumpDown], {std::to_string(std::lround(jump.atDegrees) % 360)});
    }
    facts.push_back({"shape jumps", Filled(w[kJumpsAt], {where})});
  }
  facts.push_back({"shape symmetry", std::string(shape.halfWaveSymmetric ? w[kHalfWave] : w[kHalvesDiffer])});
  facts.push_back({"shape mean", Filled(w[kMean], {SpokenNumber(p, shape.mean)})});
  // Without an ideal curve, or with one of amplitude 0, there is nothing to compare with and the
  // overshoot fact is left out.
  if (idealItem >= 1 && idealItem <= 4 && idealAmplitude != 0) {
    const IdealCurveFigures figures = CompareWithIdeal(idealItem, idealAmplitude, p.display.lowerPlotSignal);
    if (std::isfinite(figures.overshootPercent))
      facts.push_back({"shape overshoot", Filled(w[kOvershoot], {SpokenNumber(p, figures.overshootPercent)})});
  }
  return facts;
}

std::string DescribeSeries(Program& p) {
  const auto& w = p.texts.describeSeries;
  // The components of one order make one harmonic (the product's sum and difference
  // frequencies come as negative orders and as pairs): their phasors added up.
  std::map<double, std::complex<double>> byOrder;
  for (const SignalComponent& c : p.display.lowerPlotSignal) {
    // One infinite or NaN component would spoil the whole phasor sum of its order, so it is
    // skipped.
    if (!std::isfinite(c.amplitude) || !std::isfinite(c.order) || !std::isfinite(c.phaseDegrees)) continue;
    double amplitude = c.amplitude, phase = c.phaseDegrees * std::numbers::pi / 180;
    if (c.order < 0) {  // sin(-x + p) = -sin(x - p)
      amplitude = -amplitude;
      phase = -phase;
    }
    // Components of equal order can cancel here: amplitude 10 at 0° and 10 at 180° leave nearly
    // nothing, and the term is dropped below. The map's sorting makes the series run from the
    // constant up to the highest order.
    byOrder[std::fabs(c.order)] += std::polar(amplitude, phase);
  }
  std::vector<SignalComponent> harmonics;
  for (const auto& [order, phasor] : byOrder) {
    if (order == 0) {  // a constant: A·sin(phase)
      // With a phase of 90° the sine is 1, so the amplitude alone carries the constant and its
      // sign.
      harmonics.push_back({0, phasor.imag(), 90});
      continue;
    }
    // A phase of 180° is said as a minus sign, as the series are written.
    const double phase = std::arg(phasor) * 180 / std::numbers::pi;
    // Compares in tenths of a degree, as phases are spoken, so that 179.97 and -180 both count as
    // 180.
    if (std::round(std::fabs(phase) * 10) == 1800)
      harmonics.push_back({order, -std::abs(phasor), 0});
    else
      harmonics.push_back({order, std::abs(phasor), phase});
  }
  std::string sum;
  for (const SignalComponent& c : harmonics) {
    // An amplitude below 0.05 would be spoken as 0, so its term is left out.
    if (!std::isfinite(c.amplitude) || !std::isfinite(c.order) || std::round(c.amplitude * 10) == 0) continue;
    const bool negative = c.amplitude < 0;
    // Between two terms the catalogue's sign word is used with its own blanks. At the start a plus
    // is not said, and a minus is trimmed so that the sum doesn't begin with a blank.
    if (!sum.empty()) sum += negative ? w[kMinus] : w[kPlus];
    else if (negative) sum += Trimmed(w[kMinus]) + " ";
    const std::string amplitude = SpokenNumber(p, std::fabs(c.amplitude));
    const std::string order = SpokenNumber(p, c.order);
    const double phase = std::remainder(c.phaseDegrees, 360.0);
    // A constant is said as its figure alone. A phase that rounds to 0.0° takes the pattern
    // without a phase.
    if (c.order == 0)
      sum += amplitude;
    else
      sum += std::round(phase * 10) == 0 ? Filled(w[kSine], {amplitude, order})
                                         : Filled(w[kSineWithPhase], {amplitude, order, SpokenNumber(p, phase)});
  }
  // Reached when there are no components or when every term was too small to say.
  if (sum.empty()) sum = w[kZero];
  return Filled(w[kSeriesIntro], {sum});
}

std::vector<Display::DescribedFact> DescribeTopic(Program& p, const TopicDescription& what) {
  std::vector<Display::DescribedFact> facts;
  facts.push_back({"screen", SpokenTitle(what.title)});
  if (what.withSelection) facts.push_back({"keys", std::string(p.texts.describeKeys)});
  if (what.withSelection) {
    // The order indexes the amplitude and phase tables, so it is held to 1 to 17 while still
    // signed; a negative number cast first would become a huge index.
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
  if (!p.display.describing) return;
  std::string codes;
  // The added blank keeps the last word of one line apart from the first of the next.
  for (const std::string& line : lineCodes) codes += line + " ";
  // The key cap of RETURN drawn as "<─┘" or "<┘" is said as the key's name, an arrow
  // "─->" as "->", and runs of blanks as one.
  const std::string returnKey = " " + std::string(p.texts.describeReturnKey) + " ";
  // These replacements match single code-page bytes, so they must come before the conversion to
  // UTF-8, and the key's name goes in as codes too.
  for (const std::string& cap : {std::string("<\xC4\xD9"), std::string("<\xD9")})
    for (auto at = codes.find(cap); at != std::string::npos; at = codes.find(cap, at + 1))
      codes.replace(at, cap.size(), Text(returnKey).codes());
  for (auto at = codes.find("\xC4-"); at != std::string::npos; at = codes.find("\xC4-", at)) codes.erase(at, 1);
  std::string text;
  for (const char c : Utf8FromCp437(codes))
    if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
  // Takes off the one blank that can remain at the end, which would hide the full stops from the
  // next loop.
  text = Trimmed(text);
  while (!text.empty() && text.back() == '.') text.pop_back();
  p.display.DescribeChange("prompt", Filled(p.texts.describePrompt, {text}));
}

// Like the two functions after it, this gives one fixed sentence under the key "screen", which
// DescribeTopic and DescribePage use as well.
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
    // Blank lines are passed over, and so is a "*" standing alone, which therefore starts no
    // paragraph.
    if (spoken.empty()) continue;
    // Ends the previous paragraph before the new one: "* A", "b", "* C" is read as "A b. C".
    if (paragraph && !text.empty() && text.back() != '.' && text.back() != ':') text += '.';
    text += " " + spoken;
  }
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  // The loop above removed any closing full stops, so exactly one stands before the final
  // sentence.
  text += ". " + std::string(p.texts.describePage[1]);
  p.display.Describe({{"screen", text}});
}

}  // namespace fourierlab
