#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/CGGeometry.h"

class CacheModel;

// The page reader's slots, one per page of the book: the entry of a page that holds
// a page view (the current page and its neighbours), else the empty marker; with the
// landscape base size, which the decoded pages grow, and the area's view size. The
// decoding threads read them: every read and change takes the slots' own lock, never
// held while waiting for anything.
class ReaderPageSlots {
 public:
  static constexpr double kLandscapeGrowth = 3;  // points a page must outgrow the base by

  // Empty slots for the book's pages.
  void createPageCache(int32_t pages);
  size_t slotCount() const;
  // The slot's entry, nullptr for the empty marker (or a page outside the book).
  std::shared_ptr<CacheModel> cacheEntry(int64_t page) const;
  // Puts the entry in its page's slot (none outside the book).
  void setCacheEntry(int64_t page, std::shared_ptr<CacheModel> entry);
  // The entries held now, in page order.
  std::vector<std::shared_ptr<CacheModel>> entries() const;
  // Empties the slots beyond the page's neighbours; their page views leave the area.
  void removeExcessCache(int64_t current);

  CGSize viewSize() const;
  void setViewSize(CGSize size);
  CGSize landeScapeModeBaseSize() const;
  // A decoded page taller than the base by more than the growth becomes the base;
  // true when it did.
  bool growLandscapeBase(CGSize imageSize);

 private:
  mutable std::mutex slotMutex_;
  std::vector<std::shared_ptr<CacheModel>> pageCache_;
  CGSize landeScapeModeBaseSize_{};
  CGSize viewSize_{};
};
