#include <array>
#include <string_view>

#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/screen_descriptions.h"
#include "screens/pointer_areas.h"

namespace fourierlab {
namespace {

struct NotesLine {
  int y;
  int x;
  ColourRole role;  // read when the page is drawn, so the page follows the scheme
};

// Where the lines of the page on the program stand, in LightFont at x 5. The blank line
// at y 409 keeps the page's line pattern although it draws nothing.
const auto kProgramNotes = std::to_array<NotesLine>({
    {343, 5, &ColourRoles::ink15},
    {354, 5, &ColourRoles::ink15},
    {365, 5, &ColourRoles::ink15},
    {376, 5, &ColourRoles::ink15},
    {387, 5, &ColourRoles::ink15},
    {398, 5, &ColourRoles::ink15},
    {409, 5, &ColourRoles::ink15},
    {420, 5, &ColourRoles::ink15},
    {431, 5, &ColourRoles::ink15},
    {441, 5, &ColourRoles::ink15},
    {452, 5, &ColourRoles::ink14},
});

// Where the lines of the page on printing screen copies stand, in SmallFont: the batch
// file's lines at x 338 and what each does at x 433 stand beside step 2.
const auto kPrintingNotes = std::to_array<NotesLine>({
    {343, 5, &ColourRoles::ink15},
    {353, 5, &ColourRoles::ink15},
    {363, 5, &ColourRoles::ink15},
    {373, 5, &ColourRoles::ink15},
    {383, 5, &ColourRoles::ink15},
    {393, 5, &ColourRoles::ink15},
    {403, 5, &ColourRoles::ink15},
    {413, 5, &ColourRoles::ink15},
    {393, 338, &ColourRoles::ink1},
    {403, 338, &ColourRoles::ink1},
    {413, 338, &ColourRoles::ink1},
    {393, 433, &ColourRoles::ink14},
    {403, 433, &ColourRoles::ink14},
    {413, 433, &ColourRoles::ink14},
    {423, 5, &ColourRoles::ink15},
    {433, 5, &ColourRoles::ink15},
    {443, 5, &ColourRoles::ink15},
    {453, 5, &ColourRoles::ink14},
});

template <std::size_t N>
void DrawNotes(Program& p, const std::array<NotesLine, N>& lines, const std::array<std::string_view, N>& texts,
               const Font& font, int spacing) {
  Painter& g = p.painter;
  for (std::size_t i = 0; i < N; ++i) {
    g.DrawText({lines[i].x, lines[i].y}, font, p.colours[lines[i].role], texts[i], spacing);
  }
}

// Both pages keep what they cover of the interrupted screen (the lower area and the left
// end of the bottom band) and put it back when their key comes, so that screen reads on as
// before. The hint stands on the band's own background, cleared of what the screen showed
// there.
template <class DrawPage, std::size_t N>
void ShowPage(Program& p, DrawPage drawPage, std::string_view title, const std::array<std::string_view, N>& lines) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const Painter::KeptArea lowerArea = g.KeepArea(1, 342, 638, 462);
  const Painter::KeptArea hintArea = g.KeepArea(1, 464, 200, 478);
  const Colour bandBackground = g.PixelColour(1, 464);
  drawPage();
  g.FillBox({1, 464, 200, 478}, bandBackground);
  g.DrawText({5, 466}, BoldFont, c.ink14, p.texts.pageContinue, 0);
  const PointerTargets::Layer page = OpenTapToContinue(d);
  std::vector<Display::DescribedFact> beneath = d.describedFacts();
  DescribePage(p, title, std::vector<std::string_view>(lines.begin(), lines.end()));
  d.WaitForKey();
  d.pointer.targets.Close(page);
  g.PutBackArea(lowerArea);
  g.PutBackArea(hintArea);
  // The screen beneath is back: a screen reader hears it again.
  d.Describe(std::move(beneath));
}

}  // namespace

void ProgramNotesPage(Program& p) {
  ShowPage(p, [&p] {
    p.painter.FillBox({1, 343, 638, 462}, p.colours.paper7);
    DrawNotes(p, kProgramNotes, p.texts.programNotes, LightFont, 1);
  }, p.texts.describePage[2], p.texts.programNotes);
}

void PrintingNotesPage(Program& p) {
  ShowPage(p, [&p] {
    p.painter.FillBox({1, 342, 638, 462}, p.colours.paper7);
    DrawNotes(p, kPrintingNotes, p.texts.printingNotes, SmallFont, 0);
  }, p.texts.describePage[3], p.texts.printingNotes);
}

}  // namespace fourierlab
