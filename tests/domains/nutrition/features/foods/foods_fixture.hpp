/*
 * Runs a foods controller against a scripted server and keeps a log of what it does. The
 * constructor stores the given JSON under `nutritionFoods` first, then creates the service and the
 * controller, so both start with those settings in place. A request waits until the test answers
 * it by index, and the flush that follows lets the reply take effect. Redraws, scans and recorded
 * results all land in `events` in the order they happen, while `alive` and `owner` are read at
 * each call, so a test can change them midway.
 */
#pragma once
// A foods controller over the real foods service and scripted HTTP, on the virtual clock, with
// local settings that keep `nutritionFoods` and a signed-in owner for the recipe draft.
#include <string>
#include <vector>

#include "domains/nutrition/features/foods/controller.hpp"
#include "src/core/local_settings.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {

using engine::headless::ScriptedReply;

inline Json foodRow(int id, const std::string& name, Json extra = Json::object()) {
  Json row = {{"item_type", "food"}, {"id", id}, {"name", name}, {"revision", 3}, {"protein_g_100", 12.6},
              {"fat_g_100", 3.3},    {"carb_g_100", 62}, {"effective_kcal_100", 343}};
  row.update(extra);
  return row;
}

// `total` counts the rows passed here, not those of all pages: two rows with `pages` = 3 still
// report a total of 2.
inline Json listReply(const std::vector<Json>& rows, int page = 1, int pages = 1) {
  return {{"ok", true}, {"foods", Json(rows)}, {"meta", {{"page", page}, {"page_count", pages}, {"total", rows.size()}}}};
}

struct FoodsFixture : nutrition::testing::NutritionFixture {
  std::vector<std::string> events;
  bool alive = true;
  std::int64_t owner = 7;
  std::shared_ptr<today::controller::ScrollPositions> scroll = std::make_shared<today::controller::ScrollPositions>();
  std::shared_ptr<service::Service> foods;
  std::shared_ptr<controller::Controller> library;

  explicit FoodsFixture(Json stored = Json::object()) {
    auto& settings = core::local_settings::instance();
    settings.configure({.appId = "trainer", .defaults = {{"nutritionFoods", Json::object()}},
                        .openTables = {"nutritionFoods"}});
    settings.set("nutritionFoods", stored);
    foods = std::make_shared<service::Service>(*context);
    library = make();
  }
  // Runs before the base fixture goes, so the context is still there. It ends `library` alone, not
  // further controllers from `make`.
  ~FoodsFixture() override { library->destroy(); }

  // Controllers made here share the service, the scroll positions and `events`, so a second one
  // can stand for a reopened page. The callbacks hold `this`, so none may be called after the
  // fixture is gone.
  std::shared_ptr<controller::Controller> make(bool showEthanol = false) {
    return controller::Controller::create({.context = context.get(),
                                           .service = foods,
                                           .invalidate = [this] { events.push_back("redraw"); },
                                           .isAlive = [this] { return alive; },
                                           .scrollPositions = scroll,
                                           .scanBarcode = [this] { events.push_back("scan"); },
                                           .showEthanol = showEthanol,
                                           .ownerId = [this] { return owner; }});
  }

  // A cached success of "load" is written as "load:ok:cached"; a failure puts its code in place of
  // "ok".
  controller::Callback record(const std::string& name) {
    return [this, name](net::RequestResult result) {
      events.push_back(name + (result.ok ? ":ok" : ":" + result.code) + (result.cached ? ":cached" : ""));
    };
  }
  // Answers the request sent index-th (from 0).
  void answer(std::size_t index, const Json& body, int status = 200) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
  void answerLast(const Json& body, int status = 200) { answer(http.requests().size() - 1, body, status); }
  std::size_t sent() const { return http.requests().size(); }
  std::string action(std::size_t index) const { return sentBody(index).value("action", ""); }
  // A ready list of the given rows.
  void ready(const std::vector<Json>& rows) {
    // The load must be the newest request, since that is the one answered. Its events are dropped
    // so the test sees just its own.
    library->load();
    answerLast(listReply(rows));
    events.clear();
  }
  Json stored() const { return core::local_settings::instance().get("nutritionFoods"); }
};

}  // namespace zem::domains::nutrition::features::foods::testing
