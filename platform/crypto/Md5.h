#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/crypto/Bytes.h"

// MD5 (RFC 1321). Either all at once (digest, hex) or fed piece by piece:
//   Md5 md5; md5.update(a); md5.update(b); std::string h = md5.finishHex();
// An object is used by one thread at a time; after finish it starts over.
class Md5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void update(ByteView bytes);
  void update(std::string_view text) { update(asBytes(text)); }
  Digest finish();
  std::string finishHex(bool upperCase = false);

  static Digest digest(ByteView bytes);
  // 32 hexadecimal digits, lower case unless asked otherwise.
  static std::string hex(ByteView bytes, bool upperCase = false);
  static std::string hex(std::string_view text, bool upperCase = false) {
    return hex(asBytes(text), upperCase);
  }
  // The digest of a whole file, or nothing when it cannot be read.
  static std::optional<std::string> fileHex(const std::string& path, bool upperCase = false);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
