#pragma once
// A fresh headless runtime per test with the toolkit's process-wide state forgotten around it.
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::testing {

inline void resetProcessState() {
  core::focus_manager::reset();
  core::interaction_guard::reset();
  core::responsive::reset();
}

struct UiFixture : ::testing::Test {
  UiFixture() { resetProcessState(); }
  ~UiFixture() override { resetProcessState(); }

  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  engine::Group& stage = rt.stage().root();
  design::theme::ThemePtr theme = design::theme::get("dark", nullptr, -1);
};

}  // namespace zem::ui::testing
