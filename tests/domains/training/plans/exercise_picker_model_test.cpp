/*
 * Tests how the exercise picker narrows and orders a catalogue, from text folding and key variants
 * up to whole lists. The list tests share a fixture whose pick() hands one small catalogue and the
 * current filter to items(), so a test sets the filter first and then reads the keys, ranks and
 * scores of the rows that come back. The matcher tests skip the list and score single exercises,
 * to show where the catalogue page and the picker part ways. The last test takes one filter record
 * through drafts, counts and reset.
 */
#include "domains/training/plans/exercise_picker_model.hpp"

#include <gtest/gtest.h>

namespace zem::domains::training::plans::exercise_picker_model {
namespace {

// "ÉCART" becomes "Écart": the É is kept as it is and the plain letters after it are still
// lowered, so one unfolded letter does not stop the rest of the text.
TEST(ExercisePickerFoldTest, OnlyLatinAndRussianCapitalsAreFolded) {
  struct Case {
    const char* shows;
    const char* text;
    const char* folded;
  } cases[] = {
      {"Latin capitals", "Bench PRESS 2", "bench press 2"},
      {"Russian capitals, both halves of the alphabet", "ЖИМ ЛЁЖА АЯ", "жим лёжа ая"},
      {"small letters stay", "жим лёжа", "жим лёжа"},
      {"Ukrainian and Belarusian capitals keep their case", "ЄІЇЎҐ", "ЄІЇЎҐ"},
      {"accented Latin capitals keep theirs", "ÉCART", "Écart"},
      {"other scripts pass through", "腕 Ω", "腕 Ω"},
  };
  for (const auto& c : cases) EXPECT_EQ(fold(c.text), c.folded) << c.shows;
}

// The cut needs an underscore followed by digits up to the end. row_1_2 loses only _2, while curl_
// has no digit and curl_x2 has a letter in between, so both stay whole. A key of _3 leaves the
// empty text, and a null key gives the same.
TEST(ExercisePickerFoldTest, BaseKeyDropsOnlyTheLastUnderscoreAndDigits) {
  struct Case {
    Json key;
    const char* base;
  } cases[] = {{"bench_2", "bench"}, {"bench_12", "bench"}, {"bench", "bench"},   {"row_1_2", "row_1"},
               {"curl_", "curl_"},   {"curl_x2", "curl_x2"}, {"_3", ""},        {"42", "42"},
               {nullptr, ""}};
  for (const auto& c : cases) EXPECT_EQ(baseKey(c.key), c.base) << c.key.dump();
}

// legs is not listed here, which is what keeps squat out of the results below.
Json groups() { return Json::parse(R"([{"key": "chest"}, {"key": "arms"}, {"key": "shoulders"}])"); }
// Six muscles make 0 to 5 the valid indexes; fly's entry at index 9 lies outside them.
Json muscles() { return Json::parse(R"([{}, {}, {}, {}, {}, {}])"); }

// Bench works muscles 1 to 3; the others stand to it as their captions say.
Json catalogue() {
  // The entries differ in form as well as in value: in_plan_count is a number or text, favorite
  // and has_progress may be missing, curl lists index 4 twice, and the last element is no record
  // at all. Bench's 0.3 at index 2 counts as worked: pullover has the other two muscles but not
  // that one, and so it ranks as sharing two and not as covering bench.
  return Json::parse(R"([
    {"key": "bench", "caption": "Bench press", "group": "chest", "group_vector": [0, 0, 0, 1, 0, 0.3],
     "muscles": [{"index": 0, "value": 1}, {"index": 1, "value": 0.5}, {"index": 2, "value": 0.3}],
     "favorite": true, "in_plan_count": 1, "has_progress": true},
    {"key": "bench_2", "caption": "Bench press, incline", "group": "chest", "group_vector": [0.3, 0, 0, 1],
     "muscles": [{"index": 0, "value": 1}, {"index": 1, "value": 0.5}, {"index": 2, "value": 0.3}]},
    {"key": "pushup", "caption": "Covers plus two", "group": "chest", "group_vector": [0, 0, 0, 0.6],
     "muscles": [{"index": 0, "value": 1}, {"index": 1, "value": 0.5}, {"index": 2, "value": 0.3},
                 {"index": 3, "value": 0.5}, {"index": 4, "value": 0.5}], "favorite": false},
    {"key": "dips", "caption": "Covers plus one", "group": "arms", "group_vector": [0, 0, 0, 0.5, 0, 1],
     "muscles": [{"index": 0, "value": 1}, {"index": 1, "value": 0.5}, {"index": 2, "value": 0.5},
                 {"index": 3, "value": 0.5}], "in_plan_count": "2"},
    {"key": "fly", "caption": "Same profile", "group": "chest", "group_vector": [0, 0, 0, 1, 0, 0.3],
     "muscles": [{"index": 0, "value": 1.05}, {"index": 1, "value": 0.45}, {"index": 2, "value": 0.3},
                 {"index": 3, "value": 0.2}, {"index": 9, "value": 1}]},
    {"key": "shrug", "caption": "Shares one", "group": "shoulders", "group_vector": [1],
     "muscles": [{"index": 0, "value": 0.5}, {"index": 5, "value": 1}], "has_progress": false},
    {"key": "pullover", "caption": "Shares two", "search_text": "", "group": "chest", "group_vector": [0, 0, 0, 0.5],
     "muscles": [{"index": 0, "value": 0.5}, {"index": 1, "value": 0.5}]},
    {"key": "curl", "caption": "Сгибание рук", "group": "arms", "group_vector": [0, 0, 0, 0, 1],
     "muscles": [{"index": 4, "value": 1}, {"index": 4, "value": 0.25}]},
    {"key": "squat", "caption": "Squat", "group": "legs", "group_vector": [0, 0, 0, 0, 0, 0, 0, 1]},
    "not an item"
  ])");
}

// Reduces rows to their keys so that a whole order compares in one line. An item that is no record
// gives "?", since value() throws on anything but an object; a stray one then shows up in the
// comparison.
std::vector<std::string> keys(const std::vector<PickerRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.item->is_object() ? row.item->value("key", "") : "?");
  return out;
}

// pick() reads the filter at the moment of the call, so changes to it must come first. Without
// arguments it stands for adding to an empty lesson; with a replaced key the rows are ranked
// against that exercise.
struct ExercisePickerItemsTest : ::testing::Test {
  Json exercises = catalogue();
  Filter filter = newFilter(groups());
  std::vector<PickerRow> pick(const Json& rows = Json::array(), std::optional<std::string> replaced = std::nullopt) {
    return items(exercises, &filter, groups(), muscles(), rows, replaced);
  }
};

// Rows are left out by base key: bench_2 in the lesson takes out bench as well, and dips_3, which
// the catalogue does not have, takes out dips. In the folded order the Cyrillic caption comes
// after the Latin ones.
TEST_F(ExercisePickerItemsTest, AddingLeavesOutTheLessonsVariantsAndOrdersByFoldedCaption) {
  auto rows = pick(Json::parse(R"([{"key": "bench_2"}, {"key": "dips_3"}])"));
  EXPECT_EQ(keys(rows), (std::vector<std::string>{"pushup", "fly", "shrug", "pullover", "curl"}));
  // Rank 4 goes to a row that has nothing to be compared with, or nothing in common with the
  // replaced exercise. order is the place in the catalogue counted from 1, and pushup is its third
  // entry.
  EXPECT_EQ(rows.front().rank, 4);
  EXPECT_EQ(rows.front().order, 3u);
  EXPECT_EQ(keys(items(exercises, nullptr, groups(), muscles(), Json::array(), std::nullopt)),
            (std::vector<std::string>{"bench", "bench_2", "dips", "pushup", "fly", "shrug", "pullover", "curl"}))
      << "no filter is a fresh one; an item outside the listed groups never passes";
}

TEST_F(ExercisePickerItemsTest, ReplacingRanksByProfileAndLeavesOutTheReplacedAndTheOtherRows) {
  // curl_2 takes curl out. bench is left out as the replaced exercise and takes bench_2 along.
  auto rows = pick(Json::parse(R"([{"key": "bench"}, {"key": "curl_2"}])"), "bench");
  EXPECT_EQ(keys(rows), (std::vector<std::string>{"fly", "dips", "pushup", "pullover", "shrug"}));
  std::vector<std::pair<int, double>> ranks;
  for (const auto& row : rows) ranks.emplace_back(row.rank, row.tie);
  // Lower ranks come first, then lower ties. Rank 1 is a like profile, which fly keeps despite
  // differences of 0.05 and a 0.2 at index 3. Rank 2 covers bench's muscles and ties on the number
  // of extra ones, dips with 1 before pushup with 2. Rank 3 only shares some, and its tie is the
  // shared count made negative, so that pullover with -2 comes before shrug with -1.
  EXPECT_EQ(ranks, (std::vector<std::pair<int, double>>{{1, 0}, {2, 1}, {2, 2}, {3, -2}, {3, -1}}));
}

TEST_F(ExercisePickerItemsTest, ComparingGroupsRanksByTheGroupVectors) {
  filter.compareGroups = true;
  // The lesson is empty this time, so curl is back in the list, while bench and bench_2 stay out
  // through the replaced key alone. pushup drops from rank 2 by muscles to rank 3 by groups.
  auto rows = pick(Json::array(), "bench");
  // bench's active group slots are 4 and 6: fly has both alike, dips both but not alike, pushup and
  // pullover one (equal ties fall back to the caption), shrug and curl none.
  EXPECT_EQ(keys(rows), (std::vector<std::string>{"fly", "dips", "pushup", "pullover", "shrug", "curl"}));
  EXPECT_EQ(rows[0].rank, 1);
  EXPECT_EQ(rows[1].rank, 2);
  EXPECT_EQ(rows[2].rank, 3);
  EXPECT_EQ(rows[4].rank, 4);
}

// Without a catalogue entry there is no profile to rank by and no exercise to leave out, so bench
// and its variant stay in and the caption alone decides the order.
TEST_F(ExercisePickerItemsTest, AReplacedKeyOutsideTheCatalogueIsAPlainAdd) {
  auto rows = pick(Json::array(), "gone");
  EXPECT_EQ(keys(rows), (std::vector<std::string>{"bench", "bench_2", "dips", "pushup", "fly", "shrug", "pullover",
                                                  "curl"}));
  for (const auto& row : rows) EXPECT_EQ(row.rank, 4);
}

TEST_F(ExercisePickerItemsTest, NarrowedGroupsAndSelectedMusclesOrderByScore) {
  // Selecting fewer groups than are listed turns on the score, the sum of the group_vector slots
  // of the selected groups. bench gets 1 + 0.3 = 1.3, as does fly, and the caption decides between
  // them. bench_2 gets 1, since its 0.3 sits in slot 1, which belongs to neither group.
  filter.selectedGroups = {"chest", "arms"};
  auto byGroups = pick();
  EXPECT_EQ(keys(byGroups), (std::vector<std::string>{"dips", "bench", "fly", "bench_2", "curl", "pushup", "pullover"}));
  EXPECT_DOUBLE_EQ(byGroups[0].score, 1.5);  // chest slot 4 and arms slots 5 and 6

  filter = newFilter(groups());
  // With all groups selected again their slots add nothing: curl scores 1 + 0.25 from its two
  // entries for muscle 4, without the 1 in its slot 5. Exercises that do not work the muscle are
  // dropped.
  filter.selectedMuscles = {4};
  auto byMuscles = pick();
  EXPECT_EQ(keys(byMuscles), (std::vector<std::string>{"curl", "pushup"}));
  EXPECT_DOUBLE_EQ(byMuscles[0].score, 1.25) << "an entry listed twice adds twice";

  filter.selectedGroups.clear();
  EXPECT_TRUE(pick().empty()) << "no group selected lets nothing through";
}

// The query is folded like the text, so both spellings of the Russian one find curl. It only
// filters and adds no score, which is why the rows found stay in caption order.
TEST_F(ExercisePickerItemsTest, TheQuerySearchesTheFoldedTextAndTheKey) {
  struct Case {
    const char* query;
    std::vector<std::string> found;
  } cases[] = {
      {"BENCH", {"bench", "bench_2"}},
      {"СГИБ", {"curl"}},
      {"сгиб", {"curl"}},
      {"pullover", {"pullover"}},     // the key only
      {"shares", {"shrug"}},          // pullover's empty search text hides its caption
      {" ", {"bench", "bench_2", "dips", "pushup", "fly", "shrug", "pullover", "curl"}},
      {"ё", {}},
  };
  for (const auto& c : cases) {
    filter.query = c.query;
    EXPECT_EQ(keys(pick()), c.found) << c.query;
  }
}

// A flag has three states: unset lets everything through, while favorite and progress at true or
// false need the field to hold that very value. So progress false finds shrug alone, not the
// exercises without the field.
TEST_F(ExercisePickerItemsTest, FlagsMatchExactly) {
  struct Case {
    const char* shows;
    std::optional<bool> favorite, used, progress;
    std::vector<std::string> found;
  } cases[] = {
      {"favourites", true, {}, {}, {"bench"}},
      {"not favourites: a missing field matches neither", false, {}, {}, {"pushup"}},
      {"used: in_plan_count above 0, also as text", {}, true, {}, {"bench", "dips"}},
      {"with progress", {}, {}, true, {"bench"}},
      {"without progress", {}, {}, false, {"shrug"}},
  };
  for (const auto& c : cases) {
    // All three are assigned each time, so no flag lingers from the case before.
    filter.favorite = c.favorite;
    filter.used = c.used;
    filter.progress = c.progress;
    EXPECT_EQ(keys(pick()), c.found) << c.shows;
  }
}

// The exercises page and the plans picker filter with one matcher; these rows pin where what
// they search differs.
TEST(ExerciseMatcherTest, EachListSearchesItsOwnFields) {
  // In the third case the folded query жим meets Жим on the page, whose search text is not folded,
  // and misses on the capital letter. The picker folds both sides and finds it.
  struct Case {
    const char* shows;
    const char* exercise;
    const char* query;
    bool catalogueFinds, pickerFinds;
  } cases[] = {
      {"both fold the caption and the query", R"({"key": "b", "caption": "Bench PRESS", "group": "chest"})",
       "bench press", true, true},
      {"only the picker looks at the key", R"({"key": "bench_press", "caption": "Press", "group": "chest"})",
       "bench", false, true},
      {"the page takes the search text as the service sent it",
       R"({"key": "b", "caption": "x", "search_text": "Жим Лёжа", "group": "chest"})", "жим", false, true},
      {"a search text stands for the caption in both",
       R"({"key": "b", "caption": "Bench", "search_text": "жим", "group": "chest"})", "bench", false, false},
      {"an empty search text leaves the picker only the key",
       R"({"key": "row", "caption": "Row", "search_text": "", "group": "chest"})", "row", false, true},
      {"the picker's blank before the key matches a blank query",
       R"({"key": "squat", "caption": "Squat", "group": "chest"})", " ", false, true},
  };
  Filter filter = newFilter(groups());
  for (const auto& c : cases) {
    filter.query = c.query;
    const Json exercise = Json::parse(c.exercise);
    // An exercise passes when there is a score, even 0, and is filtered out when the optional is
    // empty, so has_value() is what to compare.
    EXPECT_EQ(Matcher(filter, groups(), Lister::catalogue).score(exercise).has_value(), c.catalogueFinds) << c.shows;
    EXPECT_EQ(Matcher(filter, groups(), Lister::picker).score(exercise).has_value(), c.pickerFinds) << c.shows;
  }
}

// newFilter() on an empty list selects no group. The page then lets nothing pass, while the picker
// has no groups to filter by and scores the exercise 0.
TEST(ExerciseMatcherTest, OnlyThePickerLetsEveryGroupThroughWhileNoneIsListed) {
  const Json exercise = Json::parse(R"({"key": "squat", "caption": "Squat", "group": "legs"})");
  const Filter filter = newFilter(Json::array());
  EXPECT_FALSE(Matcher(filter, Json::array(), Lister::catalogue).score(exercise));
  EXPECT_EQ(Matcher(filter, Json::array(), Lister::picker).score(exercise), 0.0);
}

// The sum is 5.25: muscle 0 gives 1, the two entries for muscle 4 give 2 and 0.5, and slots 4 to 6
// give 0.5, 0.25 and 1. Each 9 belongs to an unselected muscle or slot and would show at once if
// it were added. Numbers sent as text count too.
TEST(ExerciseMatcherTest, BothListsScoreTheSelectedMusclesAndTheNarrowedGroupsSlots) {
  Filter filter = newFilter(groups());
  filter.selectedGroups = {"chest", "arms"};  // slots 4, and 5 and 6
  filter.selectedMuscles = {0, 4};
  const Json exercise = Json::parse(R"({"key": "dips", "caption": "Dips", "group": "arms",
      "group_vector": [9, 9, 9, 0.5, "0.25", 1, 9], "muscles": [{"index": 0, "value": 1}, {"index": 4, "value": "2"},
      {"index": 3, "value": 9}, {"index": 4, "value": 0.5}]})");
  for (Lister lister : {Lister::catalogue, Lister::picker}) {
    const Matcher matcher(filter, groups(), lister);
    EXPECT_TRUE(matcher.ordersByScore());
    // Exact comparison works because these values and their sums are exact in binary.
    EXPECT_EQ(matcher.score(exercise), 1 + 2 + 0.5 + 0.5 + 0.25 + 1);
  }
}

TEST(ExercisePickerFilterTest, DraftsCountsAndResetWorkOnTheSameRecord) {
  Filter filter = newFilter(groups());
  EXPECT_EQ(filter.selectedGroups, (std::set<std::string>{"arms", "chest", "shoulders"}));
  Draft draft = filterDraft(filter, groupsKind);
  draft.groups = {"arms", "gone"};
  applyFilter(filter, groupsKind, draft);
  // Only the part named by the kind is written: this draft's empty groups leave the group
  // selection alone, and "ignored" in the next draft does not get into it.
  applyFilter(filter, musclesKind, Draft{{}, {1, 3}, {}, {}, {}});
  applyFilter(filter, "flags", Draft{{"ignored"}, {}, true, std::nullopt, false});
  filter.query = "x";
  filter.compareGroups = true;
  Counts counted = counts(filter, groups());
  EXPECT_EQ(counted.groups, 1u) << "a selected key outside the list is not counted";
  EXPECT_EQ(counted.muscles, 2u);
  // A flag set to false counts as much as one set to true; used is unset, which makes two.
  EXPECT_EQ(counted.flags, 2u);
  EXPECT_EQ(filterDraft(filter, "flags").favorite, true);
  EXPECT_EQ(filterDraft(filter, musclesKind).muscles, (std::set<std::int64_t>{1, 3}));

  // reset() clears the record in place and returns it, so a pointer taken earlier sees the new
  // values.
  Filter* held = &filter;
  EXPECT_EQ(&reset(filter, groups()), held);
  EXPECT_EQ(held->query, "");
  EXPECT_FALSE(held->compareGroups);
  EXPECT_TRUE(held->selectedMuscles.empty());
  // An optional converts by whether it holds a value, so a flag left at false would fail here too.
  EXPECT_FALSE(held->favorite || held->used || held->progress);
  EXPECT_EQ(counts(*held, groups()).groups, 3u);
}

}  // namespace
}  // namespace zem::domains::training::plans::exercise_picker_model
