/*
 * Forwards the screens' image requests to the process-wide downloader and image cache. It keeps no
 * state of its own, so downloads and cached pictures are shared by all callers.
 */
#include "app/widgets/RemoteImageManager.h"

#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"

std::shared_ptr<WebImageOperation> RemoteImageManager::downloadImageWithURL(
    const std::string& url, unsigned options, std::shared_ptr<RemoteImageManagerDelegate> delegate) {
  return WebImageManager::shared().downloadImage(url, options, std::move(delegate));
}

void RemoteImageManager::downloadWithURL(const std::string& url, std::shared_ptr<RemoteImageManagerDelegate> delegate) {
  // Uses option value 0 and drops the returned operation, so a caller that wants to hold on to the
  // download uses downloadImageWithURL.
  downloadImageWithURL(url, 0, std::move(delegate));
}

UIImagePtr RemoteImageManager::imageFromCacheForKey(const std::string& key) {
  return ImageCache::sharedImageCache().imageForKey(key);
}

void RemoteImageManager::storeImage(const UIImagePtr& image, const std::string& key) {
  // A null picture is ignored and leaves whatever the key already holds.
  if (image) ImageCache::sharedImageCache().storeImage(image, key);
}

void RemoteImageManager::clearImageCache() { ImageCache::sharedImageCache().clearDisk(); }

uint64_t RemoteImageManager::imageCacheSize() { return ImageCache::sharedImageCache().diskSize(); }
