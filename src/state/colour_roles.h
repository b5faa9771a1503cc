#pragma once
// Colour roles: every drawing names a role, never a colour number; the active colour
// scheme fills all roles at once. As drawing colours they are taken AND 15, `paper7` is
// also the background value (taken AND 63).

#include <iosfwd>

#include "platform/colour.h"

namespace fourierlab {

// The value a colour scheme gives a role: drawn, it is the colour number value AND 15;
// as the background (paper7) it is the display code value AND 63. It reads as the plain
// number of the scheme's table, so that tables and checks can compare it with numbers,
// and it becomes a Colour where a drawing takes one; a plain number never does.
class RoleValue {
 public:
  constexpr RoleValue(int value = 0) : value_(value) {}  // NOLINT: a scheme's table holds numbers
  constexpr int value() const { return value_; }
  constexpr operator int() const { return value_; }  // NOLINT: the number of the table
  constexpr operator Colour() const { return Colour(value_); }  // NOLINT: drawn AND 15
  constexpr DisplayCode AsBackground() const { return DisplayCode(value_); }

 private:
  int value_;
};
std::ostream& operator<<(std::ostream& out, RoleValue role);

struct ColourRoles {
  RoleValue ink0, ink1, ink2, ink3, ink4, ink5, ink6, ink7, ink8, ink9, ink10, ink11, ink12, ink13,
      ink14, ink15;
  RoleValue paper0, paper1, paper2, paper3, paper4, paper5, paper6, paper7, paper8, paper9, paper10,
      paper11, paper12, paper13, paper14, paper15, paper24;
  RoleValue special1, special2, special3, special4, special5, special6, special7, special8,
      special9, special10, special11;
  // The ideal curve over the lower plot (Alt+I): a colour that no curve of the lower plot
  // uses in the scheme and that stands out from its paper.
  RoleValue idealCurve;

  // A role named in a table (`&ColourRoles::ink4`), so that the table follows a change of
  // scheme.
  using Role = RoleValue ColourRoles::*;
  RoleValue operator[](Role role) const { return this->*role; }
};

using ColourRole = ColourRoles::Role;

// The five schemes, by the key that selects each on the colour selection screen.
enum class ColourScheme {
  FullColour,        // RETURN
  WhiteColoured,     // c: white background, coloured drawing (the default)
  BlackColoured,     // f: black background, coloured drawing
  WhiteMonochrome,   // s: white background, everything dark grey
  BlackMonochrome,   // w: black background, everything white
};

// The value of every role in `scheme`.
ColourRoles RolesOf(ColourScheme scheme);

}  // namespace fourierlab
