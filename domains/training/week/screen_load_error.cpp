// A week whose load failed with nothing to show: the shell's own load error stands in for the
// page, so the user sees what happened rather than an empty page.
#include "domains/training/week/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/feedback/route_loading.hpp"

namespace zem::domains::training::week::screen {

void loadError(const BuildContext& context) {
  if (!context.parent || !context.add || !context.theme) return;
  context.add(ui::feedback::route_loading::create({.theme = context.theme,
                                                   .width = context.width,
                                                   .height = context.viewportHeight,
                                                   .failed = true,
                                                   .warningImage = "assets/common/images/ui/warning.png",
                                                   .errorText = mobileT("common.load_error")}),
              context.parent, 0, 0);
}

}  // namespace zem::domains::training::week::screen
