#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/SwipeRowPanel.h"
#include "platform/ui/UITableViewCell.h"

class GroupFolderInfo;
class UIButton;
class UIImageView;
class UILabel;

// What a folder row tells its owner; every operation is optional.
class GroupFolderCellDelegate {
 public:
  virtual ~GroupFolderCellDelegate() = default;
  virtual void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>&) {}
  virtual void didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>&) {}
  virtual void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>&) {}
  virtual void didLongPressGestureRecognizedInGroupFolderCellInfo(const std::shared_ptr<GroupFolderInfo>&) {}
  // A left swipe would open the row; no vetoes it.
  virtual bool canShowEditStatus() { return true; }
  // A right swipe would close the row; no vetoes it.
  virtual bool canCloseEditStatu() { return true; }
};

// The row of one folder of groups: icon, name (at most two lines) and an unread dot,
// over the buttons "编辑" and "删除" that its table's left swipe uncovers. The row changes no
// data; taps, long presses and the buttons go to the owner.
class GroupFolderCell : public UITableViewCell {
 public:
  static constexpr CGFloat kButtonWidth = 50;
  static constexpr double kSlideDuration = SwipeRowPanel::kSlideDuration;
  static constexpr const char* kEditTitle = "编辑";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kFolderImage = "res_folder_logo.png";

  // `cellType` is kept for the owners' calls; it changes nothing in the row.
  GroupFolderCell(int cellType, const std::string& reuseIdentifier);

  // Binds the folder (nothing leaves the row as it was) and shows the dot for a
  // count of 1 or more.
  void bindDataToCellWithInfo(std::shared_ptr<GroupFolderInfo> folder, int64_t unReadMsgCount);
  // Hides or shows the dot whatever the count.
  void hideMsgCount(bool hide);
  void closeEditStatusAnimated(bool animated);

  const std::shared_ptr<GroupFolderInfo>& dataInfo() const { return dataInfo_; }
  bool editStatus() const { return swipe_->editStatus(); }
  bool canLongPressGesture = false;
  GroupFolderCellDelegate* delegate() const { return delegate_; }
  void setDelegate(GroupFolderCellDelegate* delegate) { delegate_ = delegate; }

  UIView& contentPanel() const { return *panel_; }
  UIView& controlPanel() const { return *controlPanel_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UIView& unreadDot() const { return *unreadDot_; }
  UIImageView& iconView() const { return *icon_; }

  void prepareForReuse() override;
  void layoutSubviews() override;
  // The table's swipe opens and closes the buttons.
  bool openSwipeActions() override { return swipe_->swipedLeft(); }
  void closeSwipeActions(bool animated) override { closeEditStatusAnimated(animated); }
  bool showsSwipeActions() const override { return swipe_->isOpen(); }

 private:
  CGFloat openPosition() const;
  void placeButtons();

  std::shared_ptr<GroupFolderInfo> dataInfo_;
  GroupFolderCellDelegate* delegate_ = nullptr;
  std::shared_ptr<UIView> controlPanel_, panel_, unreadDot_;
  std::shared_ptr<UIButton> editButton_, deleteButton_;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> nameLabel_;
  std::unique_ptr<SwipeRowPanel> swipe_;
};
