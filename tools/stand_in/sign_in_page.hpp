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
std::string signedIn();  // what the simulator's web view shows at the end

}  // namespace zem::stand_in::sign_in_page
