#pragma once
// Training, nutrition and weight reminders: their schedule and the dialog that reminds. Their
// checks with the service are not built yet, so no reminder is ever due.
#include <functional>
#include <string>

#include "engine/events.hpp"

namespace zem::features::reminders::controller {

struct Options {
  // Whether reminders of a kind ("training", "nutrition", "weight") make sense.
  std::function<bool(const std::string& kind)> isAvailable;
  // Shows what a reminder of the kind is about.
  std::function<void(const std::string& kind)> open;
  std::function<void()> redraw;
};

class Controller {
 public:
  explicit Controller(Options options);

  // Once per shell, at the first entry into the main mode.
  void start();
  bool isStarted() const { return started_; }
  // Re-evaluates the reminders; the dialog opens only when showDialog is set.
  void refresh(bool showDialog);
  // Whether the reminder dialog is held open.
  bool hasModal() const { return false; }
  void closeModal();
  void onSystem(const engine::Event& event);
  void destroy();

 private:
  Options options_;
  bool started_ = false;
};

}  // namespace zem::features::reminders::controller
