#pragma once
// What the nutrition domain needs of the food library, the nutrition settings, the collections
// and the nutrition chart: just the operations it dispatches to, so the domain is built and
// tested before those controllers exist, and each real one plugs in through its factory. Until
// then `placeholders()` answers every load at once and draws the section's placeholder card.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/nutrition/features/collections/collections_state.hpp"
#include "domains/nutrition/features/foods/foods_state.hpp"
#include "domains/nutrition/features/graph/graph_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/load_status.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"
#include "src/ui/core/scroll_window.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::nutrition::domain_controllers {

namespace today = features::today;

using service::Callback;
using today::controller::ScrollPositions;
using today::diary_state::ItemPtr;
using Defer = std::function<engine::TimerHandle(double milliseconds, std::function<void()> callback)>;

// What the library screens draw with; each controller reads the fields it needs.
struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;
  double contentHeight = 0;
  today::controller::Add add;
  std::function<std::string(const std::string& name)> uiImage;
  std::string baseUrl;
  engine::Group* overlayParent = nullptr;  // the food library's editors
  Defer defer;
  std::optional<ui::core::scroll_window::Range> rows;  // the food library's list rows to build; all when none
};

// A screen of one route: measured and drawn by the domain.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual double height(double width) = 0;
  virtual void build(const BuildContext& context) = 0;
};

struct FoodsState {
  LoadStatus status = LoadStatus::idle;  // never `loading`: a load in flight sets `loading`
  features::foods::foods_state::Mode mode = features::foods::foods_state::Mode::list;
  bool loading = false, saving = false, dirty = false, recipeDirty = false;
};

class FoodsController : public Screen {
 public:
  virtual FoodsState state() const = 0;
  virtual void prepare(Callback callback) = 0;
  virtual void refresh(Callback callback) = 0;
  virtual void onLocaleChange() = 0;
  virtual void setEthanol(bool on) = 0;
  virtual void openBarcodeFood(const std::optional<Json>& food, const Json& code) = 0;
  // True when an editor or viewer was open and is left.
  virtual bool back() = 0;
  virtual void onRouteChange(const std::string& fromRoute, const std::string& toRoute) = 0;
  virtual void reset() = 0;
  virtual void destroy() = 0;
};

struct FoodsOptions {
  core::app_context::AppContext* context = nullptr;
  std::function<void()> invalidate;
  std::function<bool()> isAlive;
  std::shared_ptr<ScrollPositions> scrollPositions;
  std::function<void(const ItemPtr& row)> editImage;
  std::function<void()> scanBarcode;
  bool showEthanol = false;
  // The signed-in user's own `user_id` (0 while someone else's data is shown): whose recipe
  // draft the library may reopen.
  std::function<std::int64_t()> ownerId;
};

struct SettingsState {
  LoadStatus status = LoadStatus::idle;
  bool saving = false;
  bool weightDirty = false, energyDirty = false, targetsDirty = false;
};

class SettingsController : public Screen {
 public:
  virtual SettingsState state() const = 0;
  virtual void prepare(Callback callback) = 0;
  virtual void refresh(Callback callback) = 0;
  virtual void reset() = 0;
  virtual void destroy() = 0;
};

struct SettingsOptions {
  std::shared_ptr<service::Service> service;
  std::function<void()> invalidate;
  std::function<bool()> isAlive, isTrainerMode;
  std::function<void()> onWeight;
};

// The collections and the chart draw from a state record the domain keeps and refills in place
// on reset, each of its own type.
class CollectionsController : public Screen {
 public:
  virtual void prepare(Callback callback) = 0;
  // Without a callback it asks for a redraw at its end.
  virtual void load(Callback callback) = 0;
  // One level up (recipe to preview, preview to list); false at the list.
  virtual bool back() = 0;
};

struct CollectionsOptions {
  std::shared_ptr<features::collections::collections_state::CollectionsState> state;
  std::shared_ptr<service::Service> service;
  std::function<void()> invalidate;
  std::function<bool()> isAlive;
  std::function<void()> resetScroll;
};

class GraphController : public Screen {
 public:
  virtual void prepare(Callback callback) = 0;
  virtual void load(Callback callback) = 0;
};

struct GraphOptions {
  core::app_context::AppContext* context = nullptr;
  std::shared_ptr<features::graph::graph_state::GraphState> state;
  std::shared_ptr<service::Service> service;
  std::function<void()> invalidate;
  std::function<bool()> isAlive;
};

struct Factories {
  std::function<std::shared_ptr<FoodsController>(const FoodsOptions&)> foods;
  std::function<std::shared_ptr<SettingsController>(const SettingsOptions&)> settings;
  std::function<std::shared_ptr<CollectionsController>(const CollectionsOptions&)> collections;
  std::function<std::shared_ptr<GraphController>(const GraphOptions&)> graph;
};

// Each answers its loads with {ok, cached} at once and draws the placeholder card titled with
// its section's name.
Factories placeholders();

// The library's own controllers behind the interfaces above.
std::function<std::shared_ptr<FoodsController>(const FoodsOptions&)> foodsFactory();
std::function<std::shared_ptr<CollectionsController>(const CollectionsOptions&)> collectionsFactory();

}  // namespace zem::domains::nutrition::domain_controllers
