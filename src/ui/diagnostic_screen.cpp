/*
 * Builds a static screen from the context: a backdrop, an accent square with a short name, the
 * application's display name, a status line and three lines of details. Positions are offsets from
 * the centre of the metrics read once at creation, so a later resize does not move them. The
 * helpers turn absent or mistyped manifest values into defaults, which lets the screen be drawn
 * from a sparse manifest.
 */
#include "src/ui/diagnostic_screen.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/responsive.hpp"

namespace zem::ui::diagnostic_screen {

namespace {

constexpr engine::Color background{0.055, 0.067, 0.086};
constexpr engine::Color titleColor{0.95, 0.97, 1};
constexpr engine::Color statusColor{0.67, 0.72, 0.8};
constexpr engine::Color detailColor{0.48, 0.56, 0.67};

// Maps 0..255 to 0..1 and clamps first, so 300 becomes 1 and -5 becomes 0; a value that is no
// number counts as 0.
double channel(const Json& value) {
  if (!value.is_number()) return 0;
  return std::clamp(value.get<double>(), 0.0, 255.0) / 255;
}

// The blue fallback applies only when the theme is no object or its accent is no array. A short
// array is still used, with 0 for the channels it lacks: [255] gives pure red and [] gives black.
engine::Color accentOf(const Json& manifest) {
  const Json* accent = nullptr;
  if (auto theme = manifest.find("theme"); theme != manifest.end() && theme->is_object()) {
    if (auto found = theme->find("accent"); found != theme->end() && found->is_array()) accent = &*found;
  }
  if (!accent) return {45.0 / 255, 116.0 / 255, 220.0 / 255};
  auto at = [&](std::size_t i) { return i < accent->size() ? channel((*accent)[i]) : 0.0; };
  return {at(0), at(1), at(2)};
}

std::string textOf(const Json& manifest, const char* key) {
  auto value = manifest.find(key);
  return value != manifest.end() && value->is_string() ? value->get<std::string>() : std::string{};
}

// The version reported by the system wins; the manifest's text is used only when that is empty,
// and may be empty too.
std::string versionOf(const Json& manifest) {
  const std::string& reported = engine::runtime().system().info().versionName;
  return reported.empty() ? textOf(manifest, "version_name") : reported;
}

void addText(engine::Group& group, const engine::Text::Options& options, engine::Color color) {
  auto text = engine::Text::create(&group, options);
  text->color = color;
}

}  // namespace

std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context, const Options& options) {
  auto screen = engine::Group::create(context.rootView.get());
  const auto safe = core::responsive::metrics();
  const double cx = safe.centerX, cy = safe.centerY;

  auto backdrop = engine::Rect::create(screen.get(), cx, cy, safe.width, safe.height);
  backdrop->fill = engine::Paint::solid(background);

  // With a side of 96 the square spans cy - 168 to cy - 72, which leaves room for the name centred
  // at cy - 40.
  auto square = engine::RoundedRect::create(screen.get(), cx, cy - 120, 96, 96, 24);
  square->fill = engine::Paint::solid(accentOf(context.manifest));
  // An empty short name is treated like an absent one, so the square is not left blank.
  const std::string shortName = options.shortName && !options.shortName->empty() ? *options.shortName : "ZEM";
  addText(*screen, {.text = shortName, .x = cx, .y = cy - 120, .font = engine::Font::bold(), .fontSize = 24,
                    .align = engine::TextAlign::center},
          {1, 1, 1});

  // The width keeps 24 units free on both sides but does not drop below 240, so on an area
  // narrower than 288 the margins shrink first.
  addText(*screen, {.text = textOf(context.manifest, "display_name"), .x = cx, .y = cy - 40,
                    .width = std::max(240.0, safe.width - 48), .font = engine::Font::bold(), .fontSize = 25,
                    .align = engine::TextAlign::center},
          titleColor);
  addText(*screen, {.text = mobileT("common.skeleton_running"), .x = cx, .y = cy + 20, .fontSize = 17,
                    .align = engine::TextAlign::center},
          statusColor);
  const std::string details = mobileT("common.diagnostic_app", {{"app", context.appId}}) + "\n" +
                              mobileT("common.diagnostic_environment", {{"environment", context.environment}}) + "\n" +
                              mobileT("common.diagnostic_version", {{"version", versionOf(context.manifest)}});
  addText(*screen, {.text = details, .x = cx, .y = cy + 92, .width = std::max(240.0, safe.width - 64), .fontSize = 14,
                    .align = engine::TextAlign::center},
          detailColor);
  return screen;
}

}  // namespace zem::ui::diagnostic_screen
