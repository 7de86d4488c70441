#pragma once

#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class GroupCell;
class GroupHeadPicView;
class GroupInfo;
class UIButton;
class UIColor;
class UIImageView;
class UILabel;

// What a group row tells its owner. The row performs no request: every action is
// reported with the row and its stored index path.
class GroupCellDelegate {
 public:
  virtual ~GroupCellDelegate() = default;
  // A left swipe is about to open the menu; no keeps the row closed.
  virtual bool willShowOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) = 0;
  // An open menu is about to close.
  virtual void willHideOperateMenu(GroupCell& cell, const NSIndexPath& indexPath) = 0;
  virtual void topActionInGroupCell(GroupCell&, const NSIndexPath&) {}
  virtual void cancelTopActionInGroupCell(GroupCell&, const NSIndexPath&) {}
  virtual void exitActionInGroupCell(GroupCell&, const NSIndexPath&) {}
  virtual void dismissActionInGroupCell(GroupCell&, const NSIndexPath&) {}
  virtual void moveActionInGroupCell(GroupCell&, const NSIndexPath&) {}
  virtual void didLongPressGestureRecognizedInGroupCell() {}
};

// The row of one joined group: logo or member collage, name, one detail line, an
// unread dot and the pinned mark, over a swipe menu of up to three buttons (pin or
// unpin, move, quit or dismiss) that the owner enables row by row. Two layouts,
// chosen at creation: the standard one (time and the last topic) and the note-file
// one ("共享给%td人", the topic count and an arrow).
class GroupCell : public UITableViewCell {
 public:
  static constexpr CGFloat kButtonWidth = 66;
  static constexpr CGFloat kCancelTopButtonWidth = 82;
  static constexpr double kSlideDuration = 0.3;
  static constexpr const char* kTopTitle = "置顶";
  static constexpr const char* kCancelTopTitle = "取消置顶";
  static constexpr const char* kExitTitle = "退出";
  static constexpr const char* kDismissTitle = "解散";
  static constexpr const char* kMoveTitle = "移动";
  static constexpr const char* kArrowImage = "note_dir_next.png";
  static constexpr const char* kSharedWithFormat = "共享给%td人";

  GroupCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool useNoteFileLayer = false);

  const std::shared_ptr<GroupInfo>& groupInfo() const { return groupInfo_; }
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  GroupCellDelegate* delegate() const { return delegate_; }
  void setDelegate(GroupCellDelegate* delegate) { delegate_ = delegate; }
  bool useNoteFileLayer() const { return useNoteFileLayer_; }

  bool topActionEnabled = false;
  bool cancelTopActionEnabled = false;
  bool exitActionEnabled = false;
  bool dismissActionEnabled = false;
  bool moveActionEnabled = false;

  // Binds the group and lays the row out for `cellWidth`; `resStatus` is not used.
  void setGroupInfo(std::shared_ptr<GroupInfo> group, CGFloat cellWidth, int64_t resStatus);
  // The row of `group` at `path` in a table `tableWidth` wide, with the swipe actions
  // the user's rights allow: pin or unpin where `pinnable`, move, and dismiss the
  // group (its creator) or else quit it.
  void showGroup(const std::shared_ptr<GroupInfo>& group, const NSIndexPath& path, CGFloat tableWidth, bool pinnable);
  // Closes an open menu, as a right swipe does.
  void closeOperateMenu();
  void clearOperateActionBtnState();
  // Hides the topic count and the arrow (the ordering screen).
  void closeRightViews();
  bool isMenuOpen() const;

  // The text of the detail line for the group's last topic.
  static std::string detailTextForGroup(const GroupInfo& group);

  // Views, for owners and tests.
  UIView& contentPanel() const { return *panel_; }
  UIView& unreadDot() const { return *unreadDot_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& detailLabel() const { return *detailLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UILabel& topMark() const { return *topMark_; }
  UILabel& topicCountLabel() const { return *topicCountLabel_; }
  GroupHeadPicView& headPicView() const { return *headPic_; }

  void prepareForReuse() override;
  void layoutSubviews() override;
  // The table's swipe opens and closes the menu.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override { return isMenuOpen(); }

 private:
  std::shared_ptr<UIButton> makeButton(const char* title, const UIColor& color, void (GroupCell::*report)());
  void reportTop();
  void reportCancelTop();
  void reportExit();
  void reportDismiss();
  void reportMove();
  bool openOperateMenu();
  void slidePanelTo(CGFloat x);
  CGFloat menuWidth() const;
  void placeButtons();
  void layoutStandard();
  void layoutNoteFile();
  bool showsTopMark() const;

  bool useNoteFileLayer_;
  std::shared_ptr<GroupInfo> groupInfo_;
  NSIndexPath indexPath_;
  GroupCellDelegate* delegate_ = nullptr;
  CGFloat cellWidth_ = 320;
  CGFloat margin_;

  std::shared_ptr<UIButton> topButton_, cancelTopButton_, exitButton_, dismissButton_, moveButton_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<GroupHeadPicView> headPic_;
  std::shared_ptr<UIView> unreadDot_;
  std::shared_ptr<UILabel> nameLabel_, topMark_, detailLabel_, timeLabel_, topicCountLabel_;
  std::shared_ptr<UIImageView> arrow_;
};
