/*
 * Plays the browser's part in a sign-in with two blocking HTTP requests: it fetches the start
 * page, posts the first form there with the login, the password and the hidden fields, and sorts
 * the reply. A refresh to a zembrik- link is a callback, a redirect elsewhere or a transport error
 * is a failure, and the remaining replies are refusals. Pages are searched with regular
 * expressions, so the markup must have the shape these expect.
 */
#include "tools/shot/sign_in_follower.hpp"

#include <httplib.h>

#include <regex>
#include <utility>
#include <vector>

namespace zem::tools::shot {

namespace {

constexpr int timeoutSeconds = 10;

std::string htmlUnescape(std::string text) {
  // "&amp;" comes last: "&amp;lt;" then ends as "&lt;", where an earlier turn would have made it
  // "<".
  static const std::vector<std::pair<std::string, std::string>> entities = {
      {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), plain);
  }
  return text;
}

// The value of an attribute inside one tag, or empty.
std::string attribute(const std::string& tag, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(tag, match, std::regex("\\b" + name + "=\"([^\"]*)\""))) return {};
  return htmlUnescape(match[1]);
}

SignInOutcome failed(std::string detail) { return {SignInOutcome::Kind::failed, {}, std::move(detail)}; }

}  // namespace

SignInOutcome followSignIn(const std::string& startUrl, const std::string& login, const std::string& password) {
  std::smatch parts;
  if (!std::regex_match(startUrl, parts, std::regex(R"((https?://[^/]+)(/.*))"))) {
    return failed("the app opened no web page: " + startUrl);
  }
  httplib::Client client(parts[1].str());
  client.set_connection_timeout(timeoutSeconds);
  client.set_read_timeout(timeoutSeconds);
  auto page = client.Get(parts[2].str());
  if (!page) return failed("cannot load " + startUrl + ": " + httplib::to_string(page.error()));
  if (page->status != 200) return failed("the sign-in page answered " + std::to_string(page->status));

  std::smatch form;
  if (!std::regex_search(page->body, form, std::regex(R"(<form\b[^>]*>)"))) return failed("the page has no form");
  std::string action = attribute(form[0], "action");
  // The post reuses the client of the first host, so the action has to be a path; a missing one
  // comes back empty and fails here too.
  if (action.empty() || action.front() != '/') return failed("the form posts nowhere this driver can follow");
  httplib::Params fields = {{"login", login}, {"password", password}};
  // The iterators below point into this string and at the pattern, so both need names that outlive
  // the loop.
  std::string rest = form.suffix();
  std::regex hidden(R"(<input\b[^>]*type="hidden"[^>]*>)");
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), hidden); it != std::sregex_iterator(); ++it) {
    fields.emplace(attribute((*it)[0], "name"), attribute((*it)[0], "value"));
  }
  auto sent = client.Post(action, fields);
  if (!sent) return failed("cannot send the form: " + httplib::to_string(sent.error()));
  if (sent->status / 100 == 3) return failed("the page sent the browser to " + sent->get_header_value("Location"));
  // A signed-in page hands the browser the app's link through a refresh, as a browser follows it.
  std::smatch refresh;
  if (sent->status == 200 &&
      std::regex_search(sent->body, refresh, std::regex(R"(<meta\b[^>]*http-equiv="refresh"[^>]*>)"))) {
    std::string content = attribute(refresh[0], "content");
    std::size_t url = content.find("url=");
    // With "0; url=zembrik-a" the find gives 3 and the target starts at 7.
    std::string target = url == std::string::npos ? std::string() : content.substr(url + 4);
    if (target.rfind("zembrik-", 0) == 0) return {SignInOutcome::Kind::callback, target, {}};
    return failed("the page sent the browser to " + target);
  }
  std::smatch error;
  std::string shown = std::regex_search(sent->body, error, std::regex(R"(role="alert">([^<]*)<)"))
                          ? htmlUnescape(error[1])
                          : "no message";
  return {SignInOutcome::Kind::refused, {}, "status " + std::to_string(sent->status) + ": " + shown};
}

}  // namespace zem::tools::shot
