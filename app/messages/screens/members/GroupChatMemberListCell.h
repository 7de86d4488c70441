#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/screens/members/GroupMembersInfoCell.h"
#include "app/widgets/MemberSwipeButtons.h"
#include "app/widgets/SwipeRowPanel.h"

class PetalStarView;

// What a group chat's member row asks and tells its owner. The friend button's
// call is required; the others have the answer of an owner that does not give one.
// The row's `delegate` takes it.
class GroupChatMemberListCellDelegate : public GroupMembersInfoCellDelegate, public MemberRowDelegate {};

// A group chat's member row: the member row's content on a white panel that a left
// swipe slides open over the actions the viewer's level allows ("删除" 70 wide, the
// manager button 85 wide), with the petal star badge of the member's activity. The
// creator's row never opens, nor a manager's unless `canDeleteAdmin`; `attentioned`
// 2 hides the friend button (also on the user's own row).
class GroupChatMemberListCell : public GroupMembersInfoCell {
 public:
  static constexpr const char* kDeleteTitle = MemberSwipeButtons::kDeleteTitle;
  static constexpr const char* kSetAdminTitle = MemberSwipeButtons::kSetAdminTitle;
  static constexpr const char* kCancelAdminTitle = MemberSwipeButtons::kCancelAdminTitle;
  static constexpr CGFloat kDeleteWidth = MemberSwipeButtons::kDeleteWidth;
  static constexpr CGFloat kAdminWidth = MemberSwipeButtons::kAdminWidth;
  static constexpr double kSlideDuration = SwipeRowPanel::kSlideDuration;
  static constexpr double kStarWidth = 15.6;

  GroupChatMemberListCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~GroupChatMemberListCell() override;

  bool canDeleteMember = false;
  bool canDeleteAdmin = false;

  void setContent(std::shared_ptr<MemberInfo> member);
  void closeEditStatusAnimated(bool animated);
  // Closes the open swipe menus among `cells`; true when one was open.
  static bool closeOpenRows(const std::vector<std::shared_ptr<UITableViewCell>>& cells);
  bool editStatus() const { return swipe_->editStatus(); }
  // Lays the action buttons out and answers how far the panel slides (0: it does not).
  CGFloat getBtnOffsetAfterLayoutControlButtons();

  // The gestures' work, also for tests.
  void swipedLeft() { swipe_->swipedLeft(); }
  void swipedRight() { swipe_->swipedRight(); }
  void tapped() { swipe_->tapped(); }

  UIView& controlPanel() const { return *controlPanel_; }
  UIButton& deleteButton() const { return buttons_->deleteButton(); }
  UIButton& adminButton() const { return buttons_->adminButton(); }
  PetalStarView& starBadge() const { return *star_; }

  void prepareForReuse() override;
  // The table's swipe opens and closes the panel.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override { return swipe_->isOpen(); }

 protected:
  void placeContent(const CGRect& row) override;
  CGFloat badgeWidth() const override;
  void placeBadge(CGFloat x, CGFloat nameTop) override;
  bool hidesOwnFriendButton() const override { return false; }
  bool hidesCreatorFlowers() const override { return false; }

 private:
  std::shared_ptr<GroupChatMemberListCellDelegate> listOwner() const;

  std::shared_ptr<UIView> controlPanel_;
  std::unique_ptr<SwipeRowPanel> swipe_;
  std::unique_ptr<MemberSwipeButtons> buttons_;
  std::shared_ptr<PetalStarView> star_;
};
