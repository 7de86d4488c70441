#pragma once

#include <string>

#include "platform/ui/UIImage.h"

// The feedback conversation's pictures: the picture as it is sent, and the small
// copy with rounded corners that the bubbles show, kept in the image cache under the
// picture's name with the "lq_" prefix.
class FeedbackPictures {
 public:
  static constexpr const char* kSmallCopyPrefix = "lq_";

  // The small copy's size of a picture of w × h.
  static CGSize smallCopySize(CGSize picture);
  // The picture with corners rounded by 5 points at the draw size.
  static UIImagePtr roundCorners(const UIImagePtr& picture, CGSize drawSize);
  // The picture as it is sent: fitted into 640 × 960.
  static UIImagePtr sendableImage(const UIImagePtr& picture);
  // Caches the small copy of `picture` for the picture named `imageName`.
  static void storeSmallCopy(const std::string& imageName, const UIImagePtr& picture);
};
