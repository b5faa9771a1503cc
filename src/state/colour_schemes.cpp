/*
 * Turns a colour scheme into a complete set of colour roles. Each scheme is a constant table of
 * plain numbers; ValuesOf picks the table and RolesOf copies it role by role into a ColourRoles,
 * matching values to roles purely by position. A value moved within a table therefore recolours
 * another role without any compile error.
 */
#include <array>
#include <ostream>

#include "state/colour_roles.h"

namespace fourierlab {
namespace {

// The value of every role in one scheme, in the order the roles are assigned.
struct SchemeValues {
  // Index i belongs to the role ink<i>; paper follows the same rule, while special starts at
  // special1 for index 0.
  std::array<int, 16> ink;
  std::array<int, 16> paper;
  int paper24;
  std::array<int, 11> special;
  int idealCurve;
};

// Gives all sixteen roles of a group one value, for the schemes with a single paper or a single
// ink.
constexpr std::array<int, 16> Repeat(int value) {
  std::array<int, 16> values{};
  values.fill(value);
  return values;
}

// Full colour shows every paper role as its own colour; the printing schemes use white
// (display code 63) or black paper throughout.
constexpr SchemeValues kFullColour = {
    {0, 1, 2, 11, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    24,
    {4, 7, 8, 14, 15, 15, 12, 9, 1, 4, 15},
    13};

// ink0 and ink15 are both 8, dark grey, since white drawing would vanish on the white paper. A
// paper value of 63 stays 63 as background, but drawn it becomes 63 AND 15 = 15, white too.
constexpr SchemeValues kWhiteColoured = {
    {8, 1, 2, 3, 12, 5, 6, 7, 8, 9, 10, 11, 12, 13, 6, 8},
    Repeat(63),
    63,
    {4, 7, 8, 4, 9, 12, 12, 9, 1, 4, 15},
    5};

constexpr SchemeValues kBlackColoured = {
    {0, 10, 2, 11, 4, 5, 6, 7, 15, 9, 10, 11, 12, 13, 14, 15},
    Repeat(0),
    0,
    {14, 0, 14, 14, 9, 12, 12, 9, 1, 4, 15},
    13};

// Only the inks are all alike: special7 to special11 keep the same values in every scheme. The
// ideal curve takes 7 to differ from the 8 of the inks.
constexpr SchemeValues kWhiteMonochrome = {
    Repeat(8),
    Repeat(63),
    63,
    {4, 15, 8, 8, 8, 8, 12, 9, 1, 4, 15},
    7};

// ink0 stays 0, the value of the paper, so whatever is drawn in it does not show.
constexpr SchemeValues kBlackMonochrome = {
    {0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15},
    Repeat(0),
    0,
    {14, 0, 14, 14, 15, 15, 12, 9, 1, 4, 15},
    7};

const SchemeValues& ValuesOf(ColourScheme scheme) {
  switch (scheme) {
    case ColourScheme::FullColour: return kFullColour;
    case ColourScheme::WhiteColoured: return kWhiteColoured;
    case ColourScheme::BlackColoured: return kBlackColoured;
    case ColourScheme::WhiteMonochrome: return kWhiteMonochrome;
    case ColourScheme::BlackMonochrome: return kBlackMonochrome;
  }
  // Reached only by a value outside the enumeration, which gets the default scheme. The switch has
  // no default label, so a compiler can warn about a scheme without a case.
  return kWhiteColoured;
}

}  // namespace

// Prints the number of the table, not the colour drawn: 63 appears as 63, not as 15.
std::ostream& operator<<(std::ostream& out, RoleValue role) { return out << role.value(); }

ColourRoles RolesOf(ColourScheme scheme) {
  const SchemeValues& values = ValuesOf(scheme);
  ColourRoles roles{};
  // Pointers to members let one loop fill sixteen separately named fields. The order must match
  // SchemeValues, and a missing name would leave a null pointer at the end of the array.
  const std::array<RoleValue ColourRoles::*, 16> inks = {
      &ColourRoles::ink0,  &ColourRoles::ink1,  &ColourRoles::ink2,  &ColourRoles::ink3,
      &ColourRoles::ink4,  &ColourRoles::ink5,  &ColourRoles::ink6,  &ColourRoles::ink7,
      &ColourRoles::ink8,  &ColourRoles::ink9,  &ColourRoles::ink10, &ColourRoles::ink11,
      &ColourRoles::ink12, &ColourRoles::ink13, &ColourRoles::ink14, &ColourRoles::ink15};
  const std::array<RoleValue ColourRoles::*, 16> papers = {
      &ColourRoles::paper0,  &ColourRoles::paper1,  &ColourRoles::paper2,  &ColourRoles::paper3,
      &ColourRoles::paper4,  &ColourRoles::paper5,  &ColourRoles::paper6,  &ColourRoles::paper7,
      &ColourRoles::paper8,  &ColourRoles::paper9,  &ColourRoles::paper10, &ColourRoles::paper11,
      &ColourRoles::paper12, &ColourRoles::paper13, &ColourRoles::paper14, &ColourRoles::paper15};
  const std::array<RoleValue ColourRoles::*, 11> specials = {
      &ColourRoles::special1, &ColourRoles::special2,  &ColourRoles::special3,
      &ColourRoles::special4, &ColourRoles::special5,  &ColourRoles::special6,
      &ColourRoles::special7, &ColourRoles::special8,  &ColourRoles::special9,
      &ColourRoles::special10, &ColourRoles::special11};
  for (std::size_t i = 0; i < inks.size(); ++i) roles.*inks[i] = values.ink[i];
  for (std::size_t i = 0; i < papers.size(); ++i) roles.*papers[i] = values.paper[i];
  roles.paper24 = values.paper24;
  for (std::size_t i = 0; i < specials.size(); ++i) roles.*specials[i] = values.special[i];
  roles.idealCurve = values.idealCurve;
  return roles;
}

}  // namespace fourierlab
