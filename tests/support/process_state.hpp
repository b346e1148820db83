#pragma once
// What the app keeps process-wide (focus, interaction guards, the layout metrics, the open input
// modal, the platform plugin, the polling coordinator), forgotten so that no test sees the test
// before it. Fixtures call it on the way in and on the way out.
#include "engine/runtime.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/platform/plugin_slot.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/responsive.hpp"

namespace zem::testing {

inline void resetProcessState() {
  ui::core::focus_manager::reset();
  ui::core::interaction_guard::reset();
  ui::core::responsive::reset();
  ui::controls::input_modal::reset();
  platform::plugin_slot::reset();
  // The coordinator's timers and clock are the runtime's; a fixture that installs its runtime
  // after this call finds the coordinator as the last test's teardown left it.
  if (!engine::hasRuntime()) return;
  // Off first: a flush timer set on the runtime of the test before must not count as armed.
  core::polling_coordinator::instance().setActive(false);
  core::polling_coordinator::instance().setActive(true);
}

}  // namespace zem::testing
