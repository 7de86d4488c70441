#include "platform/kits/chat/EMChatImage.h"

#include "platform/ui/UIImage.h"

EMChatImage::EMChatImage(std::shared_ptr<UIImage> image, std::string displayName)
    : EMChatFile({}, std::move(displayName)), image_(std::move(image)) {
  if (image_) {
    const CGSize points = image_->size();
    const double scale = image_->scale();
    size_ = {points.width * scale, points.height * scale};
  }
}

EMChatImage::EMChatImage(std::string localPath, std::string displayName)
    : EMChatFile(std::move(localPath), std::move(displayName)) {}

CGSize EMChatImage::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

void EMChatImage::setSize(CGSize size) {
  std::lock_guard lock(mutex_);
  size_ = size;
}
