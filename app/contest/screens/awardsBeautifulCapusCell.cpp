/*
 * Lays out one table row as three left-aligned labels that share the font, colours and full row
 * height. The constructor creates them empty and without a frame; layoutSubviews gives them their
 * places, and the table's data source fills in the text.
 */
#include "app/contest/screens/awardsBeautifulCapusCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"

namespace {

std::shared_ptr<UILabel> awardsRowLabel() {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::blackColor());
  label->setFont(getDefaultFontWithSize(14));
  label->setTextAlignment(NSTextAlignmentLeft);
  return label;
}

}  // namespace

awardsBeautifulCapusCell::awardsBeautifulCapusCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::clearColor());
  school_ = awardsRowLabel();
  name_ = awardsRowLabel();
  phone_ = awardsRowLabel();
  contentView().addSubview(school_);
  contentView().addSubview(name_);
  contentView().addSubview(phone_);
}

// The name and phone columns are fixed to the right edge, and the school takes what is left. At a
// width of 320 the school spans 10 to 180, the name 180 to 230 and the phone 230 to 310.
void awardsBeautifulCapusCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = bounds().size;
  school_->setFrame(CGRectMake(10, 0, size.width - 150, size.height));
  name_->setFrame(CGRectMake(size.width - 140, 0, 50, size.height));
  phone_->setFrame(CGRectMake(size.width - 90, 0, 80, size.height));
}
