/*
 * Runs the contacts home: one table with two fixed sections, the head rows and the unit's top
 * departments, followed by the person sections that the engine supplies. A load comes from the
 * local cache if there is one and otherwise from the server; both fill the department arrays and
 * the engine before the table is told to refresh. Table section numbers for persons are the
 * engine's plus 2, and every data source method has to keep to that. Friend marks are derived from
 * the engine's friend list, so they are set again after the sections are rebuilt or a friend is
 * added.
 */
#include "app/addressbook/screens/ContactsMainViewController.h"

#include <algorithm>

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/addressbook/screens/DepartmentLevelOpening.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/HeadTableViewCell.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/CountsDrawing.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/HeadDataInfo.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/PickedChats.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace contacts_main_detail {

constexpr const char* kContactsMainBackImage = "goback_button_background.png";
constexpr const char* kContactsMainDeptReuse = "DepartmentTableViewCell";
constexpr const char* kContactsMainPersonReuse = "PersonTableViewCell";
// The home's section 1: the unit's top departments, not the own-made lists.
ContactsMainViewController::Departments unitDepartments(const ContactsMainViewController::Departments& all) {
  return ContactsDirectoryLoad::checkDeptLevel(all, [](const DepartmentInfo& department) { return department.custom == 0; });
}

}  // namespace contacts_main_detail

// The engine is made once here, and loads clear and refill it instead of replacing it, so the
// methods below use it without a null check.
ContactsMainViewController::ContactsMainViewController() : engine_(std::make_unique<PersonListEngine>()) {}

// Drops the observers added in viewDidLoad, so that no later notification is delivered for a
// destroyed screen.
ContactsMainViewController::~ContactsMainViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// --- set-up ---

void ContactsMainViewController::viewDidLoad() {
  using namespace contacts_main_detail;
  MobClick::event(kAnalyticsEvent);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The closures below are stored by views and helpers that the screen itself holds. A strong
  // pointer in them would form a cycle and keep the screen alive for good, so each one locks this
  // weak pointer and does nothing once the screen is gone.
  std::weak_ptr<ContactsMainViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, kContactsMainBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  // The bar's back button (tag 1) shows only when the opener asks for it.
  if (UIView* back = titleBar_->viewWithTag(1)) {
    // The button gets its own tag here, so later lookups have to go through kBackButtonTag.
    back->setTag(kBackButtonTag);
    back->setHidden(!needBackButton);
  }
  const CGFloat barHeight = ScreenParts::barHeight();
  menuButton_ = ContactsListParts::titleBarMenuButton(*titleBar_, bounds.size.width, barHeight, [weak] {
    if (auto screen = weak.lock()) screen->showSortMenu();
  });

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight), 1);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kPullDownOnly);
  table_->setShowRefreshTimeLable(true);
  UITableView& table = table_->tableView();
  table.setSeparatorColor(UIColor::colorWithWhite(0.851));
  table.setSectionIndexColor(ContactsListParts::blue());
  // An empty footer keeps a plain table from drawing separator lines for the unused space under
  // the last row.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.insertSubview(table_, 0);

  // Has to exist before loadData runs, since a start without a cache shows the loading text
  // through it at once.
  hints_ = PersonListViews::forList(root, barHeight, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->table_->loadDataSucceed();
  });
  friendActions_ = FriendActions::create(std::dynamic_pointer_cast<FriendActionsHost>(self()));

  auto& center = NSNotificationCenter::defaultCenter();
  // Either notification leads to a full load from the server, not to a patch of the rows on
  // screen.
  for (const char* name : {CreateDeptRequest::kFinishedNotification, kAddPersonFinished})
    center.addObserver(self(), name, nullptr, [](ContactsMainViewController& screen, const NSNotification&) {
      screen.createDeptFinished();
    });

  table.setTableHeaderView(FriendListParts::searchRow(bounds.size.width, [weak] {
    if (auto screen = weak.lock()) screen->goSearchView();
  }));
  if (const auto& header = table.tableHeaderView()) {
    CGRect frame = header->frame();
    frame.size.height = kSearchBandHeight;
    header->setFrame(frame);
  }
  // The helper above was handed the root view after the bar had been added, so the bar is raised
  // again to stay on top.
  root.bringSubviewToFront(titleBar_.get());
  addHeadDataInfo();
  // Comes last because it may fill and reload the table right away, which needs the data source,
  // the hints and the head rows in place.
  loadData();
}

// Starts from an empty list, so a repeated call does not double the rows. The order here is the
// row order of section 0; taps go by dataInfoType and not by row, so the order can change without
// touching didSelectedAction.
void ContactsMainViewController::addHeadDataInfo() {
  headDataListArray_.clear();
  for (const auto& [name, type] : {std::pair{kOwnListsRow, HeadDataInfo::kOwnLists},
                                   std::pair{kAddressBookRow, HeadDataInfo::kAddressBook}}) {
    auto info = std::make_shared<HeadDataInfo>();
    info->infoName = name;
    info->dataInfoType = type;
    headDataListArray_.push_back(std::move(info));
  }
}

// --- loading ---

void ContactsMainViewController::loadData() {
  using contacts_main_detail::unitDepartments;
  // A cache hit ends without asking the server for the directory; a pull-down or one of the
  // observed notifications fetches it later.
  auto cached = ContactsDirectoryLoad::readCache(ContactsSqlite::kUnitPersons);
  if (!cached) {
    getDataFromServer();
    return;
  }
  departmentListArray_ = std::move(cached->departments);
  if (!departmentListArray_.empty()) departmentListArrayLev1_ = unitDepartments(departmentListArray_);
  engine_->clear();
  engine_->personListArray = std::move(cached->persons);
  // The sort works on personListArray, so it follows the assignment, and it comes before
  // reloadData because the table then asks the engine for its sections.
  engine_->startArraySort();
  load_.applied();
  table_->reloadData();
  // The persons are already on screen at this point. The friends are read separately, and their
  // marks appear with a second refresh when that read completes.
  getFriendListData();
  fillStatistics();
}

void ContactsMainViewController::getDataFromServer() {
  hints_->hidePromptView();
  // Stays up until refreshData takes it down after the reply has been applied.
  hints_->displayMessage(kLoadingText);
  load_.getDataFromServer<ContactsMainViewController>(
      self(), [](ContactsMainViewController& screen, ContactsDirectory load) { screen.applyServerLoad(std::move(load)); });
}

// Takes over a server reply whose parts may be missing, and treats each part differently. Missing
// friends leave the old friend list, missing departments clear both department arrays, and a reply
// without any persons keeps the persons shown so far. A reply with 5 departments and no persons
// therefore replaces section 1, leaves the person sections alone and shows no prompt.
void ContactsMainViewController::applyServerLoad(ContactsDirectory load) {
  using contacts_main_detail::unitDepartments;
  const auto empty = [](const auto& list) { return !list || list->empty(); };
  if (load.friends) engine_->friendListArray = *load.friends;
  const bool noDepartments = !load.hasDepartments();
  if (!noDepartments) {
    departmentListArray_ = load.departments();
    departmentListArrayLev1_ = unitDepartments(departmentListArray_);
  } else {
    departmentListArray_.clear();
    departmentListArrayLev1_.clear();
  }
  // The three person lists together decide whether any persons came, but only the inner one goes
  // into the table.
  const bool noPersons = empty(load.inner) && empty(load.owner) && empty(load.other);
  if (!noPersons) {
    engine_->clear();
    engine_->personListArray = load.inner.value_or(Persons{});
  }
  load_.applied();
  refreshData();
  // Follows refreshData, which has removed the loading message by now. It appears only when the
  // reply brought neither departments nor persons.
  if (noDepartments && noPersons) hints_->showPromptView();
}

void ContactsMainViewController::refreshData() {
  if (!engine_->personListArray.empty()) {
    // Sorting comes first, because updatePersonData sets its marks on the entries of the sorted
    // sections.
    engine_->startArraySort();
    updatePersonData();
  }
  hints_->dismissMessageView();
  // Runs for an empty person list too, so that the table learns the load has ended and new
  // departments can show.
  table_->loadDataSucceed();
  fillStatistics();
}

void ContactsMainViewController::fillStatistics() {
  // Without persons there are no rows to fetch numbers for, so no request is sent.
  if (engine_->personListArray.empty()) return;
  requestRowStatistics(*engine_, self(), &ContactsMainViewController::table_);
}

void ContactsMainViewController::createDeptFinished() { getDataFromServer(); }

void ContactsMainViewController::DidPullDownTriggerRefreshInTableView(UITableView&) { getDataFromServer(); }

bool ContactsMainViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return hints_->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table, true);
}

// --- friends ---

void ContactsMainViewController::getFriendListData() {
  // Lets one friend read run at a time: a call made while another is pending returns at once and
  // relies on that read's completion, which resets the flag and refreshes the marks and the table.
  if (isLoadingFriendData_) return;
  isLoadingFriendData_ = true;
  std::weak_ptr<ContactsMainViewController> weak = self();
  engine_->readFriends(weak, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->isLoadingFriendData_ = false;
    screen->updatePersonData();
    screen->table_->loadDataSucceed();
  });
}

// Every mark cleared; then for each friend the first listed person with its uid.
void ContactsMainViewController::updatePersonData() {
  engine_->markFriendsInSections();
}

void ContactsMainViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // The new friend goes on the list first, since the marks are then recomputed from the whole
  // list.
  engine_->friendListArray.push_back(person);
  updatePersonData();
  table_->loadDataSucceed();
}

void ContactsMainViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // Has to be a reference, so that the removal below shortens the engine's own list and not a
  // copy.
  auto& friends = engine_->friendListArray;
  // A person who is not on the friend list changes nothing here; only the table refresh at the end
  // still runs.
  if (person->isContainedInObjectArray(friends) != PersonInfo::kNotFound) {
    bool cleared = false;
    // Clears the first listed entry with this uid and stops, matching updatePersonData, which
    // marks only the first one. With the uid in sections 1 and 4, just the entry in section 1 is
    // touched.
    for (const auto& section : engine_->personSectionArray) {
      for (const auto& listed : section)
        if (listed->uid == person->uid) {
          listed->attentioned = 0;
          cleared = true;
          break;
        }
      // The inner break leaves only the current section's loop; this one ends the search as a
      // whole.
      if (cleared) break;
    }
    person->removeObjectInArray(friends);
  }
  table_->loadDataSucceed();
}

void ContactsMainViewController::needCheckInfo(const std::string& friendUid) {
  FriendActions::pushValidationScreen(*this, friendUid);
}

void ContactsMainViewController::didSendInvite(const PersonRowRecord& record) {
  // A row record is a variant, and get_if gives null when it holds another kind, so only
  // PersonInfo rows act here. The next two handlers use the same test.
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record)) friendActions_->didSendInvite(*person);
}

void ContactsMainViewController::didAddOrCancelFriend(const PersonRowRecord& record) {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record)) friendActions_->didAddOrCancelFriend(*person);
}

void ContactsMainViewController::didClickPital(const PersonRowRecord& record) {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
    hints_->didClickPital(*person, *engine_, self());
}

// --- sort menu and search ---

void ContactsMainViewController::showSortMenu() {
  // Converting to a null view gives window coordinates, so the menu can be placed at the button
  // wherever the title bar lies.
  const CGRect button = menuButton_->convertRectToView(menuButton_->bounds(), nullptr);
  std::weak_ptr<ContactsMainViewController> weak = self();
  hints_->showSortMenu(button, [weak](int64_t entry) {
    if (auto screen = weak.lock()) screen->sortPerson(entry);
  });
}

void ContactsMainViewController::sortPerson(int64_t entry) {
  // On false the table is left alone, rows and scroll position included.
  if (!engine_->sortPerson(entry)) return;
  table_->reloadData();
  // Back to the letters: the first person shows.
  if (!engine_->isStatisticOrder() && !engine_->personSectionArray.empty())
    table_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2), UITableViewScrollPositionTop, false);
}

void ContactsMainViewController::goSearchView() {
  UIView& root = *view();
  // The overlay is built on the first search and kept, so its type, delegate and tag are set once
  // and later searches only show it again.
  if (!searchOverlay_) {
    searchOverlay_ = SimpleSessionSearchView::create(root.bounds());
    searchOverlay_->setTag(kSearchOverlayTag);
    searchOverlay_->searchType = kSearchType;
    searchOverlay_->delegate = std::dynamic_pointer_cast<SimpleSessionSearchViewDelegate>(self());
    searchOverlay_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  SimpleSessionSearchView::showOver(searchOverlay_, root, table_.get());
}

// The search words are ignored. The overlay is taken off but stays in searchOverlay_ for the next
// search.
void ContactsMainViewController::dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>&) {
  if (!searchOverlay_) return;
  SimpleSessionSearchView::dismissFrom(searchOverlay_, table_.get());
}

void ContactsMainViewController::didSelectInfoWith(const SessionSearchHit& hit) {
  // Two checks are needed: the hit may hold another kind of record, and the pointer inside may
  // itself be null.
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit); person && *person) openPersonPage(**person);
}

// --- sections and rows ---

std::shared_ptr<PersonInfo> ContactsMainViewController::personAt(const NSIndexPath& indexPath) const {
  // Sections 0 and 1 hold no persons and give null, so callers have to test the result. Table
  // section 4, row 0 becomes engine section 2, row 0.
  if (indexPath.section < 2) return nullptr;
  return engine_->personAt(indexPath.section - 2, indexPath.row);
}

int64_t ContactsMainViewController::numberOfSetionsInMyTableView(UITableView&) {
  // The two fixed sections are counted even when they have no rows, so the person sections never
  // shift.
  return 2 + engine_->listSectionCount();
}

int64_t ContactsMainViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section == 0) return static_cast<int64_t>(headDataListArray_.size());
  if (section == 1) return static_cast<int64_t>(departmentListArrayLev1_.size());
  return engine_->rowCount(section - 2);
}

std::shared_ptr<UITableViewCell> ContactsMainViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  using namespace contacts_main_detail;
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<HeadTableViewCell>(
        table.dequeueReusableCellWithIdentifier(HeadTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<HeadTableViewCell>();
    // A row past the end of the array returns the cell as it is instead of reading out of range.
    // The department and person branches guard themselves the same way.
    if (indexPath.row < static_cast<int64_t>(headDataListArray_.size()))
      cell->setDataInfo(headDataListArray_[static_cast<size_t>(indexPath.row)]);
    return cell;
  }
  if (indexPath.section == 1) {
    auto cell = std::dynamic_pointer_cast<CreatedDeptCell>(table.dequeueReusableCellWithIdentifier(kContactsMainDeptReuse));
    if (!cell) {
      cell = std::make_shared<CreatedDeptCell>(0, kContactsMainDeptReuse);
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    // Set on every pass and not only for new cells: a dequeued cell still carries the index path
    // of the row it served before.
    cell->delegate = std::dynamic_pointer_cast<CreatedDeptCellDelegate>(self());
    cell->setIndexPath(indexPath);
    if (indexPath.row < static_cast<int64_t>(departmentListArrayLev1_.size()))
      cell->setDataInfo(departmentListArrayLev1_[static_cast<size_t>(indexPath.row)], false);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kContactsMainPersonReuse));
  if (!cell) {
    cell = std::make_shared<PersonTableViewCell>(0, kContactsMainPersonReuse);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto person = personAt(indexPath);
  if (!person) return cell;
  cell->stType = engine_->sortedType;
  cell->viewSubTitle = engine_->isStatisticOrder();
  // Positions count from 1 within the section, so row 0 gets 1.
  cell->sortIndex = indexPath.row + 1;
  cell->viewOwnerTag = person->custom != 1;
  cell->delegate = std::dynamic_pointer_cast<PersonTableViewCellDelegate>(self());
  cell->setDataInfo(person, false, actionCreateSingleChat);
  cell->setAvatar();
  return cell;
}

// Each height has to fit the view that viewForHeaderInSection returns for the same section: 0 for
// the head rows, 30 for a band, 50 for the band over the first letter and 20 for a later letter.
// Statistic order is tested before section 2 because it shows a band without letters.
CGFloat ContactsMainViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (section == 0) return 0;
  if (section == 1) return ContactsListParts::kBandHeight;
  if (engine_->isStatisticOrder()) return engine_->sortedArray.empty() ? 0 : ContactsListParts::kBandHeight;
  if (section == 2) return ContactsListParts::kBandHeight + ContactsListParts::kLetterHeight;
  return ContactsListParts::kLetterHeight;
}

std::shared_ptr<UIView> ContactsMainViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  const CGFloat width = table.bounds().size.width;
  if (section == 0) return nullptr;
  if (section == 1) return ContactsListParts::band(width, kUnitHeader);
  if (engine_->isStatisticOrder()) return engine_->sortedArray.empty() ? nullptr : ContactsListParts::band(width, kPersonHeader);
  const int64_t index = section - 2;
  // The index cannot be negative, since sections 0 and 1 have returned above. Section 3 gives
  // index 1, the second letter; a section without a letter gets no header view.
  if (index >= static_cast<int64_t>(engine_->indexArray.size())) return nullptr;
  const std::string& letter = engine_->indexArray[static_cast<size_t>(index)];
  if (section == 2) return ContactsListParts::bandOverLetter(width, kPersonHeader, letter);
  return FriendListParts::sectionHeader(width, letter);
}

void ContactsMainViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  cell.setSeparatorInset(UIEdgeInsetsZero);
}

std::vector<std::string> ContactsMainViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  // No titles from the engine become an empty list, which leaves the table without an index strip.
  return engine_->sectionIndexTitles().value_or(std::vector<std::string>{});
}

int64_t ContactsMainViewController::sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) {
  // The 2 is the number of fixed sections in front of the first letter.
  return PersonListEngine::sectionForSectionIndexTitle(index, 2);
}

// --- taps ---

void ContactsMainViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // While a row's menu is open, a tap only closes it and opens nothing.
  if (rowActions_.closeMenu()) return;
  if (indexPath.section == 0) {
    if (indexPath.row < static_cast<int64_t>(headDataListArray_.size()))
      didSelectedAction(*headDataListArray_[static_cast<size_t>(indexPath.row)]);
    return;
  }
  UINavigationController* stack = navigationController();
  if (indexPath.section == 1) {
    // Without a navigation controller there is nothing to push onto, and the row is checked
    // against the array before it is read.
    if (!stack || indexPath.row >= static_cast<int64_t>(departmentListArrayLev1_.size())) return;
    openDepartmentLevel(*this, departmentListArrayLev1_[static_cast<size_t>(indexPath.row)], 2, nullptr);
    return;
  }
  if (auto person = personAt(indexPath)) openPersonPage(*person);
}

void ContactsMainViewController::openPersonPage(const PersonInfo& person) {
  // Row taps and search hits both pass through here, so persons of this type open no page from
  // either place.
  if (person.addPersonType == PersonInfo::kAddressBookEntry) return;
  FriendListParts::openPersonPage(*this, person);
}

void ContactsMainViewController::didSelectedAction(const HeadDataInfo& info) {
  if (info.dataInfoType == HeadDataInfo::kOwnLists) {
    UINavigationController* stack = navigationController();
    if (!stack) return;
    MyContactsRequest request;
    request.dataInfoType = HeadDataInfo::kOwnLists;
    auto list = ScreenMakers::make(request);
    // Set before the push, because the navigation controller reads it while pushing.
    list->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(list, true);
  } else if (info.dataInfoType == HeadDataInfo::kAddressBook) {
    getSelectedPersonInforsInLocalAddressBook();
  }
}

void ContactsMainViewController::getSelectedPersonInforsInLocalAddressBook() {
  const auto alert = [](const char* message) { UIAlertView::create("", message, {}, std::string("确定"))->show(); };
  const auto persons = ContactsAddressBook::readPersons();
  if (!persons) alert(ContactsAddressBook::kNoAccessText);
  // A null result and an empty list both end here, so the persons can be dereferenced below.
  if (!persons || persons->empty()) {
    alert(ContactsAddressBook::kEmptyBookText);
    return;
  }
  UINavigationController* stack = navigationController();
  if (!stack) return;
  MyContactsRequest request;
  request.dataInfoType = HeadDataInfo::kAddressBook;
  // The persons read here travel inside the request, unlike the request for the own lists, which
  // carries only its type.
  request.loacalData = *persons;
  auto list = ScreenMakers::make(request);
  list->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(list, true);
}

// --- department rows ---

bool ContactsMainViewController::willShowOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) {
  // rowActions_ is told when a menu opens and when it hides, which lets didSelectRowAtIndexPath
  // and the two actions below close it through the same object.
  return rowActions_.willShowMenu(cell);
}

void ContactsMainViewController::willHideOperateMenu(CreatedDeptCell& cell, const NSIndexPath&) {
  rowActions_.willHideMenu(cell);
}

void ContactsMainViewController::didCreateGroupChatAction(const NSIndexPath& indexPath) {
  // The index path comes from a cell and may be older than the last load, which can have shortened
  // the array, so section and row are checked again.
  if (indexPath.section != 1 || indexPath.row >= static_cast<int64_t>(departmentListArrayLev1_.size())) return;
  PickedChats::createGroupChat(*this, {departmentListArrayLev1_[static_cast<size_t>(indexPath.row)]}, {},
                               [](UIViewController& screen, const std::string& error) {
                                 // The cast relies on the screen passed to createGroupChat being
                                 // this controller.
                                 static_cast<ContactsMainViewController&>(screen).hints_->showAndDismissMessage(error);
                               });
  rowActions_.closeMenu();
}

void ContactsMainViewController::didCreateGroupAction(const NSIndexPath& indexPath) {
  // Closing comes before the check, so the menu goes away even when the row no longer exists.
  rowActions_.closeMenu();
  if (indexPath.section != 1 || indexPath.row >= static_cast<int64_t>(departmentListArrayLev1_.size())) return;
  CreatedDeptRowActions::pushGroupCreation(*this, departmentListArrayLev1_[static_cast<size_t>(indexPath.row)]->departmentId);
}
