#pragma once
// One application object for the whole suite, on the offscreen platform, and an event loop that
// runs until a condition holds (or a guard time passes).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstdlib>
#include <functional>

namespace zem::test {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "engine_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Inherit first, so the application object exists before any Qt member of a fixture.
struct WithQtApplication {
  WithQtApplication() { qtApplication(); }
};

// Runs the event loop until `done` answers true; false when guardMs passed first. The guard only
// ends a wait for what never comes, so it is far above what anything takes on a loaded machine
// under the sanitizers; a test about how long something takes counts frames or reads a clock.
inline constexpr int runGuardMs = 60000;
inline bool runUntil(const std::function<bool()>& done, int guardMs = runGuardMs) {
  qtApplication();
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > guardMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

// Runs the event loop for a while, for checking that something does not happen.
inline void runFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  runUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

}  // namespace zem::test
