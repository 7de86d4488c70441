/*
 * Adds swipe actions and a star badge to the member row of its base class. The base's panel slides
 * over a control panel that holds the action buttons; SwipeRowPanel handles the gestures and asks
 * this cell, through its rules, whether it may move and how far. Button, star and row taps reach
 * the owner together with the member currently shown. Reuse closes the row at once.
 */
#include "app/messages/screens/members/GroupChatMemberListCell.h"

#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

GroupChatMemberListCell::GroupChatMemberListCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : GroupMembersInfoCell(style, reuseIdentifier) {
  controlPanel_ = std::make_shared<UIView>(CGRectZero);
  controlPanel_->setBackgroundColor(UIColor::whiteColor());
  // Starts without touch handling, as it lies covered by the closed panel.
  controlPanel_->setUserInteractionEnabled(false);
  contentView().insertSubviewBelow(controlPanel_, panel_.get());
  buttons_ = std::make_unique<MemberSwipeButtons>(
      *controlPanel_,
      [this] {
        // The member is read at the time of the tap, so after reuse the button acts on the one now
        // shown.
        if (auto owner = listOwner()) owner->didTriggerDeleteEventInCellWithInfo(memInfo_);
      },
      [this] {
        if (auto owner = listOwner()) owner->didTriggerSetAdminEventInCellWithInfo(memInfo_);
      });

  star_ = std::make_shared<PetalStarView>(CGRectMake(0, 0, 31, 31));
  star_->setHidden(true);
  star_->setPetalStarViewBack([this] {
    if (auto owner = listOwner()) owner->didClickStarFlower(memInfo_);
  });
  panel_->addSubview(star_);

  SwipeRowPanel::Rules rules;
  // A row in the table's own editing state does not swipe. Without an owner to ask, the swipe is
  // allowed.
  rules.mayOpen = [this] {
    auto owner = listOwner();
    return !isEditing() && (!owner || owner->canShowEditStatus());
  };
  rules.mayClose = [this] {
    auto owner = listOwner();
    return !isEditing() && (!owner || owner->canCloseEditStatu());
  };
  // Worked out on request, because the buttons depend on the current member and on rights that can
  // change between swipes.
  rules.openOffset = [this] { return getBtnOffsetAfterLayoutControlButtons(); };
  rules.tappedClosed = [this] {
    if (auto owner = listOwner()) owner->didTriggerSingleTapEventInCellWithInfo(memInfo_);
  };
  swipe_ = std::make_unique<SwipeRowPanel>(panel_, controlPanel_, std::move(rules));
  swipe_->addGestures(*this);
}

GroupChatMemberListCell::~GroupChatMemberListCell() = default;

void GroupChatMemberListCell::setContent(std::shared_ptr<MemberInfo> member) {
  // The base call must come first: the star counts below are read from the member it sets.
  GroupMembersInfoCell::setContent(std::move(member));
  star_->showCounts(memInfo_ ? memInfo_->tongInfo.get() : nullptr);
}

// A row whose panel has no button to show does not open: the table's own delete (its
// owner's editing rows) answers the swipe then.
bool GroupChatMemberListCell::openSwipeActions() { return swipe_->swipedLeft(); }

void GroupChatMemberListCell::closeSwipeActions(bool animated) { closeEditStatusAnimated(animated); }

// Gives null when the delegate is gone or does not implement the list interface, so callers must
// test the result.
std::shared_ptr<GroupChatMemberListCellDelegate> GroupChatMemberListCell::listOwner() const {
  return std::dynamic_pointer_cast<GroupChatMemberListCellDelegate>(delegate.lock());
}

CGFloat GroupChatMemberListCell::badgeWidth() const {
  if (star_->isHidden() || !memInfo_ || !memInfo_->tongInfo) return 0;
  // Three stars, for example, take 3 * kStarWidth + 31 points.
  return memInfo_->tongInfo->myStarCount * kStarWidth + 31;
}

void GroupChatMemberListCell::placeBadge(CGFloat x, CGFloat nameTop) {
  const CGFloat width = badgeWidth();
  // A width of 0 means there is nothing to measure; the frame then keeps its basic 31 points.
  star_->setFrame(CGRectMake(x + 3, nameTop - 3, width > 0 ? width : 31, 31));
}

// The null test on swipe_ covers a layout that comes before the constructor has made it. Both
// panels get the same frame, so the closed panel covers the buttons fully.
void GroupChatMemberListCell::placeContent(const CGRect& row) {
  // While open the row keeps where its panel stands.
  if (swipe_ && (swipe_->editStatus() || swipe_->isOpen())) return;
  panel_->setFrame(row);
  controlPanel_->setFrame(row);
}

CGFloat GroupChatMemberListCell::getBtnOffsetAfterLayoutControlButtons() {
  // Without a member the buttons are laid out with every right refused.
  if (!memInfo_) return buttons_->layout(false, 0, false, false);
  const int64_t role = memInfo_->memberManageType;
  // The creator can never be acted on, a manager only with canDeleteAdmin, and other roles always.
  // A manager with canDeleteAdmin false gives false here.
  const bool actionable = role != MemberInfo::kCreator && (canDeleteAdmin || role != MemberInfo::kManager);
  const auto owner = listOwner();
  return buttons_->layout(actionable, owner ? owner->OPLevelForUser() : 0, canDeleteMember, role != MemberInfo::kMember);
}

// Closes every open row of this class among the cells, passing over null and other cells, and
// tells whether there was one.
bool GroupChatMemberListCell::closeOpenRows(const std::vector<std::shared_ptr<UITableViewCell>>& cells) {
  bool closed = false;
  for (const auto& cell : cells)
    if (auto* row = dynamic_cast<GroupChatMemberListCell*>(cell.get()); row && row->editStatus()) {
      row->closeEditStatusAnimated(true);
      closed = true;
    }
  return closed;
}

void GroupChatMemberListCell::closeEditStatusAnimated(bool animated) { swipe_->closeEditStatusAnimated(animated); }

void GroupChatMemberListCell::prepareForReuse() {
  GroupMembersInfoCell::prepareForReuse();
  // Closed without animation, so the next member does not appear in a half open row. An open row
  // would also make placeContent skip its new frame.
  closeEditStatusAnimated(false);
}
