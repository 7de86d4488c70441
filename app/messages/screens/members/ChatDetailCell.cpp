/*
 * Shows one settings record as a row: the constructor builds the subviews once, configCellWithInfo
 * fills and hides them for a record, and layoutSubviews places them from the row's bounds.
 */
#include "app/messages/screens/members/ChatDetailCell.h"

#include "app/messages/screens/members/CourseDetailInfo.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"

ChatDetailCell::ChatDetailCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  switchControl_ = std::make_shared<UISwitch>(CGRectZero);
  arrowImageView_ = std::make_shared<UIImageView>(CGRectZero);
  countLabel_ = std::make_shared<UILabel>(CGRectZero);
  UIView& content = contentView();
  content.addSubview(nameLabel_);
  content.addSubview(switchControl_);
  content.addSubview(arrowImageView_);
  content.addSubview(countLabel_);
  switchControl_->addTarget(
      [this](UIControl& sender, UIEvent*) {
        // An empty switchAction is skipped, so a flip with no owner attached does nothing.
        if (switchAction) switchAction(static_cast<UISwitch&>(sender));
      },
      UIControlEventValueChanged, this);
}

void ChatDetailCell::configCellWithInfo(const std::shared_ptr<CourseDetailInfo>& info) {
  // A null record is stored too, but the views then keep what the last record gave them.
  detailInfo_ = info;
  if (!info) return;
  nameLabel_->setAttributedText(info->title);
  switchControl_->setHidden(!info->hasSwitch);
  if (info->hasSwitch) switchControl_->setOn(info->isOn);
  arrowImageView_->setHidden(!info->hasArrow);
}

void ChatDetailCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = this->bounds();
  const CGFloat h = bounds.size.height, w = bounds.size.width;
  nameLabel_->setFrame(CGRectMake(10, (h - 30) / 2, 200, 30));
  switchControl_->setFrame(CGRectMake(w - 70, (h - 30) / 2, 60, 30));
  // The size is read back after setFrame, so the arrow takes the size the switch really has. With
  // 60 by 30 in a row of 320 by 44, the arrow's x is 320 - 10 - 60 = 250 and its y is 7.
  const CGSize size = switchControl_->frame().size;
  arrowImageView_->setFrame(CGRectMake(w - 10 - size.width, (h - size.height) / 2, size.width, size.height));
}
