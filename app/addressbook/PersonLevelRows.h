#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/addressbook/ContactsListParts.h"
#include "app/addressbook/CreatedDeptRowActions.h"
#include "app/addressbook/SearchContactsViewController.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/PersonTableViewCell.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/friends/FriendActions.h"
#include "app/friends/PickedChats.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UINavigationController.h"

// What the screens listing persons by letter below rows of their own share (a
// department level, the contacts list), on a screen `T`
// (`class T : public PersonLevelRows<T>, ...`): the table's look, the letter index over
// the engine's sections below the screen's fixed ones, rules from edge to edge, the
// delete button of an editable row, the person row's invitation, friend and petal
// taps, a friend removed from the rows, the search over the list with the
// screen's picking switches, and the toasts of its answers. `T` gives `engine_`,
// `hints_`, `friendActions_`, `picking_` (its `ContactsPicking`), `fixedSections()`,
// `closeOpenMenu()`, `getDataFromServer()` and the opener's switches, and makes
// `PersonLevelRows<T>` a friend.
template <class T>
class PersonLevelRows : public UIMyTableViewDataSource,
                        public UIMyTableViewDelegate,
                        public PersonTableViewCellDelegate,
                        public FriendActionsHost {
 public:
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override {
    return screen().engine_->sectionIndexTitles().value_or(std::vector<std::string>{});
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
      screen().friendActions_->didSendInvite(*person);
  }
  void didAddOrCancelFriend(const PersonRowRecord& record) override {
    if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
      screen().friendActions_->didAddOrCancelFriend(*person);
  }
  void didClickPital(const PersonRowRecord& record) override {
    if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
      screen().hints_->didClickPital(*person, *screen().engine_, screen().sharedController());
  }
  PersonListViews& friendActionHints() override { return *screen().hints_; }
  void needCheckInfo(const std::string& friendUid) override { FriendActions::pushValidationScreen(screen(), friendUid); }

 protected:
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
    PersonListEngine& engine = *screen().engine_;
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
    search->webProtocolResult = owner.webProtocolResult;
    search->actionAddChatMember = owner.actionAddChatMember;
    search->actionCreateGroupChat = owner.actionCreateGroupChat;
    search->actionCreateSingleChat = owner.actionCreateSingleChat;
    search->isFromSendNotification = owner.isFromSendNotification;
    search->isFromGroup = owner.isFromGroup;
    search->friendListArray = owner.engine_->friendListArray;
    search->selectedListArray = owner.picking_->tempSelPersonArray();
    search->delegate = owner.picking_;
    if (adjust) adjust(*search);
    search->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(search, false);
  }

  void showToast(const std::string& text) { screen().hints_->showAndDismissMessage(text); }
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

 private:
  T& screen() { return static_cast<T&>(*this); }
};
