#include "app/account/screens/UserPrivacyTableCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"

UserPrivacyTableCell::UserPrivacyTableCell() : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(getDefaultFontWithSize(15));
  titleLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  titleLabel_->setNumberOfLines(1);
  contentView().addSubview(titleLabel_);
  switch_ = std::make_shared<UISwitch>(CGRectZero);
  switch_->setOn(true);
  switch_->addTarget([this](UIControl&, UIEvent*) { switchAction(); }, UIControlEventValueChanged, this);
  contentView().addSubview(switch_);
}

void UserPrivacyTableCell::setTitle(const std::string& title) { titleLabel_->setText(title); }

void UserPrivacyTableCell::setSwitchStatus(bool on) { switch_->setOn(on, false); }

void UserPrivacyTableCell::switchAction() {
  if (auto target = delegate()) target->didTriggerStatusChangeEventWithStatus(switch_->isOn(), indexPath_);
}

void UserPrivacyTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  const CGFloat switchLeft = bounds.size.width - 10 - UISwitch::kWidth;
  switch_->setFrame(CGRectMake(switchLeft, (bounds.size.height - UISwitch::kHeight) / 2, UISwitch::kWidth,
                               UISwitch::kHeight));
  titleLabel_->setFrame(CGRectMake(15, 0, switchLeft - 25, bounds.size.height));
}
