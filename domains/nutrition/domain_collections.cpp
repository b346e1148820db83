// The collections page on the domain's route: the collections controller over the record the
// domain owns, drawn by the collections screen with the controller's callbacks.
#include "domains/nutrition/domain_controllers.hpp"
#include "domains/nutrition/features/collections/controller.hpp"
#include "domains/nutrition/features/collections/screen.hpp"

namespace zem::domains::nutrition::domain_controllers {

namespace {

namespace collections = features::collections;

// Adapter between the domain's collections interface and the controller. It keeps no copy of the
// state: measuring and drawing both read it through the controller at each call, so they follow
// whatever the last load or reset left there.
class Collections : public CollectionsController {
 public:
  explicit Collections(const CollectionsOptions& options)
      : controller_(collections::controller::Controller::create({.state = options.state,
                                                                 .service = options.service,
                                                                 .invalidate = options.invalidate,
                                                                 .isAlive = options.isAlive,
                                                                 .resetScroll = options.resetScroll})) {}

  void prepare(Callback callback) override { controller_->prepare(std::move(callback)); }
  void load(Callback callback) override { controller_->load(std::move(callback)); }
  bool back() override { return controller_->back(); }
  // Measured from the same record that `build` draws, so a height is good only until that state or
  // the width changes.
  double height(double width) override { return collections::screen::height(*controller_->state, width); }

  void build(const BuildContext& context) override {
    const auto& ui = controller_->ui;
    // The fields `contentHeight`, `overlayParent`, `defer` and `rows` of the domain's context are
    // not carried over to this page.
    collections::screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.add = context.add;
    page.uiImage = context.uiImage;
    page.baseUrl = context.baseUrl;
    // Retry uses the controller's `ui.load`, not the `load` above, which takes a Callback.
    page.onRetry = ui.load;
    page.onPreview = ui.preview;
    page.onSubscribe = ui.subscribe;
    page.onRecipe = ui.recipe;
    page.onBack = ui.back;
    collections::screen::build(page, *controller_->state);
  }

 private:
  // Set once in the constructor; every override dereferences it without a test, so it must not be
  // null.
  std::shared_ptr<collections::controller::Controller> controller_;
};

}  // namespace

std::function<std::shared_ptr<CollectionsController>(const CollectionsOptions&)> collectionsFactory() {
  return [](const CollectionsOptions& options) { return std::make_shared<Collections>(options); };
}

}  // namespace zem::domains::nutrition::domain_controllers
