/*
 * Lays out an icon and a title inside a button and swaps the icon's picture by name. Both subviews
 * are made on first use, and the selected flag and base image name are kept apart so that either
 * can change alone.
 */
#include "app/contest/screens/CustomItem.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

CustomItem::CustomItem(CGRect frame) { setFrame(frame); }

void CustomItem::setCustomTitle(const std::string& title) {
  // The first title stays; later calls change nothing.
  if (title_) return;
  const CGSize size = frame().size;
  title_ = std::make_shared<UILabel>(CGRectMake(5, size.height - 20, size.width - 10, 20));
  title_->setBackgroundColor(UIColor::clearColor());
  title_->setTextColor(UIColor::grayColor());
  title_->setTextAlignment(NSTextAlignmentCenter);
  title_->setFont(getDefaultFontWithSize(14));
  title_->setText(title);
  addSubview(title_);
}

void CustomItem::showImage(const std::string& name) {
  shownImage_ = name;
  auto image = UIImage::imageNamed(name);
  const CGSize imageSize = image ? image->size() : CGSizeMake(0, 0);
  if (!icon_) {
    // The first picture fixes the icon's frame: 30 points wide in an 80-point item gives x = 25.
    // Later pictures are drawn in that same frame.
    icon_ = std::make_shared<UIImageView>(
        CGRectMake((frame().size.width - imageSize.width) / 2, 5, imageSize.width, imageSize.height));
    addSubview(icon_);
  }
  icon_->setImage(image);
}

void CustomItem::setCustomImage(const std::string& imageName) {
  imageName_ = imageName;
  showImage(itemSelected_ ? kSelectedPrefix + imageName : imageName);
}

void CustomItem::setCustomItemSelected(bool selected) {
  itemSelected_ = selected;
  showImage(selected ? kSelectedPrefix + imageName_ : imageName_);
  if (title_) title_->setTextColor(UIColor::grayColor());
}
