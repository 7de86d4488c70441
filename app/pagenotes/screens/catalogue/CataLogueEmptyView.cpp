/*
 * Builds a fixed-size image view with a one-line message below it, centred for the initial frame,
 * with the text chosen by type.
 */
#include "app/pagenotes/screens/catalogue/CataLogueEmptyView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

CataLogueEmptyView::CataLogueEmptyView(CGRect frame, int type) : UIView(frame), type_(type) {
  const CGFloat w = frame.size.width, h = frame.size.height;
  const int margins = UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  // In a 320 by 480 frame the image spans y 152.5 to 227.5 and the label starts at 230, leaving a
  // 2.5 point gap.
  imageView_ = std::make_shared<UIImageView>(CGRectMake((w - 75) / 2, (h - 75) / 2 - 50, 75, 75));
  imageView_->setAutoresizingMask(margins);
  addSubview(imageView_);
  messageLabel_ = std::make_shared<UILabel>(CGRectMake((w - 75) / 2, (h - 20) / 2, 75, 20));
  messageLabel_->setAutoresizingMask(margins);
  messageLabel_->setBackgroundColor(std::nullopt);
  messageLabel_->setTextAlignment(NSTextAlignmentCenter);
  messageLabel_->setTextColor(UIColor::colorWithRGB255(173, 177, 179));
  messageLabel_->setFont(getDefaultFontWithSize(14));
  // A type other than notes or bookmarks gets an empty message.
  messageLabel_->setText(type == kTypeNotes ? kNotesMessage : type == kTypeBookmarks ? kBookmarksMessage : "");
  addSubview(messageLabel_);
}
