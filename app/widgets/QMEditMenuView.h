#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMEditMenu.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"

// The part of the edit menu a view `Base` keeps itself: its six flags, whether the
// menu is open, the long press that opens it, the items it answers, and the two
// ways the menu closes (the menu controller hides it; a list whose table starts to
// be dragged closes every menu). An item shows only while the view's first item is
// off (copy, or delete for a view whose first item that is), top and cancel-top
// never together; a flag that may show turns the view's touches and long press with it.
template <class Base>
class QMEditMenuView : public Base {
 public:
  using Base::Base;
  ~QMEditMenuView() override {
    for (const auto& token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  }

  const QMEditMenuFlags& flags() const { return flags_; }
  bool isShow() const { return isShow_; }
  UILongPressGestureRecognizer* longPressGestureRecognizer() const { return longPress_.get(); }

  void setCopyingEnabled(bool on) { switchItem(flags_.copying, on, true); }
  void setDeletingEnabled(bool on) { switchItem(flags_.deleting, on, !firstItemOn()); }
  void setEditEnabled(bool on) { switchItem(flags_.edit, on, !firstItemOn()); }
  void setReportEnabled(bool on) { switchItem(flags_.report, on, !firstItemOn()); }
  void setTopEnabled(bool on) { switchItem(flags_.top, on, !firstItemOn() && !flags_.cancelTop); }
  void setCancelTopEnabled(bool on) { switchItem(flags_.cancelTop, on, !firstItemOn() && !flags_.top); }

  bool canResignFirstResponder() const override {
    QMEditMenu::hide();
    const_cast<QMEditMenuView*>(this)->isShow_ = false;
    return true;
  }
  bool canPerformAction(const std::string& action, const void* sender) const override {
    if (auto answer = QMEditMenu::canPerform(action, flags_)) return *answer;
    return Base::canPerformAction(action, sender);
  }

 protected:
  // Stores a flag; when it changed and `mayApply`, the long press follows it, and
  // the view's touches too unless `touches` is false.
  void switchItem(bool& flag, bool on, bool mayApply, bool touches = true) {
    if (flag == on) return;
    flag = on;
    if (!mayApply) return;
    if (touches) this->setUserInteractionEnabled(on);
    if (longPress_) longPress_->setEnabled(on);
  }
  bool firstItemOn() const { return flags_.*firstItem_; }

  // The menu items installed, the flags cleared but for `firstItem`, which is on.
  void startMenu(bool QMEditMenuFlags::*firstItem) {
    QMEditMenu::installItems();
    firstItem_ = firstItem;
    flags_ = QMEditMenuFlags{};
    flags_.*firstItem = true;
  }
  // `willHide` runs as the menu controller hides the menu; a list's closing of every
  // menu takes the first responder from the view and marks its menu closed.
  void watchMenuClosing(std::function<void()> willHide) {
    std::weak_ptr<UIView> weak = this->sharedView();
    auto& center = NSNotificationCenter::defaultCenter();
    observers_.push_back(center.addObserverForName(UIMenuController::kWillHideMenuNotification, nullptr,
                                                   [weak, willHide = std::move(willHide)](const NSNotification&) {
                                                     if (weak.lock()) willHide();
                                                   }));
    observers_.push_back(center.addObserverForName(QMEditMenu::kPopMenuHiddenNotification, nullptr,
                                                   [weak, this](const NSNotification&) {
                                                     if (!weak.lock()) return;
                                                     if (this->isFirstResponder()) this->resignFirstResponder();
                                                     isShow_ = false;
                                                   }));
  }

  QMEditMenuFlags flags_;
  bool isShow_ = false;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;

 private:
  bool QMEditMenuFlags::*firstItem_ = &QMEditMenuFlags::copying;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
