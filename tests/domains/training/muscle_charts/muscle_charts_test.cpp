/*
 * These tests pin the arithmetic that turns planned sets and per-muscle shares into chart values.
 * A share is split into an effective part and a fatigue part, prepare multiplies both by the
 * clamped sets and sums them per label, and the totals, percentages and scale follow from those
 * sums. The muscle model adds group counts and captions, by which slice and portraitParts cut it
 * into smaller charts. Malformed input is expected to count as zero or empty instead of failing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domains/training/muscle_charts/group_model.hpp"
#include "domains/training/muscle_charts/muscle_model.hpp"

namespace zem::domains::training::muscle_charts {
namespace {

using group_model::ChartRow;

// The share is limited to the range 0 to 1, multiplied by its row's factor for the effective part,
// and the rest is fatigue, so both parts add up to the limited share. At 0.5 the factor is 0.55:
// 0.275 effective and 0.225 fatigue.
TEST(GroupModelTest, ASplitClampsTheShareAndTakesItsFactorFromTheTable) {
  struct Case {
    const char* shows;
    Json value;
    double effective, fatigue;
  } cases[] = {
      {"a small share only tires", 0.19, 0, 0.19},
      {"0.2 starts the second row", 0.2, 0.07, 0.13},
      {"the middle row", 0.5, 0.275, 0.225},
      {"below 0.8", 0.79, 0.632, 0.158},
      {"0.8 is all effective", 0.8, 0.8, 0},
      {"above 1 counts as 1", 1.7, 1, 0},
      {"a numeric text is its number", "0.5", 0.275, 0.225},
      {"a negative share", -0.5, 0, 0},
      {"a text that is no number", "much", 0, 0},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {"infinity", std::numeric_limits<double>::infinity(), 0, 0},
      {"a flag is no number", true, 0, 0},
  };
  for (const auto& c : cases) {
    auto split = group_model::splitEffectiveTail(c.value);
    EXPECT_NEAR(split.effective, c.effective, 1e-9) << c.shows;
    EXPECT_NEAR(split.fatigue, c.fatigue, 1e-9) << c.shows;
  }
}

// Sets are held between 0 and 6, so 9 becomes 6 and -2 becomes 0. Label "a" gets 6 × 1 effective
// from "press"; the 0.1 of "curl" is too small to be effective and adds 2 × 0.1 = 0.2 fatigue.
TEST(GroupModelTest, SetsAreClampedAndSpreadOverTheLabelsTheVectorReaches) {
  Json vectors = {{"press", {1, 0.5, 0.9, 0.9}},  // longer than the labels: the extra value is ignored
                  {"curl", {0.1}},                // shorter: the other labels get nothing
                  {"odd", "not a list"}};
  std::vector<ChartRow> rows = {{0, "press", 9}, {0, "curl", 2}, {1, "no_vector", 3}, {1, "odd", 1},
                                {1, "press", 0}, {1, "press", -2}};
  auto model = group_model::prepare(rows, {"a", "b", "c"}, vectors);
  EXPECT_EQ(model.labels, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_DOUBLE_EQ(model.totalSets, 6 + 2 + 3 + 1);  // 9 counts as 6; rows without a vector count too
  EXPECT_NEAR(model.effective[0], 6, 1e-9);
  EXPECT_NEAR(model.fatigue[0], 0.2, 1e-9);
  EXPECT_NEAR(model.effective[1], 6 * 0.275, 1e-9);
  EXPECT_NEAR(model.fatigue[1], 6 * 0.225, 1e-9);
  EXPECT_NEAR(model.effective[2], 6 * 0.9, 1e-9);
  // The scale is the tallest column with both parts stacked: 6 + 0.2 on label "a".
  EXPECT_NEAR(model.maxY, 6.2, 1e-9);
  double effective = 6 + 1.65 + 5.4, fatigue = 0.2 + 1.35;
  EXPECT_NEAR(model.totalEffective, effective, 1e-9);
  EXPECT_NEAR(model.totalFatigue, fatigue, 1e-9);
  // The effective sum runs over all labels but is divided by the sets, so the result can pass 100:
  // 13.05 / 12 gives 108.75.
  EXPECT_NEAR(*model.systematicity, effective / 12 * 100, 1e-9);
  EXPECT_NEAR(model.efficiency, effective / (effective + fatigue) * 100, 1e-9);
}

// The first case has no sets to divide by, the second has 4 sets but no vector for them. Both must
// give 0 instead of a division by zero, and a scale of 1 keeps an empty chart drawable.
TEST(GroupModelTest, NoLoadGivesZeroesAndAScaleOfOne) {
  for (const auto& rows : {std::vector<ChartRow>{}, std::vector<ChartRow>{{0, "unknown", 4}}}) {
    auto model = group_model::prepare(rows, {"a", "b"}, Json());
    EXPECT_EQ(model.effective, (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(model.maxY, 1);
    EXPECT_DOUBLE_EQ(*model.systematicity, 0);
    EXPECT_DOUBLE_EQ(model.efficiency, 0);
  }
}

// Ten groups of 4, 10, 2, 4, 8, 2, 4, 5, 4 and 2 muscles, as the reference has them.
muscle_model::MuscleModel tenGroups() {
  std::vector<std::string> labels;
  for (int i = 0; i < 45; ++i) labels.push_back("m" + std::to_string(i));
  Json vector = Json::array();
  // One loaded muscle falls on each side of the cut: m2 among the first 20 muscles, m30 among the
  // last 25.
  for (int i = 0; i < 45; ++i) vector.push_back(i == 2 ? 1.0 : i == 30 ? 0.5 : 0.0);
  return muscle_model::prepare({{0, "x", 2}}, labels, {{"x", vector}}, {4, 10, 2, 4, 8, 2, 4, 5, 4, 2},
                               {"Shoulders", "Upper back", "Lower back", "Chest", "Elbow flexors", "Elbow extensors",
                                "Abs", "Knee extensors", "Knee flexors", "Calves"});
}

// The counts, captions and labels may differ in length. Numeric text is converted, and what cannot
// be read becomes 0 or an empty caption, so the positions of the other entries do not shift.
TEST(MuscleModelTest, CountsAndCaptionsAreReadLeniently) {
  auto model = muscle_model::prepare({}, {"a"}, Json::object(), {3, "2", "many", nullptr}, {"Arms", 5, nullptr});
  EXPECT_EQ(model.groupCounts, (std::vector<double>{3, 2, 0, 0}));
  EXPECT_EQ(model.groupTypes, (std::vector<std::string>{"Arms", "5", ""}));
}

// The first four groups hold 4 + 10 + 2 + 4 = 20 muscles, which sets the cut. Sets are not divided
// between the parts: each keeps the full total, while the effective load is summed per part.
TEST(MuscleModelTest, PortraitPartsCutAfterTheFirstFourGroupsEachWithItsOwnScale) {
  auto model = tenGroups();
  auto parts = muscle_model::portraitParts(model);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].labels.size(), 20u);
  EXPECT_EQ(parts[1].labels.size(), 25u);
  EXPECT_EQ(parts[0].groupTypes, (std::vector<std::string>{"Shoulders", "Upper back", "Lower back", "Chest"}));
  EXPECT_EQ(parts[1].groupCounts.size(), 6u);
  EXPECT_EQ(parts[1].labels.front(), "m20");
  EXPECT_DOUBLE_EQ(parts[0].totalSets, model.totalSets);
  EXPECT_DOUBLE_EQ(parts[1].totalSets, model.totalSets);
  EXPECT_NEAR(parts[0].maxY, 2, 1e-9);  // one share of 1 over 2 sets
  EXPECT_NEAR(parts[1].maxY, 1, 1e-9);  // 0.5 over 2 sets
  EXPECT_NEAR(parts[0].totalEffective + parts[1].totalEffective, model.totalEffective, 1e-9);
  // The second part holds only the share of 0.5, so its efficiency is 0.275 / 0.5.
  EXPECT_NEAR(parts[1].efficiency, 55, 1e-9);
  EXPECT_FALSE(parts[0].systematicity.has_value());
  EXPECT_TRUE(model.systematicity.has_value());
}

// A cut needs muscles on both sides. In the last case the first four groups already use up all 4
// labels, so the fifth group's count of 3 has nothing to show.
TEST(MuscleModelTest, PortraitPartsKeepOnePartWhenThereIsNothingToCut) {
  struct Case {
    const char* shows;
    Json counts;
    std::size_t muscles;
  } cases[] = {
      {"four groups", {4, 10, 2, 4}, 20},
      {"the first four hold no muscles", {0, 0, "x", 0, 8}, 8},
      {"no muscles beyond the first four groups", {1, 1, 1, 1, 3}, 4},
  };
  for (const auto& c : cases) {
    std::vector<std::string> labels(c.muscles, "m");
    auto model = muscle_model::prepare({}, labels, Json::object(), c.counts, Json::array());
    EXPECT_EQ(muscle_model::portraitParts(model).size(), 1u) << c.shows;
  }
}

// Both ranges count from 1 and include their ends: 40 to 60 is cut to 40 to 45, which is six
// muscles, and groups 9 to 20 become the ninth and tenth. A start past the end gives an empty part
// with the scale of 1.
TEST(MuscleModelTest, ASliceBeyondTheModelIsEmptyNotAFault) {
  auto part = muscle_model::slice(tenGroups(), 40, 60, 9, 20);
  EXPECT_EQ(part.labels.size(), 6u);
  EXPECT_EQ(part.groupTypes, (std::vector<std::string>{"Knee flexors", "Calves"}));
  auto none = muscle_model::slice(tenGroups(), 50, 60, 11, 12);
  EXPECT_TRUE(none.labels.empty());
  EXPECT_DOUBLE_EQ(none.maxY, 1);
}

}  // namespace
}  // namespace zem::domains::training::muscle_charts
