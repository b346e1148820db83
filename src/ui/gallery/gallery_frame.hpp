#pragma once
// What both developer galleries share: their components, one drawing group rebuilt from the
// current metrics and theme on creation, on every resize and after a theme switch, and the
// switch between the light and the dark theme.
#include <functional>
#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/core/app_context.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::gallery::gallery_frame {

class GalleryFrame;
using Draw = std::function<void(GalleryFrame& frame, const core::responsive::Metrics& metrics)>;

class GalleryFrame : public std::enable_shared_from_this<GalleryFrame> {
 public:
  GalleryFrame(zem::core::app_context::AppContext& context, Draw draw);

  // Keeps the component until the next rebuild and places it in the drawing (or the parent).
  template <typename C>
  std::shared_ptr<C> add(std::shared_ptr<C> component, double x, double y, engine::Group* parent = nullptr) {
    (parent ? parent : drawing.get())->insert(component->view);
    component->view->x = x;
    component->view->y = y;
    components_.push_back(component);
    return component;
  }
  // A standard switch, on in the light theme, that switches the context's theme.
  std::shared_ptr<controls::switch_control::Switch> themeSwitch(double x, double y);

  design::theme::ThemePtr theme() const;
  zem::core::app_context::AppContext& context() const { return context_; }
  void rebuild();
  void stop();

  std::shared_ptr<engine::Group> root, drawing;

 private:
  void switchTheme(bool light);
  zem::core::app_context::AppContext& context_;
  Draw draw_;
  std::vector<core::component::ComponentPtr> components_;
  engine::TimerHandle pending_ = 0;
};

// Creates the gallery in the context's root view, keeps it until the context is destroyed and
// answers its root group.
std::shared_ptr<engine::Group> start(zem::core::app_context::AppContext& context, Draw draw);

}  // namespace zem::ui::gallery::gallery_frame
