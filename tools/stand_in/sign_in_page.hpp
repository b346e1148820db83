#pragma once
// The HTML page on which a person signs in from the browser.
#include <string>

namespace zem::stand_in::sign_in_page {

struct Fields {
  std::string app, state, locale, transport;  // sent back as hidden fields
  std::string login;                          // what was typed before a refusal
  std::string error;                          // shown above the form when set
};

std::string render(const Fields& fields);
// What the browser shows once sign-in is done: that the person may go back to the app. With a
// callback URL the page also hands it to the browser (a refresh and a link), so the browser
// offers to open the app while the page no longer shows the form.
std::string signedIn(const std::string& callbackUrl = {});

}  // namespace zem::stand_in::sign_in_page
