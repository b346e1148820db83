// The reminder status from the activity table, and the update manifest and its downloads.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"
#include "tools/stand_in/activity.hpp"
#include "tools/stand_in/crypto.hpp"

namespace {

using namespace zem::stand_in;
using namespace zem::stand_in::testing;
using zem::Json;

class RemindersUpdateFixture : public StandInFixture {
 protected:
  // A body that isn't JSON parses to a discarded value instead of throwing, so it shows up as a
  // failed comparison in the test.
  Json status(const std::string& token) {
    auto reply = client->Post("/mobile_reminder_status.php", withToken(token), "locale=en",
                              "application/x-www-form-urlencoded");
    EXPECT_TRUE(reply);
    return reply ? Json::parse(reply->body, nullptr, false) : Json();
  }
  Json manifest(const std::string& query, int expectedStatus = 200) {
    auto reply = client->Get("/android_update.php?" + query);
    // The assertions here are EXPECT because gtest's ASSERT macros can only be used in functions
    // that return void. The early return below therefore has to guard the dereference itself.
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->status, expectedStatus) << query;
    return Json::parse(reply->body, nullptr, false);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/updates/"; }
};

TEST_F(RemindersUpdateFixture, TheStatusAnswersTheCallersOwnActivity) {
  EXPECT_EQ(status(signIn()), (Json{{"ok", true},
                                    {"training_last_at", "2026-03-10 07:30:00"},
                                    {"nutrition_last_on", "2026-03-10"},
                                    {"weight_last_on", "2026-03-10"}}));
  // Whole objects are compared, so an activity without entries must be left out of the reply. A
  // null `weight_last_on` would fail here.
  EXPECT_EQ(status(signIn("friend%40example.org")),
            (Json{{"ok", true}, {"training_last_at", "2026-02-28 18:00:00"}, {"nutrition_last_on", "2026-03-01"}}));
  const std::string stranger = signIn("stranger%40example.org");
  EXPECT_EQ(status(stranger), (Json{{"ok", true}}));

  // User 4 is the stranger, whose status was empty just above. Training is recorded with a time of
  // day and weight with a date only, and both come back in the form they were given.
  activity::record(service->db(), 4, "weight", "2026-03-09");
  activity::record(service->db(), 4, "weight", "2026-03-01");  // an earlier entry changes nothing
  activity::record(service->db(), 4, "training", "2026-03-09 10:00:00");
  EXPECT_EQ(status(stranger),
            (Json{{"ok", true}, {"training_last_at", "2026-03-09 10:00:00"}, {"weight_last_on", "2026-03-09"}}));

  auto unsigned_ = client->Post("/mobile_reminder_status.php", "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(unsigned_);
  EXPECT_EQ(unsigned_->status, 401);
}

TEST_F(RemindersUpdateFixture, TheManifestEchoesAndOffersTheNewestReadyRelease) {
  // Fields are read with `at`, which throws on a missing key, so an absent field fails the test
  // instead of being read as null.
  Json stable = manifest("packageName=quillmere.app.trainer&versionCode=104&readiness=stable");
  EXPECT_EQ(stable.at("packageName"), "quillmere.app.trainer");
  EXPECT_EQ(stable.at("installedVersionCode"), 104);
  EXPECT_TRUE(stable.at("installedVersionCode").is_number());
  EXPECT_EQ(stable.at("requestedReadiness"), "stable");
  // The patch format is echoed only when the request names one, as the patch test below does.
  EXPECT_FALSE(stable.contains("requestedPatchFormat"));
  EXPECT_EQ(stable.at("updateAvailable"), true);
  EXPECT_EQ(stable.at("updateType"), "full_apk");
  // Size and hash are worked out from this text, 47 bytes long. The download test expects the same
  // text as the body of the 105 package, so the two must change together.
  const std::string bytes = "stand-in package of quillmere.app.trainer 1.0.5";
  EXPECT_EQ(stable.at("latest").at("versionCode"), 105);
  EXPECT_EQ(stable.at("latest").at("fileSize"), bytes.size());
  EXPECT_EQ(stable.at("latest").at("sha256"), crypto::sha256Hex(bytes));
  EXPECT_EQ(stable.at("latest").at("downloadUrl"), base() + "zem-trainer-105.apk");

  // Release 110 is offered at readiness rc but not at stable, where 105 is the newest. That is why
  // an installed 105 has no stable update in the next check.
  EXPECT_EQ(manifest("packageName=quillmere.app.trainer&versionCode=104&readiness=rc").at("latest").at("versionCode"), 110);
  EXPECT_EQ(manifest("packageName=quillmere.app.trainer&versionCode=105&readiness=stable").at("updateAvailable"), false);
  // An unknown package is an ordinary answer with status 200 and no update, not an error.
  EXPECT_EQ(manifest("packageName=other.app&versionCode=1&readiness=alpha").at("updateAvailable"), false);
  // Apart from the SDK version this is the request that was offered 105 above, so `compatible`
  // being false explains the missing update.
  Json old = manifest("packageName=quillmere.app.trainer&versionCode=104&readiness=stable&sdkVersion=21");
  EXPECT_EQ(old.at("updateAvailable"), false);
  EXPECT_EQ(old.at("compatible"), false);
  // The number must be valid as a whole: "1x" is refused with 400 and not read as 1.
  manifest("packageName=quillmere.app.trainer&versionCode=1x&readiness=stable", 400);
  manifest("packageName=quillmere.app.trainer&versionCode=104&readiness=nightly", 400);
}

TEST_F(RemindersUpdateFixture, APatchIsOfferedOnlyWhenAskedAndListed) {
  Json patch = manifest("packageName=quillmere.app.trainer&versionCode=104&readiness=stable&patchFormat=bsdiff40");
  EXPECT_EQ(patch.at("requestedPatchFormat"), "bsdiff40");
  ASSERT_EQ(patch.at("updateType"), "patch");
  EXPECT_EQ(patch.at("delta").at("sourceVersionCode"), 104);
  // The patch's target hash is that of the full package, so a client can check the patched result
  // against the same value as a direct download. The patch's own hash is a separate field.
  EXPECT_EQ(patch.at("delta").at("targetSha256"), patch.at("latest").at("sha256"));
  EXPECT_EQ(patch.at("delta").at("sha256"), crypto::sha256Hex("stand-in patch 104 to 105"));
  EXPECT_EQ(patch.at("fallback").at("downloadUrl"), patch.at("latest").at("downloadUrl"));
  // From 103 there is no patch to 105, so the full package is offered although a patch format was
  // requested.
  Json noPatch = manifest("packageName=quillmere.app.trainer&versionCode=103&readiness=stable&patchFormat=bsdiff40");
  EXPECT_EQ(noPatch.at("updateType"), "full_apk");
}

TEST_F(RemindersUpdateFixture, DownloadsServeOnlyListedFilesWithoutAToken) {
  auto package = client->Get("/updates/zem-trainer-105.apk");
  ASSERT_TRUE(package);
  EXPECT_EQ(package->status, 200);
  EXPECT_EQ(package->body, "stand-in package of quillmere.app.trainer 1.0.5");
  EXPECT_EQ(package->get_header_value("Content-Type"), "application/vnd.android.package-archive");
  auto patch = client->Get("/updates/zem-trainer-104-105.bsdiff");
  ASSERT_TRUE(patch);
  EXPECT_EQ(patch->get_header_value("Content-Type"), "application/octet-stream");

  // The bytes are in the table but no release names them, so this checks that being stored isn't
  // enough for a file to be served.
  service->db().execute("INSERT INTO update_files (name, bytes) VALUES ('unlisted.apk', 'x')");
  for (const char* path : {"/updates/unlisted.apk", "/updates/", "/updates/../zem-trainer-105.apk", "/updates/nothing"}) {
    auto reply = client->Get(path);
    ASSERT_TRUE(reply) << path;
    // Any status but 200 passes, as the paths may be refused for different reasons.
    EXPECT_NE(reply->status, 200) << path;
  }
}

}  // namespace
