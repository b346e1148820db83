#pragma once
// The square picture tile of an image URL: a "+" until the picture, fetched once into the
// caches directory (or written there from an image data URL), is shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "engine/services.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::data::remote_image {

class RemoteImage;

struct Options {
  design::theme::ThemePtr theme;  // required
  double size = 54;
  double radius = 9;
  std::optional<engine::Color> backgroundColor;  // default: surface
  double strokeWidth = 1;                        // 0 draws none
  std::optional<engine::Color> strokeColor;      // default: border
  std::string url;      // absolute, relative to baseUrl, or a data URL
  std::string baseUrl;  // the service's base URL
  // Sent with the download only when the picture comes from the service itself.
  engine::Headers headers;
  std::function<void(RemoteImage&)> onPress;
};

class RemoteImage : public core::component::Component {
 public:
  explicit RemoteImage(const Options& options);
  ~RemoteImage() override;
  // Also stops waiting for a download still on its way.
  void destroy() override;

  std::shared_ptr<engine::RoundedRect> tile;
  std::shared_ptr<engine::Text> plus;
  std::shared_ptr<engine::Image> image;     // once shown
  std::shared_ptr<engine::RoundedRect> hit;  // nullptr without onPress

 private:
  friend std::shared_ptr<RemoteImage> create(const Options& options);
  // Runs once the widget is shared, so a download's answer can find it still alive.
  void load(const Options& options);
  void show(const std::string& cacheFile);
  bool handleTouch(const engine::Event& event);
  double size_;
  image_cache::Waiting download_ = 0;
  std::function<void(RemoteImage&)> onPress_;
  controls::tap_tracker::TapTracker tap_{12, true};
};

// "nutrition-food-<hash>" with ".jpg" for a path ending in .jpg or .jpeg, else ".png".
std::string cacheName(const std::string& absoluteUrl);

// Raises (without a message) when the theme is missing.
std::shared_ptr<RemoteImage> create(const Options& options);

}  // namespace zem::ui::data::remote_image
