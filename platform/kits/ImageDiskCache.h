#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Encoded pictures in one folder, one file per key, named by the MD5 hex digest
// of the key: no key can name a path, so nothing is ever written outside the
// folder. Files are written whole through a temporary file (0600); the folder is
// made (0700) on the first write. Operations are synchronous and serialised.
class ImageDiskCache {
 public:
  // Pictures are never larger than an answer the HTTP client keeps in memory.
  static constexpr size_t kMaxFileBytes = 32u << 20;

  explicit ImageDiskCache(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  std::string pathForKey(const std::string& key) const;

  bool write(const std::string& key, const std::vector<uint8_t>& bytes);
  std::optional<std::vector<uint8_t>> read(const std::string& key) const;
  bool contains(const std::string& key) const;
  void remove(const std::string& key);
  // Every file of the folder, also ones left by an interrupted write.
  void removeAll();
  // The bytes of all files in the folder.
  uint64_t totalSize() const;
  size_t fileCount() const;

 private:
  std::string folder_;
  mutable std::mutex mutex_;
};
