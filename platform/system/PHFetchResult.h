#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum PHAssetMediaType {
  PHAssetMediaTypeUnknown = 0,
  PHAssetMediaTypeImage = 1,
  PHAssetMediaTypeVideo = 2,
  PHAssetMediaTypeAudio = 3,
};

// What a fetch keeps: only assets of one media type, newest first instead of oldest.
struct PHFetchOptions {
  std::optional<PHAssetMediaType> mediaType;
  bool newestFirst = false;
};

// The ordered objects a fetch found.
template <class T>
class PHFetchResult {
 public:
  using Ptr = std::shared_ptr<T>;

  PHFetchResult() = default;
  explicit PHFetchResult(std::vector<Ptr> objects) : objects_(std::move(objects)) {}

  long count() const { return static_cast<long>(objects_.size()); }
  // nullptr outside the range.
  Ptr objectAtIndex(long index) const {
    return index >= 0 && index < count() ? objects_[static_cast<size_t>(index)] : nullptr;
  }
  Ptr firstObject() const { return objectAtIndex(0); }
  Ptr lastObject() const { return objectAtIndex(count() - 1); }
  void enumerateObjectsUsingBlock(const std::function<void(const Ptr& object, long index, bool& stop)>& block) const {
    bool stop = false;
    for (size_t i = 0; i < objects_.size() && !stop; ++i) block(objects_[i], static_cast<long>(i), stop);
  }
  const std::vector<Ptr>& objects() const { return objects_; }

 private:
  std::vector<Ptr> objects_;
};
