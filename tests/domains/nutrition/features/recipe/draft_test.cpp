// The recipe draft file: what comes back after a save, what loads as nothing, and a save that
// fails on the way, which keeps the previous draft.
#include "domains/nutrition/features/recipe/draft.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace zem::domains::nutrition::features::recipe::testing {
namespace {

struct DraftTest : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  // Refers to the runtime's own file store, so the runtime must be declared first. The faults set
  // on it further down strike the saves made by the draft code.
  engine::headless::TempFiles& files = headless.files();
  std::string path(const std::string& name) const { return *files.pathFor(name, engine::Dir::documents); }
  void writeRaw(const std::string& name, const std::string& text) { ASSERT_TRUE(files.write(path(name), text).ok); }
};

// Holds a false flag, a fraction, a negative mass and nested lists, so that a value lost or
// changed on the way shows up. The baseline is a text that happens to contain JSON and must come
// back as text, not as an object.
const Json saved = {{"mode", "edit"},
                    {"draft",
                     {{"id", 4},
                      {"name", "Soup"},
                      {"_outputAuto", false},
                      {"output_mass_g", 412.5},
                      {"items", {{{"source_code", "water"}, {"mass_g", -20}}, {{"source_code", "food"}, {"mass_g", 300}}}},
                      {"localized_names", {{"de", "Suppe"}}}}},
                    {"baseline", "{\"id\":4}"}};

TEST_F(DraftTest, ASavedDraftLoadsBackWholeAndLeavesNoTemporaryFile) {
  EXPECT_TRUE(draft::save("active", saved));
  EXPECT_EQ(draft::load("active"), saved);
  EXPECT_TRUE(files.exists(path("nutrition_recipe_draft_active.json")));
  EXPECT_FALSE(files.exists(path("nutrition_recipe_draft_active.json.tmp")));

  // The second draft has fewer keys than the first, so anything left over from the first would
  // break the comparison.
  EXPECT_TRUE(draft::save("active", Json{{"mode", "create"}}));
  EXPECT_EQ(draft::load("active"), (Json{{"mode", "create"}})) << "the second save replaces the first";

  // No name means the name "default", for saving and loading alike.
  EXPECT_TRUE(draft::save(std::nullopt, Json::array({1, 2})));
  EXPECT_TRUE(files.exists(path("nutrition_recipe_draft_default.json")));
  EXPECT_EQ(draft::load(), Json::array({1, 2}));
}

TEST_F(DraftTest, OnlyAnObjectOrAnArrayIsADraft) {
  // Valid JSON is not enough: a number, a text, null and true all load as nothing, just like an
  // empty file or one cut off in the middle. An empty list or object is still a draft.
  const struct {
    const char* text;
    std::optional<Json> expected;
  } cases[] = {
      {"[]", Json::array()}, {"{\"draft\":{}}", Json{{"draft", Json::object()}}}, {"42", std::nullopt},
      {"\"text\"", std::nullopt}, {"null", std::nullopt}, {"true", std::nullopt}, {"", std::nullopt},
      {"{\"draft\":", std::nullopt},
  };
  for (const auto& c : cases) {
    writeRaw("nutrition_recipe_draft_active.json", c.text);
    EXPECT_EQ(draft::load("active"), c.expected) << c.text;
  }
  // The file left by the last case is the broken one, so loading it did not delete it; only
  // clear() does.
  EXPECT_TRUE(files.exists(path("nutrition_recipe_draft_active.json"))) << "an unreadable draft stays untouched";
  draft::clear("active");
  EXPECT_EQ(draft::load("active"), std::nullopt);
  draft::clear("active");  // twice is harmless
  EXPECT_EQ(draft::load("missing"), std::nullopt);
}

TEST_F(DraftTest, AFailedSaveAnswersFalseAndKeepsThePreviousDraft) {
  ASSERT_TRUE(draft::save("active", saved));
  files.cutOffAt(1);  // the write into the temporary file stops half way
  EXPECT_FALSE(draft::save("active", Json{{"mode", "create"}, {"draft", Json::object()}}));
  // Each of the first two faults is lifted before the next is set, so every failed save has a
  // single cause.
  files.liftCutOff();
  EXPECT_EQ(draft::load("active"), saved);

  files.failWritesTo.insert(".tmp");
  EXPECT_FALSE(draft::save("active", Json::array())) << "the temporary file cannot be opened";
  files.failWritesTo.clear();
  EXPECT_EQ(draft::load("active"), saved);

  // Here the temporary file is written in full and only the last step, the rename, fails. Loading
  // looks at the final name alone, so the leftover file with the empty list does not hide the
  // previous draft.
  files.failRenamesTo.insert("nutrition_recipe_draft_active.json");
  EXPECT_FALSE(draft::save("active", Json::array())) << "the temporary file cannot take the name";
  EXPECT_EQ(draft::load("active"), saved);
  EXPECT_TRUE(files.exists(path("nutrition_recipe_draft_active.json.tmp"))) << "and stays behind";
}

}  // namespace
}  // namespace zem::domains::nutrition::features::recipe::testing
