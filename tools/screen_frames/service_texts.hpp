// The names the service sends, in the language the shell asks in: the frames stand for the
// service's records, so they name things from the web catalogs as the local stand-in does, and a
// German frame shows what a German user is sent.
#pragma once

#include <cstddef>
#include <string>

namespace zem::screen_frames::service_texts {

// The text at a dotted key of a web catalog (English where the language has none). A key no
// catalog holds raises: a frame would otherwise show a name the service never sends.
std::string text(const std::string& space, const std::string& key);
// The entry at a 0-based position of a list catalog (muscle groups), as `text` falls back.
std::string entry(const std::string& space, std::size_t position);

}  // namespace zem::screen_frames::service_texts
