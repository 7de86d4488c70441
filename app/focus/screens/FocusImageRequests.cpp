/*
 * Fills image views from the shared cache or the network and keeps a handle on each request so
 * that an owner can drop them together. load shows a cached picture or puts up the placeholder and
 * starts a fetch; the answer is decoded off the main queue and swaps the placeholder for the
 * picture. Each request shares a flag with its callbacks, which cancelAll sets. load does not stop
 * an earlier request for the same view, so cancelAll comes before a view is given to another item.
 */
#include "app/focus/screens/FocusImageRequests.h"

#include "app/focus/data/FocusPictureFetch.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageFetch.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "app/foundation/GlobalEncoder.h"

FocusImageRequests::~FocusImageRequests() { cancelAll(); }

void FocusImageRequests::addPlaceHolderImageForImageview(UIImageView& view, bool avatar) {
  // The tag keeps it to one mark per view, however often load runs.
  if (view.viewWithTag(kPlaceholderTag)) return;
  // Centred in the view; a view not placed yet is taken as a 40-point avatar or a
  // 76-point thumbnail.
  const CGSize size = view.bounds().size;
  // Width and height fall back separately; an unplaced thumbnail gets its mark at (76 - 22) / 2 =
  // 27, an avatar at 9.
  const double side = avatar ? 40 : 76;
  const double x = ((size.width > 0 ? size.width : side) - kPlaceholderSide) / 2;
  const double y = ((size.height > 0 ? size.height : side) - kPlaceholderSide) / 2;
  auto mark = std::make_shared<UIImageView>(CGRectMake(x, y, kPlaceholderSide, kPlaceholderSide));
  mark->setTag(kPlaceholderTag);
  mark->setBackgroundColor(UIColor::clearColor());
  mark->setContentMode(UIViewContentModeScaleAspectFit);
  mark->setImage(UIImage::imageNamed(kPlaceholderImage));
  view.addSubview(mark);
  view.setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
}

void FocusImageRequests::removePlaceHolderImageForImageview(UIImageView& view) {
  if (auto* mark = view.viewWithTag(kPlaceholderTag)) mark->removeFromSuperview();
}

void FocusImageRequests::load(UIImageView& view, const std::string& url, bool avatar) {
  const std::string address = GroupPictures::mirroredAddress(url);
  if (auto cached = ImageCache::sharedImageCache().imageForKey(address)) {
    view.setImage(cached);
    removePlaceHolderImageForImageview(view);
    return;
  }
  // Clears the picture a recycled view still holds, which would otherwise show until the new one
  // arrives.
  view.setImage(nullptr);
  addPlaceHolderImageForImageview(view, avatar);
  if (!GroupPictures::isNetworkAddress(address)) return;

  // The request goes out escaped and the answer names the escaped address, so
  // the check compares the escaped forms (an address with Chinese characters
  // would otherwise never match its answer).
  const std::string requested = GlobalEncoder::URLEscapedAddress(address);
  std::weak_ptr<UIView> weak = view.sharedView();
  // The callbacks capture this flag and not the object, so they can run after the object is gone.
  auto detached = std::make_shared<std::atomic<bool>>(false);
  auto cancel = FocusPictureFetch::fetch(
      requested, kTimeoutSeconds, [weak, detached, address](HttpResponse response) {
        if (*detached) return;
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High),
            [address, response = std::move(response)] {
              auto image = WebImageFetch::decode(response).image;
              // Stored under the unescaped address, the key that load looks up, and stored even if
              // the request is detached during decoding.
              if (image) ImageCache::sharedImageCache().storeImage(image, address);
              return image;
            },
            [weak, detached](UIImagePtr image) {
              auto shown = std::dynamic_pointer_cast<UIImageView>(weak.lock());
              // Checked a second time because cancelAll may have run while the picture was being
              // decoded.
              if (!image || *detached || !shown) return;
              shown->setImage(image);
              removePlaceHolderImageForImageview(*shown);
            });
      });
  // Entries stay after completion; cancelAll is what removes them.
  requests_.push_back({std::move(cancel), std::move(detached)});
}

void FocusImageRequests::cancelAll() {
  // The flag is set before the cancel, so an answer that the cancel itself sets off is already
  // ignored.
  for (const auto& request : requests_) {
    *request.detached = true;
    request.cancel.cancel();
  }
  requests_.clear();
}
