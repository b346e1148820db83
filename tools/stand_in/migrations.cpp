/*
 * Brings a database up to date from the .sql files below a plan's directory. apply makes sure
 * schema_version exists, reads from it whether the database is new or was seeded before, then runs
 * applyFolder over schema/ and, if allowed, over seed/. Names are recorded with their folder in
 * front, such as schema/001.sql, so equal file names in the two folders stay apart. Schema goes
 * first, so seed files find its tables in place.
 */
#include "tools/stand_in/migrations.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zem::stand_in::migrations {

namespace {

std::vector<std::filesystem::path> sqlFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; this sort is what lets the file names decide it.
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool applied(Database& db, const std::string& name) {
  return !db.queryOne("SELECT 1 AS one FROM schema_version WHERE name = ?", {name}).is_null();
}

void applyFolder(Database& db, const std::filesystem::path& dir, const std::string& kind,
                 std::vector<std::string>& done) {
  for (const auto& file : sqlFiles(dir)) {
    std::string name = kind + "/" + file.filename().string();
    if (applied(db, name)) continue;
    // The file and its record go in together, so a failed file leaves no trace and is tried again.
    db.runScript(readFile(file), [&] { db.execute("INSERT INTO schema_version (name) VALUES (?)", {name}); });
    done.push_back(name);
  }
}

}  // namespace

std::vector<std::string> apply(Database& db, const Plan& plan) {
  db.execute(
      "CREATE TABLE IF NOT EXISTS schema_version ("
      " name TEXT PRIMARY KEY,"
      " applied_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
  // Both answers must be read before applyFolder records the schema files, or a new database would
  // no longer look fresh and would get no seed rows.
  bool fresh = db.queryOne("SELECT 1 AS one FROM schema_version").is_null();
  bool seededBefore = !db.queryOne("SELECT 1 AS one FROM schema_version WHERE name LIKE 'seed/%'").is_null();

  std::vector<std::string> done;
  applyFolder(db, plan.sqlDir / "schema", "schema", done);
  if (plan.seed && (fresh || seededBefore)) {
    db.execute("CREATE TABLE IF NOT EXISTS seed_context (today TEXT NOT NULL)");
    // Emptied and filled again, so the table holds the one date of this run.
    db.execute("DELETE FROM seed_context");
    db.execute("INSERT INTO seed_context (today) VALUES (?)", {plan.today});
    applyFolder(db, plan.sqlDir / "seed", "seed", done);
  }
  return done;
}

}  // namespace zem::stand_in::migrations
