#include "platform/kits/ImageMemoryCache.h"

int64_t ImageMemoryCache::costOf(const UIImage& image) {
  return int64_t(image.pixelWidth()) * image.pixelHeight();
}

UIImagePtr ImageMemoryCache::imageForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second);
  return found->second->second;
}

void ImageMemoryCache::setImage(const std::string& key, UIImagePtr image) {
  std::lock_guard lock(mutex_);
  if (auto found = index_.find(key); found != index_.end()) eraseLocked(found->second);
  if (!image || costOf(*image) > maxCost_) return;
  totalCost_ += costOf(*image);
  order_.emplace_front(key, std::move(image));
  index_[key] = order_.begin();
  evictLocked();
}

void ImageMemoryCache::removeImage(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (auto found = index_.find(key); found != index_.end()) eraseLocked(found->second);
}

void ImageMemoryCache::removeAll() {
  std::lock_guard lock(mutex_);
  order_.clear();
  index_.clear();
  totalCost_ = 0;
}

int64_t ImageMemoryCache::maxCost() const {
  std::lock_guard lock(mutex_);
  return maxCost_;
}

void ImageMemoryCache::setMaxCost(int64_t pixels) {
  std::lock_guard lock(mutex_);
  maxCost_ = pixels;
  evictLocked();
}

int64_t ImageMemoryCache::totalCost() const {
  std::lock_guard lock(mutex_);
  return totalCost_;
}

size_t ImageMemoryCache::count() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void ImageMemoryCache::evictLocked() {
  while (totalCost_ > maxCost_ && !order_.empty()) eraseLocked(std::prev(order_.end()));
}

void ImageMemoryCache::eraseLocked(std::list<Entry>::iterator it) {
  totalCost_ -= costOf(*it->second);
  index_.erase(it->first);
  order_.erase(it);
}
