/*
 * Looks a picture up in the cache and then on the network under one address, on a global queue
 * because the fetch blocks, and hands the result back through MainQueueReply.
 */
#include "app/contest/screens/ContestPictures.h"

#include "app/contest/data/ContestRequests.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIImage.h"

void ContestPictures::load(const std::string& pictureUrl, const char* size, std::weak_ptr<void> owner, Done done) {
  const std::string key = ContestRequests::pictureAddress(pictureUrl, size);
  MainQueueReply::run(
      DispatchQueue::global(), std::move(owner),
      [key]() -> std::shared_ptr<UIImage> {
        if (auto cached = RemoteImageManager::imageFromCacheForKey(key)) return cached;
        const std::vector<uint8_t> body = ContestRequests::pictureBytesNow(key);
        // A missing body or undecodable data gives null and stores nothing, so a later load tries
        // the fetch again.
        if (body.empty()) return nullptr;
        auto image = UIImage::imageWithData(body);
        if (image) RemoteImageManager::storeImage(image, key);
        return image;
      },
      [done = std::move(done)](std::shared_ptr<UIImage> image) { done(std::move(image)); });
}
