/*
 * Registers, fills and runs the contacts list, in which the main list puts departments in section
 * 0 and the engine's person sections after it. Openers set the public fields before the view
 * loads; `viewDidLoad` then builds the title bar, header and table and takes rows from local data,
 * the cache or, without a cache, the server. Loaded data goes through `buildList`, which sorts,
 * marks friends and restores ticks before the table is told. `departmentListArray_` keeps the
 * whole set of departments, and `departmentListArrayLev1_` is the shown part derived from it.
 */
#include "app/addressbook/screens/MyContactsViewController.h"

#include <algorithm>

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/addressbook/screens/ContactsPickConfirm.h"
#include "app/addressbook/screens/DepartmentLevelOpening.h"
#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/contacts/data/ContactsDirectoryLoad.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewUpdate.h"

namespace my_contacts_detail {

constexpr const char* kMyContactsBackImage = "goback_button_background.png";
constexpr const char* kMyContactsAddImage = "global_add_horizontal.png";
// Department and person rows need different reuse names, because `personCell` casts whatever it
// dequeues to `PersonTableViewCell`.
constexpr const char* kMyContactsDeptReuse = "DepartmentTableViewCell";
constexpr const char* kMyContactsPersonReuse = "PersonTableViewCell";
// The main header leaves 30 points under the 44-point search bar for the departments' band. With
// the 50-point groups row added it becomes 124 high.
constexpr CGFloat kMyContactsMainHeader = 74;
constexpr CGFloat kMyContactsHeader = 44;
constexpr CGFloat kMyContactsGroupsRow = 50;

}  // namespace my_contacts_detail

// Made here and not in `viewDidLoad`, since the shared row code dereferences `picking_` without a
// null check.
MyContactsViewController::MyContactsViewController() { picking_ = std::make_shared<ContactsPicking>(*this, *this); }

// Pairs with the observers added in `viewDidLoad`, which are registered for this same object.
MyContactsViewController::~MyContactsViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// The maker copies the request into the screen's public fields before the view loads, because the
// title, header and first load are all chosen from them.
void MyContactsViewController::install() {
  const auto make = [](const MyContactsRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<MyContactsViewController>();
    // Kind 4 asks for the phone's contacts. It is stored as 100, and the local flag set further
    // down is what tells the phone list from the combined one.
    screen->dataInfoType = request.dataInfoType == 4 ? 100 : request.dataInfoType;
    screen->needBackButton = request.needBackButton;
    screen->isSelectMode = request.isSelectMode;
    screen->isContactMain = request.isContactMain;
    screen->purpose() = request.purpose();
    screen->selectedListArray = request.selectedListArray;
    screen->canSelectDept = request.canSelectDept;
    screen->selectedDeptListArray = request.selectedDeptListArray;
    screen->delegate = request.delegate;
    // Runs after `selectedListArray` is copied, because `setLoacalDataWithArr` ticks rows from it.
    // Kind 4 enters local mode even with no entries, so an empty phone book does not fall back to
    // the cache.
    if (request.dataInfoType == 4 || !request.loacalData.empty()) {
      screen->isContactMain = false;
      screen->setLoacalDataWithArr(request.loacalData);
    }
    return screen;
  };
  // Openers that hand JSON (the home page's address-book picker) come through
  // MyContactsRequest::fromJson.
  ScreenMakers::registerRequest<MyContactsRequest>(make);
}

bool MyContactsViewController::isStatisticOrder() const { return engine_->isStatisticOrder(); }

// The order of the tests decides the title: a picker over phone contacts shows `kPickTitle`, not
// `kPhoneTitle`. Kind 100 matches none of the tests and gets `kBothTitle`.
std::string MyContactsViewController::titleText() const {
  if (isSelectMode) return kPickTitle;
  if (isLocalAddressData_) return kPhoneTitle;
  if (dataInfoType == 2) return kUnitTitle;
  if (dataInfoType == 3) return kOwnTitle;
  return kBothTitle;
}

// Turns the screen into a phone list, which has no department section. Entries must be sorted
// before they are ticked, as the loop walks the engine's sections. An empty list returns early and
// leaves `everShowedAnything_` unchanged.
void MyContactsViewController::setLoacalDataWithArr(const Persons& persons) {
  isLocalAddressData_ = true;
  isContactMain = false;
  engine_->clear();
  engine_->personListArray = persons;
  if (persons.empty()) return;
  engine_->startArraySort();
  everShowedAnything_ = true;
  for (const auto& section : engine_->personSectionArray)
    for (const auto& person : section)
      if (person->isContainedInObjectArray(selectedListArray) != PersonInfo::kNotFound) person->hasSelected = true;
}

// --- set-up ---

void MyContactsViewController::viewDidLoad() {
  using namespace my_contacts_detail;
  MobClick::event(kAnalyticsEvent);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The callbacks hold the screen weakly because the screen owns the bars and views that keep
  // them; a strong pointer would form a cycle and the screen would never be freed.
  std::weak_ptr<MyContactsViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, titleText(), kMyContactsBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  // The back button is hidden only on a main list that is not picking and whose opener did not ask
  // for one.
  if (UIView* back = titleBar_->viewWithTag(1)) back->setHidden(mainList() && !isSelectMode && !needBackButton);
  const CGFloat barHeight = ScreenParts::barHeight();
  if (isSelectMode) {
    confirmButton_ = ContactsListParts::titleBarTextButton(
        *titleBar_, CGRectMake(bounds.size.width - 75, barHeight - 42, 75, 40), "确定", [weak] {
          if (auto screen = weak.lock()) screen->picking_->submitInvitePersons();
        });
    confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    confirmButton_->setTag(DepartmentViewController::kConfirmButtonTag);
  } else if (mainList()) {
    menuButton_ = ContactsListParts::titleBarMenuButton(*titleBar_, bounds.size.width, barHeight, [weak] {
      if (auto screen = weak.lock()) screen->showMenu();
    });
    // The picture follows what `showLevelMenu` opens: kind 2 gets the sort menu and keeps the
    // button's own image, while the other kinds get the own-made lists' menu and the add image.
    if (dataInfoType != 2) menuButton_->setImage(UIImage::imageNamed(kMyContactsAddImage), UIControlStateNormal);
  }

  table_ = makePersonTable(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight),
                           mainList() ? UIMyTableView::kPullDownOnly : UIMyTableView::kNone);
  UITableView& table = table_->tableView();
  auto header = std::make_shared<UIView>(
      CGRectMake(0, 0, bounds.size.width, mainList() ? kMyContactsMainHeader : kMyContactsHeader));
  header->addSubview(ContactsListParts::searchButtonBar(bounds.size.width, kMyContactsHeader, "搜索", [weak] {
    if (auto screen = weak.lock()) screen->goSearchView();
  }));
  // The unit's contacts outside picking lead to the joined groups, above the departments.
  const bool groupsEntry = dataInfoType == 2 && !isSelectMode;
  const CGFloat groupsRow = groupsEntry ? kMyContactsGroupsRow : 0;
  if (groupsEntry) {
    header->addSubview(FriendListParts::sourceRow(CGRectMake(0, kMyContactsHeader, bounds.size.width, kMyContactsGroupsRow),
                                                  kGroupsEntryTitle, [weak] {
                                                    if (auto screen = weak.lock()) screen->groupsBtnAction();
                                                  }));
    // The header grows before it is handed to the table, so the table receives its final height.
    CGRect frame = header->frame();
    frame.size.height += groupsRow;
    header->setFrame(frame);
  }
  if (mainList()) {
    auto band = ContactsListParts::band(bounds.size.width, DepartmentViewController::kDeptHeader);
    // The band starts below the search bar and the groups row: at 94 when that row is shown, at 44
    // when it is not.
    band->setFrame(CGRectMake(0, kMyContactsHeader + groupsRow, bounds.size.width, ContactsListParts::kBandHeight));
    header->addSubview(band);
  }
  table.setTableHeaderView(header);
  // Index 0 puts the table behind the title bar, which is already in the root view.
  root.insertSubview(table_, 0);

  hints_ = PersonListViews::forList(root, barHeight, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->table_->loadDataSucceed();
  });
  friendActions_ = FriendActions::create(std::dynamic_pointer_cast<FriendActionsHost>(self()));
  auto& center = NSNotificationCenter::defaultCenter();
  for (const char* name : {CreateDeptRequest::kFinishedNotification, DepartmentViewController::kAddPersonFinished})
    center.addObserver(self(), name, nullptr, [](MyContactsViewController& screen, const NSNotification&) {
      if (screen.mainList()) screen.getDataFromServer();
    });

  // Picking starts before any rows are built, because in select mode `buildList` takes the ticks
  // from its current picks.
  if (isSelectMode)
    picking_->start(selectedListArray, selectedDeptListArray, ContactsPickUp::toList(delegate, isFromGroup));
  // Local entries were already sorted by `setLoacalDataWithArr`, so showing them counts as an
  // applied load and neither cache nor server is asked.
  if (isLocalAddressData_) {
    load_.applied();
    table_->reloadData();
    return;
  }
  loadCache();
}

void MyContactsViewController::listWillAppear() {
  // Friend marks are read again when the list reappears, but not before a first load has been
  // applied, when there are no loaded rows to mark.
  if (!isSelectMode && mainList() && load_.loadsApplied() > 0) loadFriends();
}

// --- loading ---

void MyContactsViewController::loadCache() {
  const int64_t kind = dataInfoType == 2 ? ContactsSqlite::kUnitPersons
                       : dataInfoType == 3 ? ContactsSqlite::kOwnListPersons
                                           : 0;
  auto cached = ContactsDirectoryLoad::readCache(kind);
  // The server is asked here only when there is no cache. With one, newer data waits for a
  // pull-down or another call of `getDataFromServer`.
  if (!cached) {
    getDataFromServer();
    return;
  }
  if (!cached->departments.empty()) {
    departmentListArray_ = std::move(cached->departments);
    checkDeptLevel();
  }
  engine_->clear();
  engine_->personListArray = std::move(cached->persons);
  load_.applied();
  everShowedAnything_ = true;
  buildList();
  // Friends are read after the sections exist, because the callback marks rows in them and then
  // updates the table.
  loadFriends();
}

void MyContactsViewController::getDataFromServer() {
  // A phone list must not be replaced by service data, so everything but the main list stops here.
  if (!mainList()) return;
  hints_->hidePromptView();
  // This message stays up until `refreshData` dismisses it when the load is applied.
  hints_->displayMessage(kLoadingText);
  load_.getDataFromServer<MyContactsViewController>(
      self(), [](MyContactsViewController& screen, ContactsDirectory load) { screen.applyServerLoad(std::move(load)); });
}

void MyContactsViewController::applyServerLoad(ContactsDirectory load) {
  // Taken before `refreshData`, whose marking pass compares the rows with this list. A load
  // without friends does not overwrite it here.
  if (load.friends) engine_->friendListArray = *load.friends;
  const bool noDepartments = !load.hasDepartments();
  // A load that brought nothing keeps what is shown (a failed pull-down must not
  // empty a cached list).
  if (!noDepartments) {
    departmentListArray_ = load.departments();
    checkDeptLevel();
  }
  // A load without persons differs from one with an empty list: the first leaves the engine's
  // persons alone, the second replaces them with nothing.
  auto persons = load.listedPersons(dataInfoType);
  const bool noPersons = !persons;
  if (persons) {
    engine_->clear();
    engine_->personListArray = std::move(*persons);
  }
  load_.applied();
  if (!noDepartments || !noPersons) everShowedAnything_ = true;
  refreshData();
  // The empty prompt appears only if no load or cache has ever filled the list, so a failed
  // refresh over cached rows does not cover them.
  if (!everShowedAnything_) hints_->showPromptView();
}

// Must run after each replacement of `departmentListArray_`, since the table reads only the
// derived list. For example, a department with `custom` 1 is dropped for kind 2 and kept for kinds
// 3 and 100.
void MyContactsViewController::checkDeptLevel() {
  // The unit's list shows the unit's departments, the own-made list its lists, the
  // whole address book both.
  const uint64_t kind = dataInfoType;
  departmentListArrayLev1_ = ContactsDirectoryLoad::checkDeptLevel(departmentListArray_, [kind](const DepartmentInfo& department) {
    return (kind != 2 || department.custom == 0) && (kind != 3 || department.custom == 1);
  });
}

void MyContactsViewController::refreshData() {
  hints_->dismissMessageView();
  buildList();
}

// Sorting comes first because friend marks and ticks are written to the persons in the sorted
// sections. The table is told even without persons, as departments may have changed. Statistics
// are left out while picking.
void MyContactsViewController::buildList() {
  if (!engine_->personListArray.empty()) {
    engine_->startArraySort();
    updatePersonData();
  }
  if (isSelectMode) resetSectionPersonObjects();
  table_->loadDataSucceed();
  if (!isSelectMode) fillStatistics();
}

void MyContactsViewController::fillStatistics() {
  if (engine_->personListArray.empty()) return;
  requestRowStatistics(*engine_, self(), &MyContactsViewController::table_);
}

void MyContactsViewController::loadFriends() {
  std::weak_ptr<MyContactsViewController> weak = self();
  engine_->readFriends(weak, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->updatePersonData();
    screen->table_->loadDataSucceed();
  });
}

void MyContactsViewController::updatePersonData() {
  engine_->markFriendsInSections();
}

// Outside the main list nothing can be fetched, so the table is told at once that loading is done.
void MyContactsViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (mainList()) getDataFromServer();
  else table_->loadDataSucceed();
}

// --- sections and rows ---

std::shared_ptr<PersonInfo> MyContactsViewController::personAt(const NSIndexPath& indexPath) const {
  // Table sections are shifted to engine sections: in the main list table section 3 is engine
  // section 2, while in a phone list the numbers are equal.
  return engine_->personAt(indexPath.section - fixedSections(), indexPath.row);
}

std::shared_ptr<DepartmentInfo> MyContactsViewController::departmentAt(const NSIndexPath& indexPath) const {
  // Null means the row is not a department; the cell and tap code rely on this to go on to the
  // persons.
  return departmentRow(departmentListArrayLev1_, mainList(), indexPath);
}

int64_t MyContactsViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (mainList() && section == 0) return static_cast<int64_t>(departmentListArrayLev1_.size());
  return engine_->rowCount(section - fixedSections());
}

std::shared_ptr<UITableViewCell> MyContactsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  using namespace my_contacts_detail;
  if (auto department = departmentAt(indexPath)) return departmentCell(table, kMyContactsDeptReuse, indexPath, department);
  auto cell = personCell(table, kMyContactsPersonReuse);
  const auto person = personAt(indexPath);
  if (!person) return cell;
  // Cells are reused, so the fields below are set for every person row, including the false cases;
  // otherwise a row could show the settings of the person it held before.
  const bool phoneEntry = person->addPersonType == PersonInfo::kAddressBookEntry;
  cell->stType = engine_->sortedType;
  cell->viewSubTitle = isStatisticOrder();
  // Ranks count from 1, so row 0 gets 1.
  cell->sortIndex = indexPath.row + 1;
  cell->viewOwnerTag = !(mainList() && person->custom == 1);
  cell->viewPetal = !phoneEntry;
  cell->setDataInfo(person, isSelectMode, phoneEntry || actionCreateSingleChat);
  cell->setAvatar();
  return cell;
}

// Has to agree case by case with `viewForHeaderInSection`. Section 0 takes no height because its
// band sits in the table header. Section 1 carries the persons' band outside picking, with a
// letter below it in letter order, or no header at all when the statistic order has no rows.
CGFloat MyContactsViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (mainList() && section == 0) return 0;
  if (mainList() && section == 1 && !isSelectMode) {
    if (isStatisticOrder()) return engine_->sortedArray.empty() ? 0 : ContactsListParts::kBandHeight;
    return ContactsListParts::kBandHeight + ContactsListParts::kLetterHeight;
  }
  return ContactsListParts::kLetterHeight;
}

std::shared_ptr<UIView> MyContactsViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  const CGFloat width = table.bounds().size.width;
  if (mainList() && section == 0) return nullptr;
  const int64_t index = section - fixedSections();
  // In the main list section 2 reads `indexArray[1]`. The bounds are tested before the cast, and a
  // section without a letter gets empty text.
  const std::string letter = !isStatisticOrder() && index >= 0 && index < static_cast<int64_t>(engine_->indexArray.size())
                                 ? engine_->indexArray[static_cast<size_t>(index)]
                                 : "";
  if (mainList() && section == 1 && !isSelectMode) {
    if (isStatisticOrder())
      return engine_->sortedArray.empty() ? nullptr : ContactsListParts::band(width, DepartmentViewController::kPersonHeader);
    return ContactsListParts::bandOverLetter(width, DepartmentViewController::kPersonHeader, letter);
  }
  return FriendListParts::sectionHeader(width, letter);
}

// The delete button and the delete itself both ask this method, so a rule changed here applies to
// both.
bool MyContactsViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (!mainList() || isSelectMode || isStatisticOrder()) return false;
  // A member of an own-made list: so marked by the service, or cached as one.
  auto person = personAt(indexPath);
  return person && (person->custom == 1 || person->userType == PersonInfo::kOwnerUserType ||
                    person->userType == PersonInfo::kOtherUserType);
}

// --- taps and menus ---

void MyContactsViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // A tap that closes an open row menu is used up by that and must not also open or tick a row.
  if (rowActions_.closeMenu()) return;
  if (auto department = departmentAt(indexPath)) {
    // Only a ticked department in a pick is unticked; every other tap on a department opens its
    // level.
    if (!untickDepartment(department, indexPath)) openLevel(department);
    return;
  }
  auto person = personAt(indexPath);
  // Single-chat and select modes are finished inside `tapPickedPerson`, so the lines below serve
  // plain browsing. Phone entries are tested first and lead to a chat, never to the web result or
  // the person page.
  if (!person || tapPickedPerson(person, indexPath)) return;
  if (person->addPersonType == PersonInfo::kAddressBookEntry) {
    picking_->createSingleChat(person);
    return;
  }
  if (webProtocolResult) {
    ContactsPickConfirm::toWebPage(*this, {person}, {});
    return;
  }
  FriendListParts::openPersonPage(*this, *person);
}

void MyContactsViewController::openLevel(const std::shared_ptr<DepartmentInfo>& department) {
  if (!department) return;
  // A list of kind 2 or 3 passes its own kind on. From the combined list the department decides:
  // `custom` 1 opens as 3, any other value as 2.
  const uint64_t kind = dataInfoType == 2 || dataInfoType == 3 ? dataInfoType : department->custom == 1 ? 3 : 2;
  // The next level gets this screen's `picking_` and its current picks, so picking carries on
  // there instead of starting anew.
  openDepartmentLevel(*this, department, kind, picking_, picking_->tempSelPersonArray(), picking_->tempSelDeptArray());
}

void MyContactsViewController::showMenu() { showLevelMenu(); }

void MyContactsViewController::sortPerson(int64_t entry) {
  if (!engine_->sortPerson(entry)) return;
  table_->reloadData();
  UITableView& table = table_->tableView();
  // Section 1 is the first person section, as the sort menu exists only on the main list. The
  // reload comes first so that these counts describe the new order, and the row must exist before
  // the table can scroll to it.
  if (table.numberOfSections() >= 2 && table.numberOfRowsInSection(1) > 0)
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1), UITableViewScrollPositionTop, true);
}

void MyContactsViewController::goSearchView() {
  // Capturing `this` is enough here, because `openPersonSearch` calls the function before it
  // returns and does not keep it.
  openPersonSearch([this](SearchContactsViewController& search) {
    if (isLocalAddressData_) search.setLoacalDataWithArr(engine_->personListArray);
  });
}

// --- rows: friends, invitations, petals ---

void MyContactsViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // The friend joins the list first, since `updatePersonData` marks rows by comparing them with
  // it.
  engine_->friendListArray.push_back(person);
  updatePersonData();
  table_->loadDataSucceed();
}

void MyContactsViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // `unmarkFriend` changes both the friend list and the row, so no new marking pass is needed.
  unmarkFriend(person);
  table_->loadDataSucceed();
}

// --- department rows ---

void MyContactsViewController::departmentDeleted(const std::shared_ptr<DepartmentInfo>& department) {
  // Compares pointers, not contents: the caller has to pass the object held in the list, as an
  // equal copy would remove nothing.
  std::erase(departmentListArray_, department);
}

void MyContactsViewController::groupsBtnAction() {
  CreatedDeptRowActions::push(*this, ScreenMakers::make(FriendsGroupListRequest{}));
}

// --- picking ---

void MyContactsViewController::resetSectionPersonObjects() {
  const auto& picks = picking_->tempSelPersonArray();
  // This pass only adds ticks. The next one copies both flags from the pick itself, so a person
  // who is always selected is also marked as such.
  for (const auto& section : engine_->personSectionArray)
    for (const auto& person : section)
      if (picking_->isContainsObjectInTemp(person) != PersonInfo::kNotFound) person->hasSelected = true;
  for (const auto& chosen : picks)
    for (const auto& section : engine_->personSectionArray) {
      const auto found = std::find_if(section.begin(), section.end(), [&chosen](const auto& person) {
        // The uid alone is not enough: a phone entry and a service contact with the same uid are
        // different picks. The search is repeated per section, so a person listed in two sections
        // is updated in both.
        return person->uid == chosen->uid && person->addPersonType == chosen->addPersonType;
      });
      if (found == section.end()) continue;
      (*found)->hasSelected = chosen->hasSelected;
      (*found)->alwaysSelected = chosen->alwaysSelected;
    }
  // Departments are set both ways, so one whose pick was taken back on another level loses its
  // tick here.
  for (const auto& shown : departmentListArrayLev1_)
    shown->hasSelected = picking_->isContainsDeptInTemp(shown) != PersonInfo::kNotFound;
}
