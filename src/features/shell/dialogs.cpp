// The shell's topmost layers: the update dialog, and the reminder dialog while no update
// dialog shows.
#include "src/features/app_update/controller.hpp"
#include "src/features/app_update/modal.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/reminders/modal.hpp"
#include "src/features/shell/authenticated_app.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

// The record leaves route empty and markModal unset, so a dialog builder given it must not call
// markModal. Dialogs drawn this way still make the main screen's frame modal, because drawLayers
// counts the views they add to the root.
domain::OverlayContext dialogContext(const ui::design::theme::ThemePtr& theme, engine::Group& root,
                                     const ui::core::responsive::Metrics& m, const domain::Add& add) {
  domain::OverlayContext dialog;
  dialog.theme = theme;
  dialog.add = add;
  dialog.root = &root;
  dialog.metrics = m;
  return dialog;
}

}  // namespace

// Passes on what the builder answers: drawDialogs takes true as "an update dialog is on screen".
// The sign-in screen also calls this and ignores the answer.
bool AuthenticatedApp::drawUpdateDialog(engine::Group& root, const ui::core::responsive::Metrics& m,
                                        const domain::Add& add) {
  // checkOnStartup has to return a value and holds this plain reference, so it must not run after
  // updates_ lets the controller go. The actions go through whileLive instead and look updates_ up
  // when they run.
  auto& updates = *updates_;
  return app_update::modal::build(
      dialogContext(context_->theme, root, m, add), updates.state,
      {.checkOnStartup = [&updates] { return updates.checkOnStartup(); },
       .setCheckOnStartup = whileLive([](AuthenticatedApp& self, bool on) { self.updates_->setCheckOnStartup(on); }),
       .dismiss = whileLive([](AuthenticatedApp& self) { self.updates_->dismiss(); }),
       .accept = whileLive([](AuthenticatedApp& self) { self.updates_->accept(); }),
       .downloadFull = whileLive([](AuthenticatedApp& self) { self.updates_->downloadFull(); }),
       .openSettings = whileLive([](AuthenticatedApp& self) { self.updates_->openPermissionSettings(); }),
       .retry = whileLive([](AuthenticatedApp& self) { self.updates_->retry(); })});
}

void AuthenticatedApp::drawDialogs(engine::Group& root, const ui::core::responsive::Metrics& m, const domain::Add& add) {
  // The two dialogs never share a drawing. The reminder's state stays in its controller's modal,
  // so a later redraw without an update dialog can still show it.
  if (drawUpdateDialog(root, m, add)) return;
  auto& controller = *reminders_;
  reminders::modal::build(
      dialogContext(context_->theme, root, m, add), controller.modal,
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
