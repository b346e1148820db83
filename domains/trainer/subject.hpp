#pragma once
// Reading one subject of the athlete context, as the service sends it: ids and flags may arrive
// as numeric text, and a missing kind or permission record must still read safely.
#include <cstdint>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::trainer::subject {

// The subject's `user_id` as a number; 0 when it has none that reads as one.
std::int64_t userId(const Json& subject);
// An id given as a number or numeric text; 0 otherwise.
std::int64_t idFrom(const Json& value);
// "self", "athlete" or "friend" as sent; "self" when missing.
std::string kind(const Json& subject);
// One of `can_view_graphs`, `can_view_nutrition`, `can_view_week`, `can_create_week`,
// `can_edit_plan`: granted only when it reads as the number 1.
bool granted(const Json& subject, const std::string& flag);
// `display_label`, else `login`, else the id, as text.
std::string label(const Json& subject);

}  // namespace zem::domains::trainer::subject
