#include "domains/training/week/draft_store.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace zem::domains::training::week::draft_store {
namespace {

Json draft(const char* mutation) {
  return {{"scope", "57"},
          {"week_key", "2026-W52"},
          {"dirty",
           {{"1:1:2", {{"base", ""}, {"mutation", mutation}, {"value", {{"rep", 8}, {"weight", 62.5}}}}}}}};
}

struct DraftStoreTest : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::headless::TempFiles& files = headless.files();
  DraftStore store = create();

  void put(const std::string& suffix, const std::string& text) { files.write(store.path() + suffix, text); }
  bool exists(const std::string& suffix) const { return files.exists(store.path() + suffix); }
};

TEST_F(DraftStoreTest, SavesIntoTheDocumentsDirectoryAndLoadsBack) {
  EXPECT_EQ(store.path(), files.directory(engine::Dir::documents) + "/training_week_draft.json");
  EXPECT_FALSE(store.load());
  ASSERT_TRUE(store.save(draft("mobile-1-12345678")));
  EXPECT_EQ(store.load(), draft("mobile-1-12345678"));
  EXPECT_FALSE(exists(".tmp"));
  EXPECT_FALSE(exists(".bak"));
}

TEST_F(DraftStoreTest, WhatIsNoDraft) {
  struct Case {
    const char* shows;
    const char* text;
  } cases[] = {{"not JSON", "{\"scope\":"}, {"a list", "[1,2]"}, {"a text", "\"draft\""}, {"empty", ""}};
  for (const auto& c : cases) {
    put("", c.text);
    EXPECT_FALSE(create().load()) << c.shows;
  }
}

TEST_F(DraftStoreTest, AFailedSaveKeepsTheOldDraft) {
  ASSERT_TRUE(store.save(draft("old")));
  files.failWritesTo.insert(".tmp");
  EXPECT_FALSE(store.save(draft("new")));
  EXPECT_EQ(store.load(), draft("old"));
  files.failWritesTo.clear();
  files.failRenamesTo.insert("training_week_draft.json");
  EXPECT_FALSE(store.save(draft("new")));
  EXPECT_EQ(store.load(), draft("old"));
}

TEST_F(DraftStoreTest, ClearRemovesTheFileAndItsSiblings) {
  ASSERT_TRUE(store.save(draft("old")));
  put(".tmp", "{}");
  put(".bak", draft("older").dump());
  store.clear();
  EXPECT_FALSE(exists(""));
  EXPECT_FALSE(exists(".tmp"));
  EXPECT_FALSE(exists(".bak"));
  EXPECT_FALSE(store.load());
  store.clear();  // nothing left to remove is no error
}

// The app killed at every single file operation of a save and of a clear: a fresh start on the
// same folder finds the old draft or the new one (after a clear the old one or none), never a
// torn one.
TEST_F(DraftStoreTest, AKillAtAnyStepLeavesAWholeDraft) {
  struct Run {
    const char* step;
    std::function<void(DraftStore&)> act;
    std::vector<std::optional<Json>> allowed;
  } runs[] = {
      {"save over a draft", [](DraftStore& s) { s.save(draft("new")); }, {draft("old"), draft("new")}},
      {"clear", [](DraftStore& s) { s.clear(); }, {draft("old"), std::nullopt}},
  };
  for (const auto& run : runs) {
    bool reachedTheEnd = false;
    for (std::size_t cut = 1; !reachedTheEnd; ++cut) {
      SCOPED_TRACE(std::string(run.step) + ", killed at operation " + std::to_string(cut));
      store.clear();
      ASSERT_TRUE(store.save(draft("old")));
      files.cutOffAt(cut);
      run.act(store);
      // A cut beyond the last operation let the whole step run.
      reachedTheEnd = files.write(store.path() + ".cutprobe", "").ok;
      files.liftCutOff();
      files.remove(store.path() + ".cutprobe");
      auto loaded = create().load();
      EXPECT_NE(std::find(run.allowed.begin(), run.allowed.end(), loaded), run.allowed.end())
          << (loaded ? loaded->dump() : "none");
      if (reachedTheEnd) {
        EXPECT_EQ(loaded, run.allowed.back());
      }
    }
  }
}

TEST(DraftScope, TheViewedAthleteElseTheSignedInUserWhenAnId) {
  struct Case {
    const char* shows;
    Json trainer;
    std::string scope;
  } cases[] = {
      {"the athlete a coach views", {{"target_user_id", 57}, {"auth_user_id", 2}}, "57"},
      {"an id as text", {{"target_user_id", "57"}, {"auth_user_id", 2}}, "57"},
      {"no athlete: the signed-in user", {{"target_user_id", 0}, {"auth_user_id", 2}}, "2"},
      {"an empty athlete", {{"target_user_id", ""}, {"auth_user_id", "2"}}, "2"},
      {"no ids", {{"target_user_id", 0}, {"auth_user_id", 0}}, ""},
      {"no record", Json(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(scopeOf(c.trainer), c.scope) << c.shows;
}

}  // namespace
}  // namespace zem::domains::training::week::draft_store
