/*
 * Keeps a grey label inside the text view and decides at each layout pass whether it shows.
 */
#include "app/chat/screens/bar/DXMessageTextView.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

DXMessageTextView::DXMessageTextView(CGRect frame) : UITextView(frame) {
  placeHolderLabel_ = std::make_shared<UILabel>(CGRectZero);
  placeHolderLabel_->setTextColor(UIColor::colorWithWhite(0.7));
  placeHolderLabel_->setBackgroundColor(UIColor::clearColor());
  placeHolderLabel_->setUserInteractionEnabled(false);
  addSubview(placeHolderLabel_);
}

void DXMessageTextView::setPlaceHolder(const std::string& text) {
  placeHolder_ = text;
  placeHolderLabel_->setText(text);
  setNeedsLayout();
}

bool DXMessageTextView::isShowingPlaceHolder() const { return !placeHolderLabel_->isHidden(); }

void DXMessageTextView::layoutSubviews() {
  UITextView::layoutSubviews();
  const UIEdgeInsets inset = textContainerInset();
  placeHolderLabel_->setFont(font());
  // The label starts 4 points inside the inset and ends 4 before the other: with no side insets
  // and a width of 200 it spans 4 to 196.
  placeHolderLabel_->setFrame(CGRectMake(inset.left + 4, inset.top, std::max<CGFloat>(0, bounds().size.width - inset.left - inset.right - 8),
                                         bounds().size.height - inset.top - inset.bottom));
  // Visibility changes only here, so isShowingPlaceHolder answers for the last layout.
  placeHolderLabel_->setHidden(hasText() || placeHolder_.empty());
}
