#pragma once

#include <map>
#include <memory>
#include <mutex>

class epubPageCacheInfo;

// The reader's few rendered pages, by zero-based page index. The first entry for
// an index stays; a full cache gives up the entry farthest from the new index.
// Stored pictures become PNG, smaller than the engine's bitmaps. Any thread.
class epubPageImageCache {
 public:
  static constexpr size_t kCapacity = 3;
  static constexpr size_t kFacingPagesCapacity = 6;

  explicit epubPageImageCache(size_t capacity = kCapacity) : capacity_(capacity) {}

  void setCapacity(size_t capacity);
  size_t capacity() const;
  void add(const std::shared_ptr<epubPageCacheInfo>& entry, int index);
  std::shared_ptr<epubPageCacheInfo> lookup(int index) const;
  void clear();
  size_t size() const;
  bool contains(int index) const { return lookup(index) != nullptr; }

 private:
  mutable std::mutex m_array_safe_locker;
  std::map<int, std::shared_ptr<epubPageCacheInfo>> entries_;
  size_t capacity_;
};
