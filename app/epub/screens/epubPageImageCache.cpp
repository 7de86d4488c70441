/*
 * Keeps page entries in a map by index, with one mutex around each access. Lowering the capacity
 * removes nothing at once; the next add of a new index brings the map down to size.
 */
#include "app/epub/screens/epubPageImageCache.h"

#include <cstdlib>

#include "app/epub/data/records/epubPageCacheInfo.h"
#include "platform/ui/UIImage.h"

void epubPageImageCache::setCapacity(size_t capacity) {
  std::lock_guard lock(m_array_safe_locker);
  capacity_ = capacity;
}

size_t epubPageImageCache::capacity() const {
  std::lock_guard lock(m_array_safe_locker);
  return capacity_;
}

void epubPageImageCache::add(const std::shared_ptr<epubPageCacheInfo>& entry, int index) {
  if (!entry) return;
  std::lock_guard lock(m_array_safe_locker);
  if (entries_.count(index)) return;
  // With capacity 3 and pages 4, 5 and 6 held, adding 7 drops 4. On a tie the lower index goes.
  while (!entries_.empty() && entries_.size() >= capacity_) {
    auto farthest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (std::abs(it->first - index) > std::abs(farthest->first - index)) farthest = it;
    }
    entries_.erase(farthest);
  }
  if (!entry->_bmpData.empty()) {
    // The caller's entry is changed in place; bytes that do not decode stay as they are.
    if (auto image = UIImage::imageWithData(entry->_bmpData)) entry->_bmpData = UIImagePNGRepresentation(*image);
  }
  entries_.emplace(index, entry);
}

std::shared_ptr<epubPageCacheInfo> epubPageImageCache::lookup(int index) const {
  std::lock_guard lock(m_array_safe_locker);
  const auto found = entries_.find(index);
  return found == entries_.end() ? nullptr : found->second;
}

void epubPageImageCache::clear() {
  std::lock_guard lock(m_array_safe_locker);
  entries_.clear();
}

size_t epubPageImageCache::size() const {
  std::lock_guard lock(m_array_safe_locker);
  return entries_.size();
}
