/*
 * Runs one browser sign-in at a time through a single pending record. `open` creates the record
 * and shows the page; a callback URL, a timeout, a load error or a closed simulator page then goes
 * through `finish`, which takes the record and reports the result. `cancel` takes it without
 * reporting, so whichever comes first wins and later events find nothing pending.
 */
#include "src/auth/auth_browser.hpp"

#include <memory>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/auth/callback_url.hpp"
#include "src/auth/simulator_browser.hpp"

namespace zem::auth::auth_browser {

namespace {

struct Pending {
  std::string scheme;
  std::optional<std::string> callbackUrl;
  std::function<void(const Result&)> callback;
  engine::TimerHandle timer = 0;
  std::unique_ptr<simulator_browser::SimulatorBrowser> simulator;
};

std::unique_ptr<Pending>& pending() {
  static std::unique_ptr<Pending> instance;
  return instance;
}

// Installed once per runtime: a runtime replaced (as between tests) drops its listeners.
void listenForOpenedUrls() {
  static engine::ListenerHandle handle;
  if (handle.isActive()) return;
  handle = engine::runtime().addEventListener("system", [](const engine::Event& event) {
    return event.type == "applicationOpen" && handleLaunchUrl(event.url);
  });
}

// Stops being pending first, so nothing the callback does can finish it twice.
void finish(const Result& result) {
  // Moving out leaves the shared pointer null, so the callback may itself call `open` again.
  std::unique_ptr<Pending> ended = std::move(pending());
  if (!ended) return;
  engine::runtime().cancelTimer(ended->timer);
  ended->simulator.reset();
  ended->callback(result);
}

Result failure(std::string code, std::string message = {}) {
  return {false, std::move(code), {}, std::move(message)};
}

bool isCallback(const Pending& current, const std::string& url) {
  return url.starts_with(current.scheme + "://") || (current.callbackUrl && url.starts_with(*current.callbackUrl));
}

}  // namespace

OpenAnswer open(const Options& options, std::function<void(const Result&)> callback) {
  if (options.scheme.empty()) throw Error("scheme is required");
  if (pending()) return {false, "already_open"};
  listenForOpenedUrls();
  auto& rt = engine::runtime();
  // Set before the page opens, because an answer arriving during opening needs a record to finish.
  pending() = std::make_unique<Pending>(Pending{options.scheme, options.callbackUrl, std::move(callback), 0, nullptr});

  bool opened = false;
  if (rt.system().info().isSimulator) {
    auto simulator = simulator_browser::SimulatorBrowser::open(
        options.url, {[] { finish(failure("browser_cancelled")); },
                      [](const std::string& url, const std::string& error) {
                        // The URL is tried first, so a callback address reported along with a load
                        // error still ends the sign-in as an answer.
                        if (handleLaunchUrl(url) || error.empty()) return;
                        finish(failure("browser_load_error", error));
                      }});
    opened = simulator != nullptr;
    // The record may have ended while the page was opening; the simulator is then destroyed at the
    // end of this block.
    if (pending()) pending()->simulator = std::move(simulator);
  } else {
    opened = rt.system().openUrl(options.url);
  }
  if (!opened) {
    // The callback is dropped uncalled here; the caller learns of the failure from the returned
    // answer.
    pending().reset();
    return {false, "browser_unavailable"};
  }
  // A page that answered while it was being opened has finished the sign-in already.
  if (!pending()) return {true, {}};
  pending()->timer = rt.performWithDelay(options.timeout, [] { finish(failure("browser_callback_timeout")); });
  return {true, {}};
}

void cancel() {
  std::unique_ptr<Pending> ended = std::move(pending());
  if (ended) engine::runtime().cancelTimer(ended->timer);
}

bool isPending() { return pending() != nullptr; }

bool handleLaunchUrl(const std::string& url) {
  if (!pending() || !isCallback(*pending(), url)) return false;
  auto parameters = callback_url::parameters(url);
  // A code takes precedence if the URL carries both a code and an error. A matching URL with
  // neither still ends the sign-in, as "invalid_callback".
  if (auto code = parameters.find("code"); code != parameters.end()) {
    finish({true, code->second, parameters["state"], {}});
  } else if (auto error = parameters.find("error"); error != parameters.end()) {
    finish(failure(error->second));
  } else {
    finish(failure("invalid_callback"));
  }
  return true;
}

}  // namespace zem::auth::auth_browser
