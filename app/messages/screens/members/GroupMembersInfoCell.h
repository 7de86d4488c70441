#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/MemberRoleMark.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class MemberInfo;
class NewPetalModel;
class NewPetalView;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// Told of the add-friend button of a member row.
class GroupMembersInfoCellDelegate {
 public:
  virtual ~GroupMembersInfoCellDelegate() = default;
  virtual void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) = 0;
};

// The member row of a group chat: avatar, name (the highlighted one when set),
// unit, role badge, course score flowers and the add-friend button ("+好友",
// "已是好友"). On the user's own row the button never shows, and the creator's
// row shows no flowers. `GroupChatMemberListCell` lays the same content on a panel
// that slides open over its actions.
class GroupMembersInfoCell : public UITableViewCell {
 public:
  using Scores = std::vector<std::shared_ptr<NewPetalModel>>;
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kIsFriendTitle = "已是好友";
  static constexpr const char* kCreatorMark = MemberRoleMark::kCreatorText;
  static constexpr const char* kManagerMark = MemberRoleMark::kManagerText;

  GroupMembersInfoCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~GroupMembersInfoCell() override;

  NSIndexPath indexPath;
  std::weak_ptr<GroupMembersInfoCellDelegate> delegate;
  // The flowers' tap: the member's score entries and the uid of the first.
  std::function<void(const Scores& scores, int64_t uid)> petalNewCallback;

  void setContent(std::shared_ptr<MemberInfo> member);
  const std::shared_ptr<MemberInfo>& memInfo() const { return memInfo_; }

  UIImageView& headImageView() const { return *head_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& unitLabel() const { return *unit_; }
  UILabel& roleMark() const { return *role_; }
  UIButton& friendButton() const { return *friend_; }
  NewPetalView& nPetalView() const { return *flowers_; }
  UIView& contentPanel() const { return *panel_; }

  void layoutSubviews() override;

 protected:
  // Where the content sits: the whole row here, a sliding panel in the list row.
  virtual void placeContent(const CGRect& row) { panel_->setFrame(row); }
  // The badge beside the name in the list row (0 wide for none) and its frame.
  virtual CGFloat badgeWidth() const { return 0; }
  virtual void placeBadge(CGFloat x, CGFloat nameTop) { (void)x, (void)nameTop; }
  virtual void friendTapped();
  // The own row's button and the creator's flowers follow this row's rules.
  virtual bool hidesOwnFriendButton() const { return true; }
  virtual bool hidesCreatorFlowers() const { return true; }

  std::shared_ptr<MemberInfo> memInfo_;
  std::shared_ptr<UIView> panel_;

 private:
  std::shared_ptr<UIImageView> head_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> unit_;
  std::shared_ptr<UILabel> role_;
  std::shared_ptr<UIButton> friend_;
  std::shared_ptr<NewPetalView> flowers_;
};
