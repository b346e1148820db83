#pragma once
// What a user of the trainer edition may reorder, hide and choose as home.
#include "engine/json.hpp"

namespace zem::apps::trainer::navigation_schema {

const Json& schema();

}  // namespace zem::apps::trainer::navigation_schema
