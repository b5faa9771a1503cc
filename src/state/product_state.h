#pragma once
// The values of the multiplication screen (menu key 6) as it shows them.

#include <string>

namespace fourierlab {

struct ProductState {
  // The order typed last in the pattern "##."; the phase and amplitude prompts show it.
  std::string orderText;
  // 0.5 · A1 · A2, H1 + H2 and |H1 - H2|. Held in double: a product or sum of two typed
  // floats can leave the float range, and these values are only shown and drawn.
  double productAmplitude = 0;
  double sumOrder = 0;
  double differenceOrder = 0;
  // productAmplitude in "####", sumOrder and differenceOrder in "##".
  std::string productText;
  std::string sumText;
  std::string differenceText;
};

}  // namespace fourierlab
