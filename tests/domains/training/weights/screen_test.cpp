// The weights page's pure parts and the route's flows: the compact values line, the editor's save
// checks, a save pressed twice and the three outcomes of a delete.
#include <gtest/gtest.h>

#include "domains/training/weights/screen.hpp"
#include "domains/training/weights/screen_route.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::weights {
namespace {

using engine::headless::ScriptedReply;

std::vector<double> oneTo(int n) {
  std::vector<double> values;
  for (int i = 1; i <= n; ++i) values.push_back(i);
  return values;
}

// The weight texts pin the rounding too. The double nearest 1.255 lies just below it and 14.125 is
// an exact half, so plain two-digit printing would give 1.25 and commonly 14.12, where 1.26 and
// 14.13 are expected.
TEST(WeightsScreenTest, CompactValuesShortenAroundAnEllipsisUntilTheyFit) {
  // Width here is the number of bytes, and in UTF-8 the dot takes two and the ellipsis three. "1 ·
  // 2 · 3 · 4 · 5 · … · 19 · 20" is 12 bytes of items and seven separators of 4, exactly 40, so a
  // text as wide as the limit still fits. At width 1 even the lone ellipsis is too wide, but it is
  // the last resort.
  auto chars = [](const std::string& text) { return static_cast<double>(text.size()); };
  struct Case {
    const char* shows;
    std::vector<double> values;
    // Without a width nothing is measured and the first, longest candidate is taken.
    std::optional<double> width;
    std::string expected;
  } cases[] = {
      {"no values", {}, 100, ""},
      {"weight texts", {2.5, 10, 1.255, 0}, std::nullopt, "2.5 · 10 · 1.26 · 0"},
      {"twenty values: ten, the ellipsis, two", oneTo(20), 1000,
       "1 · 2 · 3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 · … · 19 · 20"},
      {"narrower: fewer at the head", oneTo(20), 40, "1 · 2 · 3 · 4 · 5 · … · 19 · 20"},
      {"down to one at the tail", oneTo(20), 9, "… · 20"},
      {"nothing fits", oneTo(20), 1, "…"},
      {"twelve values all shown, then shortened like more", oneTo(12), 1000,
       "1 · 2 · 3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 · 11 · 12"},
      {"twelve values narrowed", oneTo(12), 40, "1 · 2 · 3 · 4 · 5 · … · 11 · 12"},
      {"the last two of a long list are its own", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14.125, 15.5}, 48,
       "1 · 2 · 3 · 4 · 5 · … · 14.13 · 15.5"},
      {"three values: a head and tail that meet show all, too wide", oneTo(3), 9, "… · 3"},
      {"no measure: the first candidate", oneTo(13), std::nullopt,
       "1 · 2 · 3 · 4 · 5 · 6 · 7 · 8 · 9 · 10 · … · 12 · 13"},
  };
  for (const auto& c : cases) EXPECT_EQ(screen::compactValues(c.values, c.width, chars), c.expected) << c.shows;
}

TEST(WeightsScreenTest, SaveChecksTheValuesFirstThenTheNameThenThatThereIsAValue) {
  struct Case {
    const char* shows;
    std::string caption, values;
    std::string error;  // the key of the text, "" when it passes
  } cases[] = {
      {"a bad token before a blank name", "  ", "5, 7kg", "weights.error_invalid_number"},
      {"a blank name", " \t", "5", "weights.error_empty_name"},
      {"no value", "Bar", " ", "weights.error_need_value"},
      {"passes in typed order", "Bar", "10, 5, 10", ""},
  };
  for (const auto& c : cases) {
    screen::EditDraft draft;
    draft.caption = c.caption;
    draft.values = c.values;
    auto checked = screen::checkSave(draft);
    if (c.error.empty()) {
      ASSERT_TRUE(checked.values) << c.shows;
      // The passing case fixes the result here, so another passing row in the table would need
      // expected values of its own.
      EXPECT_EQ(*checked.values, (std::vector<double>{10, 5, 10})) << c.shows;
    } else {
      EXPECT_FALSE(checked.values) << c.shows;
      // Only the invalid number's text has a placeholder, filled with the token that parsing
      // refused.
      EXPECT_EQ(checked.error, webT(c.error, c.error == "weights.error_invalid_number" ? Json{{"value", "7kg"}} : Json::object()))
          << c.shows;
    }
  }
}

// At 680 the three ranges stand in two columns and need two rows of 96, for a height of 281. One
// unit narrower they need three rows, and the first term changes as well, giving 399.
TEST(WeightsScreenTest, PageGeometryTurnsAt680) {
  Json three = Json::array({Json::object(), Json::object(), Json::object()});
  EXPECT_EQ(screen::height(three, 680), 46 + 43 + 2 * 96);
  EXPECT_EQ(screen::height(three, 679), 68 + 43 + 3 * 96);
  EXPECT_EQ(screen::height(Json::array(), 679), 68 + 43);
}

// links and can_delete are the parts that steer a delete, so they are the ones a test can set.
Json range(const char* key, Json links = Json::array(), bool canDelete = true) {
  return {{"key", key}, {"caption", std::string("Range ") + key}, {"values", {1, 2}}, {"links", links},
          {"source", "custom"}, {"can_delete", canDelete}};
}

// redraws and the controller come before the route, because the route's callback counts into the
// one and the route works on the other.
struct WeightsRouteTest : training::testing::TrainingFixture {
  controller::ControllerPtr weights = controller::Controller::create(service::create(*context));
  int redraws = 0;
  screen_route::WeightsRoutePtr route = screen_route::WeightsRoute::create(weights, {[this] { ++redraws; }});
  engine::headless::FakeNative& native = headless.native();
};

TEST_F(WeightsRouteTest, DeletingNamesTheExercisesOfAUsedRangeRefusesASystemOneAndAsksForTheRest) {
  struct Case {
    const char* shows;
    Json range;
    std::string message;
    std::size_t buttons;
  } cases[] = {
      {"a used range", range("u1", Json::array({{{"caption", "Curl"}, {"id", 3}}, {{"caption", "Row"}, {"id", 4}}})),
       webT("weights.range_used_alert", {{"list", "Curl, Row"}}), 1},
      {"a range the service keeps", range("bar", Json::array(), false), webT("weights.delete_system_forbidden"), 1},
      {"an unused own range", range("u2"), webT("weights.confirm_delete", {{"key", "Range u2"}}), 2},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so alerts[0] is the one this delete raised.
    native.alerts.clear();
    route->remove(c.range);
    ASSERT_EQ(native.alerts.size(), 1u) << c.shows;
    EXPECT_EQ(native.alerts[0].message, c.message) << c.shows;
    EXPECT_EQ(native.alerts[0].buttons.size(), c.buttons) << c.shows;
    // Presses the last button: index 0 closes a notice, index 1 confirms the question. Only the
    // third case can therefore send a request. The used range is refused although its can_delete
    // is true, so links alone are enough to stop a delete.
    native.answerAlert(static_cast<int>(c.buttons) - 1);
    headless.flush();
  }
  ASSERT_EQ(http.requests().size(), 1u) << "only the confirmed delete is sent";
  EXPECT_EQ(sentForm(0).at("action"), "delete");
  EXPECT_EQ(sentForm(0).at("key"), "u2");
}

TEST_F(WeightsRouteTest, ASavePressedTwiceWritesOnceAndClosesTheDialogOnSuccess) {
  route->actions().onAdd();
  ASSERT_TRUE(route->dialog);
  std::string shown;
  screen::ErrorLine error{[&](const std::string& text) { shown = text; }};
  route->save("Dumbbells 2", {2.5, 5}, error);
  // Comes while the first request is still unanswered and has to be dropped, or two ranges of the
  // same name would be created.
  route->save("Dumbbells 2", {2.5, 5}, error);
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(sentForm(0).at("values_json"), "[2.5,5]");
  http.answer(http.pending().front(),
              ScriptedReply{200, Json{{"ok", true}, {"items", Json::array({range("u1")})}, {"config_rev", 2}}.dump()});
  headless.flush();
  EXPECT_FALSE(route->dialog);
  EXPECT_EQ(weights->items.size(), 1u);
}

TEST_F(WeightsRouteTest, AFailedSaveShowsTheMessageAndKeepsTheDialog) {
  route->actions().onEdit(range("u1"));
  std::string shown;
  // The error line is a temporary, gone before the answer arrives, so save has to keep its own
  // copy of the callback for the message to appear.
  route->save("Bar", {1}, {[&](const std::string& text) { shown = text; }});
  http.answer(http.pending().front(),
              ScriptedReply{409, Json{{"ok", false}, {"code", "config_revision_conflict"}, {"error", "Changed elsewhere"}}.dump()});
  headless.flush();
  EXPECT_EQ(shown, "Changed elsewhere");
  ASSERT_TRUE(route->dialog);
  // If the flag stayed set after a failure, the dialog would remain open but could not save again.
  EXPECT_FALSE(route->dialog->draft->saving) << "a second try is possible";
  // The first back is used up by closing the dialog. The second finds nothing to close and returns
  // false.
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->back());
}

}  // namespace
}  // namespace zem::domains::training::weights
