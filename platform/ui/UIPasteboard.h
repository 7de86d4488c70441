#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ui/UIImage.h"

// A pasteboard holding one item: a text or an image (setting one drops the other).
// The general pasteboard is the process's; the desktop window may mirror it.
class UIPasteboard {
 public:
  static constexpr const char* kChangedNotification = "UIPasteboardChangedNotification";

  static UIPasteboard& generalPasteboard();

  std::optional<std::string> string() const;
  void setString(const std::string& text);
  UIImagePtr image() const;
  void setImage(UIImagePtr image);
  long changeCount() const;
  void clear();

 private:
  void changed();

  mutable std::mutex mutex_;
  std::optional<std::string> string_;
  UIImagePtr image_;
  long changeCount_ = 0;
};
