// The stage the screens are drawn on, outside the app: one runtime with the Qt painter and text
// measurement over a virtual clock, the built resources and a scratch documents folder, and a
// fresh signed-in shell per drawing. The screens bench measures its redraws; the frames
// registry draws every look of every screen on it, for the bench's pictures and for the tests.
#pragma once

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "src/core/local_settings.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::screen_frames {

namespace app = features::shell::authenticated_app;
namespace domain = features::shell::domain;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize portrait{360, 780};
inline constexpr WindowSize landscape{780, 360};
inline constexpr WindowSize desktop{1280, 800};

// The window sizes every screen is drawn at unless it names its own.
const std::vector<WindowSize>& windowSizes();

// The app's theme in a palette ("light" or "dark") with the trainer's accent.
std::shared_ptr<ui::design::theme::Theme> themeFor(const std::string& palette);

class Fixture;

// A shell's navigation: the options it starts with and what it loads once in the main mode.
struct Navigation {
  std::string name;
  std::function<app::Options(const core::app_context::AppContext&)> options;
  std::function<void(Fixture&, app::AuthenticatedApp&)> ready;
};

class Fixture {
 public:
  Fixture();
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // A fresh shell in the main mode, in place of the last one.
  app::AuthenticatedApp& start(const Navigation& navigation, const std::string& palette, WindowSize size,
                               const std::string& locale = "en");

  app::AuthenticatedApp& shell() const { return *shell_; }
  const core::app_context::AppContextPtr& context() const { return context_; }

  // Runs the frames and timers of `ms` on the virtual clock.
  void advance(double ms);
  // The virtual clock in whole epoch-like seconds.
  double seconds() const;

  void paintInto(QImage& frame) const;
  QImage paint() const;
  // An image of the window's size to paint into.
  QImage blankFrame() const;

 private:
  QTemporaryDir scratch_;
  engine::headless::VirtualClock* clock_ = nullptr;
  engine::qt::QtGraphics* graphics_ = nullptr;
  core::local_settings::LocalSettings settings_;
  core::app_context::AppContextPtr context_;
  app::AuthenticatedAppPtr shell_;
};

}  // namespace zem::screen_frames
