#pragma once
// A user's training config as the configuration endpoints keep it: the week bootstrap and the
// plan application answer it too, so there is one document per user and one revision.
#include <cstdint>

#include "tools/stand_in/database.hpp"

namespace zem::stand_in::endpoints {

struct StoredConfig {
  Json document = Json::object();
  std::int64_t revision = 0;  // 0: the user has no config yet
};

StoredConfig storedConfig(Database& db, std::int64_t userId);

}  // namespace zem::stand_in::endpoints
