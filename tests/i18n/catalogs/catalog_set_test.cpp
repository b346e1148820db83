/*
 * Writes a small i18n tree to a temporary folder, loads it and checks both halves of the result:
 * catalogs found by their place, and faults for files that do not fit or do not parse.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalog_set.hpp"
#include "fault_matchers.hpp"

namespace zem::tests::catalogs {
namespace {

namespace fs = std::filesystem;

class CatalogTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("zem_catalog_tree_" + std::to_string(::getpid()));
    // Files left behind under a reused process id would otherwise be loaded as part of this tree.
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << text;
  }

  fs::path root;
};

TEST_F(CatalogTree, ReadsCatalogsByPlaceAndReportsWhatDoesNotBelong) {
  write("mobile/common/en/common.json", R"({"loading": "Loading..."})");
  write("mobile/common/en/prototype.json", R"({"yes": "Yes", "no": "No", "yes": "Yes!"})");
  // Two segments below mobile where three are expected, so even valid JSON is refused here.
  write("mobile/common/common.json", "{}");
  write("mobile/common/en/notes.txt", "draft");
  write("web/de/tops.json", R"({"empty": "Keine Daten"})");
  // One folder too deep: tops/old.json below de makes three segments where web expects two.
  write("web/de/tops/old.json", "{}");
  write("web/en/user.json", R"({"actions": )");

  const auto set = loadCatalogs(root);

  const auto* common = set.find(CatalogKind::mobile, "common", "en", "common");
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->table.at("loading"), "Loading...");
  EXPECT_EQ(common->file, "mobile/common/en/common.json");
  ASSERT_NE(set.find(CatalogKind::web, "", "de", "tops"), nullptr);
  // The text breaks off after the colon, so it yields a fault and no catalog.
  EXPECT_EQ(set.find(CatalogKind::web, "", "en", "user"), nullptr);

  EXPECT_TRUE(hasFault(set.faults, "prototype.json: repeated key yes"));
  EXPECT_TRUE(hasFault(set.faults, "mobile/common/common.json: no catalog belongs here"));
  EXPECT_TRUE(hasFault(set.faults, "mobile/common/en/notes.txt: no catalog belongs here"));
  EXPECT_TRUE(hasFault(set.faults, "web/de/tops/old.json: no catalog belongs here"));
  EXPECT_TRUE(hasFault(set.faults, "web/en/user.json: not valid JSON"));
}

}  // namespace
}  // namespace zem::tests::catalogs
