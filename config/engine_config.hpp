#pragma once
// The engine configuration: what the platform is told before any of the app's code runs.
#include <string_view>

#include "engine/qt/qt_app.hpp"

namespace zem::config::engine_config {

struct Content {
  double width, height;
  std::string_view scale;
  int fps;
  std::string_view xAlign, yAlign;
};

struct Build {
  std::string_view appName, appVersion, appPackageId, mode, build;
};

inline constexpr Content content{360, 780, "letterBox", 60, "center", "center"};
inline constexpr Build build{"Zembrik", "1.0.4", "quillmere.app.trainer", "release", "2026.3731"};

// The stage of our engine is this content area, letterboxed and centred, at this frame rate.
static_assert(content.width == engine::Stage::contentWidth && content.height == engine::Stage::contentHeight);
static_assert(engine::Runtime::frameIntervalMs == 1000.0 / content.fps);

// The Qt backend's options for the app: a window of the content size and the build's
// version and package as what the system reports.
engine::qt::QtAppOptions qtAppOptions();

}  // namespace zem::config::engine_config
