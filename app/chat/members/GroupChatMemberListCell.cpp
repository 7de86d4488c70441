#include "app/chat/members/GroupChatMemberListCell.h"

#include "app/contacts/records/PersonTongInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/records/MemberInfo.h"
#include "app/petal/PetalStarView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

GroupChatMemberListCell::GroupChatMemberListCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : GroupMembersInfoCell(style, reuseIdentifier) {
  controlPanel_ = std::make_shared<UIView>(CGRectZero);
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  controlPanel_->setUserInteractionEnabled(false);
  contentView().insertSubviewBelow(controlPanel_, panel_.get());
  delete_ = UIButton::buttonWithType(UIButtonTypeCustom);
  delete_->setBackgroundColor(UIColor::redColor());
  delete_->setTitle(kDeleteTitle, UIControlStateNormal);
  admin_ = UIButton::buttonWithType(UIButtonTypeCustom);
  admin_->setBackgroundColor(UIColor::colorWithRGB255(255, 153, 0));
  for (const auto& button : {delete_, admin_}) {
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setHidden(true);
    controlPanel_->addSubview(button);
  }
  delete_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = listOwner()) owner->didTriggerDeleteEventInCellWithInfo(memInfo_);
  }, UIControlEventTouchUpInside, this);
  admin_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = listOwner()) owner->didTriggerSetAdminEventInCellWithInfo(memInfo_);
  }, UIControlEventTouchUpInside, this);

  star_ = std::make_shared<PetalStarView>(CGRectMake(0, 0, 31, 31));
  star_->setHidden(true);
  star_->setPetalStarViewBack([this] {
    if (auto owner = listOwner()) owner->didClickStarFlower(memInfo_);
  });
  panel_->addSubview(star_);

  auto left = std::make_shared<UISwipeGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() == UIGestureRecognizerStateEnded) swipedLeft();
  });
  left->setDirection(UISwipeGestureRecognizerDirectionLeft);
  auto right = std::make_shared<UISwipeGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() == UIGestureRecognizerStateEnded) swipedRight();
  });
  right->setDirection(UISwipeGestureRecognizerDirectionRight);
  panel_->addGestureRecognizer(left);
  panel_->addGestureRecognizer(right);
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& g) {
    if (g.state() == UIGestureRecognizerStateEnded) tapped();
  });
  tap->requireGestureRecognizerToFail(left);
  tap->requireGestureRecognizerToFail(right);
  addGestureRecognizer(tap);
}

GroupChatMemberListCell::~GroupChatMemberListCell() = default;

void GroupChatMemberListCell::setContent(std::shared_ptr<MemberInfo> member) {
  GroupMembersInfoCell::setContent(std::move(member));
  const auto counts = memInfo_ ? memInfo_->tongInfo : nullptr;
  if (!counts) {
    star_->setHidden(true);
    return;
  }
  star_->setPetalShowArray(std::vector<double>{
      static_cast<double>(counts->visitCount), static_cast<double>(counts->note_topic_count),
      static_cast<double>(counts->myFriendCount), static_cast<double>(counts->subScribeCount),
      static_cast<double>(counts->readDuration)});
  star_->setStarViewOfCount(counts->myStarCount);
  star_->setHidden(false);
}

std::shared_ptr<GroupChatMemberListCellDelegate> GroupChatMemberListCell::listOwner() const {
  return std::dynamic_pointer_cast<GroupChatMemberListCellDelegate>(delegate.lock());
}

CGFloat GroupChatMemberListCell::badgeWidth() const {
  if (star_->isHidden() || !memInfo_ || !memInfo_->tongInfo) return 0;
  return memInfo_->tongInfo->myStarCount * kStarWidth + 31;
}

void GroupChatMemberListCell::placeBadge(CGFloat x, CGFloat nameTop) {
  const CGFloat width = badgeWidth();
  star_->setFrame(CGRectMake(x + 3, nameTop - 3, width > 0 ? width : 31, 31));
}

void GroupChatMemberListCell::placeContent(const CGRect& row) {
  // While open the row keeps where its panel stands.
  if (editStatus_ || panel_->frame().origin.x < 0) return;
  panel_->setFrame(row);
  controlPanel_->setFrame(row);
}

CGFloat GroupChatMemberListCell::getBtnOffsetAfterLayoutControlButtons() {
  const CGRect area = controlPanel_->bounds();
  delete_->setHidden(true);
  admin_->setHidden(true);
  if (!memInfo_) return 0;
  const int64_t role = memInfo_->memberManageType;
  const bool actionable = role != MemberInfo::kCreator && (canDeleteAdmin || role != MemberInfo::kManager);
  const auto owner = listOwner();
  const int64_t level = owner ? owner->OPLevelForUser() : 0;
  if (!actionable || (level != 1 && level != 2)) return 0;
  admin_->setTitle(role != MemberInfo::kMember ? kCancelAdminTitle : kSetAdminTitle, UIControlStateNormal);
  CGFloat right = area.size.width;
  if (level == 1 || canDeleteMember) {
    delete_->setFrame(CGRectMake(right - kDeleteWidth, 0, kDeleteWidth, area.size.height));
    delete_->setHidden(false);
    right -= kDeleteWidth;
  }
  if (level == 2) {
    admin_->setFrame(CGRectMake(right - kAdminWidth, 0, kAdminWidth, area.size.height));
    admin_->setHidden(false);
    right -= kAdminWidth;
  }
  return right - area.size.width;
}

void GroupChatMemberListCell::swipedLeft() {
  if (isEditing()) return;
  offset_ = getBtnOffsetAfterLayoutControlButtons();
  if (auto owner = listOwner(); owner && !owner->canShowEditStatus()) return;
  if (offset_ == 0 || panel_->frame().origin.x != 0) return;
  editStatus_ = true;
  auto panel = panel_;
  auto control = controlPanel_;
  const CGFloat x = offset_;
  UIView::animateWithDuration(
      kSlideDuration,
      [panel, x] {
        CGRect frame = panel->frame();
        frame.origin.x = x;
        panel->setFrame(frame);
      },
      [control](bool) { control->setUserInteractionEnabled(true); });
}

void GroupChatMemberListCell::swipedRight() {
  if (isEditing()) return;
  if (auto owner = listOwner(); owner && !owner->canCloseEditStatu()) return;
  offset_ = getBtnOffsetAfterLayoutControlButtons();
  if (offset_ == 0 || panel_->frame().origin.x != offset_) return;
  slideClosed(true);
}

void GroupChatMemberListCell::slideClosed(bool animated) {
  auto panel = panel_;
  const auto move = [panel] {
    CGRect frame = panel->frame();
    frame.origin.x = 0;
    panel->setFrame(frame);
  };
  if (!animated) {
    editStatus_ = false;
    move();
    controlPanel_->setUserInteractionEnabled(false);
    return;
  }
  std::weak_ptr<GroupChatMemberListCell> weak = std::static_pointer_cast<GroupChatMemberListCell>(sharedView());
  UIView::animateWithDuration(kSlideDuration, move, [weak](bool) {
    if (auto cell = weak.lock()) {
      cell->editStatus_ = false;
      cell->controlPanel_->setUserInteractionEnabled(false);
    }
  });
}

void GroupChatMemberListCell::tapped() {
  if (panel_->frame().origin.x < 0) {
    slideClosed(true);
    return;
  }
  if (auto owner = listOwner()) owner->didTriggerSingleTapEventInCellWithInfo(memInfo_);
}

void GroupChatMemberListCell::closeEditStatusAnimated(bool animated) {
  if (panel_->frame().origin.x >= 0) return;
  slideClosed(animated);
}

void GroupChatMemberListCell::prepareForReuse() {
  GroupMembersInfoCell::prepareForReuse();
  closeEditStatusAnimated(false);
}
