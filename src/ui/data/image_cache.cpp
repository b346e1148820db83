/*
 * Resolves picture URLs, names their files in the caches directory and downloads them. Running
 * downloads sit in one table keyed by target path, so callers who ask for the same file share one
 * transfer. Fetching adds a waiter to that table, the answer takes the whole entry out and tells
 * its waiters, and stopping a wait removes one waiter. The table has no lock, so these steps must
 * not overlap on different threads.
 */
#include "src/ui/data/image_cache.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "engine/runtime.hpp"
#include "src/util/ascii_case.hpp"

namespace zem::ui::data::image_cache {

namespace {

constexpr std::uint64_t hashModulus = 2147483647;

// The prefix must be given in lower case, since only the text is lowered before they are compared.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && util::ascii_case::lowerCase(text.substr(0, prefix.size())) == prefix;
}

// "scheme://host:port" in lower case, or empty for a URL that is not http or https.
std::string originOf(std::string_view url) {
  std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string name = util::ascii_case::lowerCase(url.substr(0, scheme));
  if (name != "http" && name != "https") return {};
  std::size_t start = scheme + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? url.size() - start : end - start);
  if (authority.empty()) return {};
  return name + "://" + util::ascii_case::lowerCase(authority);
}

struct Waiter {
  Waiting waiting = 0;
  std::function<void(bool)> done;
};

// Downloads running, by target path, with everyone waiting for each.
std::map<std::string, std::vector<Waiter>>& running() {
  static std::map<std::string, std::vector<Waiter>> downloads;
  return downloads;
}

}  // namespace

std::uint64_t urlHash(std::string_view text, std::uint64_t seed) {
  std::uint64_t h = seed % hashModulus;
  // The remainder stays below 2^31, so h * 33 + byte cannot overflow 64 bits. "a" (97) with seed
  // 5381 gives 5381 * 33 + 97 = 177670.
  for (unsigned char byte : text) h = (h * 33 + byte) % hashModulus;
  return h;
}

std::string absoluteUrl(const std::string& baseUrl, const std::string& url, bool keepDataUrls) {
  if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) return url;
  if (keepDataUrls && url.starts_with("data:")) return url;
  std::string_view base = baseUrl;
  if (base.ends_with('/')) base.remove_suffix(1);
  std::string_view path = url;
  if (path.starts_with('/')) path.remove_prefix(1);
  return std::string(base) + "/" + std::string(path);
}

bool sameOrigin(const std::string& url, const std::string& baseUrl) {
  std::string base = originOf(baseUrl);
  // Two URLs without an http or https origin both give an empty text, so an empty base is ruled
  // out first or they would match.
  return !base.empty() && originOf(url) == base;
}

std::string cachePath(const std::string& fileName) {
  return engine::runtime().files().directory(engine::Dir::caches) + "/" + fileName;
}

Waiting fetch(const std::string& url, const std::string& fileName, const engine::Headers& headers,
              std::function<void(bool complete)> done) {
  static Waiting lastWaiting = 0;
  std::string path = cachePath(fileName);
  auto& downloads = running();
  auto [entry, isNew] = downloads.try_emplace(path);
  // Counted up before use, so the first number is 1 and 0 stays free for "none".
  const Waiting waiting = ++lastWaiting;
  entry->second.push_back({waiting, std::move(done)});
  if (!isNew) return waiting;
  engine::runtime().http().download({url, headers, path, std::nullopt}, nullptr, [path](const engine::HttpResponse& response) {
    auto& all = running();
    auto found = all.find(path);
    if (found == all.end()) return;
    // Taken out of the table before anyone is told: a `done` may fetch the same file again or stop
    // a wait, which would otherwise change the list being walked.
    auto waiters = std::move(found->second);
    all.erase(found);
    bool complete = !response.isError && response.status >= 200 && response.status <= 299;
    if (!complete) engine::runtime().files().remove(path);
    for (auto& waiter : waiters) waiter.done(complete);
  });
  return waiting;
}

void stopWaiting(Waiting waiting) {
  if (waiting == 0) return;
  for (auto& [path, waiters] : running()) {
    auto found =
        std::find_if(waiters.begin(), waiters.end(), [waiting](const Waiter& w) { return w.waiting == waiting; });
    if (found == waiters.end()) continue;
    // An emptied list keeps its entry, so a later fetch of this path still joins the running
    // download.
    waiters.erase(found);
    return;
  }
}

}  // namespace zem::ui::data::image_cache
