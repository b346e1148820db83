/*
 * Wraps one SQLite connection so that callers pass SQL with JSON values and get rows back as JSON
 * objects. query and execute prepare a Statement, bind the values, step it to the end and finalize
 * it on leaving scope; queryOne builds on query. Scripts take two other paths: queryScript walks
 * the text statement by statement and collects rows, while runScript gives the whole text to
 * SQLite inside a transaction. SQLite failures in these calls surface as std::runtime_error with
 * SQLite's message. Change counts and the last insert id belong to the shared connection, so read
 * them before its next write.
 */
#include "tools/stand_in/database.hpp"

#include <stdexcept>
#include <string_view>

#include <QByteArray>
#include <QString>

namespace zem::stand_in {

namespace {

// Owns one prepared statement from construction to destruction. Copying is deleted because two
// owners would finalize the same handle twice.
class Statement {
 public:
  // The first statement of the text; `rest` (when given) is left at what follows it.
  Statement(sqlite3* db, std::string_view sql, std::string_view* rest = nullptr) : db_(db) {
    const char* tail = nullptr;
    // The length is passed, so the view need not end in a zero byte. On failure SQLite leaves the
    // handle null, so throwing here leaks no statement.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, &tail) != SQLITE_OK) {
      throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(db) + " in: " + std::string(sql));
    }
    // Turns SQLite's end pointer into an offset: for "SELECT 1; SELECT 2" the rest becomes "
    // SELECT 2".
    if (rest) *rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
  }
  bool empty() const { return statement_ == nullptr; }
  std::string text() const { return sqlite3_sql(statement_); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(const std::vector<Json>& values) {
    // SQLite treats an unbound placeholder as NULL, so without this check a missing value would go
    // unnoticed.
    if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(statement_)) {
      throw std::runtime_error("sql: wrong number of values");
    }
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
      const Json& value = values[i];
      // SQLite numbers placeholders from 1, the vector from 0.
      int at = i + 1;
      int rc = SQLITE_OK;
      if (value.is_null()) {
        rc = sqlite3_bind_null(statement_, at);
      } else if (value.is_boolean()) {
        rc = sqlite3_bind_int(statement_, at, value.get<bool>() ? 1 : 0);
      } else if (value.is_number_integer()) {
        // Must come before the is_number test, which also accepts integers: 3 is bound as an
        // integer, 2.5 as a real.
        rc = sqlite3_bind_int64(statement_, at, value.get<std::int64_t>());
      } else if (value.is_number()) {
        rc = sqlite3_bind_double(statement_, at, value.get<double>());
      } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        rc = sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      } else {
        std::string text = value.dump();  // objects and arrays are kept as their JSON text
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because this text is gone
        // before the statement is stepped.
        rc = sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(db_));
    }
  }

  // False when the statement is done.
  bool step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(db_));
  }

  // Columns are keyed by name, so when two share one the later value replaces the earlier; a join
  // needs aliases to keep both.
  Json row() {
    Json row = Json::object();
    int columns = sqlite3_column_count(statement_);
    for (int c = 0; c < columns; ++c) {
      std::string name = sqlite3_column_name(statement_, c);
      switch (sqlite3_column_type(statement_, c)) {
        case SQLITE_NULL:
          row[name] = nullptr;
          break;
        case SQLITE_INTEGER:
          row[name] = static_cast<std::int64_t>(sqlite3_column_int64(statement_, c));
          break;
        case SQLITE_FLOAT:
          row[name] = sqlite3_column_double(statement_, c);
          break;
        default: {
          // SQLite gives a null pointer for a zero-length blob, hence the fallback below. Taking
          // the length from SQLite keeps zero bytes inside the value.
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, c));
          row[name] = std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_, c)));
        }
      }
    }
    return row;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// folded(text): the text case-folded over the whole of Unicode; NULL stays NULL.
void foldedText(sqlite3_context* context, int, sqlite3_value** values) {
  if (sqlite3_value_type(values[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  // The byte count is asked for after the text call, so it measures the UTF-8 form: "Ä" is two
  // bytes and folds to "ä".
  const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(values[0])).toCaseFolded().toUtf8();
  sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // The message is copied before the close, since it belongs to the connection. A failed open
    // can still leave a handle, and the destructor does not run when the constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // SQLite keeps this setting per connection, so it has to be made on every open.
  execute("PRAGMA foreign_keys = ON");
  // SQLite's lower() folds ASCII only; a search folds every letter, as a real service's does.
  sqlite3_create_function_v2(db_, "folded", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldedText, nullptr,
                             nullptr, nullptr);
}

Database::~Database() { sqlite3_close(db_); }

std::vector<Json> Database::query(const std::string& sql, const std::vector<Json>& values) {
  Statement statement(db_, sql);
  statement.bind(values);
  std::vector<Json> rows;
  while (statement.step()) rows.push_back(statement.row());
  return rows;
}

Json Database::queryOne(const std::string& sql, const std::vector<Json>& values) {
  auto rows = query(sql, values);
  return rows.empty() ? Json(nullptr) : rows.front();
}

int Database::execute(const std::string& sql, const std::vector<Json>& values) {
  Statement statement(db_, sql);
  statement.bind(values);
  while (statement.step()) {
  }
  // SQLite counts only inserts, updates and deletes; after another kind of statement this is still
  // the count of the last such one.
  return sqlite3_changes(db_);
}

std::vector<Database::StatementRows> Database::queryScript(const std::string& sql) {
  std::vector<StatementRows> results;
  std::string_view rest = sql;
  while (!rest.empty()) {
    // The view is passed by value and then overwritten through the pointer, so each round starts
    // where the last statement ended. Preparing one at a time lets a statement use a table that an
    // earlier one created.
    Statement statement(db_, rest, &rest);
    if (statement.empty()) continue;  // white space or a comment
    StatementRows result{statement.text(), {}};
    while (statement.step()) result.rows.push_back(statement.row());
    results.push_back(std::move(result));
  }
  return results;
}

std::int64_t Database::lastInsertId() { return sqlite3_last_insert_rowid(db_); }

// The script must not begin a transaction of its own, nor may `andThen`, because SQLite does not
// nest BEGIN.
void Database::runScript(const std::string& sql, const std::function<void()>& andThen) {
  transaction([&] {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "failed";
      sqlite3_free(error);
      throw std::runtime_error("sql script: " + message);
    }
    if (andThen) andThen();
  });
}

}  // namespace zem::stand_in
