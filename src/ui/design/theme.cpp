/*
 * Builds a theme from a palette name, an optional accent and an optional hue, and hands out its
 * colours. The chosen palette is copied first, then the accent, turned to the hue if one is given,
 * replaces "primary", and the navigation colours are derived from the result, so these steps must
 * keep their order. Accents are lists of 0..255 channels, while colours use 0..1; hue changes go
 * through HSV and back. Accents and hues arrive as loose JSON, and unreadable values count as not
 * given. The remaining functions look colours up or put them on display objects.
 */
#include "src/ui/design/theme.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/error.hpp"

namespace zem::ui::design::theme {

namespace {

using engine::Color;

// Hue in degrees from 0 up to 360, saturation and value from 0 to 1.
struct Hsv {
  double h = 0, s = 0, v = 0;
};

using Palette = std::vector<std::pair<std::string, Color>>;

const Palette& darkPalette() {
  // Built on first use and shared; each theme copies the entries, so changing a theme's colours
  // does not reach the palette.
  static const Palette palette{
      {"background", {0.055, 0.071, 0.09}},
      {"surface", {0.09, 0.11, 0.14}},
      {"surfaceRaised", {0.13, 0.15, 0.19}},
      {"primary", {0.24, 0.71, 0.55}},
      {"success", {0.2, 0.68, 0.38}},
      {"tabLevel2", {0.29, 0.55, 0.86}},
      {"tabLevel3", {0.61, 0.43, 0.82}},
      {"actionBlue", {47.0 / 255, 108.0 / 255, 192.0 / 255}},
      {"actionBlueText", {1, 1, 1}},
      {"primaryText", {0.02, 0.08, 0.06}},
      {"text", {0.94, 0.96, 0.97}},
      {"textMuted", {0.63, 0.68, 0.73}},
      {"border", {0.25, 0.29, 0.34}},
      {"danger", {0.92, 0.34, 0.34}},
      {"gold", {0.78, 0.6, 0.25}},
      {"goldText", {0.08, 0.07, 0.04}},
      {"transparent", {0, 0, 0, 0}},
  };
  return palette;
}

const Palette& lightPalette() {
  static const Palette palette{
      {"background", {0.96, 0.97, 0.98}},
      {"surface", {1, 1, 1}},
      {"surfaceRaised", {0.92, 0.94, 0.96}},
      {"primary", {0.08, 0.52, 0.37}},
      {"success", {0.08, 0.55, 0.28}},
      {"tabLevel2", {0.18, 0.43, 0.76}},
      {"tabLevel3", {0.48, 0.28, 0.68}},
      {"actionBlue", {47.0 / 255, 108.0 / 255, 192.0 / 255}},
      {"actionBlueText", {1, 1, 1}},
      {"primaryText", {1, 1, 1}},
      {"text", {0.08, 0.1, 0.13}},
      {"textMuted", {0.36, 0.4, 0.45}},
      {"border", {0.76, 0.79, 0.83}},
      {"danger", {0.78, 0.16, 0.16}},
      {"gold", {0.93, 0.73, 0.29}},
      {"goldText", {0.18, 0.12, 0.03}},
      {"transparent", {0, 0, 0, 0}},
  };
  return palette;
}

double positiveModulo(double value, double modulus) {
  double r = std::fmod(value, modulus);
  // fmod keeps the sign of the value, so -30 in a circle of 360 stays -30 there and becomes 330
  // here.
  return r < 0 ? r + modulus : r;
}

int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// The modulo comes after the rounding, because 359.6 rounds to 360, which has to read as 0.
int wholeHue(double value) { return static_cast<int>(positiveModulo(roundHalfUp(value), 360)); }

Hsv toHsv(const Color& c) {
  double max = std::max({c.r, c.g, c.b});
  double delta = max - std::min({c.r, c.g, c.b});
  // Black has no largest channel to divide by, so its saturation is set to 0. Any grey leaves on
  // the next line with hue 0, before the division by delta.
  Hsv out{0, max == 0 ? 0 : delta / max, max};
  if (delta == 0) return out;
  if (c.r == max) {
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5, which the modulo
    // turns into 5.5 and so 330 degrees.
    out.h = 60 * positiveModulo((c.g - c.b) / delta, 6);
  } else if (c.g == max) {
    out.h = 60 * ((c.b - c.r) / delta + 2);
  } else {
    out.h = 60 * ((c.r - c.g) / delta + 4);
  }
  return out;
}

// NaN is handled apart because clamp would pass it through.
double clampUnit(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

Color fromHsv(Hsv hsv) {
  double h = std::isfinite(hsv.h) ? positiveModulo(hsv.h, 360) : 0;
  double s = clampUnit(hsv.s), v = clampUnit(hsv.v);
  double chroma = v * s;
  // The middle channel, which rises and falls within each pair of 60-degree sectors; m then lifts
  // all three to the wanted value. Hue 210 with full saturation and value is sector 3 with x =
  // 0.5, giving (0, 0.5, 1).
  double x = chroma * (1 - std::abs(positiveModulo(h / 60, 2) - 1));
  double m = v - chroma;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h / 60)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    // Sector 5, and also a tiny negative hue whose modulo rounds to exactly 360: x is 0 there, so
    // it comes out as red like hue 0.
    default: r = chroma, b = x; break;
  }
  return {r + m, g + m, b + m};
}

// A list of at least three entries whose first three are numbers, each clamped to 0..255.
std::optional<Accent> readAccent(const Json& accent) {
  if (!accent.is_array() || accent.size() < 3) return std::nullopt;
  Accent out{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!accent[i].is_number()) return std::nullopt;
    out[i] = std::clamp(accent[i].get<double>(), 0.0, 255.0);
  }
  return out;
}

Color unitColor(const Accent& accent) { return {accent[0] / 255, accent[1] / 255, accent[2] / 255}; }

// A number, or a text that holds one.
std::optional<double> readNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  auto first = text.find_first_not_of(" \t");
  auto last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  double number = 0;
  auto end = text.data() + last + 1;
  auto [ptr, ec] = std::from_chars(text.data() + first, end, number);
  // The number must fill the text between the outer blanks: " 120 " reads as 120, "120px" as
  // nothing. Texts such as "inf" do parse, so callers still have to check for a finite value.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return number;
}

// Keeps the accent's saturation and value and swaps only the hue: {255, 0, 0} with 120 becomes {0,
// 255, 0}. A grey accent has no saturation and stays grey at any hue.
Accent accentWithHueOf(const Accent& accent, double hue) {
  Hsv hsv = toHsv(unitColor(accent));
  hsv.h = hue;
  Color c = fromHsv(hsv);
  return {static_cast<double>(roundHalfUp(c.r * 255)), static_cast<double>(roundHalfUp(c.g * 255)),
          static_cast<double>(roundHalfUp(c.b * 255))};
}

}  // namespace

Json manifestAccent(const Json& manifest) {
  if (!manifest.is_object()) return nullptr;
  auto theme = manifest.find("theme");
  if (theme == manifest.end() || !theme->is_object()) return nullptr;
  // A missing accent gives null, as do the early returns, and the readers of an accent treat null
  // as not given.
  return theme->value("accent", Json());
}

int hue(const Json& accent) { return wholeHue(hueOfColor(unitColor(readAccent(accent).value_or(defaultAccent)))); }

double hueOfColor(const Color& color) { return toHsv(color).h; }

Accent accentWithHue(const Json& accent, double hue) {
  return accentWithHueOf(readAccent(accent).value_or(defaultAccent), hue);
}

std::shared_ptr<Theme> get(const std::string& paletteName, const Json& accent, const Json& hue) {
  auto theme = std::make_shared<Theme>();
  // Any name other than "light" selects the dark palette.
  bool light = paletteName == "light";
  theme->name = light ? "light" : "dark";
  for (const auto& [name, value] : light ? lightPalette() : darkPalette()) theme->colors[name] = value;
  theme->tokens = tokens::table();

  std::optional<double> chosenHue;
  // A negative hue counts as none, just like an unreadable one.
  if (auto read = readNumber(hue); read && std::isfinite(*read) && *read >= 0) chosenHue = *read;

  std::optional<Accent> finalAccent = readAccent(accent);
  // A hue without a usable accent turns the default accent; with neither, the palette's own
  // "primary" stays.
  if (chosenHue) finalAccent = accentWithHueOf(finalAccent.value_or(defaultAccent), *chosenHue);
  if (finalAccent) {
    Color primary = unitColor(*finalAccent);
    if (!light) {
      // Lightens the accent for the dark palette: a channel of 0 becomes 0.18, while 1 stays 1.
      for (double* c : {&primary.r, &primary.g, &primary.b}) *c = *c * 0.82 + 0.18;
    }
    theme->colors["primary"] = primary;
  }

  Hsv base = toHsv(theme->colors["primary"]);
  for (int level = 0; level < 5; ++level) {
    // Five hues spread evenly, 5 * 72 = 360, starting at "primary" itself. With a base hue of 300
    // the second is 372, which wraps to 12.
    theme->navigationColors.push_back(fromHsv({positiveModulo(base.h + level * 72, 360), base.s, base.v}));
  }
  // Taken from the inputs, not from the lightened "primary"; with neither hue nor accent it is the
  // default accent's hue. The namespace is spelled out because the parameter hides the function.
  theme->accentHue = chosenHue ? wholeHue(*chosenHue) : theme::hue(accent);
  return theme;
}

Color navigationColor(const Theme& theme, double level) {
  // Levels count from 1: 2.9 gives 2, 0 gives 1 and 9 gives 5. Clamping before the cast keeps huge
  // or infinite levels within int.
  int whole = std::isnan(level) ? 1 : static_cast<int>(std::clamp(std::floor(level), 1.0, 5.0));
  // A theme from get() has five colours, so this concerns a theme filled in some other way.
  if (static_cast<std::size_t>(whole) > theme.navigationColors.size()) {
    throw Error("Missing navigation color level " + std::to_string(whole));
  }
  return theme.navigationColors[static_cast<std::size_t>(whole - 1)];
}

Color color(const Theme& theme, const std::string& name) {
  auto it = theme.colors.find(name);
  // Raises instead of falling back to a substitute, so a mistyped name shows up at its first use.
  if (it == theme.colors.end()) throw Error("Unknown theme color: " + name);
  return it->second;
}

// Sets a shape's fill or a text's colour; objects of other kinds are left as they are, without an
// error.
void applyFill(engine::DisplayObject& object, const Color& color) {
  if (auto* shape = dynamic_cast<engine::Shape*>(&object)) {
    shape->fill = engine::Paint::solid(color);
  } else if (auto* text = dynamic_cast<engine::Text*>(&object)) {
    text->color = color;
  }
}

void applyStroke(engine::DisplayObject& object, const Color& color) {
  if (auto* shape = dynamic_cast<engine::Shape*>(&object)) {
    // Only the paint is set, so the stroke width stays whatever the shape already has.
    shape->stroke = engine::Paint::solid(color);
  } else if (auto* line = dynamic_cast<engine::Line*>(&object)) {
    line->strokeColor = color;
  }
}

}  // namespace zem::ui::design::theme
