#include "platform/kits/ImageDiskCache.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/PrivateFile.h"
#include "platform/crypto/Md5.h"

namespace fs = std::filesystem;

namespace image_disk_cache {

// Calls f for every entry of the folder; a missing folder has none.
template <class F>
void forEachEntry(const std::string& folder, F&& f) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) f(*it);
}

}  // namespace image_disk_cache

std::string ImageDiskCache::pathForKey(const std::string& key) const {
  return folder_ + "/" + Md5::hex(key);
}

bool ImageDiskCache::write(const std::string& key, const std::vector<uint8_t>& bytes) {
  std::lock_guard lock(mutex_);
  std::error_code error;
  if (!fs::is_directory(folder_, error)) {
    fs::create_directories(folder_, error);
    if (error) return false;
    fs::permissions(folder_, fs::perms::owner_all, error);
  }
  return PrivateFile::writeAtomically(
      pathForKey(key), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> ImageDiskCache::read(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto text = PrivateFile::read(pathForKey(key), kMaxFileBytes);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

bool ImageDiskCache::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  std::error_code error;
  return fs::is_regular_file(pathForKey(key), error);
}

void ImageDiskCache::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  std::error_code error;
  fs::remove(pathForKey(key), error);
}

void ImageDiskCache::removeAll() {
  std::lock_guard lock(mutex_);
  std::vector<fs::path> entries;
  image_disk_cache::forEachEntry(folder_, [&](const fs::directory_entry& entry) { entries.push_back(entry.path()); });
  for (const auto& path : entries) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
}

uint64_t ImageDiskCache::totalSize() const {
  std::lock_guard lock(mutex_);
  uint64_t total = 0;
  image_disk_cache::forEachEntry(folder_, [&](const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return;
    auto size = entry.file_size(error);
    if (!error) total += size;
  });
  return total;
}

size_t ImageDiskCache::fileCount() const {
  std::lock_guard lock(mutex_);
  size_t count = 0;
  image_disk_cache::forEachEntry(folder_, [&](const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.is_regular_file(error)) ++count;
  });
  return count;
}
