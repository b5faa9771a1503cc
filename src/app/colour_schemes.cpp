/*
 * Holds one constant table per colour scheme and copies the chosen one into the separate variables
 * that serve as colour roles. ApplyColourScheme looks the table up through ValuesOf and then
 * writes each role listed here, so nothing of the previous scheme remains among them. It draws
 * nothing itself.
 */
#include <array>

#include "app/colour_roles.h"

namespace fourierlab {
namespace {

// The value of every role in one scheme, in the order the roles are assigned.
struct SchemeValues {
  std::array<int, 16> ink;
  std::array<int, 16> paper;
  // Kept apart from the array because its role number does not follow on from paper15.
  int paper24;
  std::array<int, 11> special;
};

// Usable in the constexpr tables because std::array::fill is itself constexpr from C++20 on.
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
    {4, 7, 8, 14, 15, 15, 12, 9, 1, 4, 15}};

constexpr SchemeValues kWhiteColoured = {
    {8, 1, 2, 3, 12, 5, 6, 7, 8, 9, 10, 11, 12, 13, 6, 8},
    Repeat(63),
    63,
    {4, 7, 8, 4, 9, 12, 12, 9, 1, 4, 15}};

constexpr SchemeValues kBlackColoured = {
    {0, 10, 2, 11, 4, 5, 6, 7, 15, 9, 10, 11, 12, 13, 14, 15},
    Repeat(0),
    0,
    {14, 0, 14, 14, 9, 12, 12, 9, 1, 4, 15}};

constexpr SchemeValues kWhiteMonochrome = {
    Repeat(8),
    Repeat(63),
    63,
    {4, 15, 8, 8, 8, 8, 12, 9, 1, 4, 15}};

// Ink 0 stays 0, the same code as the paper, while the other fifteen inks share 15.
constexpr SchemeValues kBlackMonochrome = {
    {0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15},
    Repeat(0),
    0,
    {14, 0, 14, 14, 15, 15, 12, 9, 1, 4, 15}};

const SchemeValues& ValuesOf(ColourScheme scheme) {
  switch (scheme) {
    case ColourScheme::FullColour: return kFullColour;
    case ColourScheme::WhiteColoured: return kWhiteColoured;
    case ColourScheme::BlackColoured: return kBlackColoured;
    case ColourScheme::WhiteMonochrome: return kWhiteMonochrome;
    case ColourScheme::BlackMonochrome: return kBlackMonochrome;
  }
  // Reached only by a value that matches none of the cases, such as a number cast to the enum.
  return kWhiteColoured;
}

}  // namespace

void ApplyColourScheme(ColourScheme scheme) {
  const SchemeValues& values = ValuesOf(scheme);
  // The position in this list ties a variable to its table entry, so both must keep the same
  // order: ink[3] goes to ink3, 11 in full colour.
  const std::array<int*, 16> inks = {&ink0, &ink1, &ink2,  &ink3,  &ink4,  &ink5,
                                     &ink6, &ink7, &ink8,  &ink9,  &ink10, &ink11,
                                     &ink12, &ink13, &ink14, &ink15};
  const std::array<int*, 16> papers = {&paper0,  &paper1,  &paper2,  &paper3,
                                       &paper4,  &paper5,  &paper6,  &paper7,
                                       &paper8,  &paper9,  &paper10, &paper11,
                                       &paper12, &paper13, &paper14, &paper15};
  // These roles count from 1, so special[0] goes to special1 and special[10] to special11.
  const std::array<int*, 11> specials = {&special1, &special2, &special3, &special4,
                                         &special5, &special6, &special7, &special8,
                                         &special9, &special10, &special11};
  for (std::size_t i = 0; i < inks.size(); ++i) *inks[i] = values.ink[i];
  for (std::size_t i = 0; i < papers.size(); ++i) *papers[i] = values.paper[i];
  paper24 = values.paper24;
  for (std::size_t i = 0; i < specials.size(); ++i) *specials[i] = values.special[i];
}

}  // namespace fourierlab
