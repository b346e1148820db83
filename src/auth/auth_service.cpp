/*
 * Signs a user in through one server endpoint whose action parameter picks the step. A login opens
 * a browser page, compares the returned state with the one sent, exchanges the code and ends with
 * the same status request that hasSession makes, so its success answer is a session reply. Its
 * callbacks capture copies and a shared counter instead of the service itself. Cancelling raises
 * that counter, and exchange or check replies that belong to an older count are dropped.
 */
#include "src/auth/auth_service.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/auth/auth_browser.hpp"
#include "src/net/form_encoding.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::auth::auth_service {

namespace {

constexpr const char* endpoint = "/mobile_auth.php";
// 48 letters from an alphabet of 26 give about 225 bits, far too many to guess a login's state.
constexpr std::size_t stateLength = 48;

using net::RequestResult;
using net::http_client::Callback;

RequestResult failure(const std::string& code, const std::string& message = {}) {
  RequestResult result = net::request_result::refused(code);
  if (!message.empty()) result.message = message;
  return result;
}

engine::RequestId checkSession(const std::string& baseUrl, Callback callback) {
  return net::http_client::request(baseUrl, std::string(endpoint) + "?action=status", "GET", std::nullopt,
                                   std::move(callback));
}

// live: false once the login was cancelled; nothing more is sent or answered then.
void exchangeCode(const std::string& baseUrl, const std::string& appId, const auth_browser::Result& browser,
                  std::function<bool()> live, Callback callback) {
  Json body{{"app", appId}, {"code", browser.code}, {"state", browser.state}};
  // Neither request id is kept, so a cancel lets a request already sent run on and merely silences
  // its answer.
  net::http_client::request(baseUrl, std::string(endpoint) + "?action=exchange", "POST", body,
                            [baseUrl, live, callback](RequestResult exchanged) {
                              if (!live()) return;
                              if (!exchanged.ok) return callback(std::move(exchanged));
                              checkSession(baseUrl, [live, callback](RequestResult checked) {
                                if (live()) callback(std::move(checked));
                              });
                            });
}

}  // namespace

std::optional<std::int64_t> confirmedUserId(const net::RequestResult& checked) {
  if (!checked.ok || !checked.data) return std::nullopt;
  auto id = util::lenient_number::readDouble(util::json_member::member(*checked.data, "user_id"));
  // The round trip through an integer rejects fractions: 42 stays 42, while 4.5 becomes 4, differs
  // and names nobody.
  if (!id || *id < 1 || *id != static_cast<double>(static_cast<std::int64_t>(*id))) return std::nullopt;
  return static_cast<std::int64_t>(*id);
}

std::string newState() {
  // Bytes past the last whole multiple of 26 are drawn again, so every letter is equally likely.
  constexpr unsigned limit = 256 / 26 * 26;
  std::string letters;
  while (letters.size() < stateLength) {
    // Asks just for the letters still missing, so the text cannot overshoot: with 44 of 48
    // accepted, the next draw is 4 bytes.
    for (char byte : engine::runtime().secureRandomBytes(stateLength - letters.size())) {
      auto value = static_cast<unsigned char>(byte);
      // The limit is 234, nine full alphabets: 233 gives 25 and so Z, while 234 is dropped.
      if (value < limit) letters += static_cast<char>('A' + value % 26);
    }
  }
  return letters;
}

// The parameter is already moved from when baseUrl is set, hence this->context; that relies on
// context being declared before baseUrl.
AuthService::AuthService(core::app_context::AppContextPtr context)
    : context(std::move(context)), baseUrl(this->context ? this->context->serverBaseUrl : std::string{}) {}

engine::RequestId AuthService::hasSession(Callback callback) { return checkSession(baseUrl, std::move(callback)); }

void AuthService::login(Callback callback, const LoginOptions& options) {
  // Thrown before a page is opened or a request sent; browser and server failures arrive through
  // the callback instead.
  if (!context || context->appId.empty()) throw Error("auth app id is required");
  const std::string appId = context->appId;
  state = newState();
  std::string locale = context->i18n ? context->i18n->getLocale() : std::string{};
  if (locale.empty()) locale = "en";
  bool inSimulator = engine::runtime().system().info().isSimulator;

  using net::form_encoding::percentEncode;
  std::string url = baseUrl + endpoint + "?action=start&app=" + percentEncode(appId) + "&state=" + percentEncode(state) +
                    "&locale=" + percentEncode(locale);
  if (inSimulator) url += "&transport=simulator";
  if (options.forceLogin) url += "&force_login=1";

  auth_browser::Options browserOptions;
  browserOptions.url = url;
  browserOptions.scheme = "zembrik-" + appId;
  if (inSimulator) browserOptions.callbackUrl = baseUrl + endpoint + "?action=simulator_callback";

  // The browser's own cancel covers only its step; the exchange and the session check follow it.
  auto live = [cancellations = cancellations_, issued = *cancellations_] { return *cancellations == issued; };
  // The state is copied into sent because a later login overwrites the member.
  auto opened = auth_browser::open(browserOptions, [baseUrl = baseUrl, appId, sent = state, live,
                                                    callback](const auth_browser::Result& browser) {
    if (!browser.ok) return callback(failure(browser.code, browser.message));
    // Compared before the exchange, so a code that came back with another state is not sent to the
    // server.
    if (browser.state != sent) return callback(failure("state_mismatch"));
    exchangeCode(baseUrl, appId, browser, live, callback);
  });
  if (!opened.ok) callback(failure(opened.code));
}

engine::RequestId AuthService::logout(Callback callback) {
  return net::http_client::request(baseUrl, std::string(endpoint) + "?action=logout", "POST", Json::object(),
                                   std::move(callback));
}

void AuthService::cancelLogin() {
  // A login started at count 0 and now past the browser goes silent once this makes it 1; the next
  // login takes 1 as its own count and answers.
  ++*cancellations_;
  auth_browser::cancel();
}

bool AuthService::handleLaunchUrl(const std::string& url) { return auth_browser::handleLaunchUrl(url); }

}  // namespace zem::auth::auth_service
