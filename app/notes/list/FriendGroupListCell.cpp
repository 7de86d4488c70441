/*
 * Draws one group row whose white front view, main_, slides left to uncover an edit and a delete
 * button behind it. The cell does not decide alone: a left swipe asks showOperateMenu for leave,
 * and a right swipe reports through hideOperateMenu before the row slides shut. configureCell ties
 * the row to a group, and button taps hand that group to the owner's callbacks. An unset callback
 * is skipped, and without showOperateMenu the menu stays shut.
 */
#include "app/notes/list/FriendGroupListCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/notes/records/FriendGroupModel.h"
#include "app/widgets/SwipeRowPanel.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"

namespace {

std::shared_ptr<UIButton> friendGroupRowButton(const char* title, const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(16));
  button->setBackgroundColor(color);
  return button;
}

}  // namespace

std::string FriendGroupListCell::titleOf(const FriendGroupModel& group) {
  // A group without an ID is shown by its bare name, with no member count. With an ID, the name
  // "Team" and 3 members, kTitleFormat receives "Team" and 3.
  if (group.ID.empty()) return group.name;
  return stringWithFormat(kTitleFormat, group.name, group.memberCount);
}

FriendGroupListCell::FriendGroupListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  more_ = std::make_shared<UIView>(CGRectZero);
  edit_ = friendGroupRowButton(kEditTitle, UIColor::orangeColor());
  // The handler reads model_ at the moment of the tap, so a reused row acts on the group it shows
  // now and not on an earlier one.
  edit_->addTarget([this](UIControl&, UIEvent*) { if (editBtnActionBlock) editBtnActionBlock(model_); },
                   UIControlEventTouchUpInside, this);
  delete_ = friendGroupRowButton(kDeleteTitle, UIColor::redColor());
  delete_->addTarget([this](UIControl&, UIEvent*) { if (deleteBtnActionBlock) deleteBtnActionBlock(model_); },
                     UIControlEventTouchUpInside, this);
  more_->addSubview(edit_);
  more_->addSubview(delete_);
  contentView().addSubview(more_);

  // Added after more_, so it lies on top and hides the buttons while its x is 0.
  main_ = std::make_shared<UIView>(CGRectZero);
  main_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(main_);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(Device::isIphone6plus() ? 16 : 15));
  name_->setTextColor(UIColor::blackColor());
  name_->setNumberOfLines(0);
  main_->addSubview(name_);

  auto left = std::make_shared<UISwipeGestureRecognizer>([this](UIGestureRecognizer&) { swipeLeftAction(); });
  left->setDirection(UISwipeGestureRecognizerDirectionLeft);
  auto right = std::make_shared<UISwipeGestureRecognizer>([this](UIGestureRecognizer&) { swipeRightAction(); });
  right->setDirection(UISwipeGestureRecognizerDirectionRight);
  addGestureRecognizer(left);
  addGestureRecognizer(right);
}

void FriendGroupListCell::configureCell(const std::shared_ptr<FriendGroupModel>& group) {
  model_ = group;
  name_->setText(group ? titleOf(*group) : "");
  // A reused row starts closed.
  CGRect frame = main_->frame();
  frame.origin.x = 0;
  main_->setFrame(frame);
  setNeedsLayout();
}

void FriendGroupListCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const CGFloat height = area.size.height;
  more_->setFrame(CGRectMake(area.size.width - kMenuWidth, 0, kMenuWidth, height));
  edit_->setFrame(CGRectMake(0, 0, kMenuWidth / 2, height));
  delete_->setFrame(CGRectMake(kMenuWidth / 2, 0, kMenuWidth / 2, height));
  // The x is kept from the current frame: a fixed 0 would shut an open menu on any layout pass.
  main_->setFrame(CGRectMake(main_->frame().origin.x, 0, area.size.width, height));
  name_->setFrame(CGRectMake(20, 0, area.size.width - 40, height));
}

void FriendGroupListCell::slideMainView(CGFloat x) { SwipeRowPanel::slideTo(main_, x, kSlideDuration); }

void FriendGroupListCell::swipeLeftAction() {
  if (!showOperateMenu || !showOperateMenu()) return;
  slideMainView(-kMenuWidth);
}

void FriendGroupListCell::swipeRightAction() {
  // Called first and even when this row is closed, since the owner may take a right swipe on a
  // closed row as a wish to leave the screen.
  if (hideOperateMenu) hideOperateMenu();
  if (main_->frame().origin.x < 0) slideMainView(0);
}

void FriendGroupListCell::closeOperateMenu() { swipeRightAction(); }
