/*
 * Declares one screen object that is data source and delegate of its own table and also receives
 * the callbacks of department cells, person rows, friend actions and the search overlay. What the
 * rows show is private state shared by these callbacks: entry rows, two department lists and an
 * engine for the persons. The scroll callbacks go to one menu helper, so a scroll closes whichever
 * row menu is open. The opener sets the back-button switch and the purpose on a finished object,
 * so the constructor can't depend on either.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/addressbook/screens/CreatedDeptRowActions.h"
#include "app/contacts/data/ContactsDirectory.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/screens/PersonListScreen.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/friends/screens/FriendActions.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"

class DepartmentInfo;
class HeadDataInfo;
class PersonInfo;
class PersonListEngine;
class PersonListViews;
class ToolbarWithTitle;
class UIButton;

// "通讯录", the user's address book: two entry rows (the own-made lists, the phone's
// contacts), the unit's top departments under "单位通讯录", and the unit's members
// in letter sections with an index bar or ranked by a statistic. It shows the
// contacts cache and asks the service only when the cache holds no members, on a
// pull-down and after a list or a person was added; every answer replaces the cache.
class ContactsMainViewController : public Screen<ContactsMainViewController, PersonListScreen<>>,
                                   public UIMyTableViewDataSource,
                                   public UIMyTableViewDelegate,
                                   public PersonTableViewCellDelegate,
                                   public CreatedDeptCellDelegate,
                                   public FriendActionsHost,
                                   public SimpleSessionSearchViewDelegate,
                                   public ContactsPurpose {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  static constexpr const char* kScreen = "ContactsMainViewController";
  static constexpr const char* kTitle = "通讯录";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kEmptyPrompt = "亲，还没有添加联系人哦，快去创建通讯录吧";
  static constexpr const char* kOwnListsRow = "自建通讯录";
  static constexpr const char* kAddressBookRow = "手机通讯录";
  static constexpr const char* kUnitHeader = "单位通讯录";
  static constexpr const char* kPersonHeader = "联系人";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kAnalyticsEvent = "getIntoContacts";
  static constexpr const char* kAddPersonFinished = "AddPersonFinished";
  static constexpr long kBackButtonTag = 2015060103;
  static constexpr long kSearchOverlayTag = 10005;
  static constexpr int64_t kSearchType = 14;
  // One height for every row, since heightForRowAtIndexPath ignores its section: a change here
  // resizes the entry, department and person rows together.
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kSearchBandHeight = 43;

  // Constructor and destructor are declared without bodies because both need the complete types
  // behind engine_ and hints_. An inline default here would have unique_ptr delete a type that is
  // only forward declared, which does not compile.
  ContactsMainViewController();
  ~ContactsMainViewController() override;

  // Set by the opener.
  bool needBackButton = false;

  // --- the screen ---
  void viewDidLoad() override;
  void addHeadDataInfo();
  // Set-up's load: the cache, else the service.
  void loadData();
  void getDataFromServer();
  void refreshData();
  void createDeptFinished();
  void getFriendListData();
  void updatePersonData();
  void showSortMenu();
  void sortPerson(int64_t entry);
  // The search overlay over the whole screen (the cached contacts and the
  // network's users); the list takes no touches while it shows.
  void goSearchView();
  void dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>& words) override;
  void didSelectInfoWith(const SessionSearchHit& hit) override;
  void didSelectedAction(const HeadDataInfo& info);
  void getSelectedPersonInforsInLocalAddressBook();

  // --- department rows ---
  void didCreateGroupChatAction(const NSIndexPath&) override;
  void didCreateGroupAction(const NSIndexPath&) override;
  bool willShowOperateMenu(CreatedDeptCell&, const NSIndexPath&) override;
  void willHideOperateMenu(CreatedDeptCell&, const NSIndexPath&) override;

  // --- person rows and friends ---
  void didSendInvite(const PersonRowRecord&) override;
  void didAddOrCancelFriend(const PersonRowRecord&) override;
  void didClickPital(const PersonRowRecord&) override;
  // Dereferences hints_, so the hints have to exist before a friend action asks for them; hints()
  // gives the same object as a pointer that can be null.
  PersonListViews& friendActionHints() override { return *hints_; }
  void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) override;
  void needCheckInfo(const std::string& friendUid) override;

  // --- list callbacks ---
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override;
  // `index` is a place in the index bar, not a table section: the entry rows and departments stand
  // above the letters, so the first letter can belong to a later section than 0.
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  // Runs many times during one scroll and again as a drag begins, so closeMenu also gets called
  // when no menu is open and has to bear that.
  void TableViewDidScroll(UITableView&) override { rowActions_.closeMenu(); }
  void TableViewWillBeginDragging(UITableView&) override { rowActions_.closeMenu(); }

  // --- state, for tests ---
  const std::vector<std::shared_ptr<HeadDataInfo>>& headDataListArray() const { return headDataListArray_; }
  const Departments& departmentListArray() const { return departmentListArray_; }
  const Departments& departmentListArrayLev1() const { return departmentListArrayLev1_; }
  const PersonListEngine& engine() const { return *engine_; }
  // The loads begun and applied.
  const ContactsDirectoryLoad& directoryLoad() const { return load_; }
  std::shared_ptr<PersonInfo> personAt(const NSIndexPath& indexPath) const;
  // Borrowed pointer, null until the view is made; the screen keeps its hold, so a caller must not
  // delete it or count on it after the screen is gone.
  UIMyTableView* myTableView() const { return table_.get(); }
  PersonListViews* hints() const { return hints_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  UIButton* menuButton() const { return menuButton_.get(); }
  CreatedDeptCell* openMenuRow() const { return rowActions_.openRow(); }
  FriendActions& friendActions() const { return *friendActions_; }
  SimpleSessionSearchView* searchOverlay() const { return searchOverlay_.get(); }

 private:
  const PersonListViews* listViews() const override { return hints(); }
  void applyServerLoad(ContactsDirectory load);
  void fillStatistics();
  void openPersonPage(const PersonInfo& person);

  std::vector<std::shared_ptr<HeadDataInfo>> headDataListArray_;
  // The records are shared: a tick set on a department through one pointer shows through each
  // other pointer to that record, and replacing the list ends only this list's hold.
  Departments departmentListArray_;
  Departments departmentListArrayLev1_;
  std::unique_ptr<PersonListEngine> engine_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<FriendActions> friendActions_;
  CreatedDeptRowActions rowActions_;
  ContactsDirectoryLoad load_;
  bool isLoadingFriendData_ = false;

  // Members are destroyed last to first, so the overlay, table, button and bar are released before
  // the hints and the engine above. Keep views below the state they show.
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> menuButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<SimpleSessionSearchView> searchOverlay_;
};
