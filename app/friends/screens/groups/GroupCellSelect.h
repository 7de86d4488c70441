#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/ui/UITableViewCell.h"

class Clazz;
class GroupHeadPicView;
class GroupInfo;
class UIButton;
class UILabel;
class UIView;

// The record a choosable row shows: a group or a course class.
using GroupCellRecord = std::variant<std::shared_ptr<GroupInfo>, std::shared_ptr<Clazz>>;

// Told when a row's check box flipped its record's chosen flag.
class GroupCellSelectDelegate {
 public:
  virtual ~GroupCellSelectDelegate() = default;
  virtual void didSelectedGroup(const GroupCellRecord& record) = 0;
};

// The choosable row of a group or a class: the check box, for a group its round
// avatar (picture, else the members' collage) and member count, the title (the
// search word highlighted when one is set). The chosen flag lives on the record
// (`hasSelected` of a group, `isSelected` of a class).
class GroupCellSelect : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "selectCell";
  static constexpr const char* kUncheckedImage = "create_group_option_unselect.png";
  static constexpr const char* kCheckedImage = "create_group_option_person_selected.png";
  static constexpr double kRowHeight = 65;

  explicit GroupCellSelect(const std::string& reuseIdentifier = kReuseIdentifier);
  ~GroupCellSelect() override;

  // A group or a class; anything else leaves the row as it is.
  void setGroupInfo(const GroupCellRecord& record);
  void setSearchKey(std::string key) { searchKey_ = std::move(key); }
  void setDelegate(std::weak_ptr<GroupCellSelectDelegate> delegate) { delegate_ = std::move(delegate); }
  // An unread badge's colour (orange for a count, clear for none); the row makes no badge.
  void setMsgCount(int64_t count);
  // The check box: flips the record's flag and tells the delegate.
  void selBtnAction();
  void prepareForReuse() override;
  void layoutSubviews() override;

  const GroupCellRecord& record() const { return record_; }
  bool checked() const;
  UIButton& checkBox() const { return *checkBox_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& countLabel() const { return *countLabel_; }
  GroupHeadPicView& avatar() const { return *avatar_; }

 private:
  void setWithGroupInfo(const std::shared_ptr<GroupInfo>& group);
  void setWithClazzInfo(const std::shared_ptr<Clazz>& clazz);
  void showTitle(const std::string& title);
  void showChecked(bool on);

  GroupCellRecord record_;
  std::string searchKey_;
  std::weak_ptr<GroupCellSelectDelegate> delegate_;
  std::shared_ptr<UIButton> checkBox_;
  std::shared_ptr<GroupHeadPicView> avatar_;
  std::shared_ptr<UILabel> titleLabel_, countLabel_;
  std::shared_ptr<UIView> unreadBadge_;
};
