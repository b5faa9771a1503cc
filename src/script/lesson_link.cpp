/*
 * Words the fault of a link's part from the catalogue of the given language, and picks out of an
 * English key script message the quoted step it complains of. The lookup that also gets the script
 * tries each blank-separated step first and falls back to the plain search for a pair of quotes.
 */
#include "script/lesson_link.h"

#include <algorithm>

namespace fourierlab {

std::string LinkPartMessage(LinkPart part, std::string_view value, Language language) {
  const Catalogue& texts = language.texts();
  const std::string_view text = part == LinkPart::Puzzle ? texts.linkPuzzleFault
                                : part == LinkPart::Gap  ? texts.linkGapFault
                                                         : texts.linkSeedFault;
  return Filled(text, {{"value", value}});
}

std::string StepNamed(std::string_view englishMessage) {
  const std::size_t open = englishMessage.find('\'');
  if (open == std::string_view::npos) return "";
  const std::size_t close = englishMessage.find('\'', open + 1);
  if (close == std::string_view::npos) return "";
  return std::string(englishMessage.substr(open, close - open + 1));
}

std::string StepNamed(std::string_view englishMessage, std::string_view script) {
  std::string named;
  for (std::size_t at = 0; at < script.size();) {
    const std::size_t begin = script.find_first_not_of(" \t\n\r", at);
    if (begin == std::string_view::npos) break;
    // The last step may have no blank after it; find_first_of then gives npos, which std::min
    // turns into the script's length.
    const std::size_t end = std::min(script.find_first_of(" \t\n\r", begin), script.size());
    const std::string quoted = "'" + std::string(script.substr(begin, end - begin)) + "'";
    // For the step x' the message holds 'x'', where the plain search would stop at 'x'. Of equally
    // long matches the first in the script stays.
    if (quoted.size() > named.size() && englishMessage.find(quoted) != std::string_view::npos) named = quoted;
    at = end;
  }
  return named.empty() ? StepNamed(englishMessage) : named;
}

}  // namespace fourierlab
