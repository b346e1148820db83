/*
 * Pins down how the headless backend stands in for the network, files, text fields and text
 * measuring, since other tests rest on it. Replies are scripted by method and path, or given by
 * hand; callbacks are held back until the test flushes or advances the clock. Downloads write to a
 * temporary name beside the target and take the final name at the end. The fixture's two members
 * are views of one runtime: the test scripts and inspects through the headless side, and acts as
 * the app through the other.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

using engine::headless::ScriptedReply;

struct HeadlessFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
};

TEST_F(HeadlessFixture, ScriptedRepliesAnswerInQueueOrderAndNeverSynchronously) {
  headless.http().reply("POST", "/a.php", {200, "first"});
  headless.http().reply("POST", "/a.php", {500, "second"});
  std::vector<std::string> bodies;
  auto record = [&](const engine::HttpResponse& r) { bodies.push_back(std::to_string(r.status) + r.body); };
  // The query is no part of the match: this request takes the first reply queued for /a.php, and
  // the next request takes the second.
  rt.http().request({"POST", "https://x.test/a.php?q=1", {{"X-A", "1"}}, "body"}, record);
  rt.http().request({"POST", "https://x.test/a.php", {}, ""}, record);
  EXPECT_TRUE(bodies.empty());
  headless.flush();
  EXPECT_EQ(bodies, (std::vector<std::string>{"200first", "500second"}));
  EXPECT_EQ(headless.http().requests().front().body, "body");
  // Header names are found whatever their case: sent as X-A, looked up as x-a.
  EXPECT_EQ(engine::headerValue(headless.http().requests().front().headers, "x-a"), "1");
}

TEST_F(HeadlessFixture, DelayedReplyWaitsForTheClockAndCancelSilencesIt) {
  // The last value is the delay in milliseconds. Both requests are made at time 0, so 4999 is just
  // too early and one more millisecond brings the answer.
  headless.http().always("GET", "/slow", {200, "late", {}, false, {}, 5000});
  int answered = 0;
  auto first = rt.http().request({"GET", "https://x.test/slow"}, [&](const engine::HttpResponse&) { ++answered; });
  rt.http().request({"GET", "https://x.test/slow"}, [&](const engine::HttpResponse&) { ++answered; });
  headless.advance(4999);
  EXPECT_EQ(answered, 0);
  rt.http().cancel(first);
  headless.advance(1);
  // Two requests were waiting, but the cancelled one stays silent, so only the second counts.
  EXPECT_EQ(answered, 1);
  EXPECT_TRUE(headless.http().wasCancelled(first));
}

TEST_F(HeadlessFixture, UnscriptedRequestWaitsForAHandAnswer) {
  engine::HttpResponse got;
  rt.http().request({"GET", "https://x.test/none"}, [&](const engine::HttpResponse& r) { got = r; });
  // With no script for its path, the request stays pending until the test answers it.
  ASSERT_EQ(headless.http().pending().size(), 1u);
  ScriptedReply failure;
  failure.transportError = true;
  // Even a hand answer is not delivered on the spot; the callback gets it with the flush.
  headless.http().answer(headless.http().pending().front(), failure);
  headless.flush();
  EXPECT_TRUE(got.isError);
  EXPECT_EQ(got.errorText, "connection refused");
}

TEST_F(HeadlessFixture, DownloadTakesItsNameOnlyWhenComplete) {
  auto target = *rt.files().pathFor("update.apk", engine::Dir::caches);
  headless.http().reply("GET", "/ok.apk", {200, "PKG"});
  headless.http().reply("GET", "/bad.apk", {404, "missing"});
  std::vector<std::string> phases;
  engine::HttpResponse result;
  rt.http().download({"https://x.test/ok.apk", {}, target}, [&](const engine::DownloadProgress& p) { phases.push_back(p.phase); },
                     [&](const engine::HttpResponse& r) { result = r; });
  headless.flush();
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(rt.files().read(target).data, "PKG");
  // The temporary name must be gone once the file has its own. The end is reported through the
  // result callback, not as a further phase to the progress listener.
  EXPECT_FALSE(rt.files().exists(target + ".part"));
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "progress"}));

  auto other = *rt.files().pathFor("other.apk", engine::Dir::caches);
  rt.http().download({"https://x.test/bad.apk", {}, other}, nullptr, [&](const engine::HttpResponse& r) { result = r; });
  headless.flush();
  // An error status is an answer, not a transport error, but its body must leave neither the
  // target nor the temporary file behind.
  EXPECT_EQ(result.status, 404);
  EXPECT_FALSE(rt.files().exists(other));
  EXPECT_FALSE(rt.files().exists(other + ".part"));
}

class UnstartableRequest : public HeadlessFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnstartableRequest, IsAnsweredOnTheNextTickWithATransportError) {
  // A scripted reply stands ready, yet the URL check must win and both calls must get the error.
  headless.http().always("GET", "", {200, "scripted"});
  std::vector<engine::HttpResponse> answers;
  auto record = [&](const engine::HttpResponse& r) { answers.push_back(r); };
  rt.http().request({"GET", GetParam()}, record);
  rt.http().download({GetParam(), {}, *rt.files().pathFor("file.bin", engine::Dir::caches)}, nullptr, record);
  EXPECT_TRUE(answers.empty());
  headless.flush();
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& answer : answers) {
    EXPECT_TRUE(answer.isError);
    EXPECT_EQ(answer.errorText, "invalid URL");
  }
  // Requests that cannot start are still recorded, the plain one and the download alike.
  EXPECT_EQ(headless.http().requests().size(), 2u);
}

// Rows without a scheme, with a scheme other than HTTP, and with a scheme but no host.
INSTANTIATE_TEST_SUITE_P(Urls, UnstartableRequest,
                         ::testing::Values("not a url", "", "x.test/a.php", "ftp://x.test/a", "https://"));

TEST_F(HeadlessFixture, OneDownloadPerTargetFileAtATime) {
  auto target = *rt.files().pathFor("update.apk", engine::Dir::caches);
  headless.http().always("GET", "/update.apk", {200, "PKG", {}, false, {}, 100});
  std::vector<std::string> answers;
  auto record = [&](const engine::HttpResponse& r) { answers.push_back(r.isError ? r.errorText : r.body); };
  rt.http().download({"https://x.test/update.apk", {}, target}, nullptr, record);
  rt.http().download({"https://x.test/update.apk", {}, target}, nullptr, record);
  // The flush does not move the clock, so the first download still waits for its 100 ms while the
  // second is refused. The refusal must not disturb the first, which delivers its content later.
  headless.flush();
  EXPECT_EQ(answers, (std::vector<std::string>{"a download to this file is already running"}));
  headless.advance(100);
  EXPECT_EQ(answers.back(), "PKG");
  // The target is free again once its download has ended.
  rt.http().download({"https://x.test/update.apk", {}, target}, nullptr, record);
  auto cancelled = rt.http().download({"https://x.test/update.apk", {}, target + "2"}, nullptr, record);
  // Cancelling frees the target at once, so the next download to the same file is accepted. The
  // cancelled one adds no answer, which leaves two more "PKG" after the earlier two entries.
  rt.http().cancel(cancelled);
  rt.http().download({"https://x.test/update.apk", {}, target + "2"}, nullptr, record);
  headless.advance(100);
  EXPECT_EQ(answers, (std::vector<std::string>{"a download to this file is already running", "PKG", "PKG", "PKG"}));
}

class DownloadCancelledInPhase : public HeadlessFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(DownloadCancelledInPhase, StopsThereUnansweredAndLeavesNoFile) {
  auto target = *rt.files().pathFor("update.apk", engine::Dir::caches);
  headless.http().reply("GET", "/update.apk", {200, "PKG"});
  bool answered = false;
  // Declared before the call because the progress listener needs it by reference; the listener
  // runs only in the flush, when the identifier has been assigned.
  engine::RequestId id = 0;
  id = rt.http().download({"https://x.test/update.apk", {}, target},
                          [&](const engine::DownloadProgress& p) {
                            if (p.phase == GetParam()) rt.http().cancel(id);
                          },
                          [&](const engine::HttpResponse&) { answered = true; });
  headless.flush();
  EXPECT_FALSE(answered);
  EXPECT_TRUE(headless.http().wasCancelled(id));
  // Cancelling in "progress" comes after the download has begun, so any partial file has to be
  // cleared away as well.
  EXPECT_FALSE(rt.files().exists(target));
  EXPECT_FALSE(rt.files().exists(target + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Phases, DownloadCancelledInPhase, ::testing::Values("began", "progress"));

TEST_F(HeadlessFixture, ProgressListenerThatStartsRequestsDoesNotDisturbTheDownload) {
  auto target = *rt.files().pathFor("a-rather-long-file-name-for-the-update.apk", engine::Dir::caches);
  headless.http().reply("GET", "/update.apk", {200, "PKG"});
  engine::HttpResponse result;
  rt.http().download({"https://x.test/update.apk", {}, target},
                     [&](const engine::DownloadProgress&) {
                       // Each of the two phases adds 64 requests while the download is still being
                       // handled. If the backend held a reference into a list that grows here, it
                       // could dangle; the result and the file must come out whole.
                       for (int i = 0; i < 64; ++i) rt.http().request({"GET", "https://x.test/other"}, nullptr);
                     },
                     [&](const engine::HttpResponse& r) { result = r; });
  headless.flush();
  EXPECT_FALSE(result.isError) << result.errorText;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(rt.files().read(target).data, "PKG");
}

TEST_F(HeadlessFixture, FilesLiveInAFreshFolderAndFailOnRequest) {
  auto path = *rt.files().pathFor("local_settings.json", engine::Dir::documents);
  EXPECT_FALSE(rt.files().exists(path));
  EXPECT_TRUE(rt.files().write(path, "{}").ok);
  EXPECT_EQ(rt.files().read(path).data, "{}");
  // Part of the path is enough to make a write fail. The failed write must leave the earlier
  // content, not an empty or half-written file.
  headless.files().failWritesTo.insert("local_settings");
  auto failed = rt.files().write(path, "{\"a\":1}");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(rt.files().read(path).data, "{}");
  // A resource path is given only for a file that exists, whereas the documents path above was
  // given before its file was there.
  EXPECT_FALSE(rt.files().pathFor("missing.png", engine::Dir::resource).has_value());
}

TEST_F(HeadlessFixture, FakeFieldReportsWhatTheUserDoes) {
  auto field = rt.native().newTextField(180, 100, 200, 30, false);
  std::vector<std::string> seen;
  field->addUserInputListener([&](const engine::Event& e) {
    seen.push_back(e.phase + "=" + e.text);
    return false;
  });
  // The newest field is last in the list. The fake plays the user's side, and the listener on the
  // real interface hears it.
  auto fake = headless.native().fields().back();
  fake->userBegins();
  fake->userTypes("42");
  fake->userSubmits();
  fake->userEnds();
  // The typed text stays in the field, so the later phases carry it too.
  EXPECT_EQ(seen, (std::vector<std::string>{"began=", "editing=42", "submitted=42", "ended=42"}));
  field->removeSelf();
  EXPECT_TRUE(headless.native().fields().empty());
}

TEST(HeadlessTextRule, MeasuresByTheDocumentedRule) {
  engine::headless::HeadlessRuntime headless;
  auto& g = headless.runtime().graphics();
  auto one = g.measureText("abcd", engine::Font::system(), 10, 0);
  // Each code point is half the font size wide and a line is 1.2 times the size high: 4 * 5 = 20
  // and 10 * 1.2 = 12.
  EXPECT_DOUBLE_EQ(one.width, 20);
  EXPECT_DOUBLE_EQ(one.height, 12);
  auto wrapped = g.measureText("aaaa bbbb cc", engine::Font::bold(), 10, 45);
  EXPECT_DOUBLE_EQ(wrapped.width, 45);  // "aaaa bbbb" is 9 code points
  // Nine code points fill the limit of 45 exactly and still fit; adding " cc" would need 60, so it
  // wraps to a second line, 2 * 12 = 24.
  EXPECT_DOUBLE_EQ(wrapped.height, 24);
  // Advances are running totals per code point, not per byte: three Cyrillic letters give three
  // entries, though each takes two bytes in UTF-8.
  EXPECT_EQ(g.advances("Жук", engine::Font::system(), 20), (std::vector<double>{10, 20, 30}));
}

}  // namespace
