#pragma once
// Training, nutrition and weight reminders of one shell: the status load, the local
// notifications of every kind and the in-app dialog, shown at most once per run for a kind left
// idle too long. Without the reminders plug-in only the dialog and the settings work.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/events.hpp"
#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/features/reminders/model.hpp"
#include "src/features/reminders/service.hpp"

namespace zem::features::reminders::controller {

struct Options {
  // Whether reminders of a kind ("training", "nutrition", "weight") apply; only false counts.
  std::function<bool(const std::string& kind)> isAvailable;
  // Takes the user to the kind's screen; source is "notification" or "modal".
  std::function<void(const std::string& kind, const std::string& source)> open;
  std::function<void()> redraw;
};

class Controller {
 public:
  // Reads the stored reminder settings once.
  Controller(core::app_context::AppContextPtr context, Options options);

  model::Settings settings() const { return settings_; }
  // Loads the status anew; only the latest load counts. The dialog may open only when
  // showDialog is set.
  void refresh(bool showDialog);
  // Once per shell, at the first entry into the main mode.
  void start();
  bool isStarted() const { return started_; }
  bool hasModal() const { return modal.has_value(); }
  void closeModal();
  // Drops the dialog and opens its kind's screen.
  void solve();
  void setEnabled(const std::string& kind, bool on);
  void setPeriod(const std::string& kind, const Json& days);
  // On resume: follows a reminder notification that opened the app, else loads again.
  void onSystem(const engine::Event& event);
  // A pending answer is dropped; scheduled notifications stay.
  void destroy();

  std::string status = "idle";  // "idle", "loading", "ready" or "error"
  std::optional<Json> data;     // the last good status, anchors filled in
  std::optional<std::string> modal;  // the kind whose dialog shows
  bool destroyed = false;

 private:
  bool available(const std::string& kind) const;
  double now() const;
  void fillAnchors();
  void reschedule();
  void chooseDialog();
  void saveSettings();
  void redraw();

  core::app_context::AppContextPtr context_;
  Options options_;
  service::Service service_;
  model::Settings settings_;
  int generation_ = 0;
  bool shownThisRun_ = false;
  bool started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zem::features::reminders::controller
