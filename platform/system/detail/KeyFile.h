#pragma once

// Private to platform/system: the keychain key in a file of its own (mode 0600, in
// a 0700 folder), for desktops without a secret service.

#include <optional>
#include <string>

#include "platform/crypto/Bytes.h"

namespace system_internal {

class KeyFile {
 public:
  explicit KeyFile(std::string path) : path_(std::move(path)) {}

  // The key in the file; when there is none (or it is not one key), a new random
  // key is written first. Two processes that start together agree on one key:
  // the file is created without replacing one that appeared meanwhile. Nothing
  // when the folder or the file cannot be made.
  std::optional<Bytes> loadOrCreate(size_t keySize) const;
  // The key in the file, or nothing (no file, or not one key of that size).
  std::optional<Bytes> load(size_t keySize) const;

  const std::string& path() const { return path_; }

 private:

  std::string path_;
};

}  // namespace system_internal
