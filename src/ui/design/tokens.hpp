#pragma once
// The design-token table: radii, spacing, strokes, opacities, font sizes and the fixed geometry
// of form fields, switches and action buttons, in content units.
#include <optional>

namespace zem::ui::design::tokens {

struct Radius {
  double sm = 0, md = 0, lg = 0;
};

struct Spacing {
  double sm = 0, md = 0, lg = 0;
};

struct Stroke {
  double thin = 0;
};

struct Opacity {
  // Readers fall back to their own value when a table leaves it out.
  std::optional<double> disabled;
  double pressed = 1;
};

struct FontSize {
  double body = 0, button = 0, title = 0;
};

struct ControlHeight {
  double md = 0;
};

struct FormField {
  double height = 0, fontSize = 0;
};

struct Switch {
  double width = 0, height = 0;
  std::optional<double> thumbRadiusRatio;
  std::optional<int> thumbSegments;
};

struct ActionButton {
  double height = 0, radius = 0, fontSize = 0, iconSize = 0;
  double iconGap = 0, paddingX = 0, minWidth = 0;
};

struct Tokens {
  Radius radius;
  Spacing spacing;
  Stroke stroke;
  Opacity opacity;
  FontSize fontSize;
  ControlHeight controlHeight;
  FormField formField;
  // `switch` in the table; the word is taken in C++.
  std::optional<Switch> switchControl;
  std::optional<ActionButton> actionButton;
};

// The one table of the toolkit.
const Tokens& table();

// Width of an action button: the largest of the minimum (the tokens' own unless a caller gives
// one), the requested width and the text plus icon and padding, rounded up.
double actionButtonWidth(const ActionButton& geometry, double textWidth, bool withImage,
                         std::optional<double> requestedWidth = std::nullopt,
                         std::optional<double> minimumWidth = std::nullopt);

}  // namespace zem::ui::design::tokens
