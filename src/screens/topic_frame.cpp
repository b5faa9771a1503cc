/*
 * Draws the fixed surroundings of a topic screen and enters the edit bar's keys as pointer
 * targets. OpenTopicScreen clears both the canvas and the targets, so the edit bar and its buttons
 * have to come after it. Caps and buttons both take their columns from topic::kEditBarKeys, which
 * keeps what is drawn and what can be pressed together.
 */
#include "screens/topic_frame.h"

#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"
#include "screens/topic_geometry.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The arrow starts two pixels right of and below the cap, so the two glyphs overlap as one key: a
// cap at (93, 466) has its arrow at (95, 468).
void DrawKeySymbol(Program& p, int x, int y, char arrow) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({x + 2, y + 2}, BoldFont, c.special4, Text::Code(arrow));
  g.DrawText({x, y}, BoldFont, c.special4, Text::Code(kKeyCap));
}

// The arrows and scan codes of the edit bar's key caps, in the order of kEditBarKeys.
constexpr char kEditBarArrows[] = {kArrowLeft, kArrowRight, kArrowUp, kArrowDown};
// AddEditBarArrows runs over kEditBarKeys and reads this list by the same index, so a key added
// there needs an entry here.
constexpr int kEditBarScanCodes[] = {scan::Left, scan::Right, scan::Up, scan::Down};

}  // namespace

void DrawSeriesFrame(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // The bands are filled before the lines, which run along their edge rows and would otherwise be
  // painted over.
  g.FillBox({0, 0, 639, 16}, c.paper7);
  g.FillBox({0, 463, 639, 479}, c.paper7);
  g.DrawBox({0, 0, 639, 479}, c.ink15);
  g.DrawBox({0, 16, 639, 16}, c.ink15);
  g.DrawLine({446, 17}, {446, 462}, c.ink15);
  g.DrawLine({0, 463}, {639, 463}, c.ink15);
  g.DrawText({555, 466}, BoldFont, c.ink15, versionTag);
}

void OpenTopicScreen(Program& p, double titleX, const Text& title) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.SetColours(c.ink8, c.paper7.AsBackground());
  g.ClearScreen();
  // Targets of the previous screen would otherwise still answer in the new one.
  d.pointer.targets.Clear();
  DrawSeriesFrame(p);
  g.DrawText({titleX, 2}, BoldFont, c.ink1, title);
}

void DrawEditKeys(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  constexpr int y = topic::kEditBarTextY;
  g.FillBox({topic::kEditBarLeft, topic::kEditBarTop, topic::kEditBarRight, topic::kEditBarBottom}, c.paper7);
  g.DrawText({5, y}, BoldFont, c.special4, p.texts.editBarChange);
  g.DrawText({60, y}, BoldFont, c.special4, "f<>=");
  DrawKeySymbol(p, topic::kEditBarKeys[0].capX, y, kEditBarArrows[0]);
  DrawKeySymbol(p, topic::kEditBarKeys[1].capX, y, kEditBarArrows[1]);
  g.DrawText({129, y}, BoldFont, c.special4, p.texts.editBarAmplitude);
  DrawKeySymbol(p, topic::kEditBarKeys[2].capX, y, kEditBarArrows[2]);
  DrawKeySymbol(p, topic::kEditBarKeys[3].capX, y, kEditBarArrows[3]);
}

void DrawEditBar(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  constexpr int y = topic::kEditBarTextY;
  // Must come first: it blanks the bar from x 1 to 550, where the menu text and most dividers
  // stand.
  DrawEditKeys(p);
  g.DrawText({490, y}, BoldFont, c.special4, p.texts.editBarMenu);
  for (int x : {124, 215, 331, 485, 552}) g.DrawLine({x, topic::kEditBarTop}, {x, topic::kEditBarBottom}, c.ink15);
}

void AddEditBarButtons(Display& d) {
  AddEditBarArrows(d);
  // The menu cell sends RETURN as a typed character, whereas the arrows send extended scan codes.
  d.pointer.targets.Add(KeyArea(topic::kMenuButtonLeft, topic::kEditBarTop, topic::kMenuButtonRight,
                                topic::kEditBarBottom + 1, {CharacterPress(kReturn)}));
}

void AddEditBarArrows(Display& d) {
  for (std::size_t k = 0; k < std::size(topic::kEditBarKeys); ++k) {
    const topic::EditBarKey& key = topic::kEditBarKeys[k];
    PointerTarget target = KeyArea(key.buttonLeft, topic::kEditBarTop, key.buttonRight, topic::kEditBarBottom + 1,
                                   {ExtendedPress(kEditBarScanCodes[k])});
    target.repeats = true;
    d.pointer.targets.Add(std::move(target));
  }
}

}  // namespace fourierlab
