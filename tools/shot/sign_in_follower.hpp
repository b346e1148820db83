#pragma once
// Does in place of the system browser what a person does on the service's sign-in page: opens
// the URL the app asked for, fills in the form and sends it, and reads where the page sends
// the browser back to.
#include <string>

namespace zem::tools::shot {

struct SignInOutcome {
  enum class Kind { callback, refused, failed } kind = Kind::failed;
  std::string callbackUrl;  // callback: the zembrik-... URL to hand to the app
  std::string detail;       // refused or failed: what happened
};

SignInOutcome followSignIn(const std::string& startUrl, const std::string& login, const std::string& password);

}  // namespace zem::tools::shot
