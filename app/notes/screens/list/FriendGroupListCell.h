#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/notes/screens/list/RowSwipeMenu.h"
#include "platform/ui/UITableViewCell.h"

class FriendGroupModel;
class UIButton;
class UILabel;

// The row of one friend group: "name(members)" on a white front layer; a left
// swipe of its table uncovers "编辑" and "删除" when the owner allows it, a right
// swipe closes them again. The owner acts on both buttons.
class FriendGroupListCell : public UITableViewCell {
 public:
  static constexpr const char* kEditTitle = "编辑";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kTitleFormat = "%@(%td)";
  static constexpr CGFloat kMenuWidth = 150;
  static constexpr double kSlideDuration = RowSwipeMenu::kSlideDuration;

  // "name(count)" for a group with an id, the bare name otherwise.
  static std::string titleOf(const FriendGroupModel& group);

  explicit FriendGroupListCell(const std::string& reuseIdentifier);

  void configureCell(const std::shared_ptr<FriendGroupModel>& group);
  void closeOperateMenu();
  void swipeLeftAction();
  void swipeRightAction();
  void layoutSubviews() override;
  // The table's swipes open and close the menu.
  bool openSwipeActions() override;
  void closeSwipeActions(bool animated) override;
  bool showsSwipeActions() const override;

  const std::shared_ptr<FriendGroupModel>& model() const { return model_; }
  std::function<bool()> showOperateMenu;
  std::function<void()> hideOperateMenu;
  std::function<void(const std::shared_ptr<FriendGroupModel>&)> editBtnActionBlock;
  std::function<void(const std::shared_ptr<FriendGroupModel>&)> deleteBtnActionBlock;

  UIView& mainView() const { return menu_.front(); }
  UIView& moreView() const { return menu_.strip(); }
  UILabel& groupNameLab() const { return *name_; }
  UIButton& editButton() const { return menu_.first(); }
  UIButton& deleteButton() const { return menu_.second(); }

 private:
  std::shared_ptr<FriendGroupModel> model_;
  RowSwipeMenu menu_;
  std::shared_ptr<UILabel> name_;
};
