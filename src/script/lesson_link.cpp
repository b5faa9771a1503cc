#include "script/lesson_link.h"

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

}  // namespace fourierlab
