#pragma once
// The nutrition domain behind the shell's domain interface: the diary of the day, the food
// library, the nutrition settings, the history of past days, the collections and the nutrition
// chart, as the routes `today`, `foods`, `settings`, `history`, `collections` and `graph`. It
// owns the nutrition service and every route's controller, keeps the history, collections and
// chart states and one scroll offset per route, routes each operation to the right controller,
// and runs the barcode flows, the food image flow and the history's captcha overlay.
//
// A day being edited in a history session is kept when the user moves to another route; only a
// past day that is merely viewed is dropped on the way to `history` or through the drawer.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "domains/nutrition/barcode_flows.hpp"
#include "domains/nutrition/domain_controllers.hpp"
#include "domains/nutrition/features/history/controller.hpp"
#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/service.hpp"
#include "domains/trainer/domain_slots.hpp"
#include "src/core/app_context.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::nutrition::domain {

namespace shell = ::zem::features::shell::domain;
namespace history = features::history;
namespace images = features::images;
namespace today = features::today;

struct Options {
  std::shared_ptr<service::Service> service;      // default: built from the context
  domain_controllers::Factories controllers;      // each default: its placeholder
  std::optional<barcode_flows::Scanner> scanner;  // default: the platform's
  // Default: the toolkit's image editor.
  std::function<std::shared_ptr<ui::media::image_editor::ImageEditor>(ui::media::image_editor::Options)> openEditor;
  today::controller::Screen todayScreen;  // default: the diary screen
};

// What the domain holds; its record's operations dispatch here.
class Nutrition : public std::enable_shared_from_this<Nutrition> {
 public:
  Nutrition(core::app_context::AppContextPtr context, Options options);
  Nutrition(const Nutrition&) = delete;
  Nutrition& operator=(const Nutrition&) = delete;
  // The construction steps that hand out callbacks holding this object weakly.
  void build();

  // The domain-interface operations.
  void setGraphUser(const Json& userId);
  void setSubject(const std::optional<Json>& subject);
  // The composition hands in its access-loss reaction along with the shell's attach context.
  void attach(const shell::AttachContext& context,
              std::function<void(const std::string& code)> onTrainerAccessChanged = nullptr);
  void onLocaleChange();
  void prepareRoute(const std::string& route, service::Callback callback);
  void refreshRoute(const std::string& route, service::Callback callback);
  bool canRefresh(const std::string& route);
  double height(const std::string& route, double width, double viewportHeight,
                const ui::core::responsive::Metrics& metrics);
  shell::ScrollOptions scrollOptions();
  void build(const shell::BuildContext& context);
  void overlay(const shell::OverlayContext& context);
  void onRouteChange(const std::string& fromRoute, const std::string& toRoute, const std::string& reason);
  bool back(const std::string& route);
  void reset();
  void destroy();

  // The functions the controllers are handed.
  void invalidate();
  void unauthorized(const service::RequestResult& result);
  engine::TimerHandle defer(double milliseconds, std::function<void()> callback);
  bool isAlive() const { return !destroyed; }
  bool isActive() const { return !destroyed && visible && route == "today"; }
  bool isAthlete() const { return subject.value("kind", Json("")) == "athlete"; }
  // The subject's `user_id` while the signed-in user's own data is shown, else 0.
  std::int64_t ownUserId() const;

  core::app_context::AppContextPtr context;
  std::shared_ptr<service::Service> service;
  std::shared_ptr<today::controller::Controller> today;
  std::shared_ptr<history::controller::Controller> history;
  std::shared_ptr<domain_controllers::FoodsController> foods;
  std::shared_ptr<domain_controllers::SettingsController> settings;
  std::shared_ptr<domain_controllers::CollectionsController> collections;
  std::shared_ptr<domain_controllers::GraphController> graph;
  std::shared_ptr<history::history_state::HistoryState> historyState =
      std::make_shared<history::history_state::HistoryState>();
  std::shared_ptr<features::collections::collections_state::CollectionsState> collectionsState =
      std::make_shared<features::collections::collections_state::CollectionsState>();
  std::shared_ptr<features::graph::graph_state::GraphState> graphState =
      std::make_shared<features::graph::graph_state::GraphState>();
  std::shared_ptr<today::controller::ScrollPositions> scroll = std::make_shared<today::controller::ScrollPositions>();
  std::shared_ptr<images::flow::Flow> images;
  std::unique_ptr<barcode_flows::BarcodeFlows> barcodes;

  bool destroyed = false, visible = false;
  std::string route = "today";
  Json subject = {{"kind", "self"}, {"permissions", Json::object()}};
  std::optional<shell::AttachContext> attached;
  std::function<void(const std::string& code)> onTrainerAccessChanged;
  engine::Group* root = nullptr;  // the attach context's, else the last build context's
  shell::Add add;

 private:
  void takeRoute(const std::string& given);
  void makeHistory();
  // The scanner session and the input dialog, without applying.
  void closeModals();
  // Drops the redraws that the list windows hold for a scroll at rest.
  void cancelWindowRedraws();
  void refillStates();
  domain_controllers::BuildContext libraryContext(const shell::BuildContext& context) const;
  void buildHistory(const shell::BuildContext& context);
  void idleLoad(bool idle, std::function<void(service::Callback)> load);
  today::controller::OverlayContext diaryOverlay(const shell::OverlayContext& context) const;
  std::string uiImage(const std::string& name) const;

  Options options_;
  barcode_flows::Scanner scanner_;
  double graphPeriod_ = 30;  // read when the domain was built
  // The food library's list and the diary's cards are built near the viewport only.
  ui::core::scroll_window::Window foodsRows_;
  ui::core::scroll_window::Window diaryCards_;
};

// The domain record of `new`, for the composition's nutrition slot: the shell's operations and
// the slot's subject and chart user over one Nutrition.
struct NutritionDomain : domains::trainer::domain_slots::NutritionSlot {
  std::shared_ptr<Nutrition> nutrition;
};

std::shared_ptr<NutritionDomain> create(const core::app_context::AppContextPtr& context, Options options = {});

// "assets/common/images/ui/<name>.png" for the shared pictures, else the nutrition folder's.
std::string uiImagePath(const std::string& name);

}  // namespace zem::domains::nutrition::domain
