#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class CreatedDeptCell;
class DepartmentInfo;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

// What a department row hands to the screen that shows it; the screen carries the
// menu's actions out. Every operation is optional.
class CreatedDeptCellDelegate {
 public:
  virtual ~CreatedDeptCellDelegate() = default;
  virtual void didCreateGroupChatAction(const NSIndexPath&) {}
  virtual void didCreateGroupAction(const NSIndexPath&) {}
  virtual void didModifyAction(const NSIndexPath&) {}
  virtual void didDeleteAction(const NSIndexPath&) {}
  virtual void didSelectedCreatedDept(const std::shared_ptr<DepartmentInfo>&) {}
  // A left swipe is about to open the menu; false keeps it closed.
  virtual bool willShowOperateMenu(CreatedDeptCell&, const NSIndexPath&) { return true; }
  virtual void willHideOperateMenu(CreatedDeptCell&, const NSIndexPath&) {}
};

// The row of a unit department or an own-made list: the name, "自建" on the user's
// own top-level lists, the member count, an arrow, an optional tick mark, and behind
// the face a menu that a left swipe uncovers: "群聊" and "建组" for every department,
// "修改" and "删除" for the user's own lists, "退出" for another user's list.
class CreatedDeptCell : public UITableViewCell {
 public:
  static constexpr long kGroupChatTag = 2016051601;
  static constexpr long kGroupTag = 2016051602;
  static constexpr long kModifyTag = 2015071601;
  static constexpr long kDeleteTag = 2015071602;
  static constexpr CGFloat kMenuButtonWidth = 60;
  static constexpr double kSlideDuration = 0.3;
  static constexpr const char* kArrowImage = "global_table_accessory.png";

  CreatedDeptCell(int64_t cellType, const std::string& reuseIdentifier);
  ~CreatedDeptCell() override;

  void setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode = false);
  const std::shared_ptr<DepartmentInfo>& dataInfo() const { return dataInfo_; }
  bool isSelMode() const { return isSelMode_; }
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  std::weak_ptr<CreatedDeptCellDelegate> delegate;

  // The menu's width for the department: 120, 240, 180 or 0.
  double moreViewWidth() const;
  static double moreViewWidth(const DepartmentInfo* department);
  bool isMenuOpen() const;
  void swipeLeftAction();
  void swipeRightAction();
  void closeOperateMenu();
  void selBtnAction();

  UIView& mainView() const { return *mainView_; }
  UIView& moreView() const { return *moreView_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& countLab() const { return *countLab_; }
  UIButton& customButton() const { return *customButton_; }
  UIButton& selectPic() const { return *selectPic_; }

  void layoutSubviews() override;
  void prepareForReuse() override;
  // The table's swipes open and close the menu.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override { return menuOpen_; }

 private:
  std::shared_ptr<UIButton> makeMenuButton(const char* title, long tag, const UIColor& color,
                                           void (CreatedDeptCellDelegate::*action)(const NSIndexPath&));
  void reSetSubViewFrame();
  void placeMenu();
  void slideTo(CGFloat x);

  std::shared_ptr<DepartmentInfo> dataInfo_;
  bool isSelMode_ = false;
  NSIndexPath indexPath_;
  std::shared_ptr<UIView> mainView_;
  std::shared_ptr<UIView> moreView_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> countLab_;
  std::shared_ptr<UIButton> customButton_;
  std::shared_ptr<UIButton> selectPic_;
  std::shared_ptr<UIImageView> arrow_;
  std::shared_ptr<UIButton> groupChatButton_, groupButton_, modifyButton_, deleteButton_;
  bool menuOpen_ = false;
};
