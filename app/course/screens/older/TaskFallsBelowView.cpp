/*
 * Builds a dimming view with a white panel at its bottom edge and passes the tap on the panel's
 * button to a weakly held delegate. The constructor lays everything out once and leaves later
 * resizing to the autoresizing masks. The message stays blank until setTaskNum gets a number.
 */
#include "app/course/screens/older/TaskFallsBelowView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

TaskFallsBelowView::TaskFallsBelowView(CGRect frame) : UIView(frame) {
  const CGFloat W = frame.size.width;
  const CGFloat H = frame.size.height;
  setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.7));
  // The flexible top margin keeps the panel on the bottom edge when the view's height changes; in
  // a view 568 high its top is at 435.
  bottomView_ = std::make_shared<UIView>(CGRectMake(0, H - kPanelHeight, W, kPanelHeight));
  bottomView_->setBackgroundColor(UIColor::whiteColor());
  bottomView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  addSubview(bottomView_);

  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(20, 76, W - 40, 35));
  confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  confirmButton_->setBackgroundColor(UIColor::colorWithRGB255(2, 153, 255));
  confirmButton_->setTitle("确定", UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  confirmButton_->layer().setCornerRadius(4);
  confirmButton_->setClipsToBounds(true);
  confirmButton_->addTarget([this](UIControl&, UIEvent*) { confirmEvent(); }, UIControlEventTouchUpInside);
  bottomView_->addSubview(confirmButton_);

  const UIFontPtr font = getDefaultFontWithSize(16);
  upLabel_ = std::make_shared<UILabel>(CGRectMake(18, 12, W - 36, 2 * font->lineHeight()));
  upLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  upLabel_->setFont(font);
  upLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  upLabel_->setTextAlignment(NSTextAlignmentLeft);
  upLabel_->setNumberOfLines(0);
  bottomView_->addSubview(upLabel_);
}

void TaskFallsBelowView::setTaskNum(const std::optional<std::string>& num) {
  if (!num) return;
  // The constant template is filled afresh on each call, so a second number replaces the first:
  // "80" turns %@ into 80%.
  upLabel_->setText(Strings::replaceAll(kMessageFormat, "%@", *num + "%"));
}

void TaskFallsBelowView::confirmEvent() {
  // A delegate that is gone makes the tap do nothing. The view does not hide itself here.
  if (auto delegate = delegate_.lock()) delegate->taskViewGoBack();
}
