#include <array>

#include "state/program.h"
#include "basics/basics_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct TextLine {
  int y;
  int x;
};

// Where the lines of the note beside the plots stand, in the order of the catalogue.
constexpr auto kTextBlock = std::to_array<TextLine>({
    {211, 451}, {223, 451}, {235, 451}, {247, 451}, {259, 451}, {274, 451}, {286, 451},
    {298, 451}, {310, 451}, {322, 451}, {334, 451}, {349, 451}, {361, 451}, {373, 451},
    {385, 450}, {397, 451}, {409, 451}, {421, 451}, {433, 451}, {445, 451},
});

}  // namespace

void DrawBasicsTextBlock(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  static_assert(kTextBlock.size() == std::tuple_size_v<decltype(Catalogue::basicsNotes)>);
  for (std::size_t i = 0; i < kTextBlock.size(); ++i) {
    g.DrawText({kTextBlock[i].x, kTextBlock[i].y}, LightFont, c.ink15, p.texts.basicsNotes[i]);
  }
}

}  // namespace fourierlab
