/*
 * Reads the stored preferences and replaces what is absent or of the wrong type with usable
 * defaults. The accent hue goes through its own resolver, which falls back to the manifest.
 */
#include "src/features/shell/preference_values.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::shell::preference_values {

double resolveHue(const Json& stored, const Json& manifest) {
  // Zero is a real hue and is kept; the default of -1 passed by initial falls through to the
  // manifest.
  if (stored.is_number() && stored.get<double>() >= 0) return stored.get<double>();
  return ui::design::theme::hue(ui::design::theme::manifestAccent(manifest));
}

Values initial(const core::app_context::AppContext& context, bool onboarded) {
  const auto& settings = *context.settings;
  const Json locale = settings.get("locale", "en");
  const Json palette = settings.get("theme", "light");
  const auto& lookup = context.i18n ? *context.i18n : i18n::runtime::instance();
  // Before onboarding the stored locale and palette are ignored even if present. Afterwards a
  // value that is not a string gives "en" or "light".
  return {.locale = !onboarded ? lookup.getPreferredSystemLocale() : locale.is_string() ? locale.get<std::string>() : "en",
          .theme = onboarded && palette.is_string() ? palette.get<std::string>() : "light",
          .accentHue = resolveHue(settings.get("accentHue", -1), context.manifest)};
}

}  // namespace zem::features::shell::preference_values
