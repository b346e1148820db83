#pragma once
// The stage a suite draws the screens registry's frames on, as the bench draws them: the off-screen
// application the painter needs (kept to the process's end: destroyed among the static objects, it
// would outlive its plug-ins) and one screens fixture for every frame.
#include <QApplication>

#include <memory>

#include "tools/screen_frames/fixture.hpp"

namespace zem::testing {

inline std::unique_ptr<screen_frames::Fixture> framesStage() {
  static int argc = 1;
  static char name[] = "frames_stage";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QApplication::instance()) new QApplication(argc, argv);
  return std::make_unique<screen_frames::Fixture>();
}

}  // namespace zem::testing
