#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/kits/WebImageManagerDelegate.h"
#include "platform/kits/WebImageOperation.h"
#include "platform/ui/UIImage.h"

// The delegate of a download: both operations are optional (the kit's delegate).
using RemoteImageManagerDelegate = WebImageManagerDelegate;

// The screens' door to the image downloader and its cache: downloads reported to a
// delegate, pictures kept under keys of the caller's choosing, and the size and
// clearing of the disk cache. Main thread, except imageCacheSize.
class RemoteImageManager {
 public:
  // The running download, which the caller may keep or drop; the delegate is held
  // until it ends. An error goes to the failure operation, a finished picture to
  // the finishing one; nothing else is reported.
  static std::shared_ptr<WebImageOperation> downloadImageWithURL(const std::string& url, unsigned options,
                                                                 std::shared_ptr<RemoteImageManagerDelegate> delegate);
  static void downloadWithURL(const std::string& url, std::shared_ptr<RemoteImageManagerDelegate> delegate);

  // Memory, then disk (a disk hit is kept in memory too); nullptr for a key never stored.
  static UIImagePtr imageFromCacheForKey(const std::string& key);
  static void storeImage(const UIImagePtr& image, const std::string& key);
  // Empties the disk cache in the background.
  static void clearImageCache();
  // Bytes on disk, measured now: callers run it off the main thread.
  static uint64_t imageCacheSize();
};
