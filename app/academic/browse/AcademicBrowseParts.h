#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

class MessageCenterView;
class UILabel;
class UIView;

// What the browsing screens build alike: the bottom bar with the back button, the
// right swipe that goes back, the grey-blue count line, the hint and the alert.
class AcademicBrowseParts {
 public:
  static constexpr CGFloat kBottomBarHeight = 44;
  static constexpr CGFloat kCountLineHeight = 22;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";

  // RGB 0, 160, 222: buttons and selected titles.
  static UIColor buttonBlue();
  static std::shared_ptr<UIView> addBottomBar(UIView& root, std::function<void()> back);
  // A right swipe on `root` runs `back`; `startsAt`, when given, tells which starting
  // points (in `root`) the swipe takes, so a title bar or a scrolling bar keeps its touches.
  static void addSwipeBack(UIView& root, std::function<void()> back, std::function<bool(CGPoint)> startsAt = {});
  static std::shared_ptr<UILabel> countLine(CGFloat width);
  // The hint box shows `text` and stays (0: until dismissed) or fades after `seconds`.
  static void showHint(MessageCenterView& hint, const std::string& text, double seconds = 0);
  // An alert with an empty title and one button.
  static void showAlert(const std::string& text, const std::string& button = "确定");
};
