/*
 * Runs the migration step on a scratch folder of small SQL files and checks what it reports as
 * applied and what the database then holds. Files below schema/ build tables and those below seed/
 * fill them when seeding is asked for. What was applied is remembered in the database, so the
 * tests call apply repeatedly on the same one and add or rewrite files in between.
 */
#include "tools/stand_in/migrations.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace zem::stand_in;
namespace fs = std::filesystem;

class MigrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zem-migrations-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, which is why the pattern is a
    // mutable string and is copied to dir afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
    write("schema/001_a.sql", "CREATE TABLE a (x INTEGER);");
    write("seed/001_a.sql", "INSERT INTO a (x) VALUES (1);");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writing an existing name replaces its content; the failing-file test relies on this.
  void write(const std::string& name, const std::string& sql) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << sql;
  }
  std::vector<std::string> apply(Database& db, bool seed) { return migrations::apply(db, {dir, seed, "2026-03-10"}); }
  // A table name cannot be a bound parameter, so it is joined into the SQL; pass fixed names.
  static std::int64_t count(Database& db, const std::string& table) {
    return db.queryOne("SELECT COUNT(*) AS n FROM " + table)["n"].get<std::int64_t>();
  }

  fs::path dir;
};

TEST_F(MigrationsTest, AKeptDatabaseGainsNewFilesAndAppliesNoneTwice) {
  std::string file = (dir / "kept.db").string();
  {
    // The inner scope closes the database, so the second opening can know of the applied files
    // from kept.db alone.
    Database db(file);
    EXPECT_EQ(apply(db, true), (std::vector<std::string>{"schema/001_a.sql", "seed/001_a.sql"}));
  }
  write("schema/002_b.sql", "CREATE TABLE b (y TEXT);");
  write("seed/002_b.sql", "INSERT INTO b (y) SELECT today FROM seed_context;");
  Database db(file);
  EXPECT_EQ(apply(db, true), (std::vector<std::string>{"schema/002_b.sql", "seed/002_b.sql"}));
  EXPECT_TRUE(apply(db, true).empty());
  // One row after three runs shows that the first seed was inserted once.
  EXPECT_EQ(count(db, "a"), 1);
  EXPECT_EQ(db.queryOne("SELECT y FROM b")["y"], "2026-03-10") << "seeds count from the given day";
}

TEST_F(MigrationsTest, DemoRowsNeverLandInADatabaseThatWasNotSeededFromTheStart) {
  Database db("");
  // Running without seeds first settles the matter: the later request to seed applies nothing.
  apply(db, false);
  EXPECT_EQ(apply(db, true), std::vector<std::string>{});
  EXPECT_EQ(count(db, "a"), 0);
}

TEST_F(MigrationsTest, AFailingFileLeavesNoTraceAndIsTriedAgain) {
  // The first statement is valid and the second is not, so table c would remain if the file were
  // not undone as a whole.
  write("schema/002_bad.sql", "CREATE TABLE c (z INTEGER); CREATE TABLE broken (;");
  Database db("");
  EXPECT_THROW(apply(db, false), std::runtime_error);
  EXPECT_TRUE(db.queryOne("SELECT name FROM sqlite_master WHERE name = 'c'").is_null());
  write("schema/002_bad.sql", "CREATE TABLE c (z INTEGER);");
  // schema/001_a.sql is not listed again, so the files applied before the failure stay applied.
  EXPECT_EQ(apply(db, false), std::vector<std::string>{"schema/002_bad.sql"});
}

}  // namespace
