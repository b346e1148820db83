#pragma once
// The navigation part of the preferences route form: the home page choice and the table of the
// edition's routes with their visibility switches and order arrows. Every control that would
// cause an edit the navigation editor refuses is drawn disabled.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/features/shell/domain.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::preferences::navigation_section {

using Schema = navigation::schema::NavigationSchema;
using Effective = navigation::EffectiveNavigation;

// The text of a title descriptor.
using Translate = std::function<std::string(const Json& title)>;
// A row's icon. A plain path stays untinted; a record's flag decides.
struct Visual {
  std::string image;
  std::optional<bool> imageThemeAdaptive;
};
using RouteVisual = std::function<std::optional<Visual>(const std::string& groupId, const std::string& routeId)>;
using OnVisibility = std::function<void(const std::string& groupId, const std::string& routeId, bool visible)>;
// delta: -1, 1, "end" (the first route moved up) or "begin" (the last moved down).
using OnMove = std::function<void(const std::string& groupId, const std::string& routeId, const Json& delta)>;
using OnHome = std::function<void(const std::string& routeId)>;

struct Options {
  engine::Group* parent = nullptr;  // required
  shell::domain::Add add;  // required
  ui::design::theme::ThemePtr theme;
  std::optional<double> width;  // required
  Translate translate;
  RouteVisual routeVisual;
  engine::Group* overlayParent = nullptr;
  OnVisibility onVisibility;
  OnMove onMove;
  OnHome onHome;
};

struct Row {
  std::string groupId, routeId;
  int level = 1;
  bool strike = false;        // a parent whose group is folded into it
  bool parentHidden = false;  // its parent route is hidden
};
// The trainer schema lists its top routes with their child groups under them; any other lists
// the routes of its first group.
std::vector<Row> rows(const Schema& schema, const Effective& effective);

// How a row's order buttons look and act.
struct OrderButton {
  Json delta;
  std::string image;
  bool enabled = false;
};
std::pair<OrderButton, OrderButton> orderButtons(const Schema& schema, const Effective& effective, const Row& row);
// Whether the row's visibility switch may be used.
bool switchEnabled(const Schema& schema, const Effective& effective, const Row& row);

double height(const Schema* schema);

// Draws the section from `top` down and answers the height it used (0 without schema or
// effective navigation). Raises "navigation section requires parent, add and width".
double build(const Options& options, const Schema* schema, const Effective* effective, double top);

}  // namespace zem::features::preferences::navigation_section
