#pragma once
// The round user picture: a placeholder until the photo, fetched once into the caches
// directory (or written there from an image data URL), is ready.
#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::avatar {

struct Options {
  design::theme::ThemePtr theme;  // required
  double size = 52;               // diameter
  std::string placeholder = "assets/common/images/noava.png";
  std::string url;      // absolute, relative to baseUrl, or an image data URL
  std::string baseUrl;  // the service's base URL
  std::function<void()> onPress;
  std::string initials;  // accepted; the placeholder picture stands for a missing photo
};

class Avatar : public core::component::Component {
 public:
  explicit Avatar(const Options& options);
  ~Avatar() override;
  // Also stops waiting for a download still on its way.
  void destroy() override;

  // Writes the image data URL into the avatar's local cache file and shows it; false when it is
  // no image data URL, cannot be written or the avatar is gone.
  bool setDataUrl(const std::string& dataUrl);

  std::shared_ptr<engine::Circle> picture;
  std::shared_ptr<engine::Circle> hit;  // nullptr without onPress

 private:
  friend std::shared_ptr<Avatar> create(const Options& options);
  // Runs once the avatar is shared, so a download's answer can find it still alive.
  void load(const std::string& url, const std::string& baseUrl);
  void show(const std::string& cacheFile);
  bool handleTouch(const engine::Event& event);
  std::function<void()> onPress_;
  data::image_cache::Waiting download_ = 0;
  tap_tracker::TapTracker tap_{12, true};
};

// Raises "avatar theme is required".
std::shared_ptr<Avatar> create(const Options& options);

}  // namespace zem::ui::controls::avatar
