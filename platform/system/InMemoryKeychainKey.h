#pragma once

#include "platform/system/KeychainKeySource.h"

// A key that lives only in this object (tests): random unless given. Stores that
// share the object read each other's files, as two starts of the client would.
class InMemoryKeychainKey : public KeychainKeySource {
 public:
  InMemoryKeychainKey();
  explicit InMemoryKeychainKey(Bytes key) : key_(std::move(key)) {}

  std::optional<Bytes> storeKey() override { return key_; }

 private:
  const Bytes key_;
};
