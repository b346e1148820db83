#pragma once
// The preferences screen: interface language, light or dark palette and accent hue, and on the
// route form the navigation section under them. It keeps no state: the shell holds the values,
// answers every callback and rebuilds the screen after each change. The first-run form ends
// with a Save button.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/features/preferences/navigation_section.hpp"
#include "src/features/shell/preference_values.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::preferences::screen {

struct Language {
  const char* value;
  const char* text;
};
// The languages offered, in the order the list shows them.
const std::vector<Language>& languages();

struct Options {
  engine::Group* parent = nullptr;  // required
  shell::domain::Add add;           // required
  ui::design::theme::ThemePtr theme;  // required
  std::optional<double> width;        // required
  double x = 0;  // centre of the language, theme and hue controls
  double y = 0;  // centre of the first-run form
  // The route form's height; given without showComplete it selects the route form.
  std::optional<double> contentHeight;
  engine::Group* overlayParent = nullptr;
  std::optional<double> localeWidth;
  double localeX = 0;
  std::function<std::string(const std::string& code)> flagPath;
  bool showComplete = false;
  std::optional<std::string> saveIcon;
  const navigation::schema::NavigationSchema* navigationSchema = nullptr;
  const navigation::EffectiveNavigation* navigationEffective = nullptr;
  navigation_section::Translate translate;
  navigation_section::RouteVisual routeVisual;
  std::function<void(const std::string& code)> onLocale;
  std::function<void(const std::string& palette)> onTheme;
  std::function<void(int hue)> onAccentHue;
  std::function<void()> onComplete;
  navigation_section::OnVisibility onNavigationVisibility;
  navigation_section::OnMove onNavigationMove;
  navigation_section::OnHome onNavigationHome;
};

// 280 for the first-run form, else the route form's height for the navigation schema.
double height(const Options& options);

// Raises "preferences screen requires parent, add, theme and width" when one is missing.
void build(const Options& options, const shell::preference_values::Values& values);

}  // namespace zem::features::preferences::screen
