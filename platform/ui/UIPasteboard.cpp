#include "platform/ui/UIPasteboard.h"

#include "platform/core/NSNotificationCenter.h"

UIPasteboard& UIPasteboard::generalPasteboard() {
  static UIPasteboard* board = new UIPasteboard();
  return *board;
}

std::optional<std::string> UIPasteboard::string() const {
  std::lock_guard lock(mutex_);
  return string_;
}

void UIPasteboard::setString(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    string_ = text;
    image_.reset();
    ++changeCount_;
  }
  changed();
}

UIImagePtr UIPasteboard::image() const {
  std::lock_guard lock(mutex_);
  return image_;
}

void UIPasteboard::setImage(UIImagePtr image) {
  {
    std::lock_guard lock(mutex_);
    image_ = std::move(image);
    string_.reset();
    ++changeCount_;
  }
  changed();
}

long UIPasteboard::changeCount() const {
  std::lock_guard lock(mutex_);
  return changeCount_;
}

void UIPasteboard::clear() {
  {
    std::lock_guard lock(mutex_);
    string_.reset();
    image_.reset();
    ++changeCount_;
  }
  changed();
}

void UIPasteboard::changed() { NSNotificationCenter::defaultCenter().postNotificationName(kChangedNotification, this); }
