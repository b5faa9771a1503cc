// The five colour schemes, role by role.
#include <gtest/gtest.h>

#include <array>

#include "app/colour_roles.h"

namespace fourierlab {
namespace {

// One row per role, one column per scheme in the order RETURN, c, f, s, w.
struct RoleRow {
  const char* name;
  const int* role;
  std::array<int, 5> values;
};

std::vector<RoleRow> RoleTable() {
  std::vector<RoleRow> rows = {
      {"ink0", &ink0, {0, 8, 0, 8, 0}},      {"ink1", &ink1, {1, 1, 10, 8, 15}},
      {"ink2", &ink2, {2, 2, 2, 8, 15}},     {"ink3", &ink3, {11, 3, 11, 8, 15}},
      {"ink4", &ink4, {4, 12, 4, 8, 15}},    {"ink5", &ink5, {5, 5, 5, 8, 15}},
      {"ink6", &ink6, {6, 6, 6, 8, 15}},     {"ink7", &ink7, {7, 7, 7, 8, 15}},
      {"ink8", &ink8, {8, 8, 15, 8, 15}},    {"ink9", &ink9, {9, 9, 9, 8, 15}},
      {"ink10", &ink10, {10, 10, 10, 8, 15}}, {"ink11", &ink11, {11, 11, 11, 8, 15}},
      {"ink12", &ink12, {12, 12, 12, 8, 15}}, {"ink13", &ink13, {13, 13, 13, 8, 15}},
      {"ink14", &ink14, {14, 6, 14, 8, 15}},  {"ink15", &ink15, {15, 8, 15, 8, 15}},
      {"paper24", &paper24, {24, 63, 0, 63, 0}},
      {"special1", &special1, {4, 4, 14, 4, 14}},
      {"special2", &special2, {7, 7, 0, 15, 0}},
      {"special3", &special3, {8, 8, 14, 8, 14}},
      {"special4", &special4, {14, 4, 14, 8, 14}},
      {"special5", &special5, {15, 9, 9, 8, 15}},
      {"special6", &special6, {15, 12, 12, 8, 15}},
      {"special7", &special7, {12, 12, 12, 12, 12}},
      {"special8", &special8, {9, 9, 9, 9, 9}},
      {"special9", &special9, {1, 1, 1, 1, 1}},
      {"special10", &special10, {4, 4, 4, 4, 4}},
      {"special11", &special11, {15, 15, 15, 15, 15}},
  };
  const std::array<const int*, 16> papers = {&paper0,  &paper1,  &paper2,  &paper3,
                                             &paper4,  &paper5,  &paper6,  &paper7,
                                             &paper8,  &paper9,  &paper10, &paper11,
                                             &paper12, &paper13, &paper14, &paper15};
  static const std::array<std::string, 16> paperNames = [] {
    std::array<std::string, 16> names;
    for (int n = 0; n < 16; ++n) names[static_cast<std::size_t>(n)] = "paper" + std::to_string(n);
    return names;
  }();
  for (int n = 0; n < 16; ++n) {
    const auto i = static_cast<std::size_t>(n);
    rows.push_back({paperNames[i].c_str(), papers[i], {n, 63, 0, 63, 0}});
  }
  return rows;
}

constexpr std::array<ColourScheme, 5> kSchemes = {
    ColourScheme::FullColour, ColourScheme::WhiteColoured, ColourScheme::BlackColoured,
    ColourScheme::WhiteMonochrome, ColourScheme::BlackMonochrome};

TEST(ColourSchemes, EveryRoleOfEverySchemeHasItsValue) {
  const std::vector<RoleRow> table = RoleTable();
  ASSERT_EQ(table.size(), 16u + 17u + 11u);
  // Each scheme is applied after every other one, so a role a scheme forgets to set
  // shows the value of the one before.
  for (std::size_t before = 0; before < kSchemes.size(); ++before) {
    for (std::size_t scheme = 0; scheme < kSchemes.size(); ++scheme) {
      ApplyColourScheme(kSchemes[before]);
      ApplyColourScheme(kSchemes[scheme]);
      for (const RoleRow& row : table) {
        EXPECT_EQ(*row.role, row.values[scheme])
            << row.name << " in scheme " << scheme << " after scheme " << before;
      }
    }
  }
  ApplyColourScheme(ColourScheme::WhiteColoured);
}

}  // namespace
}  // namespace fourierlab
