/*
 * Shows one class title centred in a table row. The setter only stores the text and requests a
 * layout; layoutSubviews then measures it, places the label and hands it the text.
 */
#include "app/course/homes/clazzInfoCell.h"

#include "app/course/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

clazzInfoCell::clazzInfoCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  auto selected = std::make_shared<UIView>(CGRectZero);
  selected->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  selected->setClipsToBounds(true);
  setSelectedBackgroundView(selected);
  clazzLabel_ = std::make_shared<UILabel>(CGRectZero);
  clazzLabel_->setFont(getDefaultFontWithSize(15));
  clazzLabel_->setTag(kLabelTag);
  clazzLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  clazzLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(clazzLabel_);
  setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<clazzInfoCell> clazzInfoCell::create(const std::string& reuseIdentifier) {
  return std::make_shared<clazzInfoCell>(UITableViewCellStyleDefault, reuseIdentifier);
}

void clazzInfoCell::setClazzTitle(const std::string* title) {
  // Null keeps the former title, which on a reused cell is the previous row's.
  if (!title) return;
  titleStr_ = *title;
  // Without this the new title would wait for some other cause of layout.
  setNeedsLayout();
}

void clazzInfoCell::setClazzTitleColor(const std::optional<UIColor>& colour) {
  if (colour) clazzLabel_->setTextColor(*colour);
}

void clazzInfoCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect b = contentView().bounds();
  const CGFloat height = getDefaultFontWithSize(15)->lineHeight();
  // The size 15 must match the label's font, or the measured width won't fit the drawn text.
  const CGFloat width = CourseApi::getStringWidth(titleStr_, 15, false, height);
  // A title 100 wide in a content view 320 wide starts at x = 110.
  clazzLabel_->setFrame(CGRectMake((b.size.width - width) / 2, (b.size.height - height) / 2, width, height));
  // Flexible margins on all four sides keep the label centred when the content view resizes.
  clazzLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  clazzLabel_->setText(titleStr_);
}
