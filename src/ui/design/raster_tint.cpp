#include "src/ui/design/raster_tint.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "src/ui/design/image_effect.hpp"
#include "src/util/ascii_case.hpp"

namespace zem::ui::design::raster_tint {

namespace {

constexpr std::array<std::string_view, 25> colorAssets{
    "b_friend",      "btn_chat",       "btn_feedback",   "btn_logoff",   "btn_menu_dark",
    "btn_menu_light", "pic_send2",     "tab_communication2", "tab_whatsnew", "btn_delete_green",
    "btn_timer",     "star_off",       "star_on",        "snowflake_on", "snowflake_off",
    "pic_armsback",  "pic_armsfront",  "pic_calf",       "pic_chest",    "pic_downback",
    "pic_legsback",  "pic_legsfront",  "pic_press",      "pic_shoulder", "pic_upback",
};

// Screens ask about the same few icons on every redraw; working the key out again each time took
// a sizeable part of a page of icon buttons. Kept per thread, as drawing is, and emptied when
// paths from outside pile up.
bool listedAsColor(const std::string& path) {
  constexpr std::size_t kept = 512;
  thread_local std::unordered_map<std::string, bool> byPath;
  if (auto found = byPath.find(path); found != byPath.end()) return found->second;
  if (byPath.size() >= kept) byPath.clear();
  const auto key = assetKey(path);
  return byPath[path] = std::find(colorAssets.begin(), colorAssets.end(), key) != colorAssets.end();
}

}  // namespace

std::string assetKey(const std::optional<std::string>& path) {
  if (!path) return {};
  std::string key = *path;
  std::replace(key.begin(), key.end(), '\\', '/');
  key = key.substr(0, key.find_first_of("?#"));
  if (auto slash = key.rfind('/'); slash != std::string::npos) key = key.substr(slash + 1);
  if (auto dot = key.rfind('.'); dot != std::string::npos) key = key.substr(0, dot);
  return util::ascii_case::lowerCase(key);
}

bool isColorAsset(const std::optional<std::string>& path) { return path && listedAsColor(*path); }

bool shouldTint(const std::optional<std::string>& path, std::optional<bool> adaptive) {
  if (adaptive) return *adaptive;
  return !isColorAsset(path);
}

bool apply(engine::DisplayObject* image, const std::optional<engine::Color>& color) {
  if (!color || !image_effect::hasImageFill(image)) return false;
  image_effect::setFillColor(*image, {1, 1, 1, 1});
  // Every output channel is the tint channel times the source alpha.
  image_effect::setEffect(*image, image_effect::withZeroBias({{
                                      {0, 0, 0, color->r},
                                      {0, 0, 0, color->g},
                                      {0, 0, 0, color->b},
                                      {0, 0, 0, color->a},
                                  }}));
  return true;
}

bool applyAsset(engine::DisplayObject* image, const std::optional<std::string>& path,
                const std::optional<engine::Color>& color, std::optional<bool> adaptive) {
  return shouldTint(path, adaptive) && apply(image, color);
}

}  // namespace zem::ui::design::raster_tint
