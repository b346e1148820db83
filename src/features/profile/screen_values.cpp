// Readings of the service's display values: colour texts, weights, check-mark names.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "src/features/profile/screen.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::profile::screen {

std::optional<engine::Color> parseColor(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  // The search is not anchored, so text around the colour is ignored and the closing parenthesis
  // is not needed: "rgba(255, 51, 0, 0.5)" gives 1, 0.2, 0.
  static const std::regex rgb(R"(rgba?\((\d+),\s*(\d+),\s*(\d+))");
  static const std::regex hex("#([0-9a-fA-F]{6})");
  // Decimal channels may exceed 255, and the clamp turns 300 into 1.
  auto channel = [](double v) { return std::clamp(v / 255.0, 0.0, 1.0); };
  std::smatch match;
  if (std::regex_search(text, match, rgb)) {
    return engine::Color{channel(std::stod(match[1])), channel(std::stod(match[2])), channel(std::stod(match[3])), 1};
  }
  if (std::regex_search(text, match, hex)) {
    // Six hex digits cannot leave the range, so no clamp is needed: "#3366cc" gives 0.2, 0.4, 0.8.
    const unsigned long bits = std::stoul(match[1], nullptr, 16);
    return engine::Color{((bits >> 16) & 0xff) / 255.0, ((bits >> 8) & 0xff) / 255.0, (bits & 0xff) / 255.0, 1};
  }
  return std::nullopt;
}

std::string weightText(double kilograms) {
  // One decimal; the shortest form already drops a ".0".
  return util::text_form::ofNumber(util::decimal_rounding::halfUp(kilograms, 1));
}

std::optional<std::string> checkMarkName(const Json& checkImg) {
  if (!checkImg.is_string()) return std::nullopt;
  const std::string path = checkImg.get<std::string>();
  // Either kind of slash ends a directory, and without one the whole text is the file:
  // "img/gold_1.png" gives "gold_1.png" and finally "gold_1".
  const std::string file = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  if (!file.ends_with(".png")) return std::nullopt;
  const std::string name = file.substr(0, file.size() - 4);
  // A bare ".png" leaves an empty name and is refused, as is "a.b.png" for its inner dot. Taking
  // unsigned char keeps isalnum defined for bytes above 127.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!plain) return std::nullopt;
  return name;
}

}  // namespace zem::features::profile::screen
