#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UIColor;
class UILabel;
class UIView;

// What full-screen pages without a navigation bar build the same way: the title
// bar across the top with a back button at its left, and the hint box near the
// bottom.
class ScreenParts {
 public:
  // 64 points from system version 7 on, 44 before.
  static CGFloat barHeight();
  // The bar across the top of `root` with the title and a back button (60 x 40,
  // its picture `backImageName`) running `back`.
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIView& root, const std::string& title,
                                                       const std::string& backImageName, std::function<void()> back);
  // The 65 x 25 back button of a title bar `bar` (the arrow picture, nudged left by the
  // phone's width), 35 points above the bar's bottom, running `back`.
  static std::shared_ptr<UIButton> addBackButton(UIView& bar, std::function<void()> back);
  // A clear label of `text` in the app font of `size`.
  static std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat size, const UIColor& color);
  // The 200 x 60 hint box, centred, its bottom 75 points above the bottom, transparent.
  static std::shared_ptr<MessageCenterView> addHintBox(UIView& root);
  // Shows the box with a text that stays (a loading text).
  static void showHint(MessageCenterView& box, const std::string& text);
  // Shows the box with a text that fades after two seconds (several lines when it has
  // a line break).
  static void flashHint(MessageCenterView& box, const std::string& text);
};
