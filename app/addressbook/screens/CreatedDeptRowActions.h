#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/UIMyTableView.h"
#include "app/friends/screens/PickedChats.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"

class DepartmentInfo;
class PopMenuView;
class UIViewController;

// What the screens listing own-made department rows share: the one row whose
// operate menu is open, the screens a row's actions push, the delete or quit question
// and the service's answer to it.
class CreatedDeptRowActions {
 public:
  using AnswerDone = std::function<void(const std::optional<Json>& answer)>;
  static constexpr const char* kPersonAdder = "CreatePersonViewController";
  static constexpr const char* kCreateDeptEntry = "创建部门";
  static constexpr const char* kAddPersonEntry = "添加个人";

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

  // The list menu under `button` (a screen place): "创建部门" opens the department
  // editor below `level`, "添加个人" the person adder for it (no level: the whole list).
  // The menu acts for `from` while it lives.
  static std::shared_ptr<PopMenuView> showListMenu(UIViewController& from, CGRect button,
                                                   const std::shared_ptr<DepartmentInfo>& level);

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
// and close the menu; a row's tick goes to the screen's picking. "删除" deletes the
// user's own list, "退出" leaves another's, and a person row's delete takes the person
// out of the level's list, each after a question: a deleted row goes at once and comes
// back where it was when the service refuses. `T` gives `departmentAt(path)`,
// `personAt(path)`, `shownDepartments()` (the rows, changeable), `departmentInfo` (its
// level), `isSelectMode`, `picking()`, `myTableView()`, the questions' texts
// (`kDeleteDeptQuestion`, `kQuitDeptQuestion`, `kDeletePersonQuestion`), the answer's
// toasts and reload (`showAnswer`, `reloadOnSuccess`, `toastError()`) and, if it keeps
// more than the rows, `departmentDeleted(department)`.
template <class T>
class CreatedDeptMenuRows : public CreatedDeptCellDelegate {
 public:
  bool willShowOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) override {
    return !screen().isSelectMode && rowActions_.willShowMenu(cell);
  }
  void willHideOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) override { rowActions_.willHideMenu(cell); }
  void closeOpenMenu() { rowActions_.closeMenu(); }
  CreatedDeptCell* openMenuRow() const { return rowActions_.openRow(); }
  void didSelectedCreatedDept(const std::shared_ptr<DepartmentInfo>& department) override {
    screen().picking().selectedDept(department);
  }
  // The row of `department` at `indexPath` (of reuse kind `reuse`), reporting to the
  // screen, with a tick box while the screen picks departments.
  std::shared_ptr<CreatedDeptCell> departmentCell(UITableView& table, const char* reuse, const NSIndexPath& indexPath,
                                                  const std::shared_ptr<DepartmentInfo>& department) {
    auto cell = std::dynamic_pointer_cast<CreatedDeptCell>(table.dequeueReusableCellWithIdentifier(reuse));
    if (!cell) {
      cell = std::make_shared<CreatedDeptCell>(0, reuse);
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    cell->delegate = std::dynamic_pointer_cast<CreatedDeptCellDelegate>(screen().sharedController());
    cell->setIndexPath(indexPath);
    cell->setDataInfo(department, screen().isSelectMode && screen().canSelectDept);
    return cell;
  }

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
  void didDeleteAction(const NSIndexPath& indexPath) override {
    closeOpenMenu();
    auto department = screen().departmentAt(indexPath);
    if (!department || department->custom != 1) return;
    const bool mine = department->creatorId == BaseUserConfigInfo::getUserUID();
    askToDelete(indexPath, mine ? kDeleteRow : kQuitRow, mine ? T::kDeleteDeptQuestion : T::kQuitDeptQuestion);
  }
  // The table's delete of a person row.
  void askToDeletePerson(const NSIndexPath& indexPath) {
    askToDelete(indexPath, kDeletePerson, T::kDeletePersonQuestion);
  }
  void alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
    T& owner = screen();
    const auto where = deleteIndexPath_;
    deleteIndexPath_.reset();
    UIMyTableView& table = *owner.myTableView();
    table.tableView().setEditing(false, false);
    if (buttonIndex != 1 || !where) {
      table.reloadData();
      return;
    }
    if (deleteType_ == kDeletePerson) {
      const std::string level = owner.departmentInfo ? owner.departmentInfo->departmentId : "";
      if (auto person = owner.personAt(*where))
        CreatedDeptRowActions::removeFromDept(level, person->uid, owner.reloadOnSuccess());
      return;
    }
    // Rows are deleted or left only at an own-made level (or in the whole list).
    if (owner.departmentInfo && owner.departmentInfo->custom != 1) return;
    auto department = owner.departmentAt(*where);
    if (!department) return;
    if (deleteType_ == kQuitRow) {
      table.reloadData();
      CreatedDeptRowActions::removeFromDept(department->departmentId, BaseUserConfigInfo::getUserUID(),
                                            owner.reloadOnSuccess());
      return;
    }
    deleteRow(department, static_cast<size_t>(where->row));
  }

 protected:
  CreatedDeptRowActions rowActions_;

 private:
  enum DeleteType { kDeleteRow, kDeletePerson, kQuitRow };
  T& screen() { return static_cast<T&>(*this); }

  void askToDelete(const NSIndexPath& indexPath, DeleteType type, const char* question) {
    deleteIndexPath_ = indexPath;
    deleteType_ = type;
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(screen().sharedController());
    rowActions_.ask("提示", question, 0, [weak](UIAlertView& alert, long index) {
      if (auto owner = weak.lock()) owner->alertViewClickedButtonAtIndex(alert, index);
    });
  }

  void deleteRow(const std::shared_ptr<DepartmentInfo>& department, size_t row) {
    T& owner = screen();
    auto& rows = owner.shownDepartments();
    const auto at = std::find(rows.begin(), rows.end(), department);
    if (at == rows.end()) return;
    rows.erase(at);
    owner.myTableView()->reloadData();
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(owner.sharedController());
    CreatedDeptRowActions::deleteDept(department->departmentId, [weak, department, row](const std::optional<Json>& answer) {
      auto screen = weak.lock();
      if (!screen) return;
      if (CreatedDeptRowActions::succeeded(answer)) {
        ContactsSqlite().deleteDepartmentInfo(department->departmentId);
        if constexpr (requires { screen->departmentDeleted(department); }) screen->departmentDeleted(department);
      } else {
        auto& list = screen->shownDepartments();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(row, list.size())), department);
        screen->myTableView()->reloadData();
      }
      screen->showAnswer(answer);
    });
  }

  std::optional<NSIndexPath> deleteIndexPath_;
  DeleteType deleteType_ = kDeleteRow;
};
