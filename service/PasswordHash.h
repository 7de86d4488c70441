#pragma once

#include <string>

// Stored passwords: salted PBKDF2-HMAC-SHA256, kept as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The clear password is never stored.
namespace PasswordHash {

inline constexpr int kIterations = 120000;

// A new hash with a fresh random salt of 16 bytes.
std::string make(const std::string& password, int iterations = kIterations);
// Whether `password` gives `stored` (compared in constant time); false for a stored
// text of another form.
bool verify(const std::string& password, const std::string& stored);

}  // namespace PasswordHash
