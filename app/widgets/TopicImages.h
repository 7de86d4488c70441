#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIImage.h"

// The pictures of a publication: new pictures travel as JPEG of quality 0.6, their
// shorter side capped at 1080 pixels; they come from the photo library by asset
// address.
namespace TopicImages {

constexpr double kMaxShortSide = 1080;
constexpr double kJpegQuality = 0.6;
constexpr const char* kAssetQueueLabel = "dispatch_asset_7_0";

// The picture with its shorter side at 1080 when it is longer (the other side
// rounded up), else the picture itself.
UIImagePtr getMaxScaleImage(const UIImagePtr& image);
std::vector<uint8_t> getOrderQualityImageData(const UIImage& image);
// A photo ready to upload: capped and encoded.
std::vector<uint8_t> uploadDataForImage(const UIImagePtr& image);

// The pictures of the asset addresses in order, as upload data. The library is
// asked on its own serial queue and answers on a worker, so a caller on any
// thread, the main one too, waits only for the answers. An address whose asset is
// gone is removed from `assetURLs`; a failed look-up adds nothing.
std::vector<std::vector<uint8_t>> uploadDataWithAssetURLs(std::vector<std::string>& assetURLs);
// The same as capped pictures, for a chat that sends pictures rather than data.
std::vector<UIImagePtr> imagesWithAssetURLs(std::vector<std::string>& assetURLs);
// The same as pictures for a strip: each asset's aspect-ratio thumbnail.
std::vector<UIImagePtr> thumbnailsWithAssetURLs(std::vector<std::string>& assetURLs);

// A camera shot the album could not keep: held for this run under an address of
// its own, which the look-ups above resolve like an asset's (after a restart it
// is gone, as a deleted asset is).
std::string keepTakenPicture(UIImagePtr image);
bool isTakenPictureAddress(const std::string& address);

// The newest photo of the saved-photos album: its address, its date (seconds
// since 1970) and the picture; empty when the album is empty or may not be read.
struct LatestPhoto {
  std::string assetURL;
  double date = 0;
  UIImagePtr image;
};
// Asked on the library's queue; `done` runs on the main queue.
void latestPhoto(std::function<void(LatestPhoto)> done);

// User defaults of the recent-photo suggestion, shared by the composers and the chat.
constexpr const char* kLatestPhotoURLKey = "imageAssetUrl";
constexpr const char* kLatestPhotoSentKey = "didSent";
constexpr double kLatestPhotoMaxAge = 600;
// The photo to suggest: one taken in the last ten minutes (none from the future)
// that was not sent yet; it is remembered as offered. nullptr otherwise.
UIImagePtr photoToOffer(const LatestPhoto& photo);

}  // namespace TopicImages
