#include "budget/ui/field_cycle.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace pk {
namespace {

constexpr std::array<FieldSpec, 3> kThree = {
    {{"A", 1, field_mode::kText}, {"B", 2, field_mode::kAmount}, {"C", 3, field_mode::kNumber}}};
constexpr FieldLayout kLayout = {7, 30, 42};

constexpr Key kEnterKey{key::kEnter, false};
constexpr Key kDownKey{key::kDown, true};
constexpr Key kUpKey{key::kUp, true};
constexpr Key kF9Key{key::kF9, true};
constexpr Key kF10Key{key::kF10, true};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct MoveCase {
  const char* name;
  CycleRules rules;
  std::vector<Key> keys;
  int expected_field;
};

class FieldCycleMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(FieldCycleMoves, EndOnTheExpectedField) {
  const MoveCase& c = GetParam();
  FieldCycle cycle(kThree, kLayout, c.rules);
  for (const Key& k : c.keys) cycle.Move(k);
  EXPECT_EQ(cycle.field(), c.expected_field);
}

// The two rule sets differ in both flags: kForm stops at the last field and takes F9, kEdit wraps
// round and refuses it.
constexpr CycleRules kForm = {.wrap = false, .f9_to_last = true};
constexpr CycleRules kEdit = {.wrap = true, .f9_to_last = false};

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldCycleMoves,
    testing::Values(MoveCase{"EnterAndDownGoOn", kForm, {kEnterKey, kDownKey}, 2},
                    MoveCase{
                        "FormStaysOnItsLastField", kForm, {kEnterKey, kEnterKey, kEnterKey}, 2},
                    MoveCase{"EditWrapsToTheFirstField", kEdit, {kDownKey, kDownKey, kEnterKey}, 0},
                    MoveCase{"UpStopsAtTheFirstField", kEdit, {kUpKey, kUpKey}, 0},
                    MoveCase{"UpGoesBack", kForm, {kEnterKey, kEnterKey, kUpKey}, 1},
                    MoveCase{"FormF9JumpsToTheLastField", kForm, {kF9Key}, 2},
                    MoveCase{"EditF9StaysPut", kEdit, {kEnterKey, kF9Key}, 1}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(FieldCycle, LeavesOtherKeysToTheScreen) {
  FieldCycle form(kThree, kLayout, kForm);
  EXPECT_FALSE(form.Move(kF10Key));
  FieldCycle edit(kThree, kLayout, kEdit);
  EXPECT_FALSE(edit.Move(kF9Key));
  EXPECT_TRUE(form.Move(kF9Key));
}

TEST(FieldCycle, FieldsStandTwoRowsApartAndBlankToTheirWidth) {
  FieldCycle cycle(kThree, kLayout, kForm);
  EXPECT_EQ(cycle.RowOf(0), 7);
  // Field 2 stands at 7 + 2 * 2 = 11.
  EXPECT_EQ(cycle.RowOf(2), 11);
  cycle.Blank(2);
  EXPECT_EQ(cycle.Text(2), "   ");
}

}  // namespace
}  // namespace pk
