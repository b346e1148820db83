#pragma once
// What the screens may show of a failed request. A service's message goes on one line of a
// bounded length, so a reply can neither break a footer's, an error line's or an alert's layout
// nor stall every redraw with its size; a body that is not a JSON document (a proxy's HTML page,
// an empty or a huge body) is never shown: the caller falls back on its code or its own text.
#include <cstddef>
#include <string>

#include "src/net/request_result.hpp"

namespace zem::net::failure_text {

inline constexpr std::size_t maxCharacters = 300;

// The reply's `error` when the reply is a JSON record; for a call that got no reply (a transport
// failure, a refusal made on the device) its own message; else "".
std::string of(const net::RequestResult& result);
// What `of` gives, else the result's code.
std::string orCode(const net::RequestResult& result);

// The text with every run of white space and control characters made one space, trimmed, and cut
// to at most `maxCharacters` characters (the last one an ellipsis when cut).
std::string oneLine(const std::string& text);

}  // namespace zem::net::failure_text
