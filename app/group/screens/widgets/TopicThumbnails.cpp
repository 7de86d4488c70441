/*
 * Fills picture tiles from the shared cache or the network. A load that misses the cache goes from
 * the download to a background decode and then to `settle` on the main queue, which puts the
 * picture in the tile or drops it. A flag shared by the request's record and its callback marks
 * the end of each load, and a file-wide counter adds up the open loads of all the request objects.
 */
#include "app/group/screens/widgets/TopicThumbnails.h"

#include <memory>

#include "app/group/screens/widgets/GroupPictures.h"
#include "app/widgets/MyImageStyle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageFetch.h"
#include "app/group/data/PictureDownload.h"
#include "platform/net/NetError.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"

namespace {

// Goes up once for each download started in `load` and down at the first `settle` of that
// download, so it can outlast the object that started it.
size_t unsettledLoads = 0;  // main thread only

void removeThumbnailPlaceholder(UIImageView& tile) {
  if (auto* mark = tile.viewWithTag(TopicThumbnailRequests::kPlaceholderTag)) mark->removeFromSuperview();
}

void showThumbnailPlaceholder(UIImageView& tile) {
  // A tile that is loaded again still has its old mark; removing it first keeps one mark at a
  // time.
  removeThumbnailPlaceholder(tile);
  const double side = TopicThumbnailRequests::kPlaceholderSide;
  const CGSize size = tile.frame().size;
  auto mark = std::make_shared<UIImageView>(
      CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side));
  mark->setTag(TopicThumbnailRequests::kPlaceholderTag);
  mark->setContentMode(UIViewContentModeScaleAspectFit);
  mark->setImage(UIImage::imageNamed(TopicThumbnailRequests::kPlaceholderImage));
  tile.addSubview(mark);
  tile.setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
}

}  // namespace

TopicThumbnailRequests::~TopicThumbnailRequests() { cancelAll(); }

void TopicThumbnailRequests::load(UIImageView& tile, const std::string& litimg) {
  // The mirrored address is both what is requested and the cache key, so lookup and store agree.
  const std::string address = GroupPictures::mirroredAddress(litimg);
  if (auto cached = ImageCache::sharedImageCache().imageForKey(address)) {
    removeThumbnailPlaceholder(tile);
    tile.setImage(cached);
    return;
  }
  showThumbnailPlaceholder(tile);
  if (!GroupPictures::isNetworkAddress(address)) return;

  const CGFloat scale = UIScreen::mainScreen().scale();
  // Read here because the decode runs off the main thread and must not touch the tile.
  const CGSize points = tile.frame().size;
  std::weak_ptr<UIView> weak = tile.sharedView();
  auto settled = std::make_shared<bool>(false);
  // Every answer ends on the main queue, set into its tile or dropped.
  ++unsettledLoads;
  // Null means nothing to show. The count is still settled then, and also when the tile is gone.
  const auto settle = [weak, settled](UIImagePtr image) {
    if (!*settled) --unsettledLoads;
    *settled = true;
    auto shown = std::dynamic_pointer_cast<UIImageView>(weak.lock());
    if (!image || !shown) return;
    removeThumbnailPlaceholder(*shown);
    shown->setImage(std::move(image));
  };
  auto cancel = PictureDownload::start(
      address, kTimeoutSeconds, [settle, address, points, scale](HttpResponse response) {
        if (response.errorCode == NetError::kCancelled || response.statusCode != 200) return settle(nullptr);
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High),
            [address, points, scale, response = std::move(response)] {
              auto image = WebImageFetch::decode(response).image;
              if (image) {
                const CGSize size = image->size();
                // Compared in pixels: a picture 300 pixels wide is too large for a tile of 100
                // points at scale 2, which has 200.
                if (size.width * image->scale() > points.width * scale ||
                    size.height * image->scale() > points.height * scale) {
                  if (auto fitted = MyImageStyle().imageThatBestFit(image, points, scale > 1)) image = fitted;
                }
                ImageCache::sharedImageCache().storeImage(image, address);
              }
              return image;
            },
            [settle](auto image) { settle(image); });
      });
  requests_.push_back({std::move(cancel), std::move(settled)});
}

size_t TopicThumbnailRequests::unsettled() const {
  size_t count = 0;
  for (const auto& request : requests_) count += *request.settled ? 0 : 1;
  return count;
}

size_t TopicThumbnailRequests::unsettledEverywhere() { return unsettledLoads; }

void TopicThumbnailRequests::cancelAll() {
  // The records stay in the list, so count() does not drop.
  for (const auto& request : requests_) request.cancel.cancel();
}
