#pragma once
// The plain loops of plain_loop.h built with -O3 -march=native (plain_loop_native.cpp),
// for the same comparison against a compiler given a free hand. The canvas is 640 x 480
// colour numbers row by row; amplitudes and terms are indexed from 1, as the program's.

#include <cstdint>

namespace fourierlab {

struct PlainTerm {
  float order = 0;
  float phaseShift = 0;
  float amplitude = 0;
};

namespace native {

void PlainBasicsPass(std::uint8_t* pixels, const float* amplitude);
void PlainSeriesPass(std::uint8_t* pixels, const float* amplitude, int orderStep, const bool* drawn);
void PlainSynthesisPass(std::uint8_t* pixels, const PlainTerm* terms, int count);
void PlainProductPass(std::uint8_t* pixels, const PlainTerm& a, const PlainTerm& b);

}  // namespace native
}  // namespace fourierlab
