#pragma once
// Data from the wire, files and catalogs keeps its members in the order they came.
#include <nlohmann/json.hpp>

namespace zem {
using Json = nlohmann::ordered_json;
}

namespace engine {
using zem::Json;
}
