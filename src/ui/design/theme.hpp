#pragma once
// The theme every control draws with: a palette's named colours with `primary` taken from the
// accent, five tab-level colours spread around the colour wheel from it, and the design tokens.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/ui/design/tokens.hpp"

namespace zem::ui::design::theme {

struct Theme {
  std::string name;  // "dark" or "light"
  std::map<std::string, engine::Color> colors;
  std::vector<engine::Color> navigationColors;  // tab levels 1 to 5
  int accentHue = 0;                            // 0..359
  tokens::Tokens tokens;
};

using ThemePtr = std::shared_ptr<const Theme>;

// An accent on the 0..255 scale.
using Accent = std::array<double, 3>;

// The accent used when none or an invalid one is given: the light palette's primary, x 255.
inline constexpr Accent defaultAccent{0.08 * 255, 0.52 * 255, 0.37 * 255};

// `accent` is the manifest's list of 0..255 numbers (anything else counts as invalid); `hue` is
// a number or a text holding one, used when >= 0.
std::shared_ptr<Theme> get(const std::string& paletteName, const Json& accent, const Json& hue);

// The manifest's `theme.accent`, or null when it has none.
Json manifestAccent(const Json& manifest);
// Whole hue 0..359 of the accent (of the default accent when it is invalid), rounded half up.
int hue(const Json& accent);
// Unrounded hue from 0 up to 360 of a 0..1 colour.
double hueOfColor(const engine::Color& color);
// The accent (or the default) re-hued, keeping its saturation and value; channels rounded half up.
Accent accentWithHue(const Json& accent, double hue);

// Raises "Missing navigation color level <n>" when the theme lacks the level's colour.
engine::Color navigationColor(const Theme& theme, double level);
// Raises "Unknown theme color: <name>".
engine::Color color(const Theme& theme, const std::string& name);

// Shapes take the colour as fill, texts as text colour; other objects are left alone.
void applyFill(engine::DisplayObject& object, const engine::Color& color);
// Shapes take the colour as outline, lines as stroke colour; other objects are left alone.
void applyStroke(engine::DisplayObject& object, const engine::Color& color);

}  // namespace zem::ui::design::theme
