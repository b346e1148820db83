#pragma once
// The nutrition chart's loads, chosen period and shown series. A load asked while one runs joins
// it; a reply that a period change or the domain's reset overtook changes nothing but still
// answers its callers. The period and series choices are written to the local settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domains/nutrition/features/graph/graph_state.hpp"
#include "domains/nutrition/service.hpp"

namespace zem::core::local_settings { class LocalSettings; }

namespace zem::domains::nutrition::features::graph::controller {

using graph_state::GraphState;
using service::Callback;
using service::RequestResult;

struct Options {
  std::shared_ptr<GraphState> state;          // required
  std::shared_ptr<service::Service> service;  // required
  std::function<void()> invalidate;           // required
  std::function<bool()> isAlive;              // default: always
};

// The screen's callbacks.
struct Ui {
  std::function<void()> load;
  std::function<void(const Json& days)> period;
  std::function<void(const std::string& key, bool on)> visible;
};

// The first and the last day of a period ending on the local date of the wall clock, as
// "%Y-%m-%d". Days are counted on the calendar, so a daylight-saving change moves no date.
std::pair<std::string, std::string> rangeOf(double period);

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // Raises "nutrition graph state is required", "nutrition service is required" or "invalidate
  // callback is required".
  static std::shared_ptr<Controller> create(const core::app_context::AppContext& context, Options options);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  std::shared_ptr<GraphState> state;

  std::pair<std::string, std::string> range() const { return rangeOf(state->period); }
  // Without a callback the page is redrawn when the load changes the state.
  void load(Callback callback = nullptr);
  // Days as a number or numeric text, else 30; the next drawing loads the new period.
  void setPeriod(const Json& days);
  void setVisible(const std::string& key, bool on);
  // {ok, cached} at once while the chart is ready, else a load.
  void prepare(Callback callback);

  Ui ui;

 private:
  struct Load {
    std::uint64_t number = 0;
    std::vector<Callback> waiting;
  };
  Controller(const core::app_context::AppContext& context, Options options);
  bool alive() const { return !options_.isAlive || options_.isAlive(); }
  void finish(const std::shared_ptr<Load>& load, RequestResult result);
  void writeSetting() const;

  Options options_;
  core::local_settings::LocalSettings* settings_;
  std::uint64_t latest_ = 0;
  std::shared_ptr<Load> running_;
};

}  // namespace zem::domains::nutrition::features::graph::controller
