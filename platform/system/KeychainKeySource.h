#pragma once

#include <optional>

#include "platform/crypto/Bytes.h"

// Where the keychain store's 256-bit key lives; never inside the store's file.
// Implementations are safe to call from several threads.
class KeychainKeySource {
 public:
  virtual ~KeychainKeySource() = default;

  // The key, made and kept on first use. Nothing when no key can be had now (the
  // store then reads as empty and refuses writes, leaving its file alone).
  virtual std::optional<Bytes> storeKey() = 0;
};
