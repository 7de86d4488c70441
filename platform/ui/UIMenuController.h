#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIView;
class UIButton;

struct UIMenuItem {
  std::string title;
  std::string action;  // "itemCorpyPressed:"
};

enum UIMenuControllerArrowDirection { UIMenuControllerArrowDefault, UIMenuControllerArrowUp,
                                      UIMenuControllerArrowDown, UIMenuControllerArrowLeft,
                                      UIMenuControllerArrowRight };

// The process-wide edit menu: a bar of items above (or below) a target rectangle.
// Shown, it holds the items for whose actions the first responder answers
// canPerformAction, and is not shown when there is none. Choosing an item hides
// the menu and sends its action to the first responder.
class UIMenuController {
 public:
  static constexpr const char* kWillShowMenuNotification = "UIMenuControllerWillShowMenuNotification";
  static constexpr const char* kDidShowMenuNotification = "UIMenuControllerDidShowMenuNotification";
  static constexpr const char* kWillHideMenuNotification = "UIMenuControllerWillHideMenuNotification";
  static constexpr const char* kDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";
  static constexpr double kAnimationDuration = 0.2;

  static UIMenuController& sharedMenuController();

  const std::vector<UIMenuItem>& menuItems() const { return items_; }
  void setMenuItems(std::vector<UIMenuItem> items) { items_ = std::move(items); }
  // `rect` in the coordinates of `view`.
  void setTargetRect(CGRect rect, UIView* view);
  CGRect menuFrame() const { return frame_; }
  UIMenuControllerArrowDirection arrowDirection() const { return arrow_; }
  void setArrowDirection(UIMenuControllerArrowDirection d) { arrow_ = d; }
  bool isMenuVisible() const { return visible_; }
  void setMenuVisible(bool visible, bool animated = false);
  // Rebuilds the visible items from the first responder's answers.
  void update();
  // The items shown now.
  const std::vector<UIMenuItem>& visibleItems() const { return shown_; }
  // What a tap on a shown item does.
  bool performItemAtIndex(size_t index);

  // Tests: hidden at once, items and target cleared.
  void reset();

 private:
  UIMenuController() = default;
  void rebuild();

  std::vector<UIMenuItem> items_;
  std::vector<UIMenuItem> shown_;
  std::weak_ptr<UIView> targetView_;
  CGRect targetRect_;
  CGRect frame_;
  std::shared_ptr<UIView> bar_;
  UIMenuControllerArrowDirection arrow_ = UIMenuControllerArrowDefault;
  bool visible_ = false;
};
