#pragma once
// The training domain's side of the `strength_results` route: the three modes as level tabs, the
// load of the shown mode, the sortable header and the table. The domain keeps the mode (it
// resets it) and one of these draws the route through it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "domains/training/strength_results/controller.hpp"
#include "domains/training/strength_results/screen.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::strength_results::screen_route {

namespace shell = features::shell::domain;

inline constexpr const char* route = "strength_results";

struct Options {
  std::function<void()> invalidate;
  // (route, reason, replace), the attach context's navigate.
  std::function<void(const std::string&, const std::string&, bool)> navigate;
};

class ResultsRoute : public std::enable_shared_from_this<ResultsRoute> {
 public:
  // `mode` is the domain's field; the domain outlives this route.
  static std::shared_ptr<ResultsRoute> create(const core::app_context::AppContext& context, Mode& mode,
                                              Options options);

  void prepare(shell::LoadCallback done);
  double height(double width) const;
  double header(const shell::HeaderContext& context);
  void build(const shell::BuildContext& context) const;
  shell::TabLevel secondaryTabs();
  void reset();
  void destroy();

  controller::Controller& controller() { return *controller_; }

 private:
  ResultsRoute(controller::ControllerPtr controller, Mode& mode, Options options);
  // The table's layout for the shown rows, made again when they, the width, the mode or the
  // headings' language change.
  const screen::Layout& table(double width) const;

  struct Cached {
    std::vector<Json> rows;
    double width = 0;
    Mode mode = Mode::yours;
    std::vector<std::string> headings;
    screen::Layout layout;
  };
  mutable std::optional<Cached> cached_;

  controller::ControllerPtr controller_;
  Mode& mode_;
  Options options_;
};

using ResultsRoutePtr = std::shared_ptr<ResultsRoute>;

}  // namespace zem::domains::training::strength_results::screen_route
