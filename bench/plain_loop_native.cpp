// The plain loops once more, built with -O3 -march=native (bench/CMakeLists.txt).
#include "plain_loop.h"

namespace fourierlab::native {

void PlainBasicsPass(std::uint8_t* pixels, const float* amplitude) {
  // The qualifier is needed: an unqualified name would find this native function first and call
  // itself without end.
  fourierlab::PlainBasicsPass(pixels, amplitude);
}

// An order whose drawn[n] is false loses its single curve but still adds to the sum.
void PlainSeriesPass(std::uint8_t* pixels, const float* amplitude, int orderStep, const bool* drawn) {
  fourierlab::PlainSeriesPass(pixels, amplitude, orderStep, drawn);
}

// Reads terms[1] to terms[count], so the array needs count + 1 entries.
void PlainSynthesisPass(std::uint8_t* pixels, const PlainTerm* terms, int count) {
  fourierlab::PlainSynthesisPass(pixels, terms, count);
}

void PlainProductPass(std::uint8_t* pixels, const PlainTerm& a, const PlainTerm& b) {
  fourierlab::PlainProductPass(pixels, a, b);
}

}  // namespace fourierlab::native
