#pragma once
// Language, palette and accent hue as the shell reads them from the settings.
#include <string>

#include "engine/json.hpp"
#include "src/core/app_context.hpp"

namespace zem::features::shell::preference_values {

struct Values {
  std::string locale;
  std::string theme;
  double accentHue = 0;  // a resolved hue, never the "manifest accent" marker
};

// A stored hue below 0 or not a number stands for the hue of the manifest's accent.
double resolveHue(const Json& stored, const Json& manifest);

// After the first run: the stored locale ("en") and palette ("light"). Before it: the device's
// language and the light palette. The hue is resolved either way.
Values initial(const core::app_context::AppContext& context, bool onboarded);

}  // namespace zem::features::shell::preference_values
