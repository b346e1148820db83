// The shell's topmost layers: the update dialog, and the reminder dialog while no update
// dialog shows.
#include "src/features/app_update/controller.hpp"
#include "src/features/app_update/modal.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/reminders/modal.hpp"
#include "src/features/shell/authenticated_app.hpp"

namespace zem::features::shell::authenticated_app {

void AuthenticatedApp::drawDialogs(engine::Group& root, const ui::core::responsive::Metrics& m, const domain::Add& add) {
  domain::OverlayContext dialog;
  dialog.theme = context_->theme;
  dialog.add = add;
  dialog.route = currentRoute_;
  dialog.root = &root;
  dialog.metrics = m;
  auto& updates = *updates_;
  const bool updateShown = app_update::modal::build(
      dialog, updates.state,
      {.checkOnStartup = [&updates] { return updates.checkOnStartup(); },
       .setCheckOnStartup = whileLive([](AuthenticatedApp& self, bool on) { self.updates_->setCheckOnStartup(on); }),
       .dismiss = whileLive([](AuthenticatedApp& self) { self.updates_->dismiss(); }),
       .accept = whileLive([](AuthenticatedApp& self) { self.updates_->accept(); }),
       .downloadFull = whileLive([](AuthenticatedApp& self) { self.updates_->downloadFull(); }),
       .openSettings = whileLive([](AuthenticatedApp& self) { self.updates_->openPermissionSettings(); }),
       .retry = whileLive([](AuthenticatedApp& self) { self.updates_->retry(); })});
  if (updateShown) return;
  auto& controller = *reminders_;
  reminders::modal::build(
      dialog, controller.modal,
      {.settings = [&controller] { return controller.settings(); },
       .setEnabled = whileLive([](AuthenticatedApp& self, const std::string& kind, bool on) {
         self.reminders_->setEnabled(kind, on);
       }),
       .setPeriod = whileLive([](AuthenticatedApp& self, const std::string& kind, const Json& days) {
         self.reminders_->setPeriod(kind, days);
       }),
       .close = whileLive([](AuthenticatedApp& self) { self.reminders_->closeModal(); }),
       .solve = whileLive([](AuthenticatedApp& self) { self.reminders_->solve(); })});
}

}  // namespace zem::features::shell::authenticated_app
