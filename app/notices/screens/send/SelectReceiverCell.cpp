#include "app/notices/screens/send/SelectReceiverCell.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

SelectReceiverCell::SelectReceiverCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  titleLab_ = std::make_shared<UILabel>(CGRectMake(15, 18, 200, 24));
  titleLab_->setFont(UIFont::systemFontOfSize(16));
  titleLab_->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  titleLab_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(titleLab_);
  auto accessory = std::make_shared<UIImageView>(CGRectMake(0, 0, 14, 14));
  accessory->setImage(UIImage::imageNamed(kAccessoryImage));
  setAccessoryView(accessory);
}

SelectReceiverCell::~SelectReceiverCell() = default;

void SelectReceiverCell::setTitleLab(const std::string& title) { titleLab_->setText(title); }
