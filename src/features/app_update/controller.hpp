#pragma once
// The application update's check, download and dialog state. Updates need the Android updater
// plug-in; until the check is built the controller never has anything to show.
#include <functional>

#include "engine/events.hpp"
#include "engine/json.hpp"

namespace zem::features::app_update::controller {

struct Options {
  std::function<void()> redraw;
  // Quarantines input after the dialog closes.
  std::function<void()> quarantine;
};

class Controller {
 public:
  explicit Controller(Options options);

  // Runs once per controller, at the first launch drawing.
  void startStartupCheck();
  // Whether the update dialog shows now.
  bool isDialogVisible() const { return false; }
  // The about page's view of versions and settings.
  Json aboutState() const { return Json::object(); }
  void dismiss();
  void onSystem(const engine::Event& event);
  void destroy();

 private:
  Options options_;
};

}  // namespace zem::features::app_update::controller
