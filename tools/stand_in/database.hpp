#pragma once
// The stand-in's SQLite database. Every statement is prepared and takes its values bound, so
// nothing a request carries can change what a statement does.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::stand_in {

class Database {
 public:
  // Opens (creating when missing) the file; an empty path opens a fresh temporary database.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The rows as objects of column name to value (null, integer, real or text; blobs as text).
  // Values are bound in order to the statement's "?" placeholders.
  std::vector<Json> query(const std::string& sql, const std::vector<Json>& values = {});
  // The first row, or null.
  Json queryOne(const std::string& sql, const std::vector<Json>& values = {});
  // Runs one statement; answers the number of rows changed.
  int execute(const std::string& sql, const std::vector<Json>& values = {});
  std::int64_t lastInsertId();

  // Each statement of a script of our own with the rows it answers, in order.
  struct StatementRows {
    std::string sql;
    std::vector<Json> rows;
  };
  std::vector<StatementRows> queryScript(const std::string& sql);

  // A script of our own (a schema or seed file), statements one after the other, inside one
  // transaction with `andThen`: applied whole or not at all.
  void runScript(const std::string& sql, const std::function<void()>& andThen = {});

  // Runs `work` inside a transaction, rolled back when it throws.
  template <typename Work>
  auto transaction(Work&& work) {
    execute("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        execute("COMMIT");
      } else {
        auto result = work();
        execute("COMMIT");
        return result;
      }
    } catch (...) {
      execute("ROLLBACK");
      throw;
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace zem::stand_in
