/*
 * Answers picture requests for assets, either on the caller's thread or through the high-priority
 * global queue. An asynchronous request is entered in a mutex-guarded map before its work is
 * queued; the worker then makes the picture with the function the synchronous path also uses, and
 * the reply removes the entry and calls the handler. Cancelling only sets a flag in that map,
 * which is read before the picture is made and again just before the answer.
 */
#include "platform/system/PHImageManager.h"

#include <mutex>
#include <map>

#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/PHAsset.h"
#include "platform/system/detail/AssetPictures.h"
#include "platform/system/detail/LibraryQueue.h"
#include "platform/system/detail/MediaLibraryFolder.h"
#include "platform/core/DispatchQueue.h"

namespace ph_image_manager {

// Asynchronous requests not yet answered, and whether they were cancelled.
std::mutex& pendingMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<PHImageRequestID, bool>& pending() {
  static std::map<PHImageRequestID, bool> requests;
  return requests;
}

bool isCancelled(PHImageRequestID id) {
  std::lock_guard lock(pendingMutex());
  const auto it = pending().find(id);
  return it != pending().end() && it->second;
}

// Ends the request; true when it was cancelled.
bool finish(PHImageRequestID id) {
  // Reading the flag and erasing the entry share one lock, so a cancel either comes first and is
  // reported here, or finds no entry and changes nothing.
  std::lock_guard lock(pendingMutex());
  const auto it = pending().find(id);
  const bool cancelled = it != pending().end() && it->second;
  if (it != pending().end()) pending().erase(it);
  return cancelled;
}

NSError unavailable() {
  return NSError{ALAssetsLibraryErrorDomain, ALAssetsLibraryDataUnavailableError, "The asset has no picture."};
}

}  // namespace ph_image_manager

PHImageManager& PHImageManager::defaultManager() {
  static PHImageManager manager;
  return manager;
}

UIImagePtr PHImageManager::imageForAsset(const PHAsset& asset, CGSize targetSize, PHImageContentMode contentMode,
                                         std::optional<NSError>& error) {
  const MediaAsset& record = asset.record();
  UIImagePtr image;
  if (record.kind == MediaKind::Photo) {
    // Both sides must be zero for the thumbnail: {0, 100} goes on to the full picture and is
    // scaled.
    if (targetSize.width == 0 && targetSize.height == 0) {
      image = AssetPictures::aspectRatioThumbnail(record.path);
    } else if (const std::optional<AssetPictures::Stored> stored = AssetPictures::fullResolution(record.path)) {
      // With scale 1 a point equals a pixel, the unit of the target size.
      const UIImagePtr upright = UIImage::imageWithImage(*stored->image, 1, stored->orientation);
      const bool maximum = targetSize.width < 0 && targetSize.height < 0;
      image = maximum ? upright
                      : AssetPictures::scaledToBounds(*upright, targetSize.width, targetSize.height,
                                                      contentMode == PHImageContentModeAspectFill);
    }
  }
  // Reached without an image by every asset that is not a photo too. The error is written only on
  // failure, never cleared, so callers pass an empty one.
  if (!image) error = ph_image_manager::unavailable();
  return image;
}

PHImageRequestID PHImageManager::requestImageForAsset(const std::shared_ptr<PHAsset>& asset, CGSize targetSize,
                                                      PHImageContentMode contentMode,
                                                      const PHImageRequestOptions* options,
                                                      ResultHandler resultHandler) {
  const PHImageRequestID id = next_++;
  if (!asset) return PHInvalidImageRequestID;
  if (options && options->synchronous) {
    // A synchronous request gets no entry in the map, so cancelling its id has no effect.
    std::optional<NSError> error;
    const UIImagePtr image = imageForAsset(*asset, targetSize, contentMode, error);
    if (resultHandler) resultHandler(image, PHImageResultInfo{false, false, error});
    return id;
  }
  {
    // The entry must exist before the work is queued; added later, it could follow the answer and
    // stay in the map for good.
    std::lock_guard lock(ph_image_manager::pendingMutex());
    ph_image_manager::pending()[id] = false;
  }
  // Made on the calling thread, since the queue of the answer depends on who asked.
  const LibraryQueue::Reply reply;
  DispatchQueue::global(DispatchQueue::Priority::High).async([asset, targetSize, contentMode, id, reply,
                                                              resultHandler = std::move(resultHandler)] {
    PHImageResultInfo info;
    UIImagePtr image;
    if (ph_image_manager::isCancelled(id)) info.cancelled = true;
    else image = imageForAsset(*asset, targetSize, contentMode, info.error);
    reply.deliver([image, info, id, resultHandler] {
      PHImageResultInfo answered = info;
      // A cancel that came while the picture was being made replaces the whole answer, error
      // included.
      if (ph_image_manager::finish(id)) answered = PHImageResultInfo{false, true, std::nullopt};
      if (resultHandler) resultHandler(answered.cancelled ? nullptr : image, answered);
    });
  });
  return id;
}

void PHImageManager::cancelImageRequest(PHImageRequestID requestID) {
  std::lock_guard lock(ph_image_manager::pendingMutex());
  const auto it = ph_image_manager::pending().find(requestID);
  if (it != ph_image_manager::pending().end()) it->second = true;
}
