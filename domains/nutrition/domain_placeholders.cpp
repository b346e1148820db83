#include "domains/nutrition/domain_controllers.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/shell/placeholder_screen.hpp"

namespace zem::domains::nutrition::domain_controllers {

namespace {

namespace placeholder_screen = ::zem::features::shell::placeholder_screen;
namespace collections = features::collections;

// No request is made: the result just has the shape of a success, with `cached` set.
service::RequestResult cachedOk() {
  service::RequestResult result;
  result.ok = true;
  result.status = 200;
  result.cached = true;
  return result;
}

// The callback runs before `prepare`, `refresh` or `load` returns, so callers must have their own
// state in order before they call. An empty callback is skipped, since `load` may be called
// without one.
void answer(const Callback& callback) {
  if (callback) callback(cachedOk());
}

// The section's card; the title is looked up at each drawing, so a language change shows.
template <typename Base>
class Placeholder : public Base {
 public:
  // Takes a message key such as "nutrition.tabs.foods", not the translated text.
  explicit Placeholder(std::string titleKey) : titleKey_(std::move(titleKey)) {}
  double height(double width) override { return placeholder_screen::height(width, 0, std::nullopt); }
  void build(const BuildContext& context) override {
    placeholder_screen::Context card;
    card.theme = context.theme;
    card.width = context.width;
    card.parent = context.parent;
    card.contentHeight = context.contentHeight;
    card.add = ::zem::features::shell::domain::Add(context.add);
    card.title = zem::webT(titleKey_);
    placeholder_screen::build(card);
  }

 private:
  std::string titleKey_;
};

class Foods : public Placeholder<FoodsController> {
 public:
  using Placeholder::Placeholder;
  // Ready even before the first `prepare`; the flags left out (`loading`, `saving`, `dirty`,
  // `recipeDirty`) keep their default of false.
  FoodsState state() const override { return {LoadStatus::ready, features::foods::foods_state::Mode::list}; }
  void prepare(Callback callback) override { answer(callback); }
  void refresh(Callback callback) override { answer(callback); }
  void onLocaleChange() override {}
  void setEthanol(bool) override {}
  void openBarcodeFood(const std::optional<Json>&, const Json&) override {}
  bool back() override { return false; }
  void onRouteChange(const std::string&, const std::string&) override {}
  void reset() override {}
  void destroy() override {}
};

class Settings : public Placeholder<SettingsController> {
 public:
  using Placeholder::Placeholder;
  SettingsState state() const override { return {LoadStatus::ready}; }
  void prepare(Callback callback) override { answer(callback); }
  void refresh(Callback callback) override { answer(callback); }
  void reset() override {}
  void destroy() override {}
};

// The collections and the chart: `load` marks the shared state "ready", so the domain starts no
// idle load for it.
void markReady(collections::collections_state::CollectionsState& state) { state.status = LoadStatus::ready; }
// Both overloads must stay above `Stateful`: the state types belong to other namespaces, so an
// overload declared below the template would not be found when it is instantiated.
void markReady(features::graph::graph_state::GraphState& state) { state.status = LoadStatus::ready; }

template <typename Base, typename StateRecord>
class Stateful : public Placeholder<Base> {
 public:
  Stateful(std::string titleKey, std::shared_ptr<StateRecord> state)
      : Placeholder<Base>(std::move(titleKey)), state_(std::move(state)) {}
  // Goes through `load`, so either entry marks the state ready, also again after the domain has
  // refilled the record on reset.
  void prepare(Callback callback) override { load(std::move(callback)); }
  void load(Callback callback) override {
    // Marked before the answer, because the callback runs at once and may already read the status.
    markReady(*state_);
    answer(callback);
  }

 private:
  // The domain's own record, not a copy, so the status written here is the one the domain sees.
  // `load` dereferences it, so it must not be null.
  std::shared_ptr<StateRecord> state_;
};

// A class of its own only because the collections interface also demands `back`; the chart's
// interface adds nothing beyond `prepare` and `load`, so an alias is enough there.
class Collections : public Stateful<CollectionsController, collections::collections_state::CollectionsState> {
 public:
  using Stateful::Stateful;
  bool back() override { return false; }
};

using Graph = Stateful<GraphController, features::graph::graph_state::GraphState>;

}  // namespace

// The food library and the settings ignore their options, and the other two keep just the state,
// so no callback of the domain is held here. The chart's `context` is not read either and may be
// null.
Factories placeholders() {
  Factories factories;
  factories.foods = [](const FoodsOptions&) { return std::make_shared<Foods>("nutrition.tabs.foods"); };
  factories.settings = [](const SettingsOptions&) { return std::make_shared<Settings>("nutrition.tabs.settings"); };
  factories.collections = [](const CollectionsOptions& options) {
    return std::make_shared<Collections>("nutrition.tabs.collections", options.state);
  };
  factories.graph = [](const GraphOptions& options) { return std::make_shared<Graph>("common.nav.graphs", options.state); };
  return factories;
}

}  // namespace zem::domains::nutrition::domain_controllers
