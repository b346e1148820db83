#pragma once
// Schema and seed data are SQL files applied in the order of their names, each once: the
// table schema_version remembers which were. A kept database so gains the files added later;
// an applied file is never edited, a change comes as a new file.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/stand_in/database.hpp"

namespace zem::stand_in::migrations {

struct Plan {
  std::filesystem::path sqlDir;  // holds schema/ and seed/
  bool seed = false;
  std::string today;             // YYYY-MM-DD; seed files count their dates back from it
};

// Applies what is new: every schema file; the seed files when seeding was asked for and the
// database is new or was seeded before (demo rows never land among a database's own). Answers
// the names applied now.
std::vector<std::string> apply(Database& db, const Plan& plan);

}  // namespace zem::stand_in::migrations
