#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "app/notes/screens/list/RowSwipeMenu.h"
#include "platform/ui/UITableViewCell.h"

class GroupInfo;
class NoteFileInfo;
class UIButton;
class UIImageView;
class UILabel;

// The row of one notebook: the scope icon, the name (highlighted by a search), the
// scope text, the number of its live notes and an arrow. A left swipe uncovers
// "修改" and "删除" when the owner allows it; the owner acts on both.
class NoteFileCell : public UITableViewCell {
 public:
  static constexpr const char* kPrivateIcon = "note_private.png";
  static constexpr const char* kSharedIcon = "note_share.png";
  static constexpr const char* kGroupIcon = "note_shareTo.png";
  static constexpr const char* kPrivateText = "私有";
  static constexpr const char* kFriendsText = "共享给好友";
  static constexpr const char* kFriendsAndUnitText = "共享给好友和本单位";
  static constexpr const char* kRenameTitle = "修改";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kGroupMembersFormat = "共享给%td人";
  static constexpr CGFloat kMenuWidth = 100;
  static constexpr double kSlideDuration = RowSwipeMenu::kSlideDuration;

  // The icon and the scope text of a sharing scope.
  static const char* scopeIcon(int32_t open);
  static const char* scopeText(int32_t open);

  NoteFileCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void configureNoteFileCell(const std::shared_ptr<NoteFileInfo>& notebook);
  void configureSubjectGroupCell(const GroupInfo& group);
  void closeOperateMenu();
  void swipeLeftAction();
  void swipeRightAction();
  // Toggles the pin, stores the notebook as changed and reports it.
  void setTopBtnAction();
  void layoutSubviews() override;
  // The table's swipes open and close the menu.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override;

  const std::shared_ptr<NoteFileInfo>& fileInfo() const { return fileInfo_; }
  std::function<bool()> showOperateMenu;
  std::function<void()> hideOperateMenu;
  std::function<void()> renameActionBlock;
  std::function<void()> deleteActionBlock;
  std::function<void(const std::shared_ptr<NoteFileInfo>&)> setTopActionBlock;

  UIView& frontView() const { return menu_.front(); }
  UIImageView& iconView() const { return *icon_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& scopeLabel() const { return *scope_; }
  UILabel& countLabel() const { return *count_; }
  UIButton& renameButton() const { return menu_.first(); }
  UIButton& deleteButton() const { return menu_.second(); }

 private:
  std::shared_ptr<NoteFileInfo> fileInfo_;
  RowSwipeMenu menu_;
  std::shared_ptr<UIImageView> icon_, arrow_;
  std::shared_ptr<UILabel> name_, scope_, count_;
};
