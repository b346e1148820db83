#pragma once
// The query parameters of a sign-in callback URL.
#include <map>
#include <string>
#include <string_view>

namespace zem::auth::callback_url {

// Every "name=value" after "?" or "&" (a value of at least one character up to the next "&"),
// form-decoded: "+" is a space, "%" and two hex digits that byte. A later repeat of a name wins.
std::map<std::string, std::string> parameters(std::string_view url);

}  // namespace zem::auth::callback_url
