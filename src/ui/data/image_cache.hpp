#pragma once
// Pictures addressed by URL, fetched once into the caches directory under a name derived from
// a hash of the URL and taken from there on every later draw.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services.hpp"

namespace zem::ui::data::image_cache {

inline constexpr std::uint64_t avatarSeed = 0;
inline constexpr std::uint64_t remoteImageSeed = 5381;

// h = (h x 33 + byte) mod 2147483647 over the bytes of the text.
std::uint64_t urlHash(std::string_view text, std::uint64_t seed);

// The URL unchanged when it is absolute (http or https, and with `keepDataUrls` a data URL),
// else the base without one trailing "/" joined by "/" to the URL without one leading "/".
std::string absoluteUrl(const std::string& baseUrl, const std::string& url, bool keepDataUrls = false);

// Whether the URL goes to the same scheme, host and port as the base URL; never for an empty base.
bool sameOrigin(const std::string& url, const std::string& baseUrl);

// The full path of a file of the caches directory.
std::string cachePath(const std::string& fileName);

// One caller's place among those waiting for a download; 0 is none.
using Waiting = std::uint64_t;

// Downloads the URL into the cache file; a fetch of a file whose download is still running
// waits for that download instead of starting a second one. `done` tells each caller whether
// the file is now complete; a failed download leaves no file under the name, so no broken file
// stands in for the picture later.
Waiting fetch(const std::string& url, const std::string& fileName, const engine::Headers& headers,
              std::function<void(bool complete)> done);

// The caller no longer waits: its `done` is dropped, and the download goes on for the others
// and for the cache. A picture widget stops waiting when it goes, so a screen redrawn while its
// pictures are on their way keeps one waiter per picture instead of one per redraw. Harmless for
// a finished, stopped or unknown wait.
void stopWaiting(Waiting waiting);

}  // namespace zem::ui::data::image_cache
