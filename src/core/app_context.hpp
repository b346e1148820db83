#pragma once
// The one record every part of a started edition receives. It owns the root view of its screens
// and the clean-up list through which long-lived objects release what they hold.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"

namespace zem::core::local_settings { class LocalSettings; }
namespace zem::core::session_lifecycle { class SessionLifecycle; }
namespace zem::i18n::runtime { class MessageLookup; }
namespace zem::navigation::preferences { class Preferences; }
namespace zem::navigation::router { class Router; }
namespace zem::ui::design::theme { struct Theme; }
namespace zem::features::social::hub { class Hub; }
namespace zem::domains::training::reference_store { class ReferenceStore; }

namespace zem::core::app_context {

struct Options {
  std::string appId;        // required
  std::string environment;  // required
  std::optional<std::string> devScreen;
  std::shared_ptr<const ui::design::theme::Theme> theme;
  local_settings::LocalSettings* settings = nullptr;  // default: the process's store
  std::optional<Json> navigationSchema;
  std::shared_ptr<navigation::preferences::Preferences> navigationPreferences;
  Json manifest;  // required record
  Json mocks = Json::object();
  std::string serverBaseUrl;
  std::optional<std::string> launchUrl;
};

class AppContext {
 public:
  // Raises "appId is required", "environment is required" or "manifest is required".
  explicit AppContext(Options options);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // Appends a clean-up callback; raises "cleanup callback must be a function" for an empty one.
  void onDestroy(std::function<void()> callback);
  // Runs the clean-up callbacks last first, each guarded, then removes the root view. A second
  // call does nothing.
  void destroy();

  std::string appId;
  std::string environment;
  std::optional<std::string> devScreen;
  std::shared_ptr<const ui::design::theme::Theme> theme;
  local_settings::LocalSettings* settings;
  std::optional<Json> navigationSchema;
  std::shared_ptr<navigation::preferences::Preferences> navigationPreferences;
  Json manifest;
  Json mocks;
  std::string serverBaseUrl;
  std::optional<std::string> launchUrl;
  std::shared_ptr<engine::Group> rootView;
  std::vector<std::function<void()>> cleanup;
  i18n::runtime::MessageLookup* i18n = nullptr;

  // Added by the shell.
  std::shared_ptr<navigation::router::Router> navigation;
  std::shared_ptr<session_lifecycle::SessionLifecycle> session;
  std::shared_ptr<features::social::hub::Hub> socialHub;
  std::function<void()> refreshReminders;

  // Kept by the training reference store: the store itself, made by its first `get`, and the
  // last reference document that passed its checks (none before and after a failed load).
  std::shared_ptr<domains::training::reference_store::ReferenceStore> trainingReferenceStore;
  std::shared_ptr<const Json> trainingReference;
};

using AppContextPtr = std::shared_ptr<AppContext>;

// `new` of the module.
AppContextPtr create(Options options);

}  // namespace zem::core::app_context
