/*
 * Wraps OpenSSL's block coder in strings sized beforehand. Decoding first checks length, alphabet
 * and padding itself, then cuts off the zero bytes that padding leaves behind.
 */
#include "tools/stand_in/base64.hpp"

#include <openssl/evp.h>

#include <algorithm>

namespace zem::stand_in::base64 {

std::string encode(std::string_view bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::optional<std::string> decode(std::string_view text) {
  // EVP_DecodeBlock skips blanks around the text and counts padding as zero bytes, so both are
  // checked here first.
  static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (text.size() % 4 != 0) return std::nullopt;
  // For an empty or all-'=' text the search gives npos, and npos + 1 wraps to 0: "====" counts 4
  // paddings and is refused, "" counts none.
  std::size_t padding = text.size() - std::min(text.size(), text.find_last_not_of('=') + 1);
  if (padding > 2 || text.substr(0, text.size() - padding).find_first_not_of(alphabet) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string bytes(3 * (text.size() / 4), '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // "TWE=" decodes to three bytes, the last one padding, so two remain.
  bytes.resize(static_cast<std::size_t>(written) - padding);
  return bytes;
}

}  // namespace zem::stand_in::base64
