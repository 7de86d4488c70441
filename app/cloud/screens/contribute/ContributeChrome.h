#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIColor.h"

class ProgressHUD;
class ToolbarWithTitle;
class UIView;
class UIViewController;

// What the contribution screens share: the grey-blue background, the title bar
// with its back button, the swipe that goes back and the text-only overlay.
class ContributeChrome {
 public:
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static UIColor background() { return UIColor::colorWithRGB255(230, 233, 237); }
  static UIColor blue() { return UIColor::colorWithRGB255(14, 111, 231); }

  // The cloud bar (`CloudBar`) across the top of the screen's view, its back button
  // calling `back`; a swipe anywhere calls it too.
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIViewController& screen, const std::string& title,
                                                       std::function<void()> back);
  // The text box 105 points above the bottom of `view`, 60 % opaque; it hides
  // itself after `seconds` when that is positive.
  static std::shared_ptr<ProgressHUD> showText(UIView& view, const std::string& text, double seconds = 0);
};
