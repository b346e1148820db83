#pragma once
// A user's working-weight ranges for the endpoints beside the weights API that read them (the
// smart plan's equipment): the same list and the same rule for an exercise's range.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/stand_in/database.hpp"

namespace zem::stand_in::weights_store {

// The user's ranges as the weights API lists them (`key`, `caption` in the language, `links`
// and the rest).
Json rangesOf(Database& db, std::int64_t user, const std::string& language);
// The range key a reference exercise takes its weights from under the user's config; none for an
// exercise with its own weight.
std::optional<std::string> stepKeyOf(const Json& exercise, const Json& config);

}  // namespace zem::stand_in::weights_store
