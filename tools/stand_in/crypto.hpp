#pragma once
// Secrets of the stand-in: random tokens and codes, their stored hashes, password hashes.
#include <string>
#include <string_view>

namespace zem::stand_in::crypto {

// `count` bytes from OpenSSL's secure generator as URL-safe Base64 without padding.
std::string randomToken(std::size_t count = 32);
// SHA-256 as lower-case hex: how tokens and one-time codes are stored.
std::string sha256Hex(std::string_view text);

// "pbkdf2_sha256$<iterations>$<salt hex>$<hash hex>" with a fresh 16-byte salt.
std::string hashPassword(std::string_view password, int iterations = 100000);
// False for a wrong password and for a stored text of another shape.
bool verifyPassword(std::string_view password, std::string_view stored);

// Comparison whose time does not depend on where the texts differ.
bool equalSecret(std::string_view a, std::string_view b);

}  // namespace zem::stand_in::crypto
