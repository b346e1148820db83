/*
 * Picks and builds the opening screen of an edition from its context. choose() makes the decision
 * without building anything, and start() turns that decision into a view.
 */
#include "src/core/default_bootstrap.hpp"

#include "src/ui/diagnostic_screen.hpp"
#include "src/ui/gallery/component_gallery.hpp"
#include "src/ui/gallery/form_gallery.hpp"

namespace zem::core::default_bootstrap {

Screen choose(const app_context::AppContext& context) {
  // A requested screen counts in development alone: "forms" under "production" still gives the
  // diagnostic screen, as does an unknown name in development.
  if (context.environment != "development" || !context.devScreen) return Screen::diagnostic;
  if (*context.devScreen == "components") return Screen::componentGallery;
  if (*context.devScreen == "forms") return Screen::formGallery;
  return Screen::diagnostic;
}

namespace {

std::shared_ptr<engine::Group> diagnosticScreen(app_context::AppContext& context) {
  ui::diagnostic_screen::Options options;
  // A missing or non-text short_name leaves the option at its default instead of failing the
  // start.
  if (auto shortName = context.manifest.find("short_name"); shortName != context.manifest.end() && shortName->is_string()) {
    options.shortName = shortName->get<std::string>();
  }
  return ui::diagnostic_screen::create(context, options);
}

}  // namespace

std::shared_ptr<engine::Group> start(const app_context::AppContextPtr& context) {
  switch (choose(*context)) {
    case Screen::componentGallery:
      return ui::gallery::component_gallery::create(*context);
    case Screen::formGallery:
      return ui::gallery::form_gallery::create(*context);
    case Screen::diagnostic:
      break;
  }
  return diagnosticScreen(*context);
}

}  // namespace zem::core::default_bootstrap
