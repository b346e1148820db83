#pragma once
// The one pending browser sign-in of the process: the page opens in the system browser (in the
// simulator in an in-app web view) and ends when its callback URL comes back.
#include <functional>
#include <optional>
#include <string>

namespace zem::auth::auth_browser {

struct Options {
  std::string url;                         // the page to open
  std::string scheme;                      // required, e.g. "zembrik-trainer"
  std::optional<std::string> callbackUrl;  // another address that counts as a callback
  double timeout = 900000;                 // milliseconds
};

// ok: `code` and `state` of the callback; else `code` names the failure (`message` for a load error).
struct Result {
  bool ok = false;
  std::string code;
  std::string state;
  std::string message;
};

struct OpenAnswer {
  bool ok = false;
  std::string code;  // "already_open" or "browser_unavailable"
};

// The callback is called later exactly once, unless `cancel` comes first. Raises
// "scheme is required" without a scheme.
OpenAnswer open(const Options& options, std::function<void(const Result&)> callback);

// Ends the pending sign-in without calling its callback.
void cancel();

bool isPending();

// A URL the app was started or opened with; true when it finished the pending sign-in.
// Application-open system events come here too.
bool handleLaunchUrl(const std::string& url);

}  // namespace zem::auth::auth_browser
