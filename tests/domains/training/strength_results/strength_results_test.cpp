// The strength results service, controller, sorting and table over scripted HTTP: the requests
// of the three modes, the reply and row checks, the sort states and the table's cells.
#include <gtest/gtest.h>

#include "domains/training/strength_results/controller.hpp"
#include "domains/training/strength_results/screen.hpp"
#include "engine/error.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::strength_results {
namespace {

using engine::headless::ScriptedReply;

// A row as the public page gives it for "yours". The name differs from the caption, so a mix-up of
// the two would show.
Json own(const char* capt, Json best1, Json bestw, Json ts = nullptr) {
  Json row = {{"name", std::string("k_") + capt}, {"capt", capt}, {"best1_raw", best1}, {"bestw_raw", bestw}};
  // Without a time the key is left out altogether, which gives the sorting a row with a missing
  // value.
  if (!ts.is_null()) row["ts"] = ts;
  return row;
}

// A row of the two rating modes, with only what the row check needs; a test that wants a work set
// or a rank adds it.
Json rated(const char* capt, double value, const char* label) {
  return {{"name", capt}, {"capt", capt}, {"value_1rm", value}, {"user_label", label}, {"value_text", "v"}};
}

std::vector<std::string> captions(const std::vector<Json>& rows) {
  std::vector<std::string> names;
  for (const Json& row : rows) names.push_back(row["capt"]);
  return names;
}

struct StrengthResultsTest : testing::TrainingFixture {
  // Initialised after the base fixture, whose context the service is made from.
  controller::ControllerPtr table = controller::create(service::create(*context));

  // Answers the request that has waited longest. The flush lets the controller act on the reply,
  // so the second request of a two-step load is waiting when this is called again. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void answerNext(const Json& body, int status = 200) {
    auto waiting = http.pending();
    ASSERT_FALSE(waiting.empty()) << "nothing waits for an answer";
    http.answer(waiting.front(), ScriptedReply{status, body.dump()});
    headless.flush();
  }
  // "yours": the profile, then the public page with these rows.
  void loadOwn(Json rows) {
    table->prepare(collect());
    answerNext({{"ok", true}, {"profile", {{"login", "me@example.org"}}}});
    answerNext({{"ok", true}, {"strength_results", std::move(rows)}});
  }
};

TEST_F(StrengthResultsTest, OwnResultsAskTheProfileThenThePublicPageWithTheLoginEncoded) {
  table->prepare(collect());
  // At first only the profile is asked for, because the public page's URL needs the login from its
  // reply.
  EXPECT_EQ(sentForm(0), (std::map<std::string, std::string>{{"action", "get"}}));
  answerNext({{"ok", true}, {"profile", {{"login", "a b+c@example.org"}}}});
  ASSERT_EQ(http.requests().size(), 2u);
  // In the query a space becomes %20 rather than a plus, and a real plus becomes %2B, so the two
  // can be told apart.
  EXPECT_EQ(http.requests()[1].method, "GET");
  EXPECT_EQ(http.requests()[1].url,
            zem::testing::baseUrl + "/users.php?format=mobile_json&user=a%20b%2Bc%40example.org&locale=de");
  // An empty list is a good reply: a member without results is no error.
  answerNext({{"ok", true}, {"strength_results", Json::array()}});
  ASSERT_TRUE(results.back().ok);
}

TEST_F(StrengthResultsTest, RepliesOfTheWrongFormFailWithTheirCodes) {
  // The replies are given in the order the requests go out, so a case with two passes the profile
  // step and fails on the results.
  struct Case {
    Mode mode;
    std::vector<Json> replies;
    std::string code, shows;
  } cases[] = {
      {Mode::yours, {{{"ok", true}, {"profile", {{"login", ""}}}}}, "invalid_profile_payload", "an empty login"},
      {Mode::yours, {{{"ok", true}}}, "invalid_profile_payload", "no profile"},
      {Mode::yours, {{{"ok", true}, {"profile", {{"login", "x"}}}}, {{"ok", true}, {"strength_results", "none"}}},
       "invalid_strength_results_payload", "results that are no list"},
      {Mode::oneRm, {{{"ok", true}, {"mode", "weight"}, {"items", Json::array()}}}, "invalid_rating_payload",
       "another mode's rating"},
      {Mode::weight, {{{"ok", true}, {"mode", "weight"}}}, "invalid_rating_payload", "no items"},
      {Mode::oneRm, {{{"ok", true}, {"mode", "one_rm"}, {"items", {{{"name", "x"}}}}}}, "invalid_strength_result_row",
       "a rating row without its value"},
      {Mode::yours,
       {{{"ok", true}, {"profile", {{"login", "x"}}}}, {{"ok", true}, {"strength_results", {own("A", 1, "2")}}}},
       "invalid_strength_result_row",
       "a weight given as text"},
  };
  for (const Case& c : cases) {
    table->prepare(collect(), c.mode);
    for (const Json& reply : c.replies) answerNext(reply);
    // One table serves all the cases and results keeps growing, so only the last entry belongs to
    // the case at hand.
    ASSERT_FALSE(results.empty());
    EXPECT_FALSE(results.back().ok) << c.shows;
    EXPECT_EQ(results.back().code, c.code) << c.shows;
  }
}

TEST_F(StrengthResultsTest, RatingsGetTheirEndpointAndABadRowKeepsThePreviousTable) {
  table->prepare(collect(), Mode::oneRm);
  EXPECT_EQ(http.last().url, zem::testing::baseUrl + "/top1pm.php?format=mobile_json&locale=de");
  answerNext({{"ok", true}, {"mode", "one_rm"}, {"items", {rated("B", 100, "x"), rated("A", 120, "y")}}});
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"A", "B"})) << "value_1rm, largest first";

  table->prepare(collect(), Mode::weight);
  EXPECT_EQ(http.last().url, zem::testing::baseUrl + "/topw.php?format=mobile_json&locale=de");
  // The first row is good and the second is a text; one bad row refuses the whole reply, so C must
  // not appear.
  answerNext({{"ok", true}, {"mode", "weight"}, {"items", {rated("C", 1, "z"), Json("bad")}}});
  EXPECT_EQ(results.back().code, "invalid_strength_result_row");
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"A", "B"}));
  // The loaded mode stays with the rows that are kept, although the newer load asked for weight.
  EXPECT_EQ(table->loadedMode(), Mode::oneRm);
}

TEST_F(StrengthResultsTest, AnOvertakenLoadIsAnsweredAndChangesNothing) {
  table->prepare(collect(), Mode::oneRm);
  table->prepare(collect(), Mode::weight);
  auto waiting = http.pending();
  ASSERT_EQ(waiting.size(), 2u);
  // The older request is answered while the newer one still waits. Its caller gets an ok result,
  // but its row must not reach the table.
  http.answer(waiting[0], ScriptedReply{200, Json{{"ok", true}, {"mode", "one_rm"}, {"items", {rated("A", 1, "a")}}}.dump()});
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_TRUE(table->items.empty());
  http.answer(waiting[1], ScriptedReply{200, Json{{"ok", true}, {"mode", "weight"}, {"items", {rated("W", 1, "w")}}}.dump()});
  headless.flush();
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"W"}));
}

TEST_F(StrengthResultsTest, SortingToggleColumnsAndModes) {
  loadOwn({own("Bench", 100, 80), own("Squat", 140, 120), own("Curl", 40, 30)});
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"Squat", "Bench", "Curl"})) << "bestw_raw descending";
  EXPECT_TRUE(table->sort(5));
  // The second field means descending. Column 5 is already the sort key, so choosing it again only
  // turns the direction.
  EXPECT_EQ(table->sortState(), (sorting::SortState{"bestw_raw", false}));
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"Curl", "Bench", "Squat"}));
  EXPECT_TRUE(table->sort(2));
  EXPECT_EQ(table->sortState(), (sorting::SortState{"capt", true})) << "a new column starts descending";
  EXPECT_EQ(captions(table->items), (std::vector<std::string>{"Squat", "Curl", "Bench"}));
  // Columns 1 and 6 have no sort key, so the call is refused and the state stays as it was.
  EXPECT_FALSE(table->sort(1));
  EXPECT_FALSE(table->sort(6));
  EXPECT_FALSE(table->sort(3, Mode::oneRm)) << "a mode that is not loaded";
  // Each mode has a state of its own: sorting "yours" has left this one at its default.
  EXPECT_EQ(table->sortState(Mode::oneRm), (sorting::SortState{"value_1rm", true}));

  loadOwn({own("Row", 1, 1)});
  EXPECT_EQ(table->sortState(), (sorting::SortState{"capt", true})) << "the mode's state outlives its loads";
  // Unlike a new load, reset() also returns the sort states to their defaults.
  table->reset();
  EXPECT_EQ(table->sortState(Mode::yours), (sorting::SortState{"bestw_raw", true}));
  EXPECT_TRUE(table->items.empty());
}

TEST(StrengthResultsSorting, StableWithMissingValuesLastBothWays) {
  // b has no ts and d has a text in its place; both count as missing and keep their order at the
  // end. a and c tie at 5.
  const std::vector<Json> rows = {own("a", 1, 1, 5), own("b", 1, 1), own("c", 1, 1, 5), own("d", 1, 1, "x"),
                                  own("e", 1, 1, 9)};
  // a stays ahead of c in both directions, so descending is not simply the ascending list
  // reversed.
  EXPECT_EQ(captions(sorting::apply(rows, {"ts", true})), (std::vector<std::string>{"e", "a", "c", "b", "d"}));
  EXPECT_EQ(captions(sorting::apply(rows, {"ts", false})), (std::vector<std::string>{"a", "c", "e", "b", "d"}));
  // "B" comes before "b" in byte order, so the row captioned "a" leads when ascending.
  EXPECT_EQ(captions(sorting::apply({rated("Z", 1, "b"), rated("a", 1, "B")}, {"user_label", false})),
            (std::vector<std::string>{"a", "Z"})) << "texts compare byte by byte";
  // The same column number stands for a different key in another mode: column 4 is a weight in
  // "yours" and a name in the ratings.
  EXPECT_EQ(sorting::key(Mode::yours, 4), "best1_raw");
  EXPECT_EQ(sorting::key(Mode::weight, 4), "user_label");
  EXPECT_EQ(sorting::key(Mode::oneRm, 1), std::nullopt);
}

TEST_F(StrengthResultsTest, TableCellsHideRanksByMode) {
  Json mine = own("Bench", 100.25, 80);
  mine["rk1_text"] = "·";
  mine["rkw_text"] = "#2";
  Json top = rated("Squat", 150, "Ann");
  top["value_text"] = "150";
  top["workset"] = "5@130";
  top["rank_text"] = "·";
  Json hidden = rated("Curl", 50, "Bob");
  hidden["rank_text"] = "—";
  // This local hides the helper own() from here on, so rows made with the helper have to come
  // before it.
  const auto own = screen::layout({mine}, 360, Mode::yours);
  // The third cell is empty because the row has no ts. 100.25 is shown with one decimal as 100.3,
  // and a "·" rank is dropped here while "#2" follows its weight in brackets.
  EXPECT_EQ(own.rows[0].values, (std::vector<std::string>{"1", "Bench", "", "100.3", "80 (#2)"}));
  const auto ratings = screen::layout({top, hidden}, 600, Mode::oneRm);
  // In the ratings it is the other way round: "·" is printed on a line of its own, and the "—" of
  // the next row leaves just the value.
  EXPECT_EQ(ratings.rows[0].values[4], "150 (5@130)\n·");
  EXPECT_EQ(ratings.rows[1].values[4], "v");
  EXPECT_EQ(ratings.rows[1].values[0], "2");
  EXPECT_EQ(ratings.size, 13);
  EXPECT_EQ(own.size, 11);
  EXPECT_EQ(screen::height({}, 360, Mode::yours), 64);
  EXPECT_EQ(screen::numberText(12.0), "12");
  EXPECT_EQ(screen::numberText(12.5), "12.5");
}

// Every heading fits its cell beside the sort arrow, however narrow the column, and the position
// column holds three digits at the narrowest width.
TEST_F(StrengthResultsTest, HeadingsAndPositionsFitTheirColumns) {
  std::vector<Json> rows;
  // A hundred rows take the positions up to three digits. Rating rows serve for "yours" as well,
  // since only headings and positions are measured.
  for (int i = 0; i < 100; ++i) rows.push_back(rated("Squat", 150, "Member 10"));
  const std::pair<Mode, const char*> modes[] = {
      {Mode::yours, "yours"}, {Mode::oneRm, "one_rm"}, {Mode::weight, "weight"}};
  for (const double width : {344.0, 600.0}) {
    for (const auto& [mode, name] : modes) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(width));
      const auto table = screen::layout(rows, width, mode);
      for (int column = 0; column < screen::columnCount; ++column) {
        // The columns after the first give up 14 for the sort arrow; the position column cannot be
        // sorted and keeps its full width.
        const double room = table.columns[column].width - (column >= 1 ? 14 : 0);
        const auto shown = engine::runtime().graphics().measureText(table.headings[column], engine::Font::system(),
                                                                   table.headingSizes[column], room);
        EXPECT_LE(shown.width, room) << table.headings[column];
        // A heading may shrink to fit its column, but not below a size of 8.
        EXPECT_GE(table.headingSizes[column], 8);
      }
      const auto position = engine::runtime().graphics().measureText("100", engine::Font::system(), table.size, 0);
      EXPECT_LE(position.width, table.columns[0].width);
    }
  }
}

}  // namespace
}  // namespace zem::domains::training::strength_results
