/*
 * Supplies one fixed table, indexed by order, that gives curves and bars the same colours.
 */
#include "basics/basics_colours.h"

#include "state/program.h"

namespace fourierlab {

const OrderColours& BasicsOrderColours() {
  // Entries are member pointers, resolved against a ColourRoles object when used. Index 0 is null
  // because orders start at 1.
  static constexpr OrderColours kColours = {nullptr, &ColourRoles::ink4,  &ColourRoles::ink1,  &ColourRoles::ink2,  &ColourRoles::ink3,  &ColourRoles::ink5,
                                            &ColourRoles::ink6,   &ColourRoles::ink8,  &ColourRoles::ink4,  &ColourRoles::ink9,  &ColourRoles::ink10, &ColourRoles::ink11,
                                            &ColourRoles::ink12,  &ColourRoles::ink13, &ColourRoles::ink14, &ColourRoles::ink15, &ColourRoles::ink1,  &ColourRoles::ink8};
  return kColours;
}

}  // namespace fourierlab
