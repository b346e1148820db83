/*
 * Joins the nutrition domain's settings interface to the settings feature's own controller. The
 * factory returns a callable that makes a new adapter per call, and the adapter creates its
 * controller on construction and passes calls straight on to it. The options, the state and the
 * drawing context are copied field by field, since both sides declare types of their own.
 */
#include "domains/nutrition/domain_settings.hpp"

#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/settings/screen.hpp"

namespace zem::domains::nutrition::domain_settings {

namespace {

namespace settings = features::settings;

class Settings : public domain_controllers::SettingsController {
 public:
  explicit Settings(const domain_controllers::SettingsOptions& options)
      : controller_(settings::controller::Controller::create(
            {options.service, options.invalidate, options.isAlive, options.isTrainerMode, options.onWeight})) {}

  domain_controllers::SettingsState state() const override {
    const auto& state = controller_->state;
    // Filled by position: status, saving, then the dirty flags for weight, energy and targets, in
    // the order SettingsState declares them.
    return {state.status, state.saving, state.dirty.weight, state.dirty.energy, state.dirty.targets};
  }
  void prepare(domain_controllers::Callback callback) override { controller_->prepare(std::move(callback)); }
  void refresh(domain_controllers::Callback callback) override { controller_->refresh(std::move(callback)); }
  void reset() override { controller_->reset(); }
  void destroy() override { controller_->destroy(); }
  double height(double width) override { return controller_->height(width); }
  void build(const domain_controllers::BuildContext& context) override {
    // A field of the domain's context reaches the page only if it is copied here.
    settings::screen::BuildContext page;
    page.theme = context.theme;
    page.width = context.width;
    page.parent = context.parent;
    page.contentHeight = context.contentHeight;
    page.add = context.add;
    page.uiImage = context.uiImage;
    controller_->build(std::move(page));
  }

 private:
  std::shared_ptr<settings::controller::Controller> controller_;
};

}  // namespace

decltype(domain_controllers::Factories::settings) factory() {
  return [](const domain_controllers::SettingsOptions& options) { return std::make_shared<Settings>(options); };
}

}  // namespace zem::domains::nutrition::domain_settings
