#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/contacts/CreatedDeptCell.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/PickedChats.h"
#include "platform/core/Json.h"

class DepartmentInfo;
class UIViewController;

// What the screens listing own-made department rows share: the one row whose
// operate menu is open, the screens a row's actions push, the delete or quit question
// and the service's answer to it.
class CreatedDeptRowActions {
 public:
  using AnswerDone = std::function<void(const std::optional<Json>& answer)>;
  static constexpr const char* kGroupCreationScreen = "CreateCircleViewController";

  // One menu open at a time: a second row's swipe closes the first and opens nothing.
  bool willShowMenu(CreatedDeptCell& cell);
  void willHideMenu(CreatedDeptCell& cell);
  // Closes the open menu; false when none was open.
  bool closeMenu();
  CreatedDeptCell* openRow() const { return openRow_.get(); }

  // A "取消" / "确定" question; `onAnswer` is taken the first time and kept (alerts hold
  // their delegate weakly).
  void ask(const std::string& title, const std::string& message, long tag, AlertAnswer::Answer onAnswer);

  // Pushes `next` over `from` with the bottom bar hidden; nothing without either.
  static void push(UIViewController& from, const std::shared_ptr<UIViewController>& next);
  // The circle creation screen for the department's members.
  static void pushGroupCreation(UIViewController& from, const std::string& departmentId);
  // The department editor for `department` below `parent`.
  static void pushEditor(UIViewController& from, const std::shared_ptr<DepartmentInfo>& parent,
                         const std::shared_ptr<DepartmentInfo>& department);

  static bool succeeded(const std::optional<Json>& answer);
  // The toast for a service answer: its message, its error, or the no-answer text.
  static std::string answerText(const std::optional<Json>& answer);
  // Off the main queue, then `done` on it.
  static void removeFromDept(const std::string& departmentId, const std::string& uid, AnswerDone done);
  static void deleteDept(const std::string& departmentId, AnswerDone done);

 private:
  std::shared_ptr<CreatedDeptCell> openRow_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
};

// The operate menu of the own-made department rows on a screen `T` that lists them at
// a level (`class T : public CreatedDeptMenuRows<T>, ...`): one menu open at a time and
// none while the screen picks; "群聊", "建组" and "修改" act on the row's department
// and close the menu. `T` gives `departmentAt(path)`, `departmentInfo` (its level),
// `isSelectMode` and `toastError()`; "删除" and "退出" stay its own (`didDeleteAction`).
template <class T>
class CreatedDeptMenuRows : public CreatedDeptCellDelegate {
 public:
  bool willShowOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) override {
    return !screen().isSelectMode && rowActions_.willShowMenu(cell);
  }
  void willHideOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) override { rowActions_.willHideMenu(cell); }
  void closeOpenMenu() { rowActions_.closeMenu(); }
  CreatedDeptCell* openMenuRow() const { return rowActions_.openRow(); }

  void didCreateGroupChatAction(const NSIndexPath& indexPath) override {
    closeOpenMenu();
    if (auto department = screen().departmentAt(indexPath))
      PickedChats::createGroupChat(screen(), {department}, {}, screen().toastError());
  }
  void didCreateGroupAction(const NSIndexPath& indexPath) override {
    closeOpenMenu();
    if (auto department = screen().departmentAt(indexPath))
      CreatedDeptRowActions::pushGroupCreation(screen(), department->departmentId);
  }
  void didModifyAction(const NSIndexPath& indexPath) override {
    closeOpenMenu();
    if (auto department = screen().departmentAt(indexPath))
      CreatedDeptRowActions::pushEditor(screen(), screen().departmentInfo, department);
  }

 protected:
  CreatedDeptRowActions rowActions_;

 private:
  T& screen() { return static_cast<T&>(*this); }
};
