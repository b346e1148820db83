#pragma once
// A fresh headless runtime per test with the toolkit's process-wide state forgotten around it.
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/support/process_state.hpp"

namespace zem::ui::testing {

using zem::testing::resetProcessState;

struct UiFixture : ::testing::Test {
  UiFixture() { resetProcessState(); }
  ~UiFixture() override { resetProcessState(); }

  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  engine::Group& stage = rt.stage().root();
  design::theme::ThemePtr theme = design::theme::get("dark", nullptr, -1);
};

}  // namespace zem::ui::testing
