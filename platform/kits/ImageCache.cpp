#include "platform/kits/ImageCache.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIViewController.h"

ImageCache& ImageCache::sharedImageCache() { return named(kDefaultNamespace); }

ImageCache& ImageCache::named(const std::string& nameSpace) {
  static std::mutex mutex;
  // Never destroyed: background work may still use a cache while the process exits.
  static auto* caches = new std::map<std::string, std::unique_ptr<ImageCache>>();
  std::lock_guard lock(mutex);
  auto& cache = (*caches)[nameSpace];
  if (!cache) cache = std::make_unique<ImageCache>(nameSpace, AppHome::cachesPath() + "/" + nameSpace);
  return *cache;
}

ImageCache::ImageCache(std::string nameSpace, std::string folder)
    : nameSpace_(std::move(nameSpace)), disk_(std::make_shared<ImageDiskCache>(std::move(folder))) {
  memoryWarning_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIViewController::kDidReceiveMemoryWarningNotification, nullptr,
      [this](const NSNotification&) { clearMemory(); });
}

ImageCache::~ImageCache() { NSNotificationCenter::defaultCenter().removeObserver(memoryWarning_); }

UIImagePtr ImageCache::decode(const std::vector<uint8_t>& bytes) { return UIImage::imageWithData(bytes); }

UIImagePtr ImageCache::imageForKey(const std::string& key) {
  if (auto image = memory_.imageForKey(key)) return image;
  auto image = imageFromDiskForKey(key);
  if (image) memory_.setImage(key, image);
  return image;
}

UIImagePtr ImageCache::imageFromMemoryForKey(const std::string& key) { return memory_.imageForKey(key); }

UIImagePtr ImageCache::imageFromDiskForKey(const std::string& key) const {
  auto bytes = disk_->read(key);
  return bytes ? decode(*bytes) : nullptr;
}

bool ImageCache::storeImage(const UIImagePtr& image, const std::string& key, ImageCacheStore where) {
  if (!image) return false;
  if (where == ImageCacheStore::MemoryOnly) return storeImage(image, {}, key, where);
  return storeImage(image, UIImagePNGRepresentation(*image), key, where);
}

bool ImageCache::storeImage(const UIImagePtr& image, const std::vector<uint8_t>& bytes, const std::string& key,
                            ImageCacheStore where) {
  if (!image) return false;
  if (where != ImageCacheStore::DiskOnly) memory_.setImage(key, image);
  if (where == ImageCacheStore::MemoryOnly) return true;
  return !bytes.empty() && disk_->write(key, bytes);
}

void ImageCache::removeImageForKey(const std::string& key, ImageCacheStore from) {
  if (from != ImageCacheStore::DiskOnly) memory_.removeImage(key);
  if (from != ImageCacheStore::MemoryOnly) disk_->remove(key);
}

void ImageCache::clearDisk(std::function<void()> completion) {
  DispatchQueue::global(DispatchQueue::Priority::Background).async([disk = disk_, completion = std::move(completion)] {
    disk->removeAll();
    if (completion) DispatchQueue::main().async(completion);
  });
}
