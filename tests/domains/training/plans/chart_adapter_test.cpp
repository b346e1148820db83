/*
 * Checks how lesson records become chart rows and how those rows, joined with a catalogue, become
 * group and muscle loads. The JSON mixes well-formed records with wrong types, because the adapter
 * has to skip or default such values and never throw on them. The first test looks at the rows
 * alone, the second runs the whole path through prepare().
 */
#include "domains/training/plans/chart_adapter.hpp"

#include <gtest/gtest.h>

namespace zem::domains::training::plans::chart_adapter {
namespace {

// 9 sets are capped at 6, and the numeric key 7 becomes the name "7". The text between the lessons
// gives no row but still counts, so dip has lesson index 2.
TEST(ChartAdapterTest, RowsComeFromRecordsWithANameAndSetsAboveZero) {
  Json lessons = Json::parse(R"([
    [{"key": "press", "sets": 9}, {"name": "curl", "iters": "2"}, {"key": "squat", "sets": 0},
     {"sets": 3}, {"key": "row", "sets": "x"}, "not a row", {"key": 7, "sets": 1}],
    "not a lesson",
    [{"key": "dip", "sets": 2.5}]
  ])");
  auto rows = rowsFromLessons(lessons);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].name, "press");
  EXPECT_DOUBLE_EQ(rows[0].iters, 6);
  EXPECT_EQ(rows[1].name, "curl");
  EXPECT_DOUBLE_EQ(rows[1].iters, 2);
  EXPECT_EQ(rows[2].name, "7");
  EXPECT_EQ(rows[3].lessonIndex, 2);
  EXPECT_DOUBLE_EQ(rows[3].iters, 2.5);
  EXPECT_TRUE(rowsFromLessons(Json::object()).empty());
}

// Had the first curl entry won, the loads would come from 0.1. Two sets at weight 1 give 2
// effective, but at 0.5 only 0.55, so load is not proportional to weight. Counts of -3 and "x"
// become 0, and muscle entries with an index outside 0 to 2 are dropped.
TEST(ChartAdapterTest, TheCatalogueGivesTheVectorsAndALaterEntryWins) {
  Json groups = Json::parse(R"([{"caption": "Arms", "count": 2}, {"name": "Legs", "count": -3}, {"count": "x"}])");
  Json muscles = Json::parse(R"([{"caption": "Biceps"}, {"name": "Triceps"}, {"caption": "Quads"}])");
  Json exercises = Json::parse(R"([
    {"key": "curl", "group_vector": [0.1], "muscles": [{"index": 0, "value": 0.1}]},
    {"key": "curl", "group_vector": [1, "0.5"],
     "muscles": [{"index": 0, "value": 1}, {"index": 1.7, "value": "0.5"}, {"index": -1, "value": 1},
                 {"index": 3, "value": 1}, {"index": "x", "value": 1}, {"index": 2, "value": "y"}]},
    {"name": "", "group_vector": [1, 1, 1]},
    "not an entry"
  ])");
  auto chart = prepare(Json::parse(R"([[{"key": "curl", "sets": 2}]])"), exercises, groups, muscles);
  EXPECT_EQ(chart.rowCount, 1u);
  EXPECT_EQ(chart.group.labels, (std::vector<std::string>{"Arms", "Legs", ""}));
  EXPECT_EQ(chart.muscle.groupCounts, (std::vector<double>{2, 0, 0}));
  EXPECT_EQ(chart.muscle.groupTypes, chart.group.labels);
  EXPECT_EQ(chart.muscle.labels, (std::vector<std::string>{"Biceps", "Triceps", "Quads"}));
  EXPECT_NEAR(chart.group.effective[0], 2, 1e-9);
  EXPECT_NEAR(chart.group.effective[1], 0.55, 1e-9);
  EXPECT_NEAR(chart.group.effective[2], 0, 1e-9);
  EXPECT_NEAR(chart.muscle.effective[0], 2, 1e-9);
  EXPECT_NEAR(chart.muscle.effective[1], 0.55, 1e-9);  // index 1.7 rounds down to the second muscle
  EXPECT_NEAR(chart.muscle.effective[2] + chart.muscle.fatigue[2], 0, 1e-9);
}

}  // namespace
}  // namespace zem::domains::training::plans::chart_adapter
