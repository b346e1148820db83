#pragma once
// The web site's message catalogs (i18n/web/<language>/<namespace>.json), which the service
// names things from: exercise, range and template names, member roles. Each catalog is read
// once and kept.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::stand_in::web_catalogs {

// The catalog of a namespace in a language; an empty record when there is none (or the
// language is not a plain language code).
const Json& catalog(const std::string& language, const std::string& space);

// The text at a dotted key of the namespace, in the language, else in English, else nothing.
std::optional<std::string> text(const std::string& language, const std::string& space, const std::string& key);

// The list entry at a 0-based position of a list namespace (muscles), as `text` falls back.
std::optional<std::string> entry(const std::string& language, const std::string& space, std::size_t position);

}  // namespace zem::stand_in::web_catalogs
