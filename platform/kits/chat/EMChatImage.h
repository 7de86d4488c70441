#pragma once

#include <memory>
#include <string>

#include "platform/kits/chat/EMChatFile.h"
#include "platform/core/CGGeometry.h"

class IChatImageOptions;
class UIImage;

// A picture of an image message: given as pixels (written as a JPEG when the
// message is sent, at the options' quality, 1.0 without options) or as a file.
class EMChatImage : public EMChatFile {
 public:
  EMChatImage(std::shared_ptr<UIImage> image, std::string displayName);
  EMChatImage(std::string localPath, std::string displayName);

  const std::shared_ptr<UIImage>& image() const { return image_; }
  const std::shared_ptr<IChatImageOptions>& imageOptions() const { return options_; }
  void setImageOptions(std::shared_ptr<IChatImageOptions> options) { options_ = std::move(options); }
  // The picture's size in pixels (0 by 0 until known).
  CGSize size() const;
  void setSize(CGSize size);

 private:
  std::shared_ptr<UIImage> image_;
  std::shared_ptr<IChatImageOptions> options_;
  CGSize size_;
};
