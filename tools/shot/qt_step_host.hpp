#pragma once
// The step driver's host on the Qt backend: keys and text go to the focused native field as
// a keyboard's would, the stage is written as the window shows it.
#include <functional>

#include "engine/qt/qt_app.hpp"
#include "tools/shot/step_runner.hpp"

namespace zem::tools::shot {

StepHost qtStepHost(engine::qt::QtApp& app, std::function<void(std::size_t nextStep, bool orderly)> restart);

}  // namespace zem::tools::shot
