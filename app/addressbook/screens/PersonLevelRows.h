#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/addressbook/screens/ContactsPicking.h"
#include "app/addressbook/screens/CreatedDeptRowActions.h"
#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/PickedChats.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

class ToolbarWithTitle;

// What the screens listing persons by letter below rows of their own share (a
// department level, the contacts list), on a screen `T`
// (`class T : public PersonLevelRows<T>, ...`): the opener's picking switches, the
// person engine, hints, friend actions and picking with the title bar's buttons, the
// table and the list menu; the table's look, the letter sections below the screen's
// fixed ones with their index, rules from edge to edge, the delete button of an
// editable row, the person row's invitation, friend and petal taps, the taps that
// pick, the menu button's menu, a friend removed from the rows, the search over the
// list with the screen's picking switches, and the toasts of its answers. `T` gives
// `fixedSections()`, `canEditRowAtIndexPath`, `askToDeletePerson`, `closeOpenMenu()`,
// `sortPerson`, `getDataFromServer()`, `dataInfoType`, `departmentInfo`,
// `isSelectMode` and `kRowHeight`, sets `picking_` when it is made, and makes
// `PersonLevelRows<T>` a friend.
template <class T>
class PersonLevelRows : public UIMyTableViewDataSource,
                        public UITableViewRowEditing,
                        public UIMyTableViewDelegate,
                        public PersonTableViewCellDelegate,
                        public FriendActionsHost,
                        public ContactsPickingHost,
                        public ContactsPickMode {
 public:
  ContactsPicking& picking() const { return *picking_; }
  ContactsPickMode pickMode() const override { return *this; }
  const PersonListEngine& engine() const override { return *engine_; }
  UIMyTableView* myTableView() const override { return table_.get(); }
  PersonListViews* hints() const override { return hints_.get(); }
  UIButton* confirmButton() const override { return confirmButton_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  UIButton* menuButton() const { return menuButton_.get(); }
  PopMenuView* listMenu() const { return listMenu_.get(); }

  int64_t numberOfSetionsInMyTableView(UITableView&) override {
    return screen().fixedSections() + engine_->listSectionCount();
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return T::kRowHeight; }
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                          const NSIndexPath& indexPath) override {
    if (style != UITableViewCellEditingStyleDelete || !screen().canEditRowAtIndexPath(table, indexPath)) return;
    screen().askToDeletePerson(indexPath);
  }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) override {
    return hints_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, true);
  }
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override {
    return engine_->sectionIndexTitles().value_or(std::vector<std::string>{});
  }
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override {
    return PersonListEngine::sectionForSectionIndexTitle(index, screen().fixedSections());
  }
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) override {
    cell.setSeparatorInset(UIEdgeInsetsZero);
  }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override {
    return screen().canEditRowAtIndexPath(table, indexPath) ? UITableViewCellEditingStyleDelete
                                                            : UITableViewCellEditingStyleNone;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return "删除";
  }
  void TableViewDidScroll(UITableView&) override { screen().closeOpenMenu(); }
  void TableViewWillBeginDragging(UITableView&) override { screen().closeOpenMenu(); }

  void didSendInvite(const PersonRowRecord& record) override {
    if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
      friendActions_->didSendInvite(*person);
  }
  void didAddOrCancelFriend(const PersonRowRecord& record) override {
    if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
      friendActions_->didAddOrCancelFriend(*person);
  }
  void didClickPital(const PersonRowRecord& record) override {
    if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
      hints_->didClickPital(*person, *engine_, screen().sharedController());
  }
  PersonListViews& friendActionHints() override { return *hints_; }
  void needCheckInfo(const std::string& friendUid) override { FriendActions::pushValidationScreen(screen(), friendUid); }

 protected:
  // The department row at `indexPath` among `rows`, the first section's, when the
  // screen shows them.
  static std::shared_ptr<DepartmentInfo> departmentRow(const ContactsPickingHost::Departments& rows, bool shown,
                                                       const NSIndexPath& indexPath) {
    if (!shown || indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(rows.size()))
      return nullptr;
    return rows[static_cast<size_t>(indexPath.row)];
  }

  // A tap on a ticked department row, in a pick for someone, unticks it; true then.
  bool untickDepartment(const std::shared_ptr<DepartmentInfo>& department, const NSIndexPath& indexPath) {
    if (!screen().isSelectMode || !anyPickSwitch() || !department->hasSelected) return false;
    department->hasSelected = false;
    picking_->selectedDept(department);
    table_->tableView().reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimationNone);
    return true;
  }

  // A tap on a person row: in single-chat mode the chat with the person, in pick mode
  // its tick turned; false when the tap is left to the screen.
  bool tapPickedPerson(const std::shared_ptr<PersonInfo>& person, const NSIndexPath& indexPath) {
    if (actionCreateSingleChat) {
      picking_->createSingleChat(person);
      return true;
    }
    if (!screen().isSelectMode) return false;
    if (picking_->togglePerson(person))
      table_->tableView().reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimationNone);
    return true;
  }

  // The menu button's menu: over a unit's directory the sort menu, else the own-made
  // lists' menu of the screen's level.
  void showLevelMenu() {
    if (!menuButton_) return;
    T& owner = screen();
    const CGRect button = menuButton_->convertRectToView(menuButton_->bounds(), nullptr);
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(owner.sharedController());
    if (owner.dataInfoType == 2) {
      hints_->showSortMenu(button, [weak](int64_t entry) {
        if (auto screen = weak.lock()) screen->sortPerson(entry);
      });
      return;
    }
    if (listMenu_) listMenu_->hidden();
    listMenu_ = CreatedDeptRowActions::showListMenu(owner, button, owner.departmentInfo);
  }

  // The list's table in `frame`: grey rules, the index in the contacts' blue, no rules
  // below the last row; the screen is its source and delegate.
  std::shared_ptr<UIMyTableView> makePersonTable(CGRect frame, int32_t refreshType) {
    auto table = UIMyTableView::create(frame, 0);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->setBackgroundColor(UIColor::clearColor());
    table->setRefreshViewType(refreshType);
    UITableView& rows = table->tableView();
    rows.setSeparatorColor(UIColor::colorWithWhite(0.851));
    rows.setSectionIndexColor(ContactsListParts::blue());
    rows.setTableFooterView(std::make_shared<UIView>(CGRectZero));
    auto owner = screen().sharedController();
    table->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(owner));
    table->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(owner));
    return table;
  }

  // A person row of reuse kind `reuse`, reporting to the screen.
  std::shared_ptr<PersonTableViewCell> personCell(UITableView& table, const char* reuse) {
    auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(reuse));
    if (!cell) {
      cell = std::make_shared<PersonTableViewCell>(0, reuse);
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    cell->delegate = std::dynamic_pointer_cast<PersonTableViewCellDelegate>(screen().sharedController());
    return cell;
  }

  // The person is no longer a friend: out of the friend list, and the first listed row
  // with its uid no longer marked.
  void unmarkFriend(const std::shared_ptr<PersonInfo>& person) {
    PersonListEngine& engine = *engine_;
    person->removeObjectInArray(engine.friendListArray);
    for (const auto& section : engine.personSectionArray)
      for (const auto& listed : section)
        if (listed->uid == person->uid) {
          listed->attentioned = 0;
          return;
        }
  }

  // Pushes the search over the list, picking as the screen picks; `adjust` sets what
  // else the screen gives it.
  void openPersonSearch(const std::function<void(SearchContactsViewController&)>& adjust = {}) {
    T& owner = screen();
    UINavigationController* stack = owner.navigationController();
    if (!stack) return;
    auto search = std::make_shared<SearchContactsViewController>();
    search->isSelectMode = owner.isSelectMode;
    search->purpose() = purpose();
    search->friendListArray = engine_->friendListArray;
    search->selectedListArray = picking_->tempSelPersonArray();
    search->delegate = picking_;
    if (adjust) adjust(*search);
    search->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(search, false);
  }

  void showToast(const std::string& text) { hints_->showAndDismissMessage(text); }
  void showAnswer(const std::optional<Json>& answer) { showToast(CreatedDeptRowActions::answerText(answer)); }
  // A pick's failure as a toast.
  PickedChats::ShowError toastError() {
    return [](UIViewController& owner, const std::string& error) { static_cast<T&>(owner).showToast(error); };
  }
  // The answer's toast, then the list loaded again when the service did it.
  CreatedDeptRowActions::AnswerDone reloadOnSuccess() {
    std::weak_ptr<T> weak = std::static_pointer_cast<T>(screen().sharedController());
    return [weak](const std::optional<Json>& answer) {
      auto owner = weak.lock();
      if (!owner) return;
      owner->showAnswer(answer);
      if (CreatedDeptRowActions::succeeded(answer)) owner->getDataFromServer();
    };
  }

  std::unique_ptr<PersonListEngine> engine_ = std::make_unique<PersonListEngine>();
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<FriendActions> friendActions_;
  std::shared_ptr<ContactsPicking> picking_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> menuButton_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<PopMenuView> listMenu_;

 private:
  T& screen() { return static_cast<T&>(*this); }
};
