/*
 * Draws the preferences form in one of two arrangements, picked by isRouteForm. build checks the
 * required options, caps the form width, lets place turn the arrangement into coordinates and then
 * adds the language, theme and hue controls at them. After that the first-run form gets its Save
 * button, while the route form hands over to the navigation section. Current values come in
 * through build's second argument, and the user's choices go out through the callbacks in Options.
 */
#include "src/features/preferences/screen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/preferences/choice_field.hpp"
#include "src/features/preferences/navigation_layout.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/hue_slider.hpp"
#include "src/ui/controls/radio_group.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::features::preferences::screen {

namespace {

namespace layout = navigation_layout;

// The Save button's centre lies 108 below the form's centre and half the height is 140, so 32 is
// left down to the bottom edge; a control placed lower needs a larger height here.
constexpr double firstRunHeight = 280;
constexpr double formMaxWidth = 340, minimumLocaleWidth = 120;
// Centres below (first-run) the form's centre.
constexpr double firstRunLanguageY = -82, firstRunThemeY = -18, firstRunHueLabelY = 38, firstRunHueSliderY = 64,
                 firstRunSaveY = 108;
constexpr double themeRowHeight = 32, themeFontSize = 14, hueLabelSize = 12;

// Where the controls stand: the first-run form around `y`, the route form from its top.
struct Placement {
  // The language field has its own width and x because the route form can set it apart from the
  // theme and hue controls, which stay centred on Options::x.
  double localeWidth, localeX;
  double languageY, themeY, hueLabelY, hueSliderY;
};

// Tests whether contentHeight was given, not its value, so place and build may dereference it once
// this has returned true.
bool isRouteForm(const Options& options) { return options.contentHeight && !options.showComplete; }

Placement place(const Options& options, double formWidth) {
  if (!isRouteForm(options)) {
    return {formWidth, options.x, options.y + firstRunLanguageY, options.y + firstRunThemeY,
            options.y + firstRunHueLabelY, options.y + firstRunHueSliderY};
  }
  // Coordinates count from the middle of the content, so its top edge is minus half the height: a
  // contentHeight of 600 gives -300. Options::y plays no part in this form.
  const double top = -*options.contentHeight / 2;
  // Without a localeWidth the field takes the form width; a given 90 is raised to 120. localeX is
  // added to x, not used in its place.
  return {std::max(minimumLocaleWidth, options.localeWidth.value_or(formWidth)),
          options.x + options.localeX,
          top + layout::AUTH_LANGUAGE_Y,
          top + layout::AUTH_THEME_Y,
          top + layout::AUTH_ACCENT_LABEL_Y,
          top + layout::AUTH_ACCENT_SLIDER_Y};
}

std::string hueText(double hue) {
  // Casting NaN or infinity to an integer is undefined, so those become 0 first; a hue of 210.9
  // shows as 210.
  const double whole = std::isfinite(hue) ? std::trunc(hue) : 0;
  return mobileT("prototype.accent_hue") + ": " + std::to_string(static_cast<long>(whole)) + "°";
}

void addLanguage(const Options& options, const Placement& at, const std::string& locale) {
  std::vector<Json> choices;
  for (const auto& language : languages()) {
    Json choice{{"value", language.value}, {"text", language.text}};
    if (options.flagPath) choice["image"] = options.flagPath(language.value);
    choices.push_back(std::move(choice));
  }
  options.add(choice_field::create(options.theme, at.localeWidth, locale, std::move(choices), options.overlayParent,
                                   options.onLocale),
              options.parent, at.localeX, at.languageY);
}

void addTheme(const Options& options, const Placement& at, double formWidth, const std::string& palette) {
  // The radio indexes count from 1: light is 1 and dark is 2, and a palette other than "light"
  // selects dark. The order of the items, the selected value and the test in onChange must change
  // together.
  options.add(ui::controls::radio_group::create(
                  {.theme = options.theme,
                   .width = formWidth,
                   .items = {Json{{"text", webT("common.theme.light")}}, Json{{"text", webT("common.theme.dark")}}},
                   .rowHeight = themeRowHeight,
                   .fontSize = themeFontSize,
                   .title = webT("common.change_theme"),
                   .titleBorderAligned = true,
                   .layout = "horizontal",
                   .selected = palette == "light" ? 1 : 2,
                   .onChange =
                       [onTheme = options.onTheme](int index, const Json&, auto&) {
                         if (onTheme) onTheme(index == 1 ? "light" : "dark");
                       }}),
              options.parent, options.x, at.themeY);
}

void addHue(const Options& options, const Placement& at, double formWidth, double hue) {
  options.add(ui::primitives::label::create({.theme = options.theme,
                                             .text = hueText(hue),
                                             .fontSize = hueLabelSize,
                                             .align = engine::TextAlign::center,
                                             .width = formWidth,
                                             .anchorX = 0.5,
                                             .color = "textMuted"}),
              options.parent, options.x, at.hueLabelY);
  // The slider gets the hue as it is, while the label above shows it truncated. The handler does
  // not touch that label, so its number changes when the screen is built again.
  options.add(ui::controls::hue_slider::create({.theme = options.theme,
                                                .width = formWidth,
                                                .value = hue,
                                                .onChange =
                                                    [onAccentHue = options.onAccentHue](int chosen, auto&) {
                                                      if (onAccentHue) onAccentHue(chosen);
                                                    }}),
              options.parent, options.x, at.hueSliderY);
}

}  // namespace

const std::vector<Language>& languages() {
  // Built once, on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<Language> list{
      {"en", "English"},  {"ru", "Русский"},    {"de", "Deutsch"}, {"ka", "ქართული"},  {"uk", "Українська"},
      {"be", "Беларуская"}, {"es", "Español"}, {"pt", "Português"}, {"fr", "Français"}, {"tr", "Türkçe"},
      {"it", "Italiano"}, {"pl", "Polski"},     {"ro", "Română"}};
  return list;
}

double height(const Options& options) {
  if (options.showComplete) return firstRunHeight;
  return layout::screenHeight(options.navigationSchema);
}

void build(const Options& options, const shell::preference_values::Values& values) {
  // Checked before the first add, so a failed call leaves nothing half built, and the width can be
  // dereferenced below.
  if (!options.parent || !options.add || !options.theme || !options.width) {
    throw Error("preferences screen requires parent, add, theme and width");
  }
  const double formWidth = std::min(formMaxWidth, *options.width);
  const Placement at = place(options, formWidth);
  addLanguage(options, at, values.locale);
  addTheme(options, at, formWidth, values.theme);
  addHue(options, at, formWidth, values.accentHue);

  if (!isRouteForm(options)) {
    options.add(ui::controls::action_button::create({.theme = options.theme,
                                                     .text = webT("common.save"),
                                                     .image = options.saveIcon,
                                                     .onPress = [onComplete = options.onComplete](auto&) {
                                                       if (onComplete) onComplete();
                                                     }}),
                options.parent, options.x, options.y + firstRunSaveY);
    return;
  }
  // The route form is complete without navigation: if either pointer is null it ends after the hue
  // slider.
  if (!options.navigationSchema || !options.navigationEffective) return;
  // The section gets the full width, not the capped form width, and starts AUTH_NAV_TOP below the
  // same top edge that place counts from.
  navigation_section::build({.parent = options.parent,
                             .add = options.add,
                             .theme = options.theme,
                             .width = options.width,
                             .translate = options.translate,
                             .routeVisual = options.routeVisual,
                             .overlayParent = options.overlayParent,
                             .onVisibility = options.onNavigationVisibility,
                             .onMove = options.onNavigationMove,
                             .onHome = options.onNavigationHome},
                            options.navigationSchema, options.navigationEffective,
                            -*options.contentHeight / 2 + layout::AUTH_NAV_TOP);
}

}  // namespace zem::features::preferences::screen
