#include "app/widgets/TopicImages.h"

#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "app/widgets/ImageCategory.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsGroup.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/crypto/SecureRandom.h"

namespace TopicImages {

namespace {

DispatchQueue& assetQueue() {
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial(kAssetQueueLabel);
  return *queue;
}

enum class AssetLookup { Found, Missing, Failed };

constexpr const char* kTakenPicturePrefix = "taken-picture:";

struct TakenPictures {
  std::mutex mutex;
  std::map<std::string, UIImagePtr> pictures;
};
TakenPictures& takenPictures() {
  static TakenPictures kept;
  return kept;
}
UIImagePtr takenPicture(const std::string& address) {
  auto& kept = takenPictures();
  std::lock_guard lock(kept.mutex);
  const auto found = kept.pictures.find(address);
  return found == kept.pictures.end() ? nullptr : found->second;
}

// Each address in order, looked up on the asset queue; `use` runs for a found
// asset, `useTaken` for a kept camera shot.
void forEachAsset(std::vector<std::string>& assetURLs, const std::function<void(const ALAssetPtr&)>& use,
                  const std::function<void(const UIImagePtr&)>& useTaken) {
  const std::vector<std::string> urls = assetURLs;
  auto library = std::make_shared<ALAssetsLibrary>();
  for (const std::string& url : urls) {
    if (isTakenPictureAddress(url)) {
      if (auto picture = takenPicture(url)) useTaken(picture);
      else std::erase(assetURLs, url);
      continue;
    }
    auto answer = std::make_shared<std::promise<std::pair<AssetLookup, ALAssetPtr>>>();
    auto future = answer->get_future();
    assetQueue().async([library, url, answer] {
      library->assetForURL(
          url,
          [answer](const ALAssetPtr& asset) {
            answer->set_value({asset ? AssetLookup::Found : AssetLookup::Missing, asset});
          },
          [answer](const NSError&) { answer->set_value({AssetLookup::Failed, nullptr}); });
    });
    const auto [lookup, asset] = future.get();
    if (lookup == AssetLookup::Missing) std::erase(assetURLs, url);
    if (lookup == AssetLookup::Found) use(asset);
  }
}

// The asset's full-resolution picture at its scale and orientation; none without one.
UIImagePtr fullImageOf(const ALAssetPtr& asset) {
  const auto representation = asset->defaultRepresentation();
  auto full = representation ? representation->fullResolutionImage() : nullptr;
  if (!full) return nullptr;
  auto shown = UIImage::imageWithImage(*full, representation->scale(),
                                       static_cast<UIImageOrientation>(representation->orientation()));
  return shown ? shown : full;
}

}  // namespace

UIImagePtr getMaxScaleImage(const UIImagePtr& image) {
  if (!image) return image;
  const CGSize size = image->size();
  const double w = size.width, h = size.height;
  CGSize target;
  if (w < h && w > kMaxShortSide) target = CGSizeMake(kMaxShortSide, std::ceil(h * kMaxShortSide / w));
  else if (w > h && h > kMaxShortSide) target = CGSizeMake(std::ceil(w * kMaxShortSide / h), kMaxShortSide);
  else if (w == h && w > kMaxShortSide) target = CGSizeMake(kMaxShortSide, kMaxShortSide);
  else return image;
  // Far above the target, a photo is first brought to the target times a power
  // of two (by less than a factor of 2), then halved down to the target: blending
  // the four nearest pixels at a factor of 2 averages each 2 × 2 block, so little
  // is lost, where the default smoothing would weigh every pixel of the photo for
  // each target pixel. The result has the same size either way.
  int halvings = 0;
  while (target.width * (2 << halvings) <= w && target.height * (2 << halvings) <= h) ++halvings;
  UIImagePtr scaled = halvings > 0 ? image : nullptr;
  for (int k = halvings; k >= 0 && scaled; --k)
    scaled = scaleToSize(*scaled, CGSizeMake(target.width * (1 << k), target.height * (1 << k)), kCGInterpolationLow);
  // In one step when close to the target, or when a step is beyond the bitmaps
  // that scaling makes.
  if (!scaled) scaled = scaleToSize(*image, target);
  return scaled ? scaled : image;
}

std::vector<uint8_t> getOrderQualityImageData(const UIImage& image) {
  return UIImageJPEGRepresentation(image, kJpegQuality);
}

std::vector<uint8_t> uploadDataForImage(const UIImagePtr& image) {
  auto capped = getMaxScaleImage(image);
  return capped ? getOrderQualityImageData(*capped) : std::vector<uint8_t>{};
}

std::vector<std::vector<uint8_t>> uploadDataWithAssetURLs(std::vector<std::string>& assetURLs) {
  std::vector<std::vector<uint8_t>> data;
  forEachAsset(assetURLs, [&](const ALAssetPtr& asset) {
    const UIImagePtr shown = fullImageOf(asset);
    if (!shown) return;
    auto bytes = uploadDataForImage(shown);
    if (!bytes.empty()) data.push_back(std::move(bytes));
  }, [&](const UIImagePtr& picture) {
    auto bytes = uploadDataForImage(picture);
    if (!bytes.empty()) data.push_back(std::move(bytes));
  });
  return data;
}

std::vector<UIImagePtr> imagesWithAssetURLs(std::vector<std::string>& assetURLs) {
  std::vector<UIImagePtr> images;
  forEachAsset(assetURLs, [&](const ALAssetPtr& asset) {
    const UIImagePtr shown = fullImageOf(asset);
    if (!shown) return;
    if (auto capped = getMaxScaleImage(shown)) images.push_back(std::move(capped));
  }, [&](const UIImagePtr& picture) {
    if (auto capped = getMaxScaleImage(picture)) images.push_back(std::move(capped));
  });
  return images;
}

std::vector<UIImagePtr> thumbnailsWithAssetURLs(std::vector<std::string>& assetURLs) {
  std::vector<UIImagePtr> thumbnails;
  forEachAsset(assetURLs, [&](const ALAssetPtr& asset) {
    if (auto thumbnail = asset->aspectRatioThumbnail()) thumbnails.push_back(std::move(thumbnail));
  }, [&](const UIImagePtr& picture) { thumbnails.push_back(picture); });
  return thumbnails;
}

std::string keepTakenPicture(UIImagePtr image) {
  const std::string address = kTakenPicturePrefix + SecureRandom::uuidString();
  auto& kept = takenPictures();
  std::lock_guard lock(kept.mutex);
  kept.pictures[address] = std::move(image);
  return address;
}

bool isTakenPictureAddress(const std::string& address) { return address.rfind(kTakenPicturePrefix, 0) == 0; }

void latestPhoto(std::function<void(LatestPhoto)> done) {
  auto library = std::make_shared<ALAssetsLibrary>();
  auto found = std::make_shared<LatestPhoto>();
  // The enumeration ends with a call without an album, or with the failure alone.
  auto finish = [done = std::move(done), found] { DispatchQueue::main().async([done, found] { done(*found); }); };
  assetQueue().async([library, found, finish] {
    library->enumerateGroupsWithTypes(
        ALAssetsGroupSavedPhotos,
        [library, found, finish](const ALAssetsGroupPtr& group, bool& stop) {
          if (!group) return finish();
          group->setAssetsFilter(ALAssetsFilter::allPhotos());
          const long last = group->numberOfAssets() - 1;
          group->enumerateAssetsUsingBlock([&found, last](const ALAssetPtr& asset, long index, bool&) {
            if (!asset || index != last) return;
            const auto representation = asset->defaultRepresentation();
            auto full = representation ? representation->fullResolutionImage() : nullptr;
            found->assetURL = asset->assetURL();
            found->date = asset->date();
            found->image = full ? UIImage::imageWithImage(*full, representation->scale(),
                                                          static_cast<UIImageOrientation>(representation->orientation()))
                                : nullptr;
          });
          stop = true;
        },
        [finish](const NSError&) { finish(); });
  });
}

UIImagePtr photoToOffer(const LatestPhoto& photo) {
  const double age = Clock::nowSeconds() - photo.date;
  if (photo.assetURL.empty() || !photo.image || age <= 0 || age > kLatestPhotoMaxAge) return nullptr;
  auto& defaults = NSUserDefaults::standardUserDefaults();
  if (defaults.objectForKey(kLatestPhotoSentKey).is_null()) defaults.setBool(false, kLatestPhotoSentKey);
  if (defaults.boolForKey(kLatestPhotoSentKey) &&
      defaults.stringForKey(kLatestPhotoURLKey).value_or("") == photo.assetURL)
    return nullptr;
  defaults.setString(photo.assetURL, kLatestPhotoURLKey);
  defaults.setBool(false, kLatestPhotoSentKey);
  return photo.image;
}

}  // namespace TopicImages
