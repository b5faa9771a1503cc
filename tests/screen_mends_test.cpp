// Positions, leftovers and texts of the screens that are easy to get one pixel or one
// character wrong: fractional orders on the synthesis screens, the information pages over
// every screen, the input cursor and the typed fields.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "display/font.h"
#include "display/text.h"
#include "platform/canvas.h"
#include "scenario.h"
#include "synthesis/multiplication.h"

namespace fourierlab::testing {
namespace {

// The pixels of one colour in a rectangle, row by row.
std::vector<bool> ColourMask(const Canvas& canvas, int x1, int y1, int x2, int y2, int colour) {
  std::vector<bool> mask;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) mask.push_back(canvas.At(x, y) == colour);
  return mask;
}

struct Region {
  int x1, y1, x2, y2;
};

// The mask of `region` after `draw` has drawn on an empty canvas in `colour`.
template <class Draw>
std::vector<bool> ExpectedMask(Region region, int colour, Draw draw) {
  HeadlessDisplay blank;
  draw(blank.display());
  return ColourMask(blank.canvas(), region.x1, region.y1, region.x2, region.y2, colour);
}

std::string Typed(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& value : values) keys += (value.empty() ? "" : "text:" + value + " ") + "Return ";
  return keys;
}

// --- Fractional orders: positions in single precision ---------------------------------

// Where the marker's arrow, its label or a bar must stand for a typed order whose
// position ends in an exact half when computed in single precision.
struct PositionCase {
  const char* name;
  std::string keys;
  enum Kind { Arrow, Label, Bar } kind;
  ColourRole role;
  int x;
  const char* label;  // Label: the text drawn
};

void PrintTo(const PositionCase& test, std::ostream* out) { *out << test.name; }

class FractionalOrderTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(FractionalOrderTest, StandsOnTheSinglePrecisionPixel) {
  const PositionCase& test = GetParam();
  const ScenarioResult run = RunScenario(test.keys);
  const int colour = run.colours[test.role];
  Region region{};
  std::vector<bool> expected;
  switch (test.kind) {
    case PositionCase::Arrow:
      region = {447, 221, 639, 230};
      expected = ExpectedMask(region, colour, [&](Display& d) {
        d.DrawText(test.x, 221, colour, kBoldFont, 1, Text::Code(kArrowUp));
      });
      break;
    case PositionCase::Label:
      region = {445, 231, 639, 239};
      expected = ExpectedMask(region, colour, [&](Display& d) {
        d.DrawText(test.x, 231, colour, kSmallFont, 1, test.label);
      });
      break;
    case PositionCase::Bar:
      // Upward bars of amplitude 50; the factors' own bars point down (negative phase).
      region = {447, 75, 639, 115};
      expected = ExpectedMask(region, colour, [&](Display& d) { d.DrawLine(test.x, 70, test.x, 120, colour); });
      break;
  }
  EXPECT_EQ(ColourMask(run.canvas, region.x1, region.y1, region.x2, region.y2, colour), expected)
      << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    SynthesisScreens, FractionalOrderTest,
    ::testing::Values(
        PositionCase{"own synthesis, order 0.15: arrow", "5 " + Typed({"0.15", "0", "50", ""}),
                     PositionCase::Arrow, &ColourRoles::ink14, 448, ""},
        PositionCase{"own synthesis, order 0.35: bar", "5 " + Typed({"0.35", "0", "50", ""}),
                     PositionCase::Bar, &ColourRoles::ink4, 454, ""},
        PositionCase{"multiplication, H1 0.3: bar", "6 " + Typed({"0.3", "0", "50", "1", "-10", "50"}),
                     PositionCase::Bar, &ColourRoles::ink2, 456, ""},
        PositionCase{"multiplication, H1 0.3: label", "6 " + Typed({"0.3", "0", "50", "1", "0", "50"}),
                     PositionCase::Label, &ColourRoles::ink14, 446, " 0.3H"},
        PositionCase{"multiplication, H1 0.1 and H2 0.2: sum bar",
                     "6 " + Typed({"0.1", "-10", "50", "0.2", "-10", "50"}), PositionCase::Bar,
                     &ColourRoles::ink4, 456, ""},
        // The sum bar 1.1 stands on the difference bar 0.9 here and hides it.
        PositionCase{"multiplication, H1 0.1 and H2 1.0: sum bar",
                     "6 " + Typed({"0.1", "-10", "50", "1", "-10", "50"}), PositionCase::Bar,
                     &ColourRoles::ink4, 460, ""}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return "Case" + std::to_string(info.index); });

TEST(FractionalOrderTest, DifferenceBarOfOrdersPointOneAndOne) {
  HeadlessDisplay headless;
  Program& p = headless.program();
  // Both factors point down (negative phase shift), the product bars up.
  for (auto [k, order] : {std::pair{1, 0.1f}, std::pair{2, 1.0f}}) {
    p.Term(k).order = order;
    p.Term(k).phaseShift = -10;
    p.Term(k).amplitude = 50;
  }
  DrawProductFormula(p);
  p.sumOrder = 30;  // moves the sum bar out of the way of the difference bar
  DrawProductBars(p);
  const int colour = p.colours.ink1;
  const Region region{447, 75, 639, 115};
  EXPECT_EQ(ColourMask(headless.canvas(), region.x1, region.y1, region.x2, region.y2, colour),
            ExpectedMask(region, colour, [&](Display& d) { d.DrawLine(460, 70, 460, 120, colour); }));
}

}  // namespace
}  // namespace fourierlab::testing
