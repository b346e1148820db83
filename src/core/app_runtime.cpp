/*
 * Starts one edition from its configuration and later takes it down. Each step feeds the next: the
 * app id picks the registry entry, the entry gives the manifest and modules, the loaded settings
 * feed the preferences and the snapshot, and these fill the context handed to the bootstrap. The
 * settings store and the message lookup belong to the process and are configured anew by each
 * start that reaches them. A step that throws ends the start, and until the context is stored that
 * leaves nothing current.
 */
#include "src/core/app_runtime.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/manifest_loader.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/design/theme.hpp"
#include "src/util/text_form.hpp"

namespace zem::core::app_runtime {

namespace {

// A member's text form, or nothing when the record lacks it.
std::optional<std::string> textField(const Json& record, const char* key) {
  auto member = record.find(key);
  // A null counts as missing, so the value_or defaults of the callers apply to it as well.
  if (member == record.end() || member->is_null()) return std::nullopt;
  return util::text_form::of(*member);
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

std::optional<std::vector<std::string>> owners(const Json& configuration) {
  auto member = configuration.find("mobileI18nOwners");
  // No list and an empty list stay distinct: the first gives nothing, the second an empty vector.
  if (member == configuration.end() || !member->is_array()) return std::nullopt;
  std::vector<std::string> list;
  for (const Json& owner : *member) list.push_back(util::text_form::of(owner));
  return list;
}

// The stored navigation diff made minimal. A schema that fails its check fails this step too.
// A file that cannot take the diff is no reason to stop the start: the app goes on with the
// settings in memory, and the next write tries again.
std::shared_ptr<navigation::preferences::Preferences> normalizedPreferences(local_settings::LocalSettings& settings,
                                                                            const Json& schema) {
  const std::string failure = "Failed to normalize navigation preferences: ";
  std::shared_ptr<navigation::preferences::Preferences> preferences;
  navigation::NavigationChange change;
  try {
    preferences = std::make_shared<navigation::preferences::Preferences>(&settings, schema);
    change = preferences->normalize(false);
  } catch (const std::exception& error) {
    throw Error(failure + error.what());
  }
  // A refused change does not throw by itself; it is raised here with the same prefix as an
  // exception, before anything is saved.
  if (!change.ok()) throw Error(failure + change.code);
  if (auto saved = settings.save(); !saved) {
    engine::runtime().log("[settings] failed to save settings, going on with them in memory: " + saved.code);
  }
  return preferences;
}

}  // namespace

AppRuntime::AppRuntime(app_registry::Table registry) : registry_(std::move(registry)) {}

void AppRuntime::start(const Json& configuration, const Json& launchArguments) {
  // Comes before the checks, so even a start that fails has already closed the earlier edition.
  stop();
  if (!configuration.is_object()) throw Error("generated application configuration is required");

  const std::string appId = textField(configuration, "app").value_or("");
  auto entry = app_registry::find(registry_, appId);
  if (!entry) {
    throw Error("Unknown application '" + appId + "'. Expected: " + joined(app_registry::idsOf(registry_), ", "));
  }
  Json manifest = manifest_loader::load(entry->manifest, appId);

  auto& settings = local_settings::instance();
  // An edition without this module gets empty defaults and no open tables.
  app_registry::SettingsModule settingsModule = entry->settingsModule ? entry->settingsModule() : app_registry::SettingsModule{};
  settings.configure({.appId = appId, .defaults = settingsModule.defaults, .openTables = settingsModule.openTables});
  settings.load();

  std::optional<Json> schema;
  if (entry->navigationSchemaModule) schema = entry->navigationSchemaModule();
  std::shared_ptr<navigation::preferences::Preferences> preferences;
  if (schema) preferences = normalizedPreferences(settings, *schema);
  // Taken after the load and the normalizing; the theme, accent hue and locale below fall back to
  // these stored values.
  const Json stored = settings.snapshot();

  app_context::Options options;
  options.appId = appId;
  options.environment = textField(configuration, "environment").value_or("development");
  options.devScreen = textField(configuration, "screen");
  // A configured theme wins over the stored one. manifestAccent has to read the manifest here,
  // before it is moved into the options below.
  options.theme = ui::design::theme::get(textField(configuration, "theme").value_or(stored.value("theme", "")),
                                         ui::design::theme::manifestAccent(manifest), stored.value("accentHue", Json()));
  options.settings = &settings;
  options.navigationSchema = schema;
  options.navigationPreferences = preferences;
  options.manifest = std::move(manifest);
  if (auto mocks = configuration.find("mocks"); mocks != configuration.end() && mocks->is_object()) options.mocks = *mocks;
  options.serverBaseUrl = textField(configuration, "serverBaseUrl").value_or(ZEM_SERVICE_SITE);
  if (launchArguments.is_object()) {
    if (auto url = launchArguments.find("url"); url != launchArguments.end() && url->is_string()) options.launchUrl = *url;
  }
  auto context = app_context::create(std::move(options));

  std::optional<std::string> locale = textField(configuration, "locale");
  // A configured locale wins; otherwise a stored "de" is passed on, while "system" leaves the
  // locale unset for the lookup.
  if (!locale && stored.value("locale", "") != "system") locale = stored.value("locale", "");
  auto& lookup = i18n::runtime::instance();
  lookup.configure({.appId = appId, .owners = owners(configuration), .locale = locale,
                    .debug = context->environment == "development"});
  // Set before the bootstrap runs, because code such as AuthService::login falls back to "en"
  // without it. The context borrows this pointer and does not own it.
  context->i18n = &lookup;

  // Stored before the bootstrap is checked and called, so if either step throws, stop() can still
  // destroy this context.
  current_ = context;
  if (!entry->start) throw Error(entry->bootstrap + " must expose start(context)");
  entry->start(context);
}

void AppRuntime::stop() {
  if (!current_) return;
  // current_ is emptied before destroy() runs, so a clean-up callback that calls stop() returns at
  // once; the local pointer keeps the context alive meanwhile.
  auto context = std::move(current_);
  current_.reset();
  context->destroy();
}

AppRuntime& instance() {
  static AppRuntime runtime;
  return runtime;
}

void start(const Json& configuration, const Json& launchArguments) { instance().start(configuration, launchArguments); }

void stop() { instance().stop(); }

}  // namespace zem::core::app_runtime
