#pragma once
// Runs the steps of a step file on the running app, a little at each tick of the event loop,
// as a user would: it waits for texts, taps, drags, types and answers the system's dialogs.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/shot/driver_services.hpp"
#include "tools/shot/layout_look.hpp"
#include "tools/shot/step_file.hpp"
#include "tools/shot/visible_texts.hpp"

namespace zem::tools::shot {

// What only the host process can do.
struct StepHost {
  // One phase of the finger (the mouse) at a content point, as the window would hear it.
  std::function<void(const std::string& phase, double x, double y)> touch;
  // Wheel notches at a content point; positive turns it towards the user (down the page).
  std::function<void(double x, double y, double notches)> wheel;
  // Types into the focused native field, or sends the text as key presses.
  std::function<void(const std::string& text)> type;
  // A key event by name, to the focused native field when there is one.
  std::function<void(const std::string& keyName)> key;
  std::function<bool(const std::string& path)> writeShot;
  // Stops the app and starts it again on the same documents folder, at the step with that index.
  // The app starts again as a new process on the same documents folder: after the exit event
  // (orderly), or killed without a word.
  std::function<void(std::size_t nextStep, bool orderly)> restart;
  std::function<void(const std::string& line)> print;
  // The app's language, for the layout check's English rule; none: English.
  std::function<std::string()> language;
};

class StepRunner {
 public:
  static constexpr double waitForTextMs = 10000;
  static constexpr double settleMs = 500;
  static constexpr double dragMs = 300;
  // Moves a drag's finger stays still at its end before it lifts.
  static constexpr int restMoves = 20;
  // How long a `shot` waits for a still picture; an endless animation is checked as it is.
  static constexpr double shotSettleMs = 2000;

  // layoutFindings: what the layout check found before a restart.
  StepRunner(std::vector<Step> steps, std::size_t first, std::filesystem::path stepDir,
             std::shared_ptr<DriverState> state, StepHost host, std::vector<std::string> layoutFindings = {});

  enum class Outcome { running, passed, failed };
  // Does what can be done now; call it again until it answers passed or failed.
  Outcome tick();
  // After a failure: "line N: STEP" and why.
  const std::string& failure() const { return failure_; }
  // What the layout check found on the settled screens: at each `shot` and after each `wait` and
  // `absent`, before a restart included. Any finding fails the walk at its end.
  const std::vector<std::string>& layoutFindings() const { return look_.findings(); }

  // Every visible text, the open alert's title, message and buttons included.
  std::vector<std::string> visibleTexts() const;

 private:
  enum class Progress { running, done };
  Progress run(const Step& step);
  Progress tapText(const Step& step);
  Progress tapImage(const Step& step);
  Progress pressAlert(const Step& step);
  Progress dismissAlert();
  Progress typeText(const std::string& text);
  Progress drag(const Step& step);
  Progress signIn(const Step& step, bool refused);
  Progress touchAt(double x, double y);
  // Whether what a tap aims at stands where it stood on the tick before: a finger aims at what
  // stands still, not at a row still sliding in with its drawer.
  bool standsStill(const VisibleText& found);
  bool timedOut(double limitMs) const;
  // Checks the screen when it stands still; a new fault's picture is written beside the walk.
  void lookIfSettled(const Step& step);
  void look(const Step& step);
  // Whether no request waits for its answer; fails once one has waited 10 s past sinceMs.
  bool answered(double sinceMs = 0);
  [[noreturn]] void fail(const std::string& why);

  std::vector<Step> steps_;
  std::size_t next_;
  std::filesystem::path stepDir_;
  std::shared_ptr<DriverState> state_;
  StepHost host_;
  std::string failure_;
  // The current step's progress.
  double startedAt_ = -1;
  int phase_ = 0;
  VisibleText target_;  // what a tap found
  std::optional<VisibleText> sighted_;  // where a tap's target stood on the tick before
  LayoutLook look_;
};

}  // namespace zem::tools::shot
