// The back key (and escape on the desktop): the first step that applies ends the handling.
#include <utility>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/app_update/controller.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/social/hub.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/core/focus_manager.hpp"

namespace zem::features::shell::authenticated_app {

bool AuthenticatedApp::onKey(const engine::Event& event) {
  if (destroyed_ || (event.keyName != "back" && event.keyName != "escape")) return false;
  namespace focus_manager = ui::core::focus_manager;
  if (event.phase == "down") {
    // Not consumed: the dialog's keypad hears the key going down after the shell.
    backDownOnLayer_ = focus_manager::isOpen() || ui::controls::input_modal::isOpen();
    return false;
  }
  if (event.phase != "up") return false;
  const bool downOnLayer = std::exchange(backDownOnLayer_, false);
  // The top-most thing closes first and alone: an open dropdown list or a field's native input.
  if (focus_manager::isOpen()) {
    focus_manager::close();
    return true;
  }
  // The input dialog's keypad closed on the key going down; its release closes nothing more.
  if (downOnLayer && !ui::controls::input_modal::isOpen()) return true;
  return handleBack();
}

bool AuthenticatedApp::handleBack() {
  if (reminders_->hasModal()) {
    reminders_->closeModal();
    return true;
  }
  if (updates_->isDialogVisible()) {
    updates_->dismiss();
    return true;
  }
  if (mode_ != Mode::main) return false;
  if (domain_->dismissLeave && domain_->dismissLeave()) return true;
  if (exitDialogOpen_ || loads_.isLoading()) return true;
  auto& hub = *context_->socialHub;
  if (hub.isPanelOpen()) {
    hub.back();
    redraw();
    return true;
  }
  if (currentRoute_ == "profile" && profile_.dialogOpen()) {
    profile_.selectedAchievement.reset();
    profile_.selectedStrength.reset();
    redraw();
    return true;
  }
  if (domain_->back && domain_->back(currentRoute_)) {
    redraw();
    return true;
  }
  if (currentRoute_ == "profile" && profile_.returnRoute) {
    profileBack();
    return true;
  }
  const std::string home = router_->config()->value("home", "");
  if (currentRoute_ != home) {
    if (currentRoute_ == "profile") forgetProfileUser();
    navigate(home, "system_back", true);
    return true;
  }
  askToLeave({.kind = "exit"}, whileLive([](AuthenticatedApp& self) { self.openExitDialog(); }));
  return true;
}

void AuthenticatedApp::openExitDialog() {
  if (exitDialogOpen_) return;
  exitDialogOpen_ = true;
  engine::runtime().native().showAlert(
      mobileT("common.exit_app_title"), mobileT("common.exit_app_confirm"),
      {mobileT("prototype.no"), mobileT("prototype.yes")}, [weak = weak_from_this()](int button) {
        auto self = weak.lock();
        if (!self) return;
        self->exitDialogOpen_ = false;
        if (button == 1 && !self->destroyed_) engine::runtime().system().requestExit();
      });
}

}  // namespace zem::features::shell::authenticated_app
