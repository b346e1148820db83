/*
 * Parses the trainer manifest from the resource folder and checks that its required texts are
 * non-empty and its accent colour is usable. It reads the built copy, so a build that did not
 * place the manifest there fails at the first assertion.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/json.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::apps::trainer {
namespace {

TEST(TrainerManifest, CarriesTheRequiredFieldsForTheTrainerEdition) {
  std::ifstream file(std::string(zem::build_paths::resourceDir()) + "/apps/trainer/manifest.json");
  ASSERT_TRUE(file) << "the build copies the manifest into the resource folder";
  const Json manifest = Json::parse(file);
  EXPECT_EQ(manifest["id"], "trainer");
  for (const char* field : {"display_name", "package_android", "version_name", "short_name"}) {
    EXPECT_TRUE(manifest[field].is_string() && !manifest[field].get<std::string>().empty()) << field;
  }
  const Json& accent = manifest["theme"]["accent"];
  ASSERT_TRUE(accent.is_array());
  ASSERT_EQ(accent.size(), 3u);
  // Both ends of the range are accepted, so 0 and 255 pass.
  for (const Json& channel : accent) EXPECT_TRUE(channel.is_number() && channel >= 0 && channel <= 255);
}

}  // namespace
}  // namespace zem::apps::trainer
