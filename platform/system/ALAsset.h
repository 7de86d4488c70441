#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Json.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/ui/UIImage.h"

struct MediaAsset;

inline constexpr const char* ALAssetPropertyType = "ALAssetPropertyType";
inline constexpr const char* ALAssetPropertyDuration = "ALAssetPropertyDuration";
inline constexpr const char* ALAssetPropertyDate = "ALAssetPropertyDate";
inline constexpr const char* ALAssetPropertyOrientation = "ALAssetPropertyOrientation";
inline constexpr const char* ALAssetPropertyAssetURL = "ALAssetPropertyAssetURL";
inline constexpr const char* ALAssetPropertyRepresentations = "ALAssetPropertyRepresentations";
inline constexpr const char* ALAssetTypePhoto = "ALAssetTypePhoto";
inline constexpr const char* ALAssetTypeVideo = "ALAssetTypeVideo";
// The value of a property the asset does not have (a photo's duration).
inline constexpr const char* ALErrorInvalidProperty = "ALErrorInvalidProperty";

// One picture or video of the photo library. Cheap to make: files are read only
// when a picture, a duration or the bytes are asked for.
class ALAsset {
 public:
  explicit ALAsset(std::shared_ptr<const MediaAsset> asset);
  ~ALAsset();

  // Type and URL as texts, duration and date (seconds since 1970) as numbers,
  // orientation as its number, representations as a list of UTIs; the text
  // ALErrorInvalidProperty for a property the asset lacks or an unknown key.
  Json valueForProperty(const std::string& property) const;
  bool isVideo() const;
  // ALAssetTypePhoto or ALAssetTypeVideo.
  std::string type() const;
  // Seconds; 0 for photos and for videos GStreamer cannot read.
  double duration() const;
  double date() const;
  // The default representation's URL.
  std::string assetURL() const;

  // Square, kSquareThumbnailSide pixels, and upright with the longer side at most
  // kAspectThumbnailSide pixels; made once. Videos have none here.
  UIImagePtr thumbnail() const;
  UIImagePtr aspectRatioThumbnail() const;
  ALAssetRepresentationPtr defaultRepresentation() const;

  const MediaAsset& record() const { return *asset_; }

 private:
  std::shared_ptr<const MediaAsset> asset_;
  mutable std::mutex mutex_;
  mutable UIImagePtr thumbnail_, aspectThumbnail_;
  mutable ALAssetRepresentationPtr representation_;
};

using ALAssetPtr = std::shared_ptr<ALAsset>;
