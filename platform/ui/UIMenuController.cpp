/*
 * Shows a floating bar of buttons for the actions the first responder accepts, and sends the
 * chosen action back to it. Showing filters items_ into shown_, announces the change, then builds
 * a bar in the target view's window. Each button carries only an index into shown_, so that list
 * must stay in step with the bar on screen. Hiding lets go of the bar first and removes it from
 * the window once any fade is over.
 */
#include "platform/ui/UIMenuController.h"

#include <algorithm>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {
constexpr CGFloat kBarHeight = 36;
constexpr CGFloat kItemPadding = 12;
constexpr CGFloat kGap = 4;
}  // namespace

UIMenuController& UIMenuController::sharedMenuController() {
  // Allocated once and never deleted, so callbacks that look it up again find it even during
  // static destruction.
  static UIMenuController* menu = new UIMenuController();
  return *menu;
}

void UIMenuController::setTargetRect(CGRect rect, UIView* view) {
  targetRect_ = rect;
  // Held weakly, so the menu does not keep the view alive; a null view clears the target, and
  // rebuild() then makes no bar.
  targetView_ = view ? view->sharedView() : std::shared_ptr<UIView>();
}

void UIMenuController::update() {
  shown_.clear();
  UIResponder* first = UIResponder::currentFirstResponder();
  if (!first) return;
  for (auto& item : items_) {
    if (first->canPerformAction(item.action, this)) shown_.push_back(item);
  }
}

void UIMenuController::rebuild() {
  if (bar_) bar_->removeFromSuperview();
  bar_.reset();
  auto target = targetView_.lock();
  UIWindow* window = target ? target->window() : nullptr;
  if (!window) return;
  bar_ = std::make_shared<UIView>();
  bar_->setBackgroundColor(UIColor::colorWithWhite(0.1, 0.9));
  bar_->layer().setCornerRadius(6);
  bar_->setClipsToBounds(true);
  CGFloat x = 0;
  for (size_t i = 0; i < shown_.size(); ++i) {
    auto button = std::make_shared<UIButton>();
    button->setTitle(shown_[i].title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    CGFloat w = button->sizeThatFits(CGSizeMake(200, kBarHeight)).width + 2 * kItemPadding;
    button->setFrame(CGRectMake(x, 0, w, kBarHeight));
    button->addTarget([i](UIControl&, UIEvent*) { UIMenuController::sharedMenuController().performItemAtIndex(i); },
                      UIControlEventTouchUpInside);
    bar_->addSubview(button);
    x += w;
  }
  CGRect inWindow = target->convertRectToView(targetRect_, nullptr);
  CGFloat width = x;
  // Centres the bar on the target but keeps kGap from the window's edges: in a window 320 wide, a
  // bar of 120 centred on 300 would start at 240 and is moved to 196. The inner max keeps the
  // upper bound from dropping below the lower one, which std::clamp requires, when the bar is
  // wider than the window.
  CGFloat left = std::clamp<CGFloat>(CGRectGetMidX(inWindow) - width / 2, kGap,
                                     std::max<CGFloat>(kGap, window->bounds().size.width - width - kGap));
  // The bar goes below when asked to or when the target starts less than 60 points from the top. A
  // target at y 100 gets its bar at 60.
  const bool below = arrow_ == UIMenuControllerArrowUp || CGRectGetMinY(inWindow) < kBarHeight + kGap + 20;
  CGFloat top = below ? CGRectGetMaxY(inWindow) + kGap : CGRectGetMinY(inWindow) - kBarHeight - kGap;
  frame_ = CGRectMake(left, top, width, kBarHeight);
  bar_->setFrame(frame_);
  window->addSubview(bar_);
}

void UIMenuController::setMenuVisible(bool visible, bool animated) {
  auto& center = NSNotificationCenter::defaultCenter();
  if (visible) {
    update();
    if (shown_.empty()) return;
    center.postNotificationName(kWillShowMenuNotification, this);
    visible_ = true;
    rebuild();
    // Without a target window there is no bar to fade, so the did-show notification is posted at
    // once.
    if (animated && bar_) {
      bar_->setAlpha(0);
      std::weak_ptr<UIView> bar = bar_;
      UIView::animateWithDuration(kAnimationDuration, 0, 0, [bar] { if (auto b = bar.lock()) b->setAlpha(1); },
                                  [](bool) {
                                    NSNotificationCenter::defaultCenter().postNotificationName(
                                        kDidShowMenuNotification, &sharedMenuController());
                                  });
    } else {
      center.postNotificationName(kDidShowMenuNotification, this);
    }
    return;
  }
  if (!visible_) return;
  center.postNotificationName(kWillHideMenuNotification, this);
  visible_ = false;
  std::weak_ptr<UIView> bar = bar_;
  // Showing the menu again during the fade makes a new bar, and the pending finish still removes
  // only the old one.
  bar_.reset();
  // The window holds the bar while it fades; the animation holds only a weak reference.
  auto finish = [bar](bool) {
    if (auto b = bar.lock()) b->removeFromSuperview();
    NSNotificationCenter::defaultCenter().postNotificationName(kDidHideMenuNotification, &sharedMenuController());
  };
  if (animated && !bar.expired()) {
    UIView::animateWithDuration(kAnimationDuration, 0, 0, [bar] { if (auto b = bar.lock()) b->setAlpha(0); }, finish);
  }
  else finish(true);
}

bool UIMenuController::performItemAtIndex(size_t index) {
  if (!visible_ || index >= shown_.size()) return false;
  // Copied because hiding posts notifications, and an observer could change shown_ before the
  // action is sent.
  UIMenuItem item = shown_[index];
  setMenuVisible(false, true);
  UIResponder* first = UIResponder::currentFirstResponder();
  return first && first->performAction(item.action, this);
}

void UIMenuController::reset() {
  if (bar_) bar_->removeFromSuperview();
  bar_.reset();
  visible_ = false;
  items_.clear();
  shown_.clear();
  targetView_.reset();
  arrow_ = UIMenuControllerArrowDefault;
}
