/*
 * Lays two buttons over the dimmed panel, one filling it and one in a row at the top, and turns a
 * tap on either into a call on the delegate. The panel neither hides itself nor pushes a screen;
 * it leaves both to the delegate. That is held weakly, so before it is set or once it is gone,
 * taps do nothing.
 */
#include "app/subscriptions/InviteCodeHistoryView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

InviteCodeHistoryView::InviteCodeHistoryView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.5));
  closeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  closeButton_->setFrame(bounds());
  closeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  closeButton_->addTarget([this](UIControl&, UIEvent*) { closePressed(); }, UIControlEventTouchUpInside, this);
  addSubview(closeButton_);

  changeCodeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  changeCodeButton_->setFrame(CGRectMake(0, 0, frame.size.width, 48));
  changeCodeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  changeCodeButton_->setBackgroundColor(UIColor::whiteColor());
  changeCodeButton_->setTitle(std::string(kChangeCodeTitle), UIControlStateNormal);
  changeCodeButton_->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
  changeCodeButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  changeCodeButton_->addTarget([this](UIControl&, UIEvent*) { changeCodePressed(); }, UIControlEventTouchUpInside,
                               this);
  // Added after the full-size close button, so the row lies on top and takes the taps in its 48
  // points; in the other order the close button would cover it.
  addSubview(changeCodeButton_);
}

void InviteCodeHistoryView::closePressed() {
  if (auto d = delegate()) d->dismissCodeHistoryView(*this, true);
}

void InviteCodeHistoryView::changeCodePressed() {
  if (auto d = delegate()) d->triggerPushEventInInviteCodeHistoryViewWithViewController(
      ScreenMakers::make(kChangeCodeScreen), true);
}
