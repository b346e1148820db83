/*
 * Puts the chart's controller and screen behind the domain's chart interface. Loads go to the
 * controller, while measuring and drawing go to the screen's functions over the controller's
 * current state. The callbacks given to the screen come from the controller's `ui`, so what the
 * user does on the page leads back to it.
 */
#include "domains/nutrition/domain_graph.hpp"

#include "domains/nutrition/features/graph/controller.hpp"
#include "domains/nutrition/features/graph/screen.hpp"
#include "engine/error.hpp"

namespace zem::domains::nutrition::domain_graph {

namespace {

namespace graph = features::graph;

class Graph : public domain_controllers::GraphController {
 public:
  // The last four options are passed by position, so their order must match the fields of the
  // controller's options.
  explicit Graph(const domain_controllers::GraphOptions& options)
      : controller_(graph::controller::Controller::create(
            *options.context, {options.state, options.service, options.invalidate, options.isAlive})) {}

  void prepare(domain_controllers::Callback callback) override { controller_->prepare(std::move(callback)); }
  void load(domain_controllers::Callback callback) override { controller_->load(std::move(callback)); }
  // Depends on the width and the state alone; `contentHeight` reaches only the drawing.
  double height(double width) override { return graph::screen::height(*controller_->state, width); }
  void build(const domain_controllers::BuildContext& context) override {
    graph::screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.add = context.add;
    page.contentHeight = context.contentHeight;
    page.onRetry = controller_->ui.load;
    page.onPeriod = controller_->ui.period;
    page.onVisible = controller_->ui.visible;
    graph::screen::build(page, *controller_->state);
  }

 private:
  std::shared_ptr<graph::controller::Controller> controller_;
};

}  // namespace

decltype(domain_controllers::Factories::graph) factory() {
  return [](const domain_controllers::GraphOptions& options) -> std::shared_ptr<domain_controllers::GraphController> {
    // `context` is a raw pointer that defaults to null, and the constructor dereferences it at
    // once, so the test has to come before the object is made.
    if (!options.context) throw Error("nutrition chart requires an app context");
    return std::make_shared<Graph>(options);
  };
}

}  // namespace zem::domains::nutrition::domain_graph
