// The first-run preferences: language, palette and hue before the first launch, ended by Save.
#include <algorithm>

#include "src/features/preferences/screen.hpp"
#include "src/features/shell/authenticated_app.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

constexpr double formLift = 20, formMaxWidth = 340, formMargin = 40;

}  // namespace

void AuthenticatedApp::drawFirstRun() {
  const auto m = ui::core::responsive::metrics();
  preferences::screen::Options form;
  form.parent = root_.get();
  form.add = hostAdd();
  form.theme = context_->theme;
  // A screen 360 wide gives a form of 320; from 380 up the width stays at 340.
  form.width = std::min(formMaxWidth, m.width - formMargin);
  form.x = m.centerX;
  // Screen y grows downwards, so subtracting the lift puts the form 20 above the middle.
  form.y = m.centerY - formLift;
  form.overlayParent = root_.get();
  form.flagPath = options_.flagPath;
  form.showComplete = true;
  form.saveIcon = options_.commonAsset("pic_save");
  // The form may call these long after this method has returned, so each goes through whileLive
  // and reaches the shell through self instead of capturing this.
  form.onLocale = whileLive([](AuthenticatedApp& self, const std::string& code) { self.chooseLanguage(code); });
  form.onTheme = whileLive([](AuthenticatedApp& self, const std::string& palette) { self.choosePalette(palette); });
  form.onAccentHue = whileLive([](AuthenticatedApp& self, int hue) { self.chooseHue(hue); });
  form.onComplete = whileLive([](AuthenticatedApp& self) { self.completeFirstRun(); });
  // The options record is made anew for each drawing, while preferences_ is a member and outlasts
  // it.
  preferences::screen::build(form, preferences_);
}

}  // namespace zem::features::shell::authenticated_app
