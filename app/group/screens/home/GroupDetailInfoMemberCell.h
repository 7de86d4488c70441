#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/group/screens/widgets/MemberRoleMark.h"
#include "app/widgets/MemberSwipeButtons.h"
#include "platform/ui/NSIndexPath.h"
#include "app/widgets/SwipeRowPanel.h"
#include "platform/ui/UITableViewCell.h"

class MemberInfo;
class PetalStarView;
class UIButton;
class UIImageView;
class UIMyTableView;
class UILabel;
class UIView;

// What a member row asks and tells its owner. The friend button's call is required;
// the others have the value an owner that does not answer would give.
class GroupDetailInfoMemberCellDelegate : public MemberRowDelegate {
 public:
  virtual void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) = 0;
};

// One member of a group: avatar, name, role mark, petal badge, unit and the friend
// button, over an action area ("删除", the manager button) that a left swipe
// uncovers as far as the viewer's rights allow. The row sends no request.
class GroupDetailInfoMemberCell : public UITableViewCell {
 public:
  static constexpr const char* kDeleteTitle = MemberSwipeButtons::kDeleteTitle;
  static constexpr const char* kSetAdminTitle = MemberSwipeButtons::kSetAdminTitle;
  static constexpr const char* kCancelAdminTitle = MemberSwipeButtons::kCancelAdminTitle;
  static constexpr const char* kCreatorMark = MemberRoleMark::kCreatorText;
  static constexpr const char* kManagerMark = MemberRoleMark::kManagerText;
  static constexpr const char* kFriendTitle = "已是好友";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";
  static constexpr CGFloat kDeleteWidth = MemberSwipeButtons::kDeleteWidth;
  static constexpr CGFloat kAdminWidth = MemberSwipeButtons::kAdminWidth;
  static constexpr double kSlideDuration = SwipeRowPanel::kSlideDuration;

  GroupDetailInfoMemberCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  NSIndexPath indexPath;
  bool canDeleteMember = false;
  bool canDeleteAdmin = false;
  bool topLineHidden = true;
  bool bottomLineHidden = true;
  CGFloat topLineMarginX = 0;
  CGFloat bottomLineMarginX = 0;
  std::weak_ptr<GroupDetailInfoMemberCellDelegate> delegate;

  void setContent(std::shared_ptr<MemberInfo> member);
  void closeEditStatusAnimated(bool animated);
  // Closes every visible member row of `table` that shows its buttons; whether one did.
  static bool closeOpenRows(UIMyTableView& table);
  // Lays the action buttons out and answers the offset the row opens to (0: it does not).
  CGFloat getBtnOffsetAfterLayoutControlButtons();

  // The gestures' work, also for tests.
  void swipedLeft() { swipe_->swipedLeft(); }
  void swipedRight() { swipe_->swipedRight(); }
  void tapped() { swipe_->tapped(); }

  const std::shared_ptr<MemberInfo>& memInfo() const { return memInfo_; }
  bool editStatus() const { return swipe_->editStatus(); }
  UIView& contentPanel() const { return *panel_; }
  UIView& controlPanel() const { return *controlPanel_; }
  UIImageView& headImageView() const { return *head_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& unitLabel() const { return *unit_; }
  UILabel& roleMark() const { return *role_; }
  UIButton& friendButton() const { return *friend_; }
  UIButton& deleteButton() const { return buttons_->deleteButton(); }
  UIButton& adminButton() const { return buttons_->adminButton(); }
  PetalStarView& petalBadge() const { return *petal_; }
  UIView& topLine() const { return *topLine_; }
  UIView& bottomLine() const { return *bottomLine_; }

  void layoutSubviews() override;
  void prepareForReuse() override;
  // The table's swipe opens and closes the panel; a row with no button to show does
  // not open, leaving the swipe to the table's own delete.
  bool openSwipeActions() override { return swipe_->swipedLeft(); }
  void closeSwipeActions(bool animated) override { closeEditStatusAnimated(animated); }
  bool showsSwipeActions() const override { return swipe_->isOpen(); }

 private:
  std::shared_ptr<MemberInfo> memInfo_;
  std::unique_ptr<SwipeRowPanel> swipe_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIView> controlPanel_;
  std::shared_ptr<UIImageView> head_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> unit_;
  std::shared_ptr<UILabel> role_;
  std::shared_ptr<UIButton> friend_;
  std::unique_ptr<MemberSwipeButtons> buttons_;
  std::shared_ptr<PetalStarView> petal_;
  std::shared_ptr<UIView> topLine_;
  std::shared_ptr<UIView> bottomLine_;
};
