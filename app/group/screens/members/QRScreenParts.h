#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIView;

// What the QR code screens share: the title bar with the host's back button, the
// hint box and its three-second hints.
class QRScreenParts {
 public:
  static constexpr double kHintSeconds = 3;
  // 64 points from system version 7 on, 44 before.
  static CGFloat barHeight();
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIView& root, const std::string& title,
                                                       std::function<void()> back);
  // The 200 x 60 box, centred, its bottom 75 points above the bottom.
  static std::shared_ptr<MessageCenterView> addHintBox(UIView& root);
  static void flashHint(MessageCenterView& box, const std::string& text);
};
