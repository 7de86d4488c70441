#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class ToolbarWithTitle;
class UIButton;
class UIViewController;

// The title bar of the account screens: a `ToolbarWithTitle` across the top (64
// points from iOS 7 on, 44 before) with the title and the back button (65 by 25
// points at the left, "goback_button_background.png" with a right image inset
// of 37).
class AccountTitleBar {
 public:
  static std::shared_ptr<ToolbarWithTitle> make(CGFloat width, const std::string& title, std::function<void()> onBack,
                                                std::shared_ptr<UIButton>* backButton = nullptr);
  static CGFloat height();
  // A screen under such a bar: its view white, no automatic scroll insets, the
  // navigation bar hidden; the area below the bar.
  static CGRect prepareScreen(UIViewController& screen);
  // The top of the bar's buttons: 29 points from iOS 7 on, 9 before.
  static CGFloat buttonTop();
  static bool systemAtLeast7();
  static constexpr const char* kBackImageName = "goback_button_background.png";
};
