/*
 * Runs requests against scripted replies and checks where the session token ends up: in memory, in
 * the token file and in the cookie header. Tests seed a token by writing the file or by letting a
 * reply set a cookie, then ask http_client::cookieHeader() or session_store::token() what is held.
 * The store keeps what it has loaded, so a test that plants a second file for a fresh read calls
 * session_store::reset() first. The PHPSESSID cookie travels in the same header but has a lifetime
 * of its own.
 */
#include <filesystem>

#include "tests/net/client_fixture.hpp"

namespace {

using namespace zem::net;
using namespace zem::net::testing;
namespace fs = std::filesystem;

struct SessionTokenFixture : ClientFixture {
  // Sends one request to the path and delivers the scripted reply.
  void exchange(const std::string& path, const engine::headless::ScriptedReply& reply) {
    http.reply("POST", path, reply);
    http_client::request(baseUrl, path, "POST", zem::Json::object(), collect());
    // Requests are only answered once the queue is flushed, so callers can assert on the token and
    // on results right after exchange() returns.
    headless.flush();
  }
};

TEST_F(SessionTokenFixture, TokenFileIsReadOnceAndOnlyWhenWellFormed) {
  struct Case {
    const char* content;
    std::string header;
  };
  // A token is "z1." followed by at least one letter, digit, '-' or '_'. The content is not
  // trimmed: a trailing newline or a leading space makes the whole file count as no token, which
  // gives an empty header.
  for (const auto& [content, header] : std::vector<Case>{
           {"z1.AbC-_9", "zem_token=z1.AbC-_9"},
           {"z1.abc\n", ""},
           {"z1.", ""},
           {"x9.abc", ""},
           {"z1.ab+c", ""},
           {" z1.abc", ""},
       }) {
    // Without the reset a token loaded by an earlier row would still be held, and the new file
    // content would not be looked at.
    session_store::reset();
    writeDocument(session_store::tokenFileName, content);
    EXPECT_EQ(http_client::cookieHeader(), header) << content;
  }
  session_store::reset();
  writeDocument(session_store::tokenFileName, "z1.first");
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.first");
  // There is no reset before this write, so the header must still show z1.first: the file is not
  // read again once a token is loaded.
  writeDocument(session_store::tokenFileName, "z1.second");
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.first");
}

TEST_F(SessionTokenFixture, SimulatorFileIsReadOnlyInTheSimulator) {
  writeDocument(session_store::simulatorTokenFileName, "z1.sim");
  EXPECT_EQ(http_client::cookieHeader(), "");

  session_store::reset();
  headless.system().info().isSimulator = true;
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.sim");

  session_store::reset();
  // Both files now exist, and the regular token file takes precedence over the simulator's.
  writeDocument(session_store::tokenFileName, "z1.real");
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.real");
}

TEST_F(SessionTokenFixture, StoredTokenIsOwnerOnlyAndReplacesTheFileWhole) {
  // The old content is longer than the new on purpose. Overwriting in place without truncating
  // would leave "z1.new-and-much-longer".
  writeDocument(session_store::tokenFileName, "z1.old-and-much-longer");
  // The wider read rights would survive if the old file were reused, so the mode check below also
  // shows that the new file got its own permissions.
  fs::permissions(tokenPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
  exchange("/mobile_auth.php?action=exchange", setting("zem_token=z1.new; Path=/; Secure; HttpOnly"));
  EXPECT_EQ(tokenFile(), "z1.new");
  EXPECT_EQ(fs::status(tokenPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(tokenPath() + ".tmp"));
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.new");
}

TEST_F(SessionTokenFixture, UnwritableTokenFileLeavesTheTokenInMemory) {
  // Makes the last step of storing fail, when the temporary file is renamed onto the token file.
  // The temporary file must then be removed, while the token from the reply stays usable in
  // memory.
  headless.files().failRenamesTo.insert(std::string(session_store::tokenFileName));
  exchange("/mobile_auth.php?action=exchange", setting("zem_token=z1.memory"));
  EXPECT_EQ(tokenFile(), std::nullopt);
  EXPECT_FALSE(fs::exists(tokenPath() + ".tmp"));
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.memory");
}

TEST_F(SessionTokenFixture, RepliesStoreReplaceAndForgetTheToken) {
  struct Case {
    const char* what;
    std::string path;
    engine::headless::ScriptedReply reply;
    // Expected both in memory and in the file; nullopt means that neither has a token.
    std::optional<std::string> tokenAfter;
  };
  const std::string logout = "/mobile_auth.php?action=logout", status = "/mobile_auth.php?action=status";
  // A Set-Cookie in the reply outranks the meaning of the path: a logout answered with z1.after
  // ends up holding z1.after. Without a cookie, a 200 logout forgets the token and a 500 does not.
  // A 401 counts only on the status path, and a 403 does not count there.
  for (const auto& [what, path, reply, tokenAfter] : std::vector<Case>{
           {"new token on any path", "/cget.php", setting("zem_token=z1.new"), "z1.new"},
           {"name in other case", "/cget.php", setting("Zem_Token=z1.new"), "z1.new"},
           {"malformed token is ignored", "/cget.php", setting("zem_token=garbage"), "z1.held"},
           {"longer name is ignored", "/cget.php", setting("old_zem_token=z1.new"), "z1.held"},
           {"max-age 0 deletes", "/cget.php", setting("zem_token=z1.held; Max-Age=0"), std::nullopt},
           {"logout with deleted", logout, setting("zem_token=deleted; Path=/"), std::nullopt},
           {"logout with a new token", logout, setting("zem_token=z1.after"), "z1.after"},
           {"logout without a cookie", logout, {200, "{}"}, std::nullopt},
           {"failed logout keeps it", logout, {500, "{}"}, "z1.held"},
           {"status 401 forgets", status, {401, "{}"}, std::nullopt},
           {"status 403 keeps", status, {403, "{}"}, "z1.held"},
           {"401 elsewhere keeps", "/cget.php", {401, "{}"}, "z1.held"},
       }) {
    session_store::reset();
    writeDocument(session_store::tokenFileName, "z1.held");
    exchange(path, reply);
    EXPECT_EQ(session_store::token(), tokenAfter) << what;
    EXPECT_EQ(tokenFile(), tokenAfter) << what;
  }
}

TEST_F(SessionTokenFixture, StatusUnauthorizedWithoutATokenChangesNothing) {
  // The malformed content yields no token, so the 401 has nothing to forget and must not delete or
  // rewrite the file.
  writeDocument(session_store::tokenFileName, "not a token");
  exchange("/mobile_auth.php?action=status", {401, "{}"});
  EXPECT_EQ(tokenFile(), "not a token");
  EXPECT_EQ(session_store::token(), std::nullopt);
}

TEST_F(SessionTokenFixture, UnauthorizedStatusOfARequestWithoutTheSessionKeepsTheToken) {
  writeDocument(session_store::tokenFileName, "z1.held");
  http.reply("GET", "action=status", {401, "{}"});
  // The base is spelled out here instead of using baseUrl, so the request goes out without the
  // session. Its 401 therefore says nothing about the held token, even though the path is the
  // status path.
  http_client::request("http://zembrik.example", "/mobile_auth.php?action=status", "GET", std::nullopt, collect());
  headless.flush();
  EXPECT_EQ(tokenFile(), "z1.held");
  EXPECT_EQ(session_store::token(), "z1.held");
}

TEST_F(SessionTokenFixture, ServerSessionIdFollowsRepliesAndOutlivesLogout) {
  // Unlike the token cookie, this name has to match in exact case, so the lower-case one is
  // dropped.
  exchange("/a", setting("phpsessid=lower"));
  EXPECT_EQ(http_client::cookieHeader(), "");
  exchange("/a", setting("PHPSESSID=s1; path=/"));
  // An empty value neither replaces nor clears the id, so s1 remains.
  exchange("/a", setting("PHPSESSID="));
  EXPECT_EQ(http_client::cookieHeader(), "PHPSESSID=s1");
  // Two Set-Cookie headers in one reply both take effect, and the token comes first in the header
  // sent back.
  exchange("/a", {200, "{}", {{"Set-Cookie", "zem_token=z1.t"}, {"Set-Cookie", "PHPSESSID=s2"}}});
  EXPECT_EQ(http_client::cookieHeader(), "zem_token=z1.t; PHPSESSID=s2");
  exchange("/mobile_auth.php?action=logout", {200, "{}"});
  EXPECT_EQ(http_client::cookieHeader(), "PHPSESSID=s2");
  // Logout left the id alone; it takes an explicit deletion to remove it.
  exchange("/a", setting("PHPSESSID=gone; Max-Age=0"));
  EXPECT_EQ(http_client::cookieHeader(), "");
}

TEST_F(SessionTokenFixture, LastReplyWins) {
  http.reply("POST", "/one", setting("zem_token=z1.one"));
  http.reply("POST", "/two", setting("zem_token=z1.two"));
  http_client::request(baseUrl, "/one", "POST", zem::Json::object(), collect());
  http_client::request(baseUrl, "/two", "POST", zem::Json::object(), collect());
  // Both requests are pending before this single flush, so the second reply arrives while the
  // first one's token is already stored and must replace it.
  headless.flush();
  EXPECT_EQ(tokenFile(), "z1.two");
}

TEST_F(SessionTokenFixture, TokenNeverReachesTheLogOrTheResult) {
  exchange("/mobile_auth.php?action=exchange", setting("zem_token=z1.secret"));
  for (const auto& line : headless.system().logLines) EXPECT_EQ(line.find("z1.secret"), std::string::npos) << line;
  // The reply carried the token in a header, and the result handed to the caller holds just the
  // body.
  EXPECT_EQ(results.back().message, "{}");
}

}  // namespace
