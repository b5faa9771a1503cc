// What the browser page says of a wrong lesson link: a part out of range worded in the
// page's language (English as it always read), and the step a key script message names.
#include "script/lesson_link.h"

#include <gtest/gtest.h>

#include <string>

#include "script/key_script.h"

namespace fourierlab {
namespace {

TEST(LinkPartMessage, NamesThePartAndItsValueInThePagesLanguage) {
  const struct {
    LinkPart part;
    const char* value;
    const char* code;
    const char* message;
  } cases[] = {
      {LinkPart::Puzzle, "7", "en", "puzzle needs a level from 1 to 5, not '7'"},
      {LinkPart::Gap, "x", "en", "gap needs a number of seconds from 0 to 3600, not 'x'"},
      {LinkPart::Seed, "-1", "en", "seed needs a whole number from 0 to 4294967295, not '-1'"},
      {LinkPart::Puzzle, "7", "de", "puzzle braucht eine Stufe von 1 bis 5, nicht '7'"},
      {LinkPart::Gap, "x", "fr", "gap : il faut un nombre de secondes de 0 à 3600, et non 'x'"},
      {LinkPart::Seed, "-1", "es", "seed: hace falta un número entero de 0 a 4294967295, no '-1'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinkPartMessage(c.part, c.value, *LanguageNamed(c.code)), c.message) << c.code << " " << c.value;
}

// The page puts the step into a sentence of its own; it takes it from the English message,
// whose only quotes are the program's (French has "d'attente" before the token).
TEST(StepNamed, IsTheFirstQuotedPartOfTheEnglishMessage) {
  const struct {
    const char* script;
    const char* step;
  } cases[] = {
      {"1 Dwn", "'Dwn'"},
      {"1 wait:x", "'wait:x'"},
      {"1 Down*99999999", "'Down*99999999'"},
  };
  for (const auto& c : cases) {
    std::string error;
    ASSERT_FALSE(ParseKeyTimeline(c.script, 1, &error)) << c.script;
    EXPECT_EQ(StepNamed(error), c.step) << error;
  }
  EXPECT_EQ(StepNamed("key script: more than 100 key presses"), "");
  EXPECT_EQ(StepNamed("an unclosed 'quote"), "");
}

// A step with an apostrophe of its own is named whole, also where a shorter step of the
// script stands quoted inside its quotes; a message that quotes no step names as above.
TEST(StepNamed, OfAScriptIsTheLongestStepTheMessageQuotes) {
  const struct {
    const char* script;
    const char* step;
  } cases[] = {
      {"1 Dwn", "'Dwn'"},
      {"1 x'", "'x''"},
      {"a a'b", "'a'b'"},
      {"1 ab'cd Up", "'ab'cd'"},
      {"1\tUp wait:'", "'wait:''"},
  };
  for (const auto& c : cases) {
    std::string error;
    ASSERT_FALSE(ParseKeyTimeline(c.script, 1, &error)) << c.script;
    EXPECT_EQ(StepNamed(error, c.script), c.step) << error;
  }
  EXPECT_EQ(StepNamed("key script: more than 100 key presses", "1 Up"), "");
  EXPECT_EQ(StepNamed("a message on 'x'", "1 Up"), "'x'");
}

}  // namespace
}  // namespace fourierlab
