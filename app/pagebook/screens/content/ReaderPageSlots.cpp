/*
 * Keeps the page entries and the two shared sizes behind a single mutex, so decoding threads and
 * the reader see consistent values. createPageCache sets the number of slots, and until it runs
 * the lookups return nullptr and stores are dropped. Entries are handed out as shared pointers, so
 * one that a caller holds survives the eviction of its slot.
 */
#include "app/pagebook/screens/content/ReaderPageSlots.h"

#include <algorithm>

#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"

void ReaderPageSlots::createPageCache(int32_t pages) {
  std::lock_guard lock(slotMutex_);
  // Replaces the earlier slots as well; a negative count gives an empty list.
  pageCache_.assign(static_cast<size_t>(std::max<int32_t>(pages, 0)), nullptr);
}

size_t ReaderPageSlots::slotCount() const {
  std::lock_guard lock(slotMutex_);
  return pageCache_.size();
}

std::shared_ptr<CacheModel> ReaderPageSlots::cacheEntry(int64_t page) const {
  std::lock_guard lock(slotMutex_);
  if (page < 0 || page >= static_cast<int64_t>(pageCache_.size())) return nullptr;
  return pageCache_[static_cast<size_t>(page)];
}

void ReaderPageSlots::setCacheEntry(int64_t page, std::shared_ptr<CacheModel> entry) {
  std::lock_guard lock(slotMutex_);
  if (page >= 0 && page < static_cast<int64_t>(pageCache_.size())) pageCache_[static_cast<size_t>(page)] = std::move(entry);
}

std::vector<std::shared_ptr<CacheModel>> ReaderPageSlots::entries() const {
  std::vector<std::shared_ptr<CacheModel>> held;
  std::lock_guard lock(slotMutex_);
  for (const auto& entry : pageCache_)
    if (entry) held.push_back(entry);
  return held;
}

// Works in two steps: entries are moved out under the lock, and their views are removed after it
// is released. View code therefore doesn't run with the mutex held, where a call back into this
// class would deadlock. With page 5 current, slots 4, 5 and 6 stay.
void ReaderPageSlots::removeExcessCache(int64_t current) {
  std::vector<std::shared_ptr<CacheModel>> dropped;
  {
    std::lock_guard lock(slotMutex_);
    for (size_t i = 0; i < pageCache_.size(); ++i) {
      const auto page = static_cast<int64_t>(i);
      if (pageCache_[i] && (page < current - 1 || page > current + 1)) {
        dropped.push_back(std::move(pageCache_[i]));
        pageCache_[i] = nullptr;
      }
    }
  }
  for (const auto& entry : dropped) {
    if (entry->rsView()) entry->rsView()->removeFromSuperview();
  }
}

CGSize ReaderPageSlots::viewSize() const {
  std::lock_guard lock(slotMutex_);
  return viewSize_;
}

void ReaderPageSlots::setViewSize(CGSize size) {
  std::lock_guard lock(slotMutex_);
  viewSize_ = size;
}

CGSize ReaderPageSlots::landeScapeModeBaseSize() const {
  std::lock_guard lock(slotMutex_);
  return landeScapeModeBaseSize_;
}

bool ReaderPageSlots::growLandscapeBase(CGSize imageSize) {
  std::lock_guard lock(slotMutex_);
  // The base starts at height 0 and can only grow. From 900, an image 903 high is refused and one
  // 904 high replaces the base, width included.
  if (imageSize.height - landeScapeModeBaseSize_.height <= kLandscapeGrowth) return false;
  landeScapeModeBaseSize_ = imageSize;
  return true;
}
