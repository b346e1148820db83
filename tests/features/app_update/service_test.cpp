// The update check over scripted manifests and the download's endings.
#include <filesystem>
#include <fstream>

#include "src/features/app_update/service.hpp"
#include "tests/features/app_update/update_fixture.hpp"

namespace zem::features::app_update::testing {
namespace {

using service::CheckResult;
using service::DownloadEvent;

// Runs one whole check and hands back its result. The reply is scripted before the request goes
// out, and the flush delivers it, so the callback has run by the time the answer is read.
struct CheckTest : UpdateFixture {
  CheckResult check(const Json& reply, bool delta = false, const std::string& readiness = "stable") {
    service::Service updates(context);
    replyManifest(reply);
    std::optional<CheckResult> answer;
    updates.check(readiness, {.deltaUpdate = delta}, [&](const CheckResult& result) { answer = result; });
    headless.flush();
    // An ASSERT can't be used in a function that returns a value, so a missing answer is recorded
    // as a failure here and an empty result is returned in its place.
    EXPECT_TRUE(answer);
    return answer.value_or(CheckResult{});
  }
};

// Each case changes one aspect of an offer that would otherwise pass, so the expected code can be
// traced to that change alone.
TEST_F(CheckTest, ManifestsAreCheckedStrictly) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    // Whether the app asks for a patch. It decides how a patch offer is judged: unasked, it is an
    // unsupported type; asked for but without the format echoed, it is an invalid payload.
    bool delta;
    std::string code;  // empty: accepted
  };
  // The cases sit close to the limits. Hashes of 63 and 65 digits surround the valid 64, and the
  // look-alike host begins with the full text of kBase, so a bare prefix comparison would let it
  // through. The delta and fallback cases break the agreement with the rest of the offer: source
  // version 99 against the installed 100, or a fallback of 13 bytes against the package's 12.
  const Case cases[] = {
      {"a full offer", [](Json&) {}, false, ""},
      {"another package echoed", [](Json& r) { r["packageName"] = "app.other"; }, false, "invalid_update_payload"},
      {"the version code echoed as text", [](Json& r) { r["installedVersionCode"] = "100"; }, false,
       "invalid_update_payload"},
      {"another readiness echoed", [](Json& r) { r["requestedReadiness"] = "beta"; }, false, "invalid_update_payload"},
      {"ok missing", [](Json& r) { r.erase("ok"); }, false, "invalid_update_payload"},
      {"the installed version offered", [](Json& r) { r["latest"]["versionCode"] = 100; }, false,
       "invalid_update_payload"},
      {"a download on another server", [](Json& r) { r["latest"]["downloadUrl"] = "https://evil.example/zem.apk"; },
       false, "invalid_update_payload"},
      {"a download on a look-alike host",
       [](Json& r) { r["latest"]["downloadUrl"] = kBase + ".evil.example/zem.apk"; }, false, "invalid_update_payload"},
      {"a hash of 63 digits", [](Json& r) { r["latest"]["sha256"] = std::string(63, 'a'); }, false,
       "invalid_update_payload"},
      {"a hash of 65 digits", [](Json& r) { r["latest"]["sha256"] = std::string(65, 'a'); }, false,
       "invalid_update_payload"},
      {"a signer that is not hexadecimal", [](Json& r) { r["latest"]["signingCertificateSha256"] = std::string(64, 'g'); },
       false, "invalid_update_payload"},
      {"no size", [](Json& r) { r["latest"]["fileSize"] = 0; }, false, "invalid_update_payload"},
      {"a patch not asked for", [](Json& r) { r = patchOffer(); r.erase("requestedPatchFormat"); }, false,
       "unsupported_update_type"},
      {"an unknown type", [](Json& r) { r["updateType"] = "delta"; }, false, "unsupported_update_type"},
      {"a patch asked for and offered", [](Json& r) { r = patchOffer(); }, true, ""},
      {"a patch asked for, format not echoed", [](Json& r) { r = patchOffer(); r.erase("requestedPatchFormat"); }, true,
       "invalid_update_payload"},
      {"a full offer to a patch request", [](Json& r) { r["requestedPatchFormat"] = "bsdiff40"; }, true, ""},
      {"a delta rebuilding another package",
       [](Json& r) { r = patchOffer(); r["delta"]["targetSha256"] = std::string(64, 'e'); }, true,
       "invalid_update_payload"},
      {"a delta from another version", [](Json& r) { r = patchOffer(); r["delta"]["sourceVersionCode"] = 99; }, true,
       "invalid_update_payload"},
      {"a fallback of another size", [](Json& r) { r = patchOffer(); r["fallback"]["fileSize"] = 13; }, true,
       "invalid_update_payload"},
      {"a fallback on another server",
       [](Json& r) { r = patchOffer(); r["fallback"]["downloadUrl"] = "https://evil.example/zem.apk"; }, true,
       "invalid_update_payload"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so one case's change doesn't carry over into the next.
    Json reply = fullOffer();
    c.change(reply);
    auto result = check(reply, c.delta);
    EXPECT_EQ(result.ok, c.code.empty()) << c.what;
    EXPECT_EQ(result.code, c.code) << c.what;
    // The installed version is filled in for refused replies too.
    EXPECT_EQ(result.current.versionCode, 100) << c.what;
  }
}

TEST_F(CheckTest, AnOfferBecomesTargetAndArtifacts) {
  Json reply = patchOffer();
  // The three hashes name the same package, so they are changed together. Changing one alone would
  // mix the letter case test with the agreement between the fields.
  reply["latest"]["sha256"] = std::string(64, 'A');
  reply["delta"]["targetSha256"] = std::string(64, 'A');
  reply["fallback"]["sha256"] = std::string(64, 'A');
  auto result = check(reply, true);
  // Stops the test here on a refusal, because the lines below reach through target, download and
  // fallback, which a refused reply need not fill.
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.type, "patch");
  EXPECT_EQ(result.target->sha256, kApkSha) << "hashes are kept in lower case";
  // The download describes the patch file itself, 5 bytes with its own hash, while targetSize is
  // the 12 bytes of the package rebuilt from it.
  EXPECT_EQ(result.download->kind, "patch");
  EXPECT_EQ(result.download->fileSize, 5);
  EXPECT_EQ(result.download->sha256, kPatchSha);
  EXPECT_EQ(result.download->targetSize, 12);
  EXPECT_EQ(result.download->sourceVersionCode, 100);
  EXPECT_EQ(result.fallback->downloadUrl, kBase + "/updates/zem-101.apk");
  EXPECT_EQ(result.fallback->sha256, kApkSha);

  // A reply without an update has no type and no latest block, yet it counts as a successful
  // check.
  auto none = check({{"ok", true}, {"packageName", "app.zembrik.trainer"}, {"installedVersionCode", 100},
                     {"requestedReadiness", "stable"}, {"updateAvailable", false}, {"compatible", false}});
  EXPECT_TRUE(none.ok);
  EXPECT_FALSE(none.available);
  EXPECT_FALSE(none.compatible);
  // The default is true, so this fails if the key is missing from the kept reply, not just if its
  // value is wrong.
  EXPECT_EQ(none.data.value("compatible", true), false);
}

TEST_F(CheckTest, TheQueryCarriesTheInstallationEncoded) {
  // A space and a line break are put in the name to show the encoding: the space becomes %20, and
  // the single \n is sent as the pair %0D%0A.
  headless.system().info().packageName = "app zembrik\ntrainer";
  headless.system().info().apiLevel = 34;
  service::Service updates(context);
  // No reply is scripted and nothing is flushed, since the request is recorded as soon as it is
  // sent.
  updates.check("beta", {.deltaUpdate = true}, [](const CheckResult&) {});
  EXPECT_EQ(headless.http().last().url,
            kBase + "/android_update.php?packageName=app%20zembrik%0D%0Atrainer&versionCode=100&readiness=beta"
                    "&sdkVersion=34&patchFormat=bsdiff40");
  EXPECT_EQ(headless.http().last().method, "GET");
}

// The first three cases must be answered without any request. The last two show that plain http is
// accepted for a loopback host and that a trailing slash on the base does no harm.
TEST_F(CheckTest, NothingIsAskedOffAndroidOrFromAnInsecureSource) {
  struct Case {
    const char* what;
    std::string platform, base;
    std::optional<int> versionCode;
    std::string code;
    bool sent;
  };
  const Case cases[] = {
      {"the desktop build", "linux", kBase, 100, "unsupported_platform", false},
      {"no version code", "android", kBase, std::nullopt, "unsupported_platform", false},
      {"plain http to another host", "android", "http://zembrik.example", 100, "insecure_update_source", false},
      {"plain http to a loopback host", "android", "http://127.0.0.1:8080", 100, "", true},
      {"a base with a trailing slash", "android", kBase + "/", 100, "", true},
  };
  for (const auto& c : cases) {
    headless.system().info().platform = c.platform;
    headless.system().info().versionCode = c.versionCode;
    // The base address reaches the service through the context, so each case needs its own context
    // and a service made from it.
    makeContext(c.base);
    service::Service updates(context);
    // Requests pile up over the cases, so a new one is recognised by the count growing, not by the
    // list being non-empty.
    const auto before = headless.http().requests().size();
    std::optional<CheckResult> answer;
    // An empty readiness is sent as "stable", which is checked below.
    updates.check("", {}, [&](const CheckResult& result) { answer = result; });
    ASSERT_EQ(headless.http().requests().size() > before, c.sent) << c.what;
    if (!c.sent) {
      // No flush has run, so a refusal has to be answered before check() returns.
      ASSERT_TRUE(answer) << c.what;
      EXPECT_EQ(answer->code, c.code) << c.what;
      continue;
    }
    // Joining a base that ends in a slash to the path without care would give "//android_update".
    // The double slash after the scheme doesn't match this text.
    EXPECT_EQ(headless.http().last().url.find("//android_update"), std::string::npos) << c.what;
    EXPECT_NE(headless.http().last().url.find("readiness=stable"), std::string::npos) << c.what;
  }
}

struct DownloadTest : UpdateFixture {
  // The default size of 12 matches the twelve characters the tests use as a complete package body.
  service::Artifact artifact(double size = 12) {
    return {.kind = "full_apk", .versionCode = 101, .fileSize = size, .sha256 = kApkSha,
            .downloadUrl = kBase + "/updates/zem-101.apk"};
  }
  std::vector<DownloadEvent> events;
  // The callback writes to the fixture's list, so a test that makes several downloads clears it in
  // between or reads them as one sequence.
  service::DownloadCallback record() {
    return [this](const DownloadEvent& event) { events.push_back(event); };
  }
};

// The finished name appears only after a full download; until then the data belongs in a ".part"
// file. The short case answers 200 with 11 of 12 bytes, so a good status alone is not enough.
TEST_F(DownloadTest, EndingsLeaveTheFinishedFileOrNothing) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool blockFinalName;
    std::string code;  // empty: ended
  };
  const Case cases[] = {
      {"complete", 200, "123456789012", false, ""},
      {"a refusal", 404, "not found", false, "download_failed"},
      {"one byte short", 200, "12345678901", false, "download_size_mismatch"},
      {"the final name cannot be taken", 200, "123456789012", true, "download_finalize_failed"},
  };
  for (const auto& c : cases) {
    // The caches folder is emptied for each case, so the file lists below show what this download
    // left and nothing older.
    std::filesystem::remove_all(headless.files().directory(engine::Dir::caches));
    std::filesystem::create_directories(headless.files().directory(engine::Dir::caches));
    if (c.blockFinalName) {
      // A directory takes the final name, and the file inside keeps it from being removed as an
      // empty one. The download itself completes, and the failure comes at the last step, when the
      // file should get its name.
      std::filesystem::create_directories(cache("zem-update-101.apk"));
      std::ofstream(cache("zem-update-101.apk/keep")) << "x";
    }
    events.clear();
    service::Service updates(context);
    replyFile("/updates/zem-101.apk", c.body, c.status);
    ASSERT_TRUE(updates.download(artifact(), record())) << c.what;
    headless.flush();
    ASSERT_FALSE(events.empty()) << c.what;
    const auto& last = events.back();
    if (c.code.empty()) {
      EXPECT_EQ(last.phase, "ended") << c.what;
      EXPECT_EQ(last.path, cache("zem-update-101.apk")) << c.what;
      EXPECT_EQ(last.filename, "zem-update-101.apk") << c.what;
      EXPECT_EQ(last.bytesTransferred, 12) << c.what;
      // Comparing the whole list also proves that no ".part" file stays beside the finished one.
      EXPECT_EQ(cachedFiles(), std::vector<std::string>{"zem-update-101.apk"}) << c.what;
      updates.cleanup();
      EXPECT_TRUE(cachedFiles().empty()) << "the finished download is the current file";
      continue;
    }
    EXPECT_EQ(last.phase, "error") << c.what;
    EXPECT_EQ(last.code, c.code) << c.what;
    EXPECT_FALSE(cached("zem-update-101.apk.part")) << c.what;
    // In the blocked case the directory made by the test is still there, so only the ".part" file
    // can be checked.
    if (!c.blockFinalName) {
      EXPECT_TRUE(cachedFiles().empty()) << c.what;
    }
  }
}

TEST_F(DownloadTest, ProgressAndRequestCarryTheArtifact) {
  service::Service updates(context);
  replyFile("/updates/zem-101.bsdiff", "12345");
  // The size has to equal the five bytes of the scripted body, or the download would end in a size
  // mismatch.
  service::Artifact patch = artifact(5);
  patch.kind = "patch";
  patch.downloadUrl = kBase + "/updates/zem-101.bsdiff";
  ASSERT_TRUE(updates.download(patch, record()));
  const auto& request = headless.http().last();
  EXPECT_TRUE(request.isDownload);
  EXPECT_EQ(request.timeoutSeconds, 180);
  EXPECT_EQ(request.headers, (engine::Headers{{"Accept", "application/octet-stream"}}));
  headless.flush();
  // The indexes below need exactly three events: the start, one progress report for the whole
  // body, and the end.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, "began");
  EXPECT_EQ(events[1].phase, "progress");
  EXPECT_EQ(events[1].bytesTransferred, 5);
  EXPECT_EQ(events[1].bytesEstimated, 5);
  // The kind chooses the extension and the version code the number, so a patch to 101 gets this
  // name.
  EXPECT_EQ(events[2].filename, "zem-update-101.bsdiff");
}

TEST_F(DownloadTest, ASecondDownloadCancelsTheFirstAndItsFile) {
  service::Service updates(context);
  // Nothing is flushed in this test, so the first download is still open when the second one
  // starts.
  ASSERT_TRUE(updates.download(artifact(), record()));
  const auto first = headless.http().last().id;
  // The test writes the partial file itself, under the name the first download uses.
  std::ofstream(cache("zem-update-101.apk.part")) << "partial";
  service::Artifact other = artifact();
  // With another version the second download has a different file name, so the file that vanishes
  // can only be the first one's.
  other.versionCode = 102;
  other.downloadUrl = kBase + "/updates/zem-102.apk";
  ASSERT_TRUE(updates.download(other, record()));
  EXPECT_TRUE(headless.http().wasCancelled(first));
  EXPECT_FALSE(cached("zem-update-101.apk.part"));
  EXPECT_TRUE(events.empty()) << "a cancelled download reports nothing";
}

TEST_F(DownloadTest, ADownloadOutsideTheBaseIsNotStarted) {
  service::Service updates(context);
  service::Artifact foreign = artifact();
  foreign.downloadUrl = "https://evil.example/zem.apk";
  // The refusal is told twice: by the false return value and by a single event that arrives before
  // the call returns.
  EXPECT_FALSE(updates.download(foreign, record()));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, "insecure_update_source");
  EXPECT_TRUE(headless.http().requests().empty());
}

TEST_F(DownloadTest, TheRebuiltPackageNameIsFreedFirst) {
  service::Service updates(context);
  std::ofstream(cache("zem-update-rebuilt-101.apk")) << "old";
  // Asking for the path is what deletes the stale file. The caller gets a name that nothing
  // occupies, so an old rebuild can't be mistaken for the new one.
  auto rebuilt = updates.targetApkPath(101);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->filename, "zem-update-rebuilt-101.apk");
  EXPECT_EQ(rebuilt->path, cache("zem-update-rebuilt-101.apk"));
  EXPECT_FALSE(cached("zem-update-rebuilt-101.apk"));
}

}  // namespace
}  // namespace zem::features::app_update::testing
