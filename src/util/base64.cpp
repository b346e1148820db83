/*
 * Turns bytes into Base64 and back, and builds on that to carry image files as data URLs. One
 * table made from the alphabet at compile time serves decode twice: it filters out foreign
 * characters and then gives the value of each one kept. Both file functions check the bare name
 * before the runtime resolves it to a path, and report a failure as a code. When writing, the URL
 * is checked before the file is opened, so a malformed one leaves the file as it was.
 */
#include "src/util/base64.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/runtime.hpp"

namespace zem::util::base64 {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int padding = 64;
constexpr int notBase64 = -1;

constexpr std::array<int, 256> makeValues() {
  std::array<int, 256> values{};
  for (auto& value : values) value = notBase64;
  for (std::size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  // "=" gets 64, one past the highest real value of 63, so decode can keep it as a place in its
  // group while dropping what is marked notBase64.
  values['='] = padding;
  return values;
}

constexpr std::array<int, 256> values = makeValues();

bool isImageSubtypeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '+' ||
         c == '-';
}

// The Base64 text of a "data:image/<subtype>;base64,<text>" URL with a non-empty text.
std::optional<std::string_view> imagePayload(std::string_view url) {
  constexpr std::string_view prefix = "data:image/", marker = ";base64,";
  if (!url.starts_with(prefix)) return std::nullopt;
  std::size_t end = prefix.size();
  while (end < url.size() && isImageSubtypeChar(url[end])) ++end;
  // A subtype of at least one character is required. The scan stops at url.size() at the latest,
  // where substr gives an empty view instead of throwing.
  if (end == prefix.size() || url.substr(end, marker.size()) != marker) return std::nullopt;
  std::string_view payload = url.substr(end + marker.size());
  if (payload.empty()) return std::nullopt;
  return payload;
}

// Names a file inside the directory itself, never a path out of it.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::optional<std::string> pathFor(const std::string& fileName, engine::Dir dir) {
  if (!isPlainFileName(fileName)) return std::nullopt;
  return engine::runtime().files().pathFor(fileName, dir);
}

}  // namespace

std::string encode(std::string_view bytes) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Missing bytes enter as zeros so that the group is 24 bits wide and the shifts below fit
      // short groups too.
      group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // `count` bytes fill count + 1 characters and "=" takes the rest: the single byte "M" (77)
      // splits into 19 and 16, giving "TQ==".
      out += k <= count ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string decode(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (values[static_cast<unsigned char>(c)] != notBase64) kept += c;
  }
  std::string out;
  out.reserve(kept.size() / 4 * 3 + 3);
  for (std::size_t i = 0; i < kept.size(); i += 4) {
    auto valueAt = [&](std::size_t k) -> std::optional<std::uint32_t> {
      if (i + k >= kept.size()) return std::nullopt;
      int value = values[static_cast<unsigned char>(kept[i + k])];
      if (value == padding) return std::nullopt;
      return static_cast<std::uint32_t>(value);
    };
    auto third = valueAt(2), fourth = valueAt(3);
    std::uint32_t group = (valueAt(0).value_or(0) << 18) | (valueAt(1).value_or(0) << 12) |
                          (third.value_or(0) << 6) | fourth.value_or(0);
    out += static_cast<char>((group >> 16) & 0xFF);
    // The third and fourth characters decide how many bytes follow the first: "TQ==" has neither
    // and gives just "M".
    if (third) out += static_cast<char>((group >> 8) & 0xFF);
    if (fourth) out += static_cast<char>(group & 0xFF);
  }
  return out;
}

Outcome fileDataUrl(const std::string& fileName, engine::Dir dir) {
  auto path = pathFor(fileName, dir);
  if (!path) return {std::nullopt, "file_unavailable"};
  auto read = engine::runtime().files().read(*path);
  if (!read.ok) return {std::nullopt, "file_unavailable"};
  if (read.data.empty()) return {std::nullopt, "file_empty"};
  return {"data:image/png;base64," + encode(read.data), {}};
}

Outcome writeDataUrl(std::string_view dataUrl, const std::string& fileName, engine::Dir dir) {
  auto payload = imagePayload(dataUrl);
  if (!payload) return {std::nullopt, "invalid_data_url"};
  auto path = pathFor(fileName, dir);
  if (!path) return {std::nullopt, "file_unavailable"};
  if (!engine::runtime().files().write(*path, decode(*payload)).ok) return {std::nullopt, "file_unavailable"};
  return {fileName, {}};
}

}  // namespace zem::util::base64
