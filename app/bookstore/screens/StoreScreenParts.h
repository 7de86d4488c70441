#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIView;
class UIViewController;

// The parts the store's screens share: the title bar with its back button, the
// hint box, and the bar's height.
class StoreScreenParts {
 public:
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kLoadFailedText = "加载失败";
  static constexpr const char* kBackImageName = "Folivant.bundle/book_store_nav_last.png";

  // 64 points from system version 7 on, 44 before.
  static CGFloat barHeight();
  static bool beforeSystem7();
  // The bar across the top of `root` with the title and a back button (60 x 40) running `back`.
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIView& root, const std::string& title,
                                                       std::function<void()> back);
  // A store screen's start: white, no automatic scroll insets, and the title bar
  // whose back button takes the screen off its navigation stack.
  static std::shared_ptr<ToolbarWithTitle> startScreen(UIViewController& screen, const std::string& title);
  // The 200 x 60 hint box, centred, its bottom 75 points above the bottom, transparent.
  static std::shared_ptr<MessageCenterView> addHintBox(UIView& root);
  // The text until dismissed.
  static void showHint(MessageCenterView& box, const std::string& text);
  // The text, fading out after two seconds.
  static void flashHint(MessageCenterView& box, const std::string& text);
};
