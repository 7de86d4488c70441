/*
 * Builds and lays out one channel cell and reports taps on its icon. The public fields are read at
 * layout time, so they should be filled before the cell is laid out. Selection is set from outside
 * through set_selected; a tap merely tells the delegate and doesn't change the look.
 */
#include "app/academic/screens/search/academicGridCell.h"

#include <any>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

UIColor academicGridCellBlue() { return UIColor::colorWithRGB255(0, 160, 222); }

}  // namespace

std::shared_ptr<academicGridCell> academicGridCell::create(CGRect frame) {
  auto cell = std::make_shared<academicGridCell>(frame);
  // The cell owns the button and the button owns this action, so the action holds the cell weakly
  // to avoid a cycle.
  std::weak_ptr<academicGridCell> weak = cell;
  cell->iconButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->didSelectChannel();
      },
      UIControlEventTouchUpInside);
  return cell;
}

academicGridCell::academicGridCell(CGRect frame) : UIGridCell(frame) {
  iconButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addSubview(iconButton_);
  titleLable_ = std::make_shared<UILabel>(CGRectZero);
  titleLable_->setTextAlignment(NSTextAlignmentCenter);
  titleLable_->setFont(getDefaultFontWithSize(12));
  titleLable_->setTextColor(UIColor::grayColor());
  titleLable_->setNumberOfLines(1);
  titleLable_->setBackgroundColor(UIColor::clearColor());
  addSubview(titleLable_);
}

academicGridCell::~academicGridCell() = default;

void academicGridCell::layoutSubviews() {
  const CGFloat w = bounds().size.width;
  iconButton_->setImage(UIImage::imageNamed(iconName), UIControlStateNormal);
  iconButton_->setImage(UIImage::imageNamed(iconSelectedName), UIControlStateSelected);
  // In a cell 85 points wide the icon starts at x = 23.5 and the title at x = 10, both centred.
  iconButton_->setFrame(CGRectMake((w - kIconSide) / 2, 0, kIconSide, kIconSide));
  titleLable_->setText(title);
  titleLable_->setFrame(CGRectMake((w - kTitleWidth) / 2, kIconSide, kTitleWidth, kTitleHeight));
}

void academicGridCell::set_selected(bool selected) {
  iconButton_->setSelected(selected);
  titleLable_->setTextColor(selected ? academicGridCellBlue() : UIColor::grayColor());
}

void academicGridCell::didSelectChannel() {
  // The std::any holds exactly a shared_ptr to academicGridCell; a receiver that casts to a base
  // pointer type gets nothing out of it.
  if (auto d = delegate()) d->didSelectCellWithInfor(std::any(std::static_pointer_cast<academicGridCell>(shared_from_this())), static_cast<int32_t>(channelType));
}
