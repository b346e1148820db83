#pragma once
// The encodings the app speaks: form bodies and query texts, the Cookie header, URL values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zem::stand_in::wire {

// name=value pairs joined by "&"; "+" is a space and "%XX" a byte. Nothing when a "%" is not
// followed by two hex digits or a name is empty. A later repeat of a name wins.
std::optional<std::map<std::string, std::string>> decodeForm(std::string_view text);

// "a=1; b=2" into its pairs; the first of a repeated name wins, as browsers send the most
// specific cookie first.
std::map<std::string, std::string> cookies(std::string_view header);

// Every byte but A-Z a-z 0-9 - _ . ~ as "%XX".
std::string percentEncode(std::string_view text);

// Text for an HTML page, with & < > " ' escaped.
std::string htmlEscape(std::string_view text);

// A decimal whole number that is the whole text (an optional "-", then digits), else nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text);

}  // namespace zem::stand_in::wire
