// Every text on every screen has a glyph in the font that draws it.
#include <gtest/gtest.h>

#include <cctype>

#include "scenario.h"

namespace fourierlab {
namespace {

struct Visit {
  const char* screen;
  // Keys after the one that opens the screen edit it or move on, so texts that appear only then
  // are drawn too.
  const char* keys;
};

class EveryScreen : public ::testing::TestWithParam<Visit> {};

TEST_P(EveryScreen, DrawsOnlyCharactersItsFontsHave) {
  const testing::ScenarioResult result = testing::RunScenario(GetParam().keys, 0.5);
  EXPECT_EQ(result.missingGlyphs, 0) << GetParam().screen << ": " << GetParam().keys;
}

// In the own synthesis each harmonic takes three entries: order 3, phase 90, amplitude -20.5. The
// lone Return at the next order prompt ends the input, and the arrows then act on the finished
// sum. The negative, fractional value brings a minus sign and a decimal mark into the texts.
INSTANTIATE_TEST_SUITE_P(
    Screens, EveryScreen,
    ::testing::Values(
        Visit{"menu", "wait:1"}, Visit{"program notes", "F1"}, Visit{"printing notes", "F2"},
        Visit{"colour selection", "f"}, Visit{"exit prompt", "Return"},
        Visit{"basics", "g Right Up Left Down F12"}, Visit{"square wave", "1 Right Up Down F12"},
        Visit{"flat sawtooth", "2 Right Up Down"}, Visit{"steep sawtooth", "3 Right Up Down F12"},
        Visit{"triangle", "4 Right Up Down"},
        Visit{"own synthesis",
              "5 text:1 Return text:0 Return text:60 Return text:3 Return text:90 Return text:-20.5 Return "
              "Return Right Up Left Down"},
        Visit{"multiplication", "6 text:2 Return text:0 Return text:50 Return text:3 Return text:0 Return "
                                "text:40 Return Right Up Down F12"},
        Visit{"decomposition choice", "7 x"}, Visit{"square split", "7 a Up Down"},
        Visit{"flat sawtooth split", "7 b Up"}, Visit{"steep sawtooth split", "7 c Down"},
        Visit{"triangle split", "7 d Up"}),
    [](const ::testing::TestParamInfo<Visit>& visit) {
      std::string name;
      // Test names allow no spaces, so "program notes" becomes "program_notes". The cast is needed
      // because isalnum is undefined for negative values.
      for (const char* c = visit.param.screen; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace fourierlab
