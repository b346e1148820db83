/*
 * Builds tokens, digests and password hashes on OpenSSL and throws when a primitive fails.
 * Passwords are stored as one '$'-separated text that carries its own iteration count and salt,
 * which verifyPassword splits and recomputes.
 */
#include "tools/stand_in/crypto.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace zem::stand_in::crypto {

namespace {

constexpr std::size_t hashBytes = 32;

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  // Any result but 1 throws, since the string would otherwise go out still filled with zeros.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("no secure random bytes");
  }
  return bytes;
}

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type keeps byte >> 4 within 0..15; a negative char would index before the table.
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

std::string pbkdf2(std::string_view password, std::string_view salt, int iterations) {
  std::string out(hashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw std::runtime_error("pbkdf2 failed");
  }
  return hex(out);
}

// Empty parts are kept, so "a$$b" gives three and a text without the separator gives one.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::string randomToken(std::size_t count) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string bytes = randomBytes(count);
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (unsigned char byte : bytes) {
    // Old bits may shift out at the top; only the lowest held bits, at most 13 here, are still
    // needed.
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += alphabet[(bits >> held) & 63];
    }
  }
  // Leftover bits are padded with zeros on the right: 32 bytes are 256 bits, so 42 characters and
  // 4 bits, 43 in all.
  if (held > 0) out += alphabet[(bits << (6 - held)) & 63];
  return out;
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("sha256 failed");
  }
  return hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string hashPassword(std::string_view password, int iterations) {
  std::string salt = hex(randomBytes(16));
  // The salt goes in as its hex text, not as the raw bytes. verifyPassword passes the same text,
  // so changing one side alone would make stored hashes fail.
  return "pbkdf2_sha256$" + std::to_string(iterations) + "$" + salt + "$" + pbkdf2(password, salt, iterations);
}

bool verifyPassword(std::string_view password, std::string_view stored) {
  auto parts = split(stored, '$');
  if (parts.size() != 4 || parts[0] != "pbkdf2_sha256") return false;
  int iterations = 0;
  auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // The count must fill its whole part, so "1000x", an overflowing number and 0 are refused.
  if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1) return false;
  // Using the stored count keeps older hashes valid when the default changes.
  return equalSecret(pbkdf2(password, parts[2], iterations), parts[3]);
}

bool equalSecret(std::string_view a, std::string_view b) {
  // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zem::stand_in::crypto
