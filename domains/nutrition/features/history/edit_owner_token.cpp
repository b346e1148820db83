/*
 * Builds the owner token from eight random bytes and the clock, and hands out the stored one for
 * as long as the setting holds a non-empty string.
 */
#include "domains/nutrition/features/history/edit_owner_token.hpp"

#include <cstdint>
#include <cstdio>

#include "engine/runtime.hpp"
#include "src/core/local_settings.hpp"

namespace zem::domains::nutrition::features::history::edit_owner_token {

std::string make() {
  const std::string bytes = engine::runtime().secureRandomBytes(8);
  std::uint32_t groups[2] = {0, 0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Bytes 0 to 3 fill the first group, highest byte first, and bytes 4 to 7 the second; the
    // array has room for exactly the eight bytes requested.
    groups[i / 4] = (groups[i / 4] << 8) | static_cast<unsigned char>(bytes[i]);
  }
  const auto seconds = static_cast<unsigned long long>(engine::runtime().wallMs() / 1000);
  char token[64];
  // The mask clears the top bit, so ffffffff prints as 7fffffff.
  std::snprintf(token, sizeof token, "mobile-%08x-%08x-%08llx", groups[0] & 0x7fffffffu, groups[1] & 0x7fffffffu,
                seconds);
  return token;
}

std::string current(core::local_settings::LocalSettings& settings) {
  const Json stored = settings.get(settingKey, "");
  if (stored.is_string() && !stored.get<std::string>().empty()) return stored.get<std::string>();
  std::string token = make();
  settings.set(settingKey, token);
  return token;
}

}  // namespace zem::domains::nutrition::features::history::edit_owner_token
