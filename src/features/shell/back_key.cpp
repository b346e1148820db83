// The back key (and escape on the desktop): the first step that applies ends the handling.
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/app_update/controller.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/social/hub.hpp"

namespace zem::features::shell::authenticated_app {

bool AuthenticatedApp::onKey(const engine::Event& event) {
  if (destroyed_ || event.phase != "up" || (event.keyName != "back" && event.keyName != "escape")) return false;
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
