/*
 * Declares a screen that its opener fills in before pushing it: viewDidLoad reads the mode,
 * department and picks once to decide which buttons to build and what to load. After that its
 * content changes by whole loads, each replacing the departments, the creator row and the engine's
 * persons together. Row lookups take table paths and allow for the optional first section
 * themselves, so callers should use personAt and departmentAt instead of indexing the engine with
 * a table section. The row helpers it inherits from are friends and work on its private state.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/addressbook/screens/ContactsPickConfirm.h"
#include "app/addressbook/screens/ContactsPicking.h"
#include "app/addressbook/screens/CreatedDeptRowActions.h"
#include "app/addressbook/screens/PersonLevelRows.h"
#include "app/contacts/screens/PersonListScreen.h"
#include "app/contacts/data/records/DepartmentViewDelegate.h"
#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/PickedChats.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"

class DepartmentInfo;
class PersonInfo;
class PersonListEngine;
class UIButton;

// One level of a department tree: the unit's directory (type 2, its sub-departments
// from the contacts cache), the user's own-made lists (type 3) or the service's whole
// tree (any other type). Sub-departments first, then the level's persons in letter
// sections or ranked by a statistic; the creator of an own-made list at the end of
// the first section. The same screen picks persons and departments (`ContactsPicking`);
// the choices travel from level to level.
class DepartmentViewController : public Screen<DepartmentViewController, PersonListScreen<>>,
                                 public PersonLevelRows<DepartmentViewController>,
                                 public CreatedDeptMenuRows<DepartmentViewController> {
 public:
  static constexpr const char* kScreen = "DepartmentViewController";
  static constexpr const char* kEmptyPrompt = "亲，此部门暂时还没有成员哦";
  static constexpr const char* kDeptHeader = "部门";
  static constexpr const char* kPersonHeader = "联系人";
  static constexpr const char* kSearchTitle = "搜索";
  static constexpr const char* kCreateDeptEntry = CreatedDeptRowActions::kCreateDeptEntry;
  static constexpr const char* kAddPersonEntry = CreatedDeptRowActions::kAddPersonEntry;
  static constexpr const char* kDeleteDeptQuestion = "您确定要删除此部门？";
  static constexpr const char* kQuitDeptQuestion = "您确定退出此部门？";
  static constexpr const char* kDeletePersonQuestion = "您确定要删除此联系人？";
  static constexpr const char* kWebProtocolResult = ContactsPickConfirm::kWebProtocolResult;
  static constexpr const char* kSelectPersonFinished = "SelectPersonFinished";
  // Name of a notification the screen observes; an own-made list loads itself again when it
  // arrives.
  static constexpr const char* kAddPersonFinished = "AddPersonFinished";
  static constexpr long kDeleteFriendAlertTag = 2015112320;
  // Set as the confirm button's tag, so the button can be found through the view tree.
  static constexpr long kConfirmButtonTag = 2015102801;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kSearchBarHeight = 44;

  DepartmentViewController();
  ~DepartmentViewController() override;

  // --- set by the opener ---
  std::shared_ptr<DepartmentInfo> departmentInfo;
  // The default is neither 2 nor 3, so a level whose opener sets nothing asks the service for the
  // whole tree.
  uint64_t dataInfoType = 100;
  // Has to be set before the view loads. Changing it later would leave the wrong buttons in the
  // bar and picking not started.
  bool isSelectMode = false;
  // Used only in pick mode, and read once when picking starts; later choices are kept by picking_,
  // not here.
  Persons selectedListArray;
  Departments selectedDeptArray;
  // Weak, so the level doesn't keep its opener's picking alive; whoever hands it in must own it
  // elsewhere. Between levels that owner is the previous screen's picking_.
  std::weak_ptr<DepartmentViewDelegate> delegate;

  // --- the level ---
  void viewDidLoad() override;
  // Returns before the data is there; the rows change later, when applyLoad runs.
  void getDataFromServer();
  void reloadData();
  void updateFlowerConfig() { reloadData(); }
  void createDeptFinished();
  void goSearchView();
  void goBack() override;
  void showMenu();
  void sortPerson(int64_t entry);

  // --- person rows and friends ---
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void updatePersonData();

  // --- picking ---
  Departments& shownDepartments() override { return addressListArray_; }
  // Null when the level has no creator or the load didn't list him.
  std::shared_ptr<PersonInfo> leadingPerson() const override { return creatorRow_; }
  // The listed rows take the picks' ticks: the sub-departments by id, the persons
  // (the creator row too) by uid, users only.
  void resetSectionPersonObjects() override;

  // --- list callbacks ---
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // --- state, for openers and tests ---
  bool hasFirstSection() const { return !addressListArray_.empty() || creatorRow_ != nullptr; }
  const Departments& addressListArray() const { return addressListArray_; }
  const std::shared_ptr<PersonInfo>& creatorRow() const { return creatorRow_; }
  int64_t deptCount() const { return static_cast<int64_t>(addressListArray_.size()); }
  // Includes the creator row, so it can be one more than the persons in the engine's sections.
  int64_t personCount() const { return personCount_; }
  const PersonListEngine& engine() const override { return *engine_; }
  PersonListEngine& engine() { return *engine_; }
  // Goes up by one with each applied load, empty ones included, which lets a caller wait for a
  // load to land.
  int64_t loadsApplied() const { return loadsApplied_; }
  bool isOwnList() const;
  // Null for a sub-department's row, so a null here doesn't mean that the row is missing.
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;
  std::shared_ptr<DepartmentInfo> departmentAt(const NSIndexPath& indexPath) const;
  // Null outside pick mode, where the button is never made.
  UIButton* selectAllButton() const override { return selectAllButton_.get(); }
  // Valid only after viewDidLoad, which creates the object behind it.
  FriendActions& friendActions() const { return *friendActions_; }

 private:
  const PersonListViews* listViews() const override { return hints(); }
  // Carries one load's results from the background work to applyLoad. A part without a value was
  // not asked for or brought no list, while an empty one was answered with nobody; applyLoad shows
  // both as empty.
  struct LevelLoad {
    std::optional<Departments> departments;
    std::optional<Persons> persons;
    std::optional<Persons> extra;
  };
  void applyLoad(LevelLoad load);
  void loadFriends();
  void fillStatistics();
  // What to subtract from a table section to get the engine's section: 1 with departments or a
  // creator row, otherwise 0. It can change with every load, so don't keep it across one.
  int64_t fixedSections() const { return hasFirstSection() ? 1 : 0; }
  bool isStatisticOrder() const;
  void openLevel(const std::shared_ptr<DepartmentInfo>& department);
  void tapPerson(const std::shared_ptr<PersonInfo>& person, const NSIndexPath& indexPath);
  void markFriends();
  friend class CreatedDeptMenuRows<DepartmentViewController>;
  friend class PersonLevelRows<DepartmentViewController>;

  // Shown in this order as the first rows of the first section; a row number there is an index
  // into this array.
  Departments addressListArray_;
  // Taken out of the engine's list by applyLoad. Code that walks the engine's persons has to
  // handle this one as well.
  std::shared_ptr<PersonInfo> creatorRow_;
  int64_t personCount_ = 0;
  int64_t loadsApplied_ = 0;
  // Turns true with the first applied load, even an empty one, and tells "nobody listed" from "not
  // loaded yet".
  bool hasLoadedPersons_ = false;
  std::shared_ptr<UIButton> selectAllButton_;
};
