/*
 * Maps an exercise-group key or a muscle index to the name of its icon file, or to that name under
 * the shared image folder. The path functions go through the file functions, so both accept the
 * same input, and whatever matches no icon comes out as nothing instead of a broken path.
 */
#include "domains/training/muscle_icons.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zem::domains::training::muscle_icons {

namespace {

constexpr std::array<const char*, 6> groupKeys{"shoulders", "back", "chest", "arms", "press", "legs"};
// The order matters: an index is a position in this list, so the number 3 or the text "3" picks
// pic_chest.png.
constexpr std::array<const char*, 10> smallFiles{"pic_shoulder.png",  "pic_upback.png",  "pic_downback.png",
                                                 "pic_chest.png",     "pic_armsfront.png", "pic_armsback.png",
                                                 "pic_press.png",     "pic_legsfront.png", "pic_legsback.png",
                                                 "pic_calf.png"};

std::optional<int> indexOf(const Json& index) {
  if (index.is_number()) {
    const double value = index.get<double>();
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    // The range is tested on the double, since converting one that does not fit an int is
    // undefined.
    return value >= 0 && value < static_cast<double>(smallFiles.size()) ? std::optional<int>(static_cast<int>(value))
                                                                        : std::nullopt;
  }
  if (!index.is_string()) return std::nullopt;
  const auto& text = index.get_ref<const std::string&>();
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "3" passes, while "3.5", "3 " and an empty text give
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value >= 0 && value < static_cast<int>(smallFiles.size()) ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::string> inFolder(const std::optional<std::string>& file) {
  return file ? std::optional<std::string>(folder + *file) : std::nullopt;
}

}  // namespace

std::optional<std::string> groupFile(const std::string& key) {
  for (const char* known : groupKeys)
    if (key == known) return "gr_" + key + ".png";
  return std::nullopt;
}

std::optional<std::string> groupPath(const std::string& key) { return inFolder(groupFile(key)); }

std::optional<std::string> smallFile(const Json& index) {
  auto at = indexOf(index);
  return at ? std::optional<std::string>(smallFiles[static_cast<std::size_t>(*at)]) : std::nullopt;
}

std::optional<std::string> smallPath(const Json& index) { return inFolder(smallFile(index)); }

}  // namespace zem::domains::training::muscle_icons
