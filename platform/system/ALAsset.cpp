/*
 * Presents one media record as an asset whose costly parts are made on demand. Type, date and URL
 * come straight from the record, while duration asks the video reader and orientation goes through
 * the representation. Thumbnails and the representation are kept after first use, under one mutex
 * that the const getters share.
 */
#include "platform/system/ALAsset.h"

#include "platform/system/detail/AssetPictures.h"
#include "platform/system/detail/AssetURL.h"
#include "platform/system/detail/MediaLibraryFolder.h"
#include "platform/system/detail/VideoDiscoverer.h"

ALAsset::ALAsset(std::shared_ptr<const MediaAsset> asset) : asset_(std::move(asset)) {}
ALAsset::~ALAsset() = default;

bool ALAsset::isVideo() const { return asset_->kind == MediaKind::Video; }

std::string ALAsset::type() const { return isVideo() ? ALAssetTypeVideo : ALAssetTypePhoto; }

double ALAsset::duration() const {
  if (!isVideo()) return 0;
  return VideoDiscoverer::durationSeconds(asset_->path, asset_->size, asset_->date).value_or(0);
}

double ALAsset::date() const { return asset_->date; }

std::string ALAsset::assetURL() const { return AssetURL::make(asset_->id, asset_->extension); }

Json ALAsset::valueForProperty(const std::string& property) const {
  if (property == ALAssetPropertyType) return type();
  if (property == ALAssetPropertyDate) return date();
  if (property == ALAssetPropertyAssetURL) return assetURL();
  if (property == ALAssetPropertyDuration) return isVideo() ? Json(duration()) : Json(ALErrorInvalidProperty);
  // For a photo this decodes the full picture on first use, unlike the other properties.
  if (property == ALAssetPropertyOrientation) return static_cast<int>(defaultRepresentation()->orientation());
  if (property == ALAssetPropertyRepresentations) return Json::array({defaultRepresentation()->UTI()});
  return ALErrorInvalidProperty;
}

UIImagePtr ALAsset::thumbnail() const {
  // Must come before the lock: the call takes the same mutex, which is not recursive, so calling
  // it while locked would deadlock.
  const UIImagePtr aspect = aspectRatioThumbnail();
  if (!aspect) return nullptr;
  std::lock_guard lock(mutex_);
  if (!thumbnail_) thumbnail_ = AssetPictures::squareThumbnail(*aspect);
  return thumbnail_;
}

UIImagePtr ALAsset::aspectRatioThumbnail() const {
  if (isVideo()) return nullptr;
  std::lock_guard lock(mutex_);
  // A failed decode leaves the pointer null, so the next call tries again.
  if (!aspectThumbnail_) aspectThumbnail_ = AssetPictures::aspectRatioThumbnail(asset_->path);
  return aspectThumbnail_;
}

ALAssetRepresentationPtr ALAsset::defaultRepresentation() const {
  std::lock_guard lock(mutex_);
  // Sharing one representation lets later callers reuse the picture it has decoded.
  if (!representation_) representation_ = std::make_shared<ALAssetRepresentation>(asset_);
  return representation_;
}
