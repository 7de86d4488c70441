#include "app/notes/screens/list/FriendGroupListCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/notes/data/records/FriendGroupModel.h"
#include "platform/core/Format.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

std::string FriendGroupListCell::titleOf(const FriendGroupModel& group) {
  if (group.ID.empty()) return group.name;
  return stringWithFormat(kTitleFormat, group.name, group.memberCount);
}

FriendGroupListCell::FriendGroupListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier),
      menu_(*this, kMenuWidth,
            {kEditTitle, UIColor::orangeColor(), [this] { if (editBtnActionBlock) editBtnActionBlock(model_); }},
            {kDeleteTitle, UIColor::redColor(), [this] { if (deleteBtnActionBlock) deleteBtnActionBlock(model_); }}) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(Device::isIphone6plus() ? 16 : 15));
  name_->setTextColor(UIColor::blackColor());
  name_->setNumberOfLines(0);
  menu_.front().addSubview(name_);
}

void FriendGroupListCell::configureCell(const std::shared_ptr<FriendGroupModel>& group) {
  model_ = group;
  name_->setText(group ? titleOf(*group) : "");
  // A reused row starts closed.
  menu_.closeAtOnce();
  setNeedsLayout();
}

void FriendGroupListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  menu_.layout(area);
  name_->setFrame(CGRectMake(20, 0, area.size.width - 40, area.size.height));
}

void FriendGroupListCell::swipeLeftAction() {
  if (!showOperateMenu || !showOperateMenu()) return;
  menu_.open();
}

void FriendGroupListCell::swipeRightAction() {
  if (hideOperateMenu) hideOperateMenu();
  if (menu_.isOpen()) menu_.slide(0);
}

bool FriendGroupListCell::openSwipeActions() {
  swipeLeftAction();
  return menu_.isOpen();
}

// Only an open menu: the owner may have closed it already.
void FriendGroupListCell::closeSwipeActions(bool) {
  if (menu_.isOpen()) swipeRightAction();
}

bool FriendGroupListCell::showsSwipeActions() const { return menu_.isOpen(); }

// The list closes the row itself: the row slides shut without asking the list again.
void FriendGroupListCell::closeOperateMenu() {
  if (menu_.isOpen()) menu_.slide(0);
}
