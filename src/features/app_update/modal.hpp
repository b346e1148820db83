#pragma once
// The update dialog: the offer, the download's progress, the patch's fallback, the install
// permission and the errors, each as one panel over a dimmed screen.
#include <functional>
#include <string>

#include "src/features/app_update/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::features::app_update::modal {

using DrawingContext = shell::domain::OverlayContext;

struct Actions {
  std::function<bool()> checkOnStartup;
  std::function<void(bool on)> setCheckOnStartup;
  std::function<void()> dismiss, accept, downloadFull, openSettings, retry;
};

// Decimal units, halves rounded up at the unit shown: "999 B", "1 KB", "2.5 MB".
std::string sizeText(double bytes);
// The message of a reason code; "install_failed:<detail>" keeps its detail in brackets.
std::string errorText(const std::string& code);

// Draws nothing and answers false while the dialog is hidden.
bool build(const DrawingContext& context, const controller::State& state, const Actions& actions);

}  // namespace zem::features::app_update::modal
