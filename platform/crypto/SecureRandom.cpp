#include "platform/crypto/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "platform/crypto/Hex.h"

void SecureRandom::fill(uint8_t* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = getrandom(data + done, count - done, 0);
    if (got > 0) {
      done += static_cast<size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // Without a random source no key, salt or vector may be made: predictable
      // output would be worse than stopping.
      std::abort();
    }
  }
}

Bytes SecureRandom::bytes(size_t count) {
  Bytes result(count);
  fill(result.data(), result.size());
  return result;
}

std::string SecureRandom::uuidString() {
  Bytes b = bytes(16);
  b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
  const std::string hex = Hex::encode(b, true);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20);
}
