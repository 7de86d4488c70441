#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/ImageDiskCache.h"
#include "platform/kits/ImageMemoryCache.h"
#include "platform/ui/UIImage.h"

// Where a picture is stored or removed.
enum class ImageCacheStore { MemoryAndDisk, MemoryOnly, DiskOnly };

// Pictures by key (usually the address text) in two parts: decoded in memory
// (least recently used out first, by pixel cost; emptied when the application
// receives a memory warning) and encoded on disk in Library/Caches/<namespace>/.
// Disk operations are synchronous and may run on any thread, the main one too;
// the disk is emptied in the background.
class ImageCache {
 public:
  static constexpr const char* kDefaultNamespace = "default";

  // The cache of the default namespace.
  static ImageCache& sharedImageCache();
  // The one cache of a namespace (a fixed name of the program, such as
  // "groupMemberPic"), made on first use in the app home's caches.
  static ImageCache& named(const std::string& nameSpace);

  // A cache on a folder of its own choosing (tests, benchmarks). Two objects on
  // one folder see each other's disk copies.
  ImageCache(std::string nameSpace, std::string folder);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  const std::string& nameSpace() const { return nameSpace_; }
  const std::string& folder() const { return disk_->folder(); }
  // The file that holds the disk copy of a key.
  std::string diskPathForKey(const std::string& key) const { return disk_->pathForKey(key); }

  // Memory first, then disk; a disk hit is also kept in memory.
  UIImagePtr imageForKey(const std::string& key);
  UIImagePtr imageFromMemoryForKey(const std::string& key);
  // The disk copy alone, decoded; memory is left as it is.
  UIImagePtr imageFromDiskForKey(const std::string& key) const;
  bool diskImageExists(const std::string& key) const { return disk_->contains(key); }

  // The disk copy is the picture as PNG. False when a disk copy was asked for and
  // could not be written.
  bool storeImage(const UIImagePtr& image, const std::string& key,
                  ImageCacheStore where = ImageCacheStore::MemoryAndDisk);
  // The same with the picture's own encoded bytes (as downloaded) as the disk copy.
  bool storeImage(const UIImagePtr& image, const std::vector<uint8_t>& bytes, const std::string& key,
                  ImageCacheStore where = ImageCacheStore::MemoryAndDisk);

  void removeImageForKey(const std::string& key, ImageCacheStore from = ImageCacheStore::MemoryAndDisk);
  void clearMemory() { memory_.removeAll(); }
  // Empties the disk part on a background queue; `completion` then runs on the
  // main queue.
  void clearDisk(std::function<void()> completion = {});
  // The bytes stored on disk, measured now.
  uint64_t diskSize() const { return disk_->totalSize(); }
  size_t diskCount() const { return disk_->fileCount(); }

 private:
  static UIImagePtr decode(const std::vector<uint8_t>& bytes);

  std::string nameSpace_;
  ImageMemoryCache memory_;
  std::shared_ptr<ImageDiskCache> disk_;  // shared with a clearing under way
  NSNotificationCenter::ObserverToken memoryWarning_;
};
