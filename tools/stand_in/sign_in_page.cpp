/*
 * Builds two HTML pages as strings: the sign-in form, and the page shown once sign-in is done.
 * Both begin with head(), which leaves the body open, so each page has to close body and html
 * itself. Values handed in by the caller pass through wire::htmlEscape before they enter the
 * markup.
 */
#include "tools/stand_in/sign_in_page.hpp"

#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::sign_in_page {

namespace {

// The extra markup goes into the head unescaped, so the caller must escape any value inside it, as
// signedIn does.
std::string head(const std::string& extra = {}) {
  return "<!doctype html>\n<html><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" +
         extra +
         "<title>Zembrik sign-in (stand-in)</title>"
         "<style>body{font-family:sans-serif;max-width:22em;margin:3em auto;padding:0 1em}"
         "label,input,button{display:block;width:100%;box-sizing:border-box;margin:.3em 0}"
         "input,button{padding:.5em;font-size:1em}.error{color:#b00020}</style></head><body>\n";
}

std::string hidden(const char* name, const std::string& value) {
  return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + wire::htmlEscape(value) + "\">\n";
}

}  // namespace

std::string render(const Fields& fields) {
  std::string page = head();
  page += "<h1>Sign in</h1>\n";
  if (!fields.error.empty()) page += "<p class=\"error\" role=\"alert\">" + wire::htmlEscape(fields.error) + "</p>\n";
  page += "<form method=\"post\" action=\"/mobile_auth.php?action=start\">\n";
  page += hidden("app", fields.app) + hidden("state", fields.state) + hidden("locale", fields.locale);
  // An empty transport is left out of the form altogether, while app, state and locale are sent
  // even when empty.
  if (!fields.transport.empty()) page += hidden("transport", fields.transport);
  // After a refusal the login is filled in again; the password has to be typed anew.
  page += "<label for=\"login\">Login</label>\n"
          "<input id=\"login\" name=\"login\" type=\"email\" autocomplete=\"username\" required value=\"" +
          wire::htmlEscape(fields.login) + "\">\n";
  page += "<label for=\"password\">Password</label>\n"
          "<input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"current-password\" required>\n";
  page += "<button type=\"submit\">Sign in</button>\n</form>\n</body></html>\n";
  return page;
}

std::string signedIn(const std::string& callbackUrl) {
  if (callbackUrl.empty()) return head() + "<h1>Sign-in complete</h1>\n<p>You can go back to the app.</p>\n</body></html>\n";
  // Escaped once, then used in two attributes: the immediate refresh and the link, which remains
  // for a browser that does not follow the refresh.
  std::string url = wire::htmlEscape(callbackUrl);
  return head("<meta http-equiv=\"refresh\" content=\"0;url=" + url + "\">") +
         "<h1>Sign-in complete</h1>\n<p>You can go back to the app.</p>\n"
         "<p><a href=\"" + url + "\">Open Zembrik Trainer</a></p>\n</body></html>\n";
}

}  // namespace zem::stand_in::sign_in_page
