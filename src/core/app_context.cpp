#include "src/core/app_context.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/core/local_settings.hpp"

namespace zem::core::app_context {

AppContext::AppContext(Options options)
    : appId(std::move(options.appId)),
      environment(std::move(options.environment)),
      devScreen(std::move(options.devScreen)),
      theme(std::move(options.theme)),
      settings(options.settings ? options.settings : &local_settings::instance()),
      navigationSchema(std::move(options.navigationSchema)),
      navigationPreferences(std::move(options.navigationPreferences)),
      manifest(std::move(options.manifest)),
      mocks(options.mocks.is_object() ? std::move(options.mocks) : Json::object()),
      serverBaseUrl(std::move(options.serverBaseUrl)),
      launchUrl(std::move(options.launchUrl)) {
  if (appId.empty()) throw Error("appId is required");
  if (environment.empty()) throw Error("environment is required");
  if (!manifest.is_object()) throw Error("manifest is required");
  rootView = engine::Group::create(&engine::runtime().stage().root());
}

AppContext::~AppContext() = default;

void AppContext::onDestroy(std::function<void()> callback) {
  if (!callback) throw Error("cleanup callback must be a function");
  cleanup.push_back(std::move(callback));
}

void AppContext::destroy() {
  // Taken first, so a callback that registers another during clean-up cannot extend this run;
  // emptied after it, so such a late one cannot run on a later destroy either.
  auto callbacks = std::move(cleanup);
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      // One failing clean-up must not keep the others from releasing what they hold.
    }
  }
  cleanup.clear();
  if (rootView) {
    rootView->removeSelf();
    rootView.reset();
  }
}

AppContextPtr create(Options options) { return std::make_shared<AppContext>(std::move(options)); }

}  // namespace zem::core::app_context
