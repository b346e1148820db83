#include "domains/training/week/draft_store.hpp"

#include <gtest/gtest.h>

#include <set>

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

// Whose draft and which week, in the form the week controller writes.
Json ownDraft(const std::string& user, const std::string& scope, const std::string& week, const char* mutation) {
  Json document = draft(mutation);
  document["scope"] = scope;
  document["auth_user_id"] = user;
  document["week_key"] = week;
  return document;
}

const Owner athlete{"9", "9"}, coach{"7", "7"}, coachOnAthlete{"7", "9"};

TEST_F(DraftStoreTest, EveryOwnersDraftOfEveryWeekWaitsBesideTheOneOpen) {
  ASSERT_TRUE(store.keep(ownDraft("9", "9", "w1", "a1")));
  // Another person's draft takes the main file; the athlete's waits beside it.
  ASSERT_TRUE(store.keep(ownDraft("7", "7", "w1", "c1")));
  EXPECT_EQ(store.load(), ownDraft("7", "7", "w1", "c1"));
  EXPECT_EQ(store.find(athlete, "w1"), ownDraft("9", "9", "w1", "a1"));
  EXPECT_EQ(store.find(coach, "w1"), ownDraft("7", "7", "w1", "c1"));
  EXPECT_FALSE(store.find(coachOnAthlete, "w1"));
  // The athlete back: their newer draft takes the main file and leaves no older copy beside.
  ASSERT_TRUE(store.keep(ownDraft("9", "9", "w1", "a2")));
  EXPECT_EQ(store.find(athlete, "w1"), ownDraft("9", "9", "w1", "a2"));
  EXPECT_FALSE(files.exists(store.waitingPath(athlete, "w1")));
  EXPECT_EQ(store.find(coach, "w1"), ownDraft("7", "7", "w1", "c1"));
  // A new week of theirs: the earlier week's draft waits, and is the only other one they have.
  ASSERT_TRUE(store.keep(ownDraft("9", "9", "w2", "b1")));
  EXPECT_EQ(store.others(athlete, "w2"), std::vector<Json>{ownDraft("9", "9", "w1", "a2")});
  EXPECT_TRUE(store.others(coach, "w1").empty());
  // Dropping a draft drops that one alone, wherever it is.
  store.drop(athlete, "w1");
  EXPECT_FALSE(store.find(athlete, "w1"));
  EXPECT_EQ(store.find(athlete, "w2"), ownDraft("9", "9", "w2", "b1"));
  EXPECT_EQ(store.find(coach, "w1"), ownDraft("7", "7", "w1", "c1"));
  store.drop(athlete, "w2");
  store.drop(coachOnAthlete, "w1");
  EXPECT_FALSE(store.load());
  EXPECT_EQ(store.find(coach, "w1"), ownDraft("7", "7", "w1", "c1"));
}

TEST_F(DraftStoreTest, AMainFileThatCannotBeReadIsNeverDroppedAndAFailedMoveWritesNothing) {
  put("", "{\"scope\":");
  store.drop(athlete, "w1");
  EXPECT_TRUE(exists(""));
  ASSERT_TRUE(store.keep(ownDraft("7", "7", "w1", "c1")));
  files.failWritesTo.insert(store.waitingPath(coach, "w1") + ".tmp");
  EXPECT_FALSE(store.keep(ownDraft("9", "9", "w1", "a1")));
  EXPECT_EQ(store.load(), ownDraft("7", "7", "w1", "c1"));
}

// The week key comes from the service: whatever it holds, a waiting draft's file lies in the
// documents folder under a name of bounded length, and two keys never share one.
TEST_F(DraftStoreTest, AWaitingDraftsFileStaysInTheFolderWhateverTheWeekKey) {
  const std::string folder = files.directory(engine::Dir::documents);
  const std::string keys[] = {"2026-W52", "week7", "", "../../settings", "a/b", "a.b", "a_b", "week 7",
                              std::string(300, 'w'), "неделя"};
  std::set<std::string> paths;
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    const std::string path = store.waitingPath(athlete, key);
    ASSERT_TRUE(path.starts_with(folder + "/training_week_draft."));
    const std::string name = path.substr(folder.size() + 1);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_LE(name.size(), 120u);
    paths.insert(path);
    ASSERT_TRUE(store.keep(ownDraft("7", "7", "other", "c1")));
    ASSERT_TRUE(store.keep(ownDraft("9", "9", key, "a1")));
    ASSERT_TRUE(store.keep(ownDraft("7", "7", "other", "c2")));
    EXPECT_EQ(store.find(athlete, key), ownDraft("9", "9", key, "a1"));
  }
  EXPECT_EQ(paths.size(), std::size(keys));
  EXPECT_EQ(store.waitingPath(athlete, "2026-W52"), folder + "/training_week_draft.9.9.2026-W52.json");
}

// Killed at every file operation while another person's draft takes the main file: the one
// that was there is still found for its owner, the new one is found or was never written.
TEST_F(DraftStoreTest, AKillWhileADraftMovesAsideLosesNeitherDraft) {
  bool reachedTheEnd = false;
  for (std::size_t cut = 1; !reachedTheEnd; ++cut) {
    SCOPED_TRACE("killed at operation " + std::to_string(cut));
    store.drop(athlete, "w1");
    store.drop(coach, "w1");
    ASSERT_TRUE(store.keep(ownDraft("9", "9", "w1", "a1")));
    files.cutOffAt(cut);
    store.keep(ownDraft("7", "7", "w1", "c1"));
    reachedTheEnd = files.write(store.path() + ".cutprobe", "").ok;
    files.liftCutOff();
    files.remove(store.path() + ".cutprobe");
    EXPECT_EQ(create().find(athlete, "w1"), ownDraft("9", "9", "w1", "a1"));
    auto coachs = create().find(coach, "w1");
    EXPECT_TRUE(!coachs || *coachs == ownDraft("7", "7", "w1", "c1"));
    if (reachedTheEnd) {
      EXPECT_TRUE(coachs);
    }
  }
}

TEST(DraftOwner, TheSignedInUserAndTheScopeOfARecordOrADraft) {
  struct Case {
    const char* shows;
    Owner owner;
    Owner expected;
  } cases[] = {
      {"own week", ownerOf({{"auth_user_id", 9}, {"is_trainer_mode", 0}}), {"9", "9"}},
      {"a coach's view", ownerOf({{"auth_user_id", 7}, {"target_user_id", "9"}}), {"7", "9"}},
      {"no record", ownerOf(Json()), {"", ""}},
      {"a draft naming its user", ownerOfDraft({{"scope", "9"}, {"auth_user_id", "7"}}), {"7", "9"}},
      {"a draft of numbers", ownerOfDraft({{"scope", 9}, {"auth_user_id", 9}}), {"9", "9"}},
      {"a draft from before users were named: the scope's own", ownerOfDraft({{"scope", "9"}}), {"9", "9"}},
      {"no draft", ownerOfDraft(Json()), {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.owner, c.expected) << c.shows;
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
