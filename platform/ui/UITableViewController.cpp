/*
 * Puts up a table view as the controller's own view, with the controller as its data source and
 * delegate, and lifts the table's bottom insets while the keyboard overlaps it. loadView creates
 * table_ and subscribes to keyboard frame changes; the appearance and keyboard handlers do nothing
 * until table_ exists. keyboardInset_ holds the keyboard's share of the insets, so that share can
 * be changed without touching the rest.
 */
#include "platform/ui/UITableViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"

UITableViewController::UITableViewController(UITableViewStyle style) : style_(style) {}

UITableViewController::~UITableViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

UITableView* UITableViewController::tableView() {
  loadViewIfNeeded();
  return table_.get();
}

void UITableViewController::loadView() {
  // The controller must already be owned by a shared_ptr when the view loads, so the view can't be
  // loaded from a constructor.
  auto self = std::static_pointer_cast<UITableViewController>(shared_from_this());
  table_ = std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), style_);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setDataSource(self);
  table_->setDelegate(self);
  setView(table_);
  NSNotificationCenter::defaultCenter().addObserver(self, &UITableViewController::keyboardWillChangeFrame,
                                                    UIKeyboard::kWillChangeFrameNotification);
}

void UITableViewController::viewWillAppear(bool animated) {
  if (!clearsSelection_ || !table_) return;
  for (const auto& path : table_->indexPathsForSelectedRows()) table_->deselectRowAtIndexPath(path, animated);
}

std::shared_ptr<UITableViewCell> UITableViewController::cellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return std::make_shared<UITableViewCell>();
}

void UITableViewController::keyboardWillChangeFrame(const NSNotification& notification) {
  if (!table_) return;
  CGFloat covered = 0;
  // A table outside a window counts as uncovered, so an inset added earlier is taken back.
  if (UIWindow* window = table_->window()) {
    const CGRect keyboard = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey);
    const CGRect shown = table_->convertRectToView(table_->bounds(), nullptr);
    // Brings the keyboard frame into the window's coordinates, which `shown` already uses: with
    // the window at y 20, a keyboard at y 500 becomes y 480.
    const CGRect inWindow = CGRectOffset(keyboard, -window->frame().origin.x, -window->frame().origin.y);
    const CGRect overlap = CGRectIntersection(shown, inWindow);
    if (!CGRectIsNull(overlap)) covered = overlap.size.height;
  }
  if (covered == keyboardInset_) return;
  // Only the difference is applied, which keeps insets set elsewhere: going from 0 to 216 adds
  // 216, then to 260 adds 44, and back to 0 takes off 260.
  const CGFloat change = covered - keyboardInset_;
  keyboardInset_ = covered;
  const Json& info = notification.userInfo;
  const double duration = info.is_object() ? info.value(UIKeyboard::kAnimationDurationUserInfoKey, 0.0) : 0.0;
  // The block holds the table itself, not the controller, so it doesn't depend on the controller's
  // lifetime.
  auto table = table_;
  UIView::animateWithDuration(duration, [table, change] {
    UIEdgeInsets content = table->contentInset();
    content.bottom += change;
    table->setContentInset(content);
    UIEdgeInsets indicators = table->scrollIndicatorInsets();
    indicators.bottom += change;
    table->setScrollIndicatorInsets(indicators);
  });
}
