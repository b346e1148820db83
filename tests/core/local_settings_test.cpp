/*
 * Exercises the settings store against the headless documents directory, checking both the values
 * in memory and the JSON file on disk. Configure supplies the app's defaults and has to come
 * before values are loaded, read or changed. Load merges a stored file over the defaults; set and
 * update change memory, tell the listeners and then write, unless the caller holds the write back.
 * Writing involves a .tmp file and a .bak copy, so tests plant those files or make steps on them
 * fail to imitate interruptions. Refused values and failed writes come back as a result with a
 * code, while configuration mistakes throw.
 */
#include "src/core/local_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"

namespace zem::core::local_settings {
namespace {

namespace fs = std::filesystem;

class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { configure(); }

  // Runs again in the middle of some tests to put memory back to the defaults. Navigation is an
  // open table, so its stored contents are taken whole, while restTimer is merged field by field.
  void configure() {
    store.configure({.appId = "trainer",
                     .defaults = {{"navigation", Json::object()},
                                  {"restTimer", {{"duration", 0}, {"running", false}}}},
                     .openTables = {"navigation"}});
  }

  // The suffix goes after the extension: ".bak" gives local_settings.json.bak, and an empty suffix
  // gives the main file.
  std::string settingsPath(const std::string& suffix = {}) const {
    return rt.files().directory(engine::Dir::documents) + "/local_settings.json" + suffix;
  }
  // Opening truncates, so the text replaces whatever an earlier row left. The temporary stream
  // closes at the end of the statement, which puts the bytes on disk before the store reads them.
  void writeFile(const std::string& suffix, const std::string& text) const {
    std::ofstream(settingsPath(suffix), std::ios::binary) << text;
  }
  // A missing file gives nullopt and an empty file gives an empty string, so a false result means
  // that the file is absent.
  std::optional<std::string> readFile(const std::string& suffix = {}) const {
    std::ifstream in(settingsPath(suffix), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Throws when the main file is absent or is not JSON, so a comparison made through it also
  // proves that a valid file exists.
  Json storedFile() const { return Json::parse(readFile().value()); }
  std::vector<std::string> documents() const { return rt.files().list(rt.files().directory(engine::Dir::documents)); }

  // Mutable lets the const helpers above reach files(). It is declared before the store, so the
  // store is destroyed while the runtime still exists.
  mutable engine::headless::HeadlessRuntime rt;
  LocalSettings store;
};

TEST_F(LocalSettingsTest, SetRefusesUnknownKeysAndOtherTypesWithoutChangingAnything) {
  struct Case {
    std::string key;
    Json value;
    std::string code;
  };
  // The JSON type of the default decides what a key accepts: true and "120" are no numbers, 1 is
  // no boolean and an array is no table.
  const std::vector<Case> cases = {
      {"theme", 5, "invalid_type"},
      {"theme", nullptr, "invalid_type"},
      {"accentHue", true, "invalid_type"},
      {"accentHue", "120", "invalid_type"},
      {"onboardingCompleted", 1, "invalid_type"},
      {"reminders", Json::array(), "invalid_type"},
      {"navigation", "home", "invalid_type"},
      {"trainingWeekSelection", 1, "unknown_key"},  // another edition's key
      {"", "x", "unknown_key"},
  };
  int notified = 0;
  store.subscribe([&](const std::string&, const Json&, const Json&) { ++notified; });
  const Json before = store.snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.value.dump());
    auto result = store.set(c.key, c.value);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.code, c.code);
  }
  // A refusal leaves no trace: the same data, no dirty flag, no listener called and no file.
  EXPECT_EQ(store.snapshot(), before);
  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(readFile());
}

TEST_F(LocalSettingsTest, EveryKindOfJsonNumberPassesTheNumberCheck) {
  // The JSON library keeps signed, unsigned and floating numbers as separate types, so a check for
  // one exact type would refuse some of these.
  for (const Json& hue : {Json(200), Json(200u), Json(12.5), Json(-1)}) {
    SCOPED_TRACE(hue.dump());
    EXPECT_TRUE(store.set("accentHue", hue).ok);
    EXPECT_EQ(store.get("accentHue"), hue);
  }
  EXPECT_EQ(storedFile()["accentHue"], -1);
}

TEST_F(LocalSettingsTest, LoadMergesTheStoredFileWithTheDefaults) {
  struct Case {
    std::string name;
    std::string file;
    std::string key;
    Json expected;
  };
  // Fallback works on single nested values. In the first row the text "7" for periodDays gives way
  // to the default number 7, enabled false beside it is kept, and the missing enabled of nutrition
  // is filled in as true. Wrong types never fail the load, whose state is loaded in every row.
  const std::vector<Case> cases = {
      {"a nested value of another type falls back alone",
       R"({"reminders":{"training":{"enabled":false,"periodDays":"7"},"nutrition":{"periodDays":3},"weight":{"enabled":false}}})",
       "reminders",
       {{"training", {{"enabled", false}, {"periodDays", 7}}},
        {"nutrition", {{"enabled", true}, {"periodDays", 3}}},
        {"weight", {{"enabled", false}, {"periodDays", 7}}}}},
      {"an open table is taken whole", R"({"navigation":{"version":2,"groups":{"top":{"order":["a"]}}}})", "navigation",
       {{"version", 2}, {"groups", {{"top", {{"order", {"a"}}}}}}}},
      {"an empty open table gives its default", R"({"navigation":{}})", "navigation", Json::object()},
      {"an open table of another type gives its default", R"({"navigation":[1,2]})", "navigation", Json::object()},
      {"a floating number is a number", R"({"accentHue":12.5})", "accentHue", 12.5},
      {"a boolean is no number", R"({"accentHue":true})", "accentHue", -1},
      {"a number is no boolean", R"({"onboardingCompleted":1})", "onboardingCompleted", false},
      {"a record default ignores a stored scalar", R"({"ui":true})", "ui", {{"reduceMotion", false}}},
      {"an edition key merges too", R"({"restTimer":{"duration":90,"running":"yes"}})", "restTimer",
       {{"duration", 90}, {"running", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the defaults again, so a value loaded by the previous row cannot pass for this
    // row's result.
    configure();
    writeFile("", c.file);
    auto loaded = store.load();
    EXPECT_EQ(loaded.state, "loaded");
    EXPECT_EQ(store.get(c.key), c.expected);
    EXPECT_EQ(loaded.data, store.snapshot());
  }
}

TEST_F(LocalSettingsTest, StoredKeysWithoutADefaultLeaveMemoryAndThenTheFile) {
  writeFile("", R"({"theme":"dark","retired":1})");
  store.load();
  EXPECT_FALSE(store.snapshot().contains("retired"));
  EXPECT_TRUE(readFile()->find("retired") != std::string::npos);  // loading never writes
  // A write puts out the whole data in memory rather than patching the file, so the key dropped by
  // the load now leaves the disk too.
  store.set("accentHue", 10);
  EXPECT_FALSE(storedFile().contains("retired"));
  EXPECT_EQ(storedFile()["theme"], "dark");
}

TEST_F(LocalSettingsTest, LoadStates) {
  EXPECT_EQ(store.load().state, "defaults");
  EXPECT_TRUE(documents().empty());

  // An empty array is accepted like an empty table and yields the defaults, whereas the scalars
  // below count as corrupt.
  writeFile("", "[]");
  auto fromArray = store.load();
  EXPECT_EQ(fromArray.state, "loaded");
  EXPECT_EQ(fromArray.data, store.snapshot());
  EXPECT_EQ(store.get("theme"), "light");

  rt.advance(5000);
  // A corrupt file is set aside under the wall clock in whole seconds. The clock stands still
  // during the loop, so the rows share one name and each file replaces the one before it.
  const std::string seconds = std::to_string(rt.runtime().wallMs() / 1000);
  for (const std::string file : {"42", "\"light\"", "{\"theme\":", "not json"}) {
    SCOPED_TRACE(file);
    configure();
    // The unsaved dark theme shows that a corrupt load returns memory to the defaults instead of
    // keeping what was there.
    store.set("theme", "dark", false);
    writeFile("", file);
    EXPECT_EQ(store.load().state, "corrupt");
    EXPECT_EQ(store.get("theme"), "light");
    EXPECT_FALSE(readFile());
    EXPECT_EQ(readFile(".corrupt." + seconds), file);
  }
}

TEST_F(LocalSettingsTest, AMainFileLostBetweenTheRenamesIsRecoveredFromTheBackup) {
  // What a write interrupted after the main file went to the backup leaves behind.
  writeFile(".bak", R"({"theme":"dark","onboardingCompleted":true})");
  // The cut-off temporary file must not be taken for data; the complete backup is the one to read.
  writeFile(".tmp", R"({"theme":"da)");
  auto loaded = store.load();
  EXPECT_EQ(loaded.state, "loaded");
  EXPECT_EQ(store.get("theme"), "dark");
  EXPECT_EQ(store.get("onboardingCompleted"), true);

  store.set("accentHue", 30);
  EXPECT_EQ(storedFile()["theme"], "dark");
  // The write after a recovery also clears away both leftovers.
  EXPECT_EQ(documents(), std::vector<std::string>{"local_settings.json"});
}

TEST_F(LocalSettingsTest, TheMainFileWinsOverALeftoverBackup) {
  writeFile("", R"({"theme":"dark"})");
  writeFile(".bak", R"({"theme":"light","accentHue":5})");
  store.load();
  EXPECT_EQ(store.get("theme"), "dark");
  // The backup is not merged in, even for a key that the main file lacks: accentHue is the default
  // -1, not 5.
  EXPECT_EQ(store.get("accentHue"), -1);
}

TEST_F(LocalSettingsTest, AnUndecodableBackupIsSetAsideLikeTheMainFile) {
  writeFile(".bak", "{");
  // Without a main file the backup is the one decoded. When that fails it is moved aside with .bak
  // still in its name.
  EXPECT_EQ(store.load().state, "corrupt");
  EXPECT_FALSE(readFile(".bak"));
  EXPECT_EQ(readFile(".bak.corrupt." + std::to_string(rt.runtime().wallMs() / 1000)), "{");
}

TEST_F(LocalSettingsTest, AFailingStepOfAWriteNeverLeavesTheMainFileAbsentOrHalfWritten) {
  store.set("theme", "dark");
  // The member pointer selects which failure set of TempFiles a row fills with its part, so one
  // table covers failing writes, renames and removals.
  struct Case {
    std::string name;
    std::set<std::string> engine::headless::TempFiles::*failures;
    std::string part;
    bool written;
    std::string code;
  };
  using engine::headless::TempFiles;
  // The temporary file and the final rename decide whether the write succeeds. A backup that
  // cannot be made or removed still leaves the result ok with an empty code.
  const std::vector<Case> cases = {
      {"temporary file", &TempFiles::failWritesTo, ".tmp", false, "disk full"},
      {"final rename", &TempFiles::failRenamesTo, "local_settings.json", false, "rename refused"},
      {"backup copy", &TempFiles::failWritesTo, ".bak", true, ""},
      {"backup removal", &TempFiles::failRemovesOf, ".bak", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json before = storedFile();
    (rt.files().*c.failures).insert(c.part);
    // One above the stored hue makes each row a real change, so the old and new files differ: the
    // first row goes from -1 to 0, the second from 0 to 1.
    const int hue = before["accentHue"].get<int>() + 1;
    auto result = store.set("accentHue", hue);
    (rt.files().*c.failures).clear();

    EXPECT_EQ(result.ok, c.written);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(store.get("accentHue"), hue);  // memory keeps the new value either way
    EXPECT_EQ(store.isDirty(), !c.written);
    EXPECT_EQ(storedFile(), c.written ? store.snapshot() : before);

    EXPECT_TRUE(store.save().ok);  // the next write tries again
    EXPECT_EQ(storedFile(), store.snapshot());
    // Removes what a failed step may have left behind, so the next row starts with the main file
    // alone.
    rt.files().remove(settingsPath(".bak"));
    rt.files().remove(settingsPath(".tmp"));
  }
}

TEST_F(LocalSettingsTest, AWriteThatCannotEncodeAnswersEncodeFailed) {
  // The bytes ff and fe never occur in UTF-8, so the JSON text cannot be produced. The value is
  // still a string and passes the type check, which is why memory is already dirty when the write
  // fails.
  auto result = store.set("locale", std::string("\xff\xfe"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.code, "encode_failed");
  EXPECT_TRUE(store.isDirty());
  EXPECT_FALSE(readFile());
}

TEST_F(LocalSettingsTest, UpdateAppliesAllKeysOrNone) {
  std::vector<std::string> notified;
  store.subscribe([&](const std::string& key, const Json&, const Json&) { notified.push_back(key); });

  // The bad entry stands after a good one in two rows and before it in the third, so applying keys
  // while still checking them would show up in the values.
  for (const Json& values : {Json{{"theme", "dark"}, {"accentHue", "x"}}, Json{{"accentHue", 4}, {"nope", 1}},
                             Json{{"nope", 1}, {"theme", "dark"}}}) {
    SCOPED_TRACE(values.dump());
    auto result = store.update(values);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(store.get("theme"), "light");
    EXPECT_EQ(store.get("accentHue"), -1);
    EXPECT_FALSE(store.isDirty());
  }
  EXPECT_EQ(store.update({{"theme", "dark"}, {"accentHue", "x"}}).code, "invalid_type");
  EXPECT_EQ(store.update({{"nope", 1}, {"theme", "dark"}}).code, "unknown_key");
  EXPECT_TRUE(notified.empty());
  EXPECT_TRUE(store.save().ok);
  EXPECT_FALSE(readFile());  // nothing was dirty, so nothing was written

  EXPECT_TRUE(store.update({{"theme", "dark"}, {"accentHue", 7}}).ok);
  // The listener hears of theme first, as the keys were passed, and only once for each key.
  EXPECT_EQ(notified, (std::vector<std::string>{"theme", "accentHue"}));
  EXPECT_EQ(storedFile()["theme"], "dark");
  EXPECT_EQ(storedFile()["accentHue"], 7);
}

TEST_F(LocalSettingsTest, AnEmptyUpdateStillWrites) {
  // Save skips an unchanged store, but an update without keys still writes and here creates the
  // file from the defaults.
  EXPECT_TRUE(store.update(Json::object()).ok);
  EXPECT_EQ(storedFile(), store.snapshot());
}

TEST_F(LocalSettingsTest, SetWithoutSaveWaitsForSave) {
  // The false argument holds the write back and leaves the store dirty; one later save puts both
  // changes on disk.
  EXPECT_TRUE(store.set("theme", "dark", false).ok);
  EXPECT_TRUE(store.update({{"accentHue", 3}}, false).ok);
  EXPECT_FALSE(readFile());
  EXPECT_TRUE(store.isDirty());
  EXPECT_TRUE(store.save().ok);
  EXPECT_FALSE(store.isDirty());
  EXPECT_EQ(storedFile()["theme"], "dark");
  EXPECT_EQ(storedFile()["accentHue"], 3);
}

TEST_F(LocalSettingsTest, ValuesGoInAndOutAsCopies) {
  Json reminders = store.get("reminders");
  // Editing a returned table must not reach the store, or a setting could change without the type
  // check, the listeners and the dirty flag. The same holds below for a table already handed to
  // set and for a snapshot.
  reminders["training"]["enabled"] = false;
  EXPECT_EQ(store.get("reminders")["training"]["enabled"], true);

  store.set("reminders", reminders);
  reminders["weight"]["enabled"] = false;
  EXPECT_EQ(store.get("reminders")["weight"]["enabled"], true);

  Json snapshot = store.snapshot();
  snapshot["theme"] = "dark";
  EXPECT_EQ(store.get("theme"), "light");
}

TEST_F(LocalSettingsTest, GetAnswersStoredFalseAndTheFallbackOnlyForMissingKeys) {
  // A stored false or 0 is a real answer, so the fallbacks true and 9 are passed over. Only an
  // unknown key uses the fallback, and without one it gives null.
  EXPECT_EQ(store.get("onboardingCompleted", true), false);
  EXPECT_EQ(store.get("reminderModalCursor", 9), 0);
  EXPECT_EQ(store.get("unknown", "fallback"), "fallback");
  EXPECT_TRUE(store.get("unknown").is_null());
}

TEST_F(LocalSettingsTest, ListenersSeeEveryChangeAndAFailingOneIsIsolated) {
  std::vector<std::string> calls;
  // Notes its call and then throws: the second listener must still run and set must still answer
  // ok. The data passed in already holds the new value.
  store.subscribe([&](const std::string& key, const Json& value, const Json& data) {
    calls.push_back("first " + key + "=" + value.dump());
    EXPECT_EQ(data, store.snapshot());
    EXPECT_FALSE(readFile());  // listeners run before the write
    throw std::runtime_error("listener failed");
  });
  store.subscribe([&](const std::string& key, const Json& value, const Json&) {
    calls.push_back("second " + key + "=" + value.dump());
  });
  EXPECT_TRUE(store.set("theme", "dark").ok);
  EXPECT_EQ(calls, (std::vector<std::string>{"first theme=\"dark\"", "second theme=\"dark\""}));
}

TEST_F(LocalSettingsTest, ResetTellsEveryListenerOnceAndWritesTheDefaults) {
  store.set("theme", "dark");
  std::vector<std::string> keys;
  // Reset reports under the key * with the whole data as the value, once per listener rather than
  // once per setting, so two listeners give two entries.
  for (int i = 0; i < 2; ++i) {
    store.subscribe([&](const std::string& key, const Json& value, const Json& data) {
      keys.push_back(key);
      EXPECT_EQ(value, data);
    });
  }
  EXPECT_TRUE(store.reset().ok);
  EXPECT_EQ(keys, (std::vector<std::string>{"*", "*"}));
  EXPECT_EQ(store.get("theme"), "light");
  EXPECT_EQ(storedFile(), store.snapshot());
}

TEST_F(LocalSettingsTest, ConfigureStartsOverAndChecksItsOptions) {
  int notified = 0;
  store.subscribe([&](const std::string&, const Json&, const Json&) { ++notified; });
  store.set("theme", "dark", false);
  configure();
  EXPECT_EQ(store.get("theme"), "light");
  EXPECT_FALSE(store.isDirty());
  store.set("theme", "dark");
  // The first set made the count 1. Configure dropped the listener, so the second set does not
  // raise it to 2.
  EXPECT_EQ(notified, 1);

  try {
    // App defaults share one set of names with the common settings, so an app may not bring its
    // own theme.
    store.configure({.appId = "trainer", .defaults = {{"theme", "blue"}}});
    FAIL() << "expected a collision";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "app settings collide with common key: theme");
  }
  // An absent appId and an empty one are refused with the same message.
  for (const auto& appId : {std::optional<std::string>(), std::optional<std::string>("")}) {
    try {
      store.configure({.appId = appId});
      FAIL() << "expected a missing appId";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), "settings appId is required");
    }
  }
}

TEST(LocalSettingsUnconfigured, EveryOperationRaises) {
  engine::headless::HeadlessRuntime rt;
  // A store of its own, because the fixture would already have configured it.
  LocalSettings store;
  const std::vector<std::function<void()>> operations = {
      [&] { store.load(); },        [&] { store.get("theme"); },  [&] { store.set("theme", "dark"); },
      [&] { store.save(); },        [&] { store.update({}); },    [&] { store.snapshot(); },
      [&] { store.reset(); },
  };
  for (const auto& operation : operations) {
    try {
      operation();
      ADD_FAILURE() << "expected an error";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), "local settings are not configured");
    }
  }
}

}  // namespace
}  // namespace zem::core::local_settings
