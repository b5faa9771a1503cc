// The five colour schemes, role by role.
#include <gtest/gtest.h>

#include <array>

#include "scenario.h"
#include "state/colour_roles.h"

namespace fourierlab {
namespace {

// One row per role, one column per scheme in the order RETURN, c, f, s, w.
struct RoleRow {
  // Appears only in the failure message. The row keeps the bare pointer, so the text behind it
  // must outlive the table.
  const char* name;
  ColourRole role;
  // Column i is compared with what kSchemes[i] sets, so this order and that of kSchemes must
  // change together.
  std::array<int, 5> values;
};

// Builds 44 rows: 28 are written out below, and the loop adds the sixteen numbered papers, whose
// values follow one pattern.
std::vector<RoleRow> RoleTable() {
  std::vector<RoleRow> rows = {
      {"ink0", &ColourRoles::ink0, {0, 8, 0, 8, 0}},
      {"ink1", &ColourRoles::ink1, {1, 1, 10, 8, 15}},
      {"ink2", &ColourRoles::ink2, {2, 2, 2, 8, 15}},
      {"ink3", &ColourRoles::ink3, {11, 3, 11, 8, 15}},
      {"ink4", &ColourRoles::ink4, {4, 12, 4, 8, 15}},
      {"ink5", &ColourRoles::ink5, {5, 5, 5, 8, 15}},
      {"ink6", &ColourRoles::ink6, {6, 6, 6, 8, 15}},
      {"ink7", &ColourRoles::ink7, {7, 7, 7, 8, 15}},
      {"ink8", &ColourRoles::ink8, {8, 8, 15, 8, 15}},
      {"ink9", &ColourRoles::ink9, {9, 9, 9, 8, 15}},
      {"ink10", &ColourRoles::ink10, {10, 10, 10, 8, 15}},
      {"ink11", &ColourRoles::ink11, {11, 11, 11, 8, 15}},
      {"ink12", &ColourRoles::ink12, {12, 12, 12, 8, 15}},
      {"ink13", &ColourRoles::ink13, {13, 13, 13, 8, 15}},
      {"ink14", &ColourRoles::ink14, {14, 6, 14, 8, 15}},
      {"ink15", &ColourRoles::ink15, {15, 8, 15, 8, 15}},
      {"paper24", &ColourRoles::paper24, {24, 63, 0, 63, 0}},
      {"special1", &ColourRoles::special1, {4, 4, 14, 4, 14}},
      {"special2", &ColourRoles::special2, {7, 7, 0, 15, 0}},
      {"special3", &ColourRoles::special3, {8, 8, 14, 8, 14}},
      {"special4", &ColourRoles::special4, {14, 4, 14, 8, 14}},
      {"special5", &ColourRoles::special5, {15, 9, 9, 8, 15}},
      {"special6", &ColourRoles::special6, {15, 12, 12, 8, 15}},
      {"special7", &ColourRoles::special7, {12, 12, 12, 12, 12}},
      {"special8", &ColourRoles::special8, {9, 9, 9, 9, 9}},
      {"special9", &ColourRoles::special9, {1, 1, 1, 1, 1}},
      {"special10", &ColourRoles::special10, {4, 4, 4, 4, 4}},
      {"special11", &ColourRoles::special11, {15, 15, 15, 15, 15}},
  };
  const std::array<ColourRole, 16> papers = {
      &ColourRoles::paper0,  &ColourRoles::paper1,  &ColourRoles::paper2,  &ColourRoles::paper3,
      &ColourRoles::paper4,  &ColourRoles::paper5,  &ColourRoles::paper6,  &ColourRoles::paper7,
      &ColourRoles::paper8,  &ColourRoles::paper9,  &ColourRoles::paper10, &ColourRoles::paper11,
      &ColourRoles::paper12, &ColourRoles::paper13, &ColourRoles::paper14, &ColourRoles::paper15};
  // Static because each row keeps a c_str() into this array. With a local array the names would
  // dangle as soon as the table is returned.
  static const std::array<std::string, 16> paperNames = [] {
    std::array<std::string, 16> names;
    for (int n = 0; n < 16; ++n) names[static_cast<std::size_t>(n)] = "paper" + std::to_string(n);
    return names;
  }();
  for (int n = 0; n < 16; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // A numbered paper keeps its own number only in full colour; the white schemes give 63 and the
    // black ones 0. Paper5, for example, becomes {5, 63, 0, 63, 0}.
    rows.push_back({paperNames[i].c_str(), papers[i], {n, 63, 0, 63, 0}});
  }
  return rows;
}

// Same order as the columns of RoleRow::values: RETURN, c, f, s, w.
constexpr std::array<ColourScheme, 5> kSchemes = {
    ColourScheme::FullColour, ColourScheme::WhiteColoured, ColourScheme::BlackColoured,
    ColourScheme::WhiteMonochrome, ColourScheme::BlackMonochrome};

TEST(ColourSchemes, EveryRoleOfEverySchemeHasItsValue) {
  const std::vector<RoleRow> table = RoleTable();
  // 16 inks, 17 papers (0 to 15 and 24) and 11 specials. The count stops the test if a row gets
  // lost from the table.
  ASSERT_EQ(table.size(), 16u + 17u + 11u);
  // Each scheme is applied after every other one, so a role a scheme forgets to set
  // shows the value of the one before.
  testing::HeadlessDisplay headless;
  // One program serves all 25 pairs, so the roles carry over from one scheme to the next, which
  // the comparison relies on.
  Program& p = headless.program();
  for (std::size_t before = 0; before < kSchemes.size(); ++before) {
    for (std::size_t scheme = 0; scheme < kSchemes.size(); ++scheme) {
      p.ApplyColourScheme(kSchemes[before]);
      // Example: special2 is 7 in scheme c and 0 in scheme f. If f did not set it, the pair c, f
      // would read 7 here and fail.
      p.ApplyColourScheme(kSchemes[scheme]);
      for (const RoleRow& row : table) {
        EXPECT_EQ(p.colours[row.role], row.values[scheme])
            << row.name << " in scheme " << scheme << " after scheme " << before;
      }
    }
  }
}

}  // namespace
}  // namespace fourierlab
