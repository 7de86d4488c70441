/*
 * Recognises and rewrites picture addresses, and loads pictures as thumbnails. A load passes from
 * the shared downloader to a high-priority background queue for scaling, then to the main queue
 * for the caller's callback.
 */
#include "app/group/screens/widgets/GroupPictures.h"

#include <cmath>

#include "app/foundation/ServiceHosts.h"
#include "app/widgets/ImageCategory.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/UIImage.h"
#include "app/foundation/GlobalEncoder.h"

namespace GroupPictures {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which plain char can give for
  // non-ASCII bytes.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

bool isNetworkAddress(const std::string& address) {
  return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::string mirroredAddress(const std::string& address) {
  const std::string primary = ServiceHosts::hostForKey(kImageHostKey);
  const std::string mirror = ServiceHosts::hostForKey(kImageMirrorHostKey);
  // Only a match at the very start counts, and it is case-sensitive. An address shorter than the
  // host simply fails to match.
  if (primary.empty() || mirror.empty() || address.compare(0, primary.size(), primary) != 0) return address;
  return mirror + address.substr(primary.size());
}

std::shared_ptr<UIImage> scaledToSide(const std::shared_ptr<UIImage>& image, CGFloat side) {
  if (!image) return nullptr;
  const CGSize size = image->size();
  if (size.width <= side && size.height <= side) return image;
  // Guards the divisions below; a 0 × 100 picture with side 68 gets this far.
  if (size.width <= 0 || size.height <= 0) return image;
  // With side 68, 400 × 200 becomes 136 × 68, and 300 × 400 becomes 68 × 91 (90.67 rounded up).
  const CGSize target = size.width > size.height ? CGSizeMake(std::ceil(size.width * side / size.height), side)
                                                 : CGSizeMake(side, std::ceil(size.height * side / size.width));
  auto scaled = scaleToSize(*image, target);
  // A failed redraw falls back to the unscaled picture.
  return scaled ? scaled : image;
}

std::shared_ptr<WebImageOperation> loadThumbnail(const std::string& address, CGFloat side,
                                                 std::function<void(std::shared_ptr<UIImage>)> done) {
  // The returned operation covers the download only. `done` is copied into the last step because
  // scaling may outlive the download callback.
  return WebImageManager::shared().downloadImage(
      GlobalEncoder::URLEscapedAddress(address), 0, [side, done = std::move(done)](const WebImageResult& result) {
        if (!result.image) return;
        auto image = result.image;
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High),
            [image, side] {
              auto scaled = scaledToSide(image, side);
              return scaled;
            },
            [done](auto scaled) { done(scaled); });
      });
}

}  // namespace GroupPictures
