#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/addressbook/screens/ContactsPicking.h"
#include "app/addressbook/screens/CreatedDeptRowActions.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/PersonLevelRows.h"
#include "app/contacts/data/ContactsDirectory.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/screens/PersonListScreen.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "app/friends/screens/FriendActions.h"
#include "app/friends/screens/PickedChats.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"

class DepartmentInfo;
class PersonInfo;

// The contacts list: the unit's departments (kind 2, "单位通讯录"), the user's own-made
// lists (kind 3, "自建通讯录") or both (kind 100, "通讯录") over their persons in letter
// sections; or, given local data, the phone's contacts ("手机通讯录"). In select mode
// the multi-select picker of persons and departments, confirmed by purpose
// (`ContactsPicking`).
class MyContactsViewController : public Screen<MyContactsViewController, PersonListScreen<>>,
                                 public PersonLevelRows<MyContactsViewController>,
                                 public CreatedDeptMenuRows<MyContactsViewController> {
 public:
  static constexpr const char* kScreen = "MyContactsViewController";
  static constexpr const char* kPickTitle = "选择联系人";
  static constexpr const char* kPhoneTitle = "手机通讯录";
  static constexpr const char* kUnitTitle = "单位通讯录";
  static constexpr const char* kOwnTitle = "自建通讯录";
  static constexpr const char* kBothTitle = "通讯录";
  static constexpr const char* kAnalyticsEvent = "getIntoContacts";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kEmptyPrompt = "亲，还没有添加联系人哦，快去创建通讯录吧";
  static constexpr const char* kDeleteDeptQuestion = "您确定要删除此部门？";
  static constexpr const char* kQuitDeptQuestion = "您确定要退出此部门？";
  static constexpr const char* kDeletePersonQuestion = "您确定要删除此联系人？";
  static constexpr CGFloat kRowHeight = 60;

  MyContactsViewController();
  ~MyContactsViewController() override;

  // Its place in the registry (MyContactsRequest, also by name with JSON).
  static void install();

  // --- set by the opener ---
  bool isContactMain = true;
  bool isSelectMode = false;
  uint64_t dataInfoType = 100;
  bool needBackButton = false;
  Persons selectedListArray;
  Departments selectedDeptListArray;
  std::weak_ptr<MyContactsViewDelegate> delegate;
  std::string groupName;
  std::shared_ptr<DepartmentInfo> departmentInfo;
  // The phone contacts list: these entries instead of a load.
  void setLoacalDataWithArr(const Persons& persons);
  bool isLocalAddressData() const { return isLocalAddressData_; }

  // --- the list ---
  void viewDidLoad() override;
  void getDataFromServer();
  void checkDeptLevel();
  void refreshData();
  void updatePersonData();
  void showMenu();
  void sortPerson(int64_t entry);
  void goSearchView();
  // The unit's contacts' groups entry: the joined groups list, the bottom bar hidden.
  void groupsBtnAction();
  static constexpr const char* kGroupsEntryTitle = "小组";
  static constexpr const char* kGroupListScreen = "GroupListViewController";

  // --- rows ---
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;

  // --- picking ---
  Departments& shownDepartments() override { return departmentListArrayLev1_; }
  // An own-made list deleted by the service: out of the whole list too.
  void departmentDeleted(const std::shared_ptr<DepartmentInfo>& department);
  // The listed rows take the picks' ticks: persons by uid and kind, the shown
  // departments by id.
  void resetSectionPersonObjects() override;

  // --- list callbacks ---
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;

  // --- state, for tests ---
  std::string titleText() const;
  const Departments& departmentListArray() const { return departmentListArray_; }
  const Departments& departmentListArrayLev1() const { return departmentListArrayLev1_; }
  bool isLoadingData() const { return load_.isLoadingData(); }
  int64_t loadsApplied() const { return load_.loadsApplied(); }
  int64_t serverLoads() const { return load_.serverLoads(); }
  bool everShowedAnything() const { return everShowedAnything_; }
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;
  std::shared_ptr<DepartmentInfo> departmentAt(const NSIndexPath& indexPath) const;

 private:
  const PersonListViews* listViews() const override { return hints(); }
  void listWillAppear() override;
  void loadCache();
  void applyServerLoad(ContactsDirectory load);
  void buildList();
  void fillStatistics();
  void loadFriends();
  bool isStatisticOrder() const;
  bool mainList() const { return isContactMain && !isLocalAddressData_; }
  int64_t fixedSections() const { return mainList() ? 1 : 0; }
  void openLevel(const std::shared_ptr<DepartmentInfo>& department);
  friend class CreatedDeptMenuRows<MyContactsViewController>;
  friend class PersonLevelRows<MyContactsViewController>;

  Departments departmentListArray_;
  Departments departmentListArrayLev1_;
  bool isLocalAddressData_ = false;
  ContactsDirectoryLoad load_;
  bool everShowedAnything_ = false;
};
