/*
 * Lays two views over the page in the constructor and from then on only shows and hides them, so
 * both can be called for at any time and repeatedly. The reload view hands its tap to the `reload`
 * callback and doesn't hide itself; the page does that when it loads again.
 */
#include "app/userinfo/screens/PersonalPageStatus.h"

#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

PersonalPageStatus::PersonalPageStatus(UIView& parent, std::function<void()> reload) : parent_(parent) {
  const CGRect bounds = parent_.bounds();
  // Centred, with 75 points free below: on bounds of 320 by 480 the box starts at x 60 and y 345.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  messageView_->setIsMultLineDisplay(true);
  // Hidden by alpha, not by `setHidden`, so `showMessage` has to set the alpha back to 1.
  messageView_->setAlpha(0);
  parent_.addSubview(messageView_);

  const CGFloat top = AccountTitleBar::height();
  refreshView_ = std::make_shared<LoadView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  // Clear, so a hint box lying beneath it can still be read.
  refreshView_->setBackgroundColor(UIColor::clearColor());
  refreshView_->noticeLabel().setText(kReloadText);
  refreshView_->addTarget([reload](UIControl&, UIEvent*) { reload(); }, UIControlEventTouchUpInside, this);
  refreshView_->setHidden(true);
  parent_.addSubview(refreshView_);
}

PersonalPageStatus::~PersonalPageStatus() = default;

void PersonalPageStatus::showMessage(const std::string& text) {
  messageView_->setMessage(text);
  parent_.bringSubviewToFront(messageView_.get());
  messageView_->setAlpha(1);
  messageView_->show();
}

void PersonalPageStatus::showAndDismissMessage(const std::string& text) {
  showMessage(text);
  messageView_->dismissAfterDelay(kHintSeconds);
}

void PersonalPageStatus::dismissMessageView() { messageView_->dismiss(); }

void PersonalPageStatus::dismissMessageViewAfterDelay(double seconds) { messageView_->dismissAfterDelay(seconds); }

void PersonalPageStatus::showRefreshView() {
  refreshView_->setHidden(false);
  parent_.bringSubviewToFront(refreshView_.get());
}

void PersonalPageStatus::hideRefreshView() { refreshView_->setHidden(true); }
