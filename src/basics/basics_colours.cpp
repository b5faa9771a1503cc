#include "basics/basics_colours.h"

#include "app/colour_roles.h"

namespace fourierlab {

const OrderColours& BasicsOrderColours() {
  static constexpr OrderColours kColours = {nullptr, &ink4,  &ink1,  &ink2,  &ink3,  &ink5,
                                            &ink6,   &ink8,  &ink4,  &ink9,  &ink10, &ink11,
                                            &ink12,  &ink13, &ink14, &ink15, &ink1,  &ink8};
  return kColours;
}

}  // namespace fourierlab
