#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIImage.h"

class PHAsset;

// The largest size: the whole picture.
inline constexpr CGSize PHImageManagerMaximumSize = {-1, -1};

enum PHImageContentMode {
  PHImageContentModeAspectFit = 0,
  PHImageContentModeAspectFill = 1,
  PHImageContentModeDefault = PHImageContentModeAspectFit,
};

enum PHImageRequestOptionsDeliveryMode {
  PHImageRequestOptionsDeliveryModeOpportunistic = 0,
  PHImageRequestOptionsDeliveryModeHighQualityFormat = 1,
  PHImageRequestOptionsDeliveryModeFastFormat = 2,
};

struct PHImageRequestOptions {
  // The handler runs inside the request, on the calling thread.
  bool synchronous = false;
  PHImageRequestOptionsDeliveryMode deliveryMode = PHImageRequestOptionsDeliveryModeOpportunistic;
  bool networkAccessAllowed = false;
};

// What comes with an answer (the platform's info keys).
struct PHImageResultInfo {
  bool degraded = false;   // PHImageResultIsDegradedKey
  bool cancelled = false;  // PHImageCancelledKey
  std::optional<NSError> error;  // PHImageErrorKey
};

using PHImageRequestID = int32_t;
inline constexpr PHImageRequestID PHInvalidImageRequestID = 0;

// Pictures of assets at a size: upright, scaled down (never up) to fit inside the
// target size in pixels (aspect fit) or to cover it (aspect fill); the maximum size
// gives the whole picture and a zero size the aspect-ratio thumbnail. One answer per
// request, never a degraded one. Asynchronous answers come on the main queue to
// callers on the main thread and on a worker queue to others (see ALAssetsLibrary).
class PHImageManager {
 public:
  using ResultHandler = std::function<void(const UIImagePtr& result, const PHImageResultInfo& info)>;

  static PHImageManager& defaultManager();

  PHImageRequestID requestImageForAsset(const std::shared_ptr<PHAsset>& asset, CGSize targetSize,
                                        PHImageContentMode contentMode, const PHImageRequestOptions* options,
                                        ResultHandler resultHandler);
  // An asynchronous request not yet answered is answered with `cancelled` and no image.
  void cancelImageRequest(PHImageRequestID requestID);

  // The picture a request answers, made on the calling thread.
  static UIImagePtr imageForAsset(const PHAsset& asset, CGSize targetSize, PHImageContentMode contentMode,
                                  std::optional<NSError>& error);

 private:
  std::atomic<PHImageRequestID> next_{1};
};
