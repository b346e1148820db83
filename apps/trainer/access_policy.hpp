#pragma once
// The routes the navigation offers while a subject is shown. The policy steers navigation only:
// the service checks every request made for an athlete against the rights granted.
#include <optional>

#include "engine/json.hpp"

namespace zem::apps::trainer::access_policy {

// {top: {route: bool}, groups: {nutrition: {...}, training: {...}}} with every flag given. No
// subject, or one without a kind, counts as the coach themself.
Json forSubject(const std::optional<Json>& subject);

}  // namespace zem::apps::trainer::access_policy
