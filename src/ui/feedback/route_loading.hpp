#pragma once
// What stands in for a route's content while it loads (a turning picture) or after it failed.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::feedback::route_loading {

struct Options {
  design::theme::ThemePtr theme;  // required
  std::optional<double> width, height;  // required: the content area
  bool failed = false;  // the warning and the error text instead of the turning picture
  std::optional<std::string> loadingImage, loadingText;
  std::optional<std::string> warningImage, errorText;
};

class RouteLoading : public core::component::Component {
 public:
  explicit RouteLoading(const Options& options);
  void destroy() override;

  std::shared_ptr<engine::Image> picture;  // nullptr when its file is missing
  std::shared_ptr<engine::Text> text;
  engine::TimerHandle spinner = 0;  // 0 unless the loading picture turns
};

// Raises (without a message) without a theme, width or height.
std::shared_ptr<RouteLoading> create(const Options& options);

}  // namespace zem::ui::feedback::route_loading
