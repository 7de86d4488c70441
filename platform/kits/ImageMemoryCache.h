#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ui/UIImage.h"

// Decoded pictures by key, least recently used first out once the total cost
// (pixels) passes the limit. A picture costlier than the whole limit is not kept.
// Safe to use from any thread.
class ImageMemoryCache {
 public:
  // 16 Mpixels: 64 MiB of bitmaps.
  static constexpr int64_t kDefaultMaxCost = 16LL * 1024 * 1024;

  explicit ImageMemoryCache(int64_t maxCost = kDefaultMaxCost) : maxCost_(maxCost) {}

  UIImagePtr imageForKey(const std::string& key);
  void setImage(const std::string& key, UIImagePtr image);
  void removeImage(const std::string& key);
  void removeAll();

  int64_t maxCost() const;
  void setMaxCost(int64_t pixels);
  int64_t totalCost() const;
  size_t count() const;

  static int64_t costOf(const UIImage& image);

 private:
  using Entry = std::pair<std::string, UIImagePtr>;  // most recently used at the front

  void evictLocked();
  void eraseLocked(std::list<Entry>::iterator it);

  mutable std::mutex mutex_;
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  int64_t maxCost_;
  int64_t totalCost_ = 0;
};
