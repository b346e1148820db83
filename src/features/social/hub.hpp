#pragma once
// The social hub: its floating button, its panel and their state. The hub's service and panel
// are not built yet, so it has nothing to show; the shell already drives it.
#include <functional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::social::hub {

struct Options {
  std::function<std::string(const std::string& name)> assetResolver;  // names of shared icons
};

struct LayerContext {
  engine::Group* root = nullptr;
  ui::core::responsive::Metrics metrics;
  ui::design::theme::ThemePtr theme;
  double footerHeight = 0;
};

class Hub {
 public:
  explicit Hub(Options options);

  // Asks the shell for a redraw when the hub's state changes.
  void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  void suspend() { suspended_ = true; }
  void resume() { suspended_ = false; }
  // Forgets what was loaded for the signed-out user; the panel closes.
  void reset() { panelOpen_ = false; }
  void destroy();

  bool isPanelOpen() const { return panelOpen_; }
  void openPanel() { panelOpen_ = true; }
  void closePanel() { panelOpen_ = false; }
  // The back key while the panel is open: closes it.
  void back() { panelOpen_ = false; }
  // Opens the panel on the chat with that peer; nothing without a peer.
  void openChat(const Json& peer);

  double totalCount() const { return 0; }
  bool isFabEnabled() const { return fabEnabled_; }
  void setFabEnabled(bool enabled) { fabEnabled_ = enabled; }
  bool isSuspended() const { return suspended_; }

  // The floating button and the panel, above everything the main drawing put in root so far.
  void drawLayer(const LayerContext& context);

 private:
  Options options_;
  std::function<void()> redraw_;
  bool suspended_ = true;
  bool panelOpen_ = false;
  bool fabEnabled_ = true;
};

}  // namespace zem::features::social::hub
