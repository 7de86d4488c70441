/*
 * Builds a reusable contacts row from a name label and an arrow, fills it from a shared record and
 * places both on layout.
 */
#include "app/addressbook/screens/HeadTableViewCell.h"

#include "app/contacts/data/records/HeadDataInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

HeadTableViewCell::HeadTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setFont(getDefaultFontWithSize(kNameFontSize));
  nameLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  contentView().addSubview(nameLabel_);
  arrow_ = std::make_shared<UIImageView>(UIImage::imageNamed(kArrowImage));
  contentView().addSubview(arrow_);
}

HeadTableViewCell::~HeadTableViewCell() = default;

void HeadTableViewCell::setDataInfo(std::shared_ptr<HeadDataInfo> info) {
  dataInfo_ = std::move(info);
  // A null record blanks the text, so a reused row does not keep the previous name.
  nameLabel_->setText(dataInfo_ ? dataInfo_->infoName : "");
  setNeedsLayout();
}

void HeadTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  arrow_->setFrame(
      CGRectMake(bounds.size.width - 12 - kArrowSize, (bounds.size.height - kArrowSize) / 2, kArrowSize, kArrowSize));
  // The label ends 10 points before the arrow: at width 320 the arrow starts at 294 and the label
  // runs from 15 to 284.
  nameLabel_->setFrame(CGRectMake(15, 0, bounds.size.width - 15 - 12 - kArrowSize - 10, bounds.size.height));
}
