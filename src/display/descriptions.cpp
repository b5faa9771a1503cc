/*
 * Puts the screen into words and hands them to the platform, saying only what is new where it can.
 * described_ remembers the facts last given, and each new list is compared with it. A description
 * can also wait in pendingDescription_ until the keys pause; Display::Sleep then releases it
 * through DescribePending. Trace plays the lower plot's curve as sound instead.
 */
#include <algorithm>

#include "display/audio_trace.h"
#include "display/display.h"

namespace fourierlab {
namespace {

// Facts named "screen", "shape" and "shape tops" with texts A, B and C become "A. B, C."; empty
// texts leave no separator behind.
std::string Joined(const std::vector<Display::DescribedFact>& facts) {
  std::string text;
  std::string last;
  for (const Display::DescribedFact& fact : facts) {
    if (fact.text.empty()) continue;
    // Facts of one group ("shape", "shape tops" ...) make one sentence.
    const std::string group = fact.name.substr(0, fact.name.find(' '));
    if (!text.empty()) text += group == last ? ", " : ". ";
    text += fact.text;
    last = group;
  }
  if (!text.empty()) text += '.';
  return text;
}

}  // namespace

void Display::Describe(std::vector<DescribedFact> facts) {
  // A description given now replaces one still waiting, which would otherwise speak later about an
  // older picture.
  pendingDescription_ = nullptr;
  if (!describing) return;
  const auto screenOf = [](const std::vector<DescribedFact>& list) {
    const auto it = std::find_if(list.begin(), list.end(), [](const DescribedFact& f) { return f.name == "screen"; });
    return it == list.end() ? std::string() : it->text;
  };
  std::vector<DescribedFact> said;
  // Another screen text means that everything is said; on the same screen only facts marked
  // saidOnChange that are new or have changed.
  if (screenOf(facts) != screenOf(described_)) {
    said = facts;
  } else {
    for (const DescribedFact& fact : facts) {
      const auto before = std::find_if(described_.begin(), described_.end(),
                                       [&](const DescribedFact& f) { return f.name == fact.name; });
      if (fact.saidOnChange && (before == described_.end() || before->text != fact.text)) said.push_back(fact);
    }
  }
  // The whole list is kept, including facts left unsaid, so that DescribeAgain can give the full
  // description.
  described_ = std::move(facts);
  const std::string text = Joined(said);
  if (!text.empty()) platform_.Describe(text);
}

void Display::DescribeWhenQuiet(std::function<std::vector<DescribedFact>()> facts) {
  if (!describing) return;
  if (describeQuietSeconds <= 0) {
    Describe(facts());
    return;
  }
  // A later call replaces the waiting function and restarts the pause. The facts are gathered only
  // when it runs, so whatever it captures must live until then.
  pendingDescription_ = std::move(facts);
  pendingDescriptionAt_ = platform_.NowSeconds() + describeQuietSeconds;
}

void Display::DescribePending() {
  if (!pendingDescription_) return;
  const auto facts = std::move(pendingDescription_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  pendingDescription_ = nullptr;
  Describe(facts());
}

void Display::DescribeChange(const std::string& name, const std::string& text) {
  if (!describing) return;
  // The waiting description goes first, so that the comparison below uses current facts and its
  // later arrival cannot overwrite this change.
  DescribePending();
  auto fact = std::find_if(described_.begin(), described_.end(), [&](const DescribedFact& f) { return f.name == name; });
  if (fact != described_.end() && fact->text == text) return;
  if (fact == described_.end())
    described_.push_back({name, text});
  else
    fact->text = text;
  // An empty text is remembered but not spoken.
  const std::string said = Joined({{name, text}});
  if (!said.empty()) platform_.Describe(said);
}

void Display::DescribeAgain() {
  DescribePending();
  const std::string text = Joined(described_);
  if (!text.empty()) platform_.Describe(text);
}

void Display::Trace() {
  if (lowerPlotSignal.empty()) return;
  PlayPendingListen();  // an Alt+H before it sounds first, and this cuts it
  platform_.PlaySamples(platform_.NowSeconds(),
                        TraceCurve(lowerPlotSignal, platform_.OutputSampleRate(), lowerPlotHalfHeight));
}

}  // namespace fourierlab
