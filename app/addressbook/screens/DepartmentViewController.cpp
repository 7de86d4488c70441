/*
 * Fills and runs one level of a department tree as a table. viewDidLoad builds the bar, table,
 * prompts and friend actions, starts picking if asked, and ends by calling getDataFromServer,
 * which gathers the lists off the screen and hands them to applyLoad. applyLoad puts the persons
 * into the shared engine, takes the creator out as a row of its own, sorts, and redraws; friend
 * marks and statistics follow later. The list callbacks read the table's sections from
 * addressListArray_, creatorRow_ and the engine, so these three must change together and be
 * followed by a reload. Taps lead to a deeper level, a pick, or a person's page.
 */
#include "app/addressbook/screens/DepartmentViewController.h"

#include <algorithm>

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/addressbook/screens/ContactsPickConfirm.h"
#include "app/addressbook/screens/DepartmentLevelOpening.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewUpdate.h"

namespace department_level_detail {

constexpr const char* kLevelBackImage = "goback_button_background.png";
constexpr const char* kLevelMenuImage = "main_page_menu.png";
// Reuse keys, one per kind of row. Kinds that are set up differently must not share a key, or a
// recycled cell of one kind would be handed out for another.
constexpr const char* kOwnSubListReuse = "CreatedDeptCell";
constexpr const char* kOtherDeptReuse = "DepartmentTableViewCellDept";
constexpr const char* kCreatorReuse = "DepartmentTableViewCellPerson";
constexpr const char* kPersonReuse = "PersonTableViewCellSearch";

}  // namespace department_level_detail

// Picking is made here rather than in viewDidLoad because openLevel reads its picks in either
// mode, not just in pick mode.
DepartmentViewController::DepartmentViewController() { picking_ = std::make_shared<ContactsPicking>(*this, *this); }

DepartmentViewController::~DepartmentViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Both halves are needed: a list made by somebody else also has custom 1, but its creatorId
// differs from the user's uid, so it answers false. A level without departmentInfo answers false
// too.
bool DepartmentViewController::isOwnList() const {
  return departmentInfo && departmentInfo->custom == 1 &&
         departmentInfo->creatorId == BaseUserConfigInfo::getUserUID();
}

bool DepartmentViewController::isStatisticOrder() const { return engine_->isStatisticOrder(); }

// --- set-up ---

void DepartmentViewController::viewDidLoad() {
  using namespace department_level_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  // The closures below hold the screen weakly. The screen owns the views and helpers that keep
  // them, so a strong pointer would close a cycle and the screen would never be destroyed.
  std::weak_ptr<DepartmentViewController> weak = self();
  const std::string title = departmentInfo ? departmentInfo->departmentName : "";
  titleBar_ = ScreenParts::addTitleBar(root, title, kLevelBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  // Only one set of buttons is made. In pick mode menuButton_ stays null, which applyLoad checks
  // before showing it; otherwise selectAllButton_ stays null.
  if (isSelectMode) {
    selectAllButton_ = ContactsListParts::titleBarTextButton(*titleBar_, CGRectMake(60, barHeight - 42, 60, 40),
                                                             ContactsPicking::kSelectAllTitle, [weak] {
                                                               if (auto screen = weak.lock()) screen->picking_->selectAll();
                                                             });
    confirmButton_ = ContactsListParts::titleBarTextButton(
        *titleBar_, CGRectMake(bounds.size.width - 75, barHeight - 42, 75, 40), "", [weak] {
          if (auto screen = weak.lock()) screen->picking_->submitInvitePersons();
        });
    // The button is placed against the right edge, at x 245 on a bar 320 wide. The flexible left
    // margin keeps it at that edge when the width changes.
    confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    confirmButton_->setTag(kConfirmButtonTag);
  } else {
    menuButton_ = ContactsListParts::titleBarMenuButton(*titleBar_, bounds.size.width, barHeight, [weak] {
      if (auto screen = weak.lock()) screen->showMenu();
    });
    // The sort menu waits for persons; the list menu is the creator's (or everyone's
    // in the general tree).
    const bool listMenu = dataInfoType != 2 && (dataInfoType != 3 || isOwnList());
    // Type 2 starts hidden and is shown by applyLoad once a person arrives. Type 3 shows the
    // button on the user's own list only, and any other type shows it at once.
    menuButton_->setHidden(!listMenu);
  }

  table_ = makePersonTable(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight),
                           UIMyTableView::kNone);
  table_->tableView().setTableHeaderView(ContactsListParts::searchButtonBar(bounds.size.width, kSearchBarHeight, kSearchTitle, [weak] {
    if (auto screen = weak.lock()) screen->goSearchView();
  }));
  // Index 0 puts the table behind the title bar and whatever else the root view already holds.
  root.insertSubview(table_, 0);

  hints_ = PersonListViews::forList(root, barHeight, kEmptyPrompt, [weak] {
    if (auto screen = weak.lock()) screen->updateFlowerConfig();
  });
  if (!isOwnList()) hints_->promptView()->setPromptMessageWithIgnorePromptImage(kEmptyPrompt);
  friendActions_ = FriendActions::create(std::dynamic_pointer_cast<FriendActionsHost>(self()));

  // Picking takes over the opener's picks before the first load is requested, so that applyLoad
  // finds them when it copies ticks onto the new rows.
  if (isSelectMode)
    picking_->start(selectedListArray, selectedDeptArray,
                    ContactsPickUp::toLevel(delegate, isFromInviteGroup, isFromGroup));
  auto& center = NSNotificationCenter::defaultCenter();
  // Both notifications lead to the same reload. The destructor removes the observer again.
  for (const char* name : {CreateDeptRequest::kFinishedNotification, kAddPersonFinished})
    center.addObserver(self(), name, nullptr, [](DepartmentViewController& screen, const NSNotification&) {
      screen.createDeptFinished();
    });
  getDataFromServer();
}

void DepartmentViewController::goBack() {
  table_->tableView().setEditing(false, false);
  if (isSelectMode) picking_->setAllTempSelected(0);
  PersonListScreen::goBack();
}

// Only own-made lists (custom 1) are loaded again; a directory level ignores the notification.
void DepartmentViewController::createDeptFinished() {
  if (departmentInfo && departmentInfo->custom == 1) getDataFromServer();
}

// --- loading ---

void DepartmentViewController::getDataFromServer() {
  // A prompt left by an earlier empty load is taken down first. Without departmentInfo there is no
  // id to ask for, so the level stays as it is.
  hints_->hidePromptView();
  if (!departmentInfo) return;
  std::weak_ptr<DepartmentViewController> weak = self();
  const std::string unit = BaseUserConfigInfo::getppFidString();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = departmentInfo->departmentId;
  const bool ownMade = departmentInfo->custom == 1;
  const uint64_t tree = dataInfoType;
  // The work closure captures copies of the ids and flags and never touches the screen. If the
  // screen is gone when the load is done, weak.lock() gives null and the result is dropped.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [unit, uid, id, ownMade, tree] {
        LevelLoad load;
        // Only the sub-departments differ by tree: type 2 reads them from the local store, type 3
        // asks for "custom" and the rest for "all". A failed store query leaves load.departments
        // without a value. The persons come from the API for every type.
        if (tree == 2) {
          ContactsSqlite store;
          if (store.getDepartmentInfoListById(id)) load.departments = store.arrayDataOf<DepartmentInfo>();
        } else {
          load.departments = ContactsAPI::getDepartmentListInfo(unit, id, "1", "99999", tree == 3 ? "custom" : "all");
        }
        load.persons = ContactsAPI::getPersonListInfo(unit, id, "", "", "1", "99999", "");
        // An own-made list needs a second request with the user's uid. Its answer may overlap the
        // first one, and applyLoad removes the overlap.
        if (ownMade) load.extra = ContactsAPI::getPersonListInfo(unit, id, "", uid, "1", "99999", "byuid");
        return load;
      },
      [weak](LevelLoad load) {
        if (auto screen = weak.lock()) screen->applyLoad(std::move(load));
      });
}

// Replaces the level's content with one load. Example: 5 persons and 3 extra, one of them in both
// lists, give 7 persons. If the creator is among them, personCount_ is 7, the engine keeps 6 for
// its sections, and the creator becomes the last row of the first section.
void DepartmentViewController::applyLoad(LevelLoad load) {
  // A part without a value counts as empty, so a failed request clears what an earlier load
  // showed. value_or copies here, which leaves load intact for the check of what was delivered.
  addressListArray_ = load.departments.value_or(Departments{});
  Persons persons = load.persons.value_or(Persons{});
  Persons extra = load.extra.value_or(Persons{});
  // A person of both lists is listed once.
  std::erase_if(extra, [&persons](const auto& person) { return person->isContainedInObjectArray(persons) != PersonInfo::kNotFound; });
  if (menuButton_ && dataInfoType == 2 && (!persons.empty() || !extra.empty())) menuButton_->setHidden(false);
  persons.insert(persons.end(), extra.begin(), extra.end());
  engine_->clear();
  engine_->personListArray = persons;
  markFriends();
  // Counted before the creator is taken out, so the count includes him; the header callbacks rely
  // on that.
  personCount_ = static_cast<int64_t>(persons.size());
  // Cleared first, so that a creator from an earlier load doesn't outlive a load that no longer
  // lists him.
  creatorRow_.reset();
  if (departmentInfo && !departmentInfo->creatorId.empty()) {
    auto& list = engine_->personListArray;
    const auto creator = std::find_if(list.begin(), list.end(),
                                      [this](const auto& person) { return person->uid == departmentInfo->creatorId; });
    if (creator != list.end()) {
      // The pointer is copied before the erase, which invalidates the iterator. Taking him out
      // before the sort keeps him from also showing up in a letter section.
      creatorRow_ = *creator;
      creatorRow_->custom = PersonTableViewCell::kListCreatorCustom;
      list.erase(creator);
    }
  }
  engine_->startArraySort();
  // Has to come after the sort, because the ticks are written to the persons in the sections, and
  // before the reload that draws them.
  if (isSelectMode) resetSectionPersonObjects();
  ++loadsApplied_;
  hasLoadedPersons_ = true;
  table_->reloadData();
  // One non-empty part is enough: a level with sub-departments but no persons gets no empty
  // prompt. The extra list counts by what is left of it after the overlap was removed.
  const bool delivered =
      (load.departments && !load.departments->empty()) || (load.persons && !load.persons->empty()) || !extra.empty();
  if (delivered) loadFriends();
  else hints_->showPromptView();
  fillStatistics();
}

// Asks for statistics for the persons in the engine's sections. The creator row isn't among them,
// and without anybody in the sections no request is made.
void DepartmentViewController::fillStatistics() {
  std::vector<PetalPublic> users;
  for (const auto& section : engine_->personSectionArray)
    for (const auto& person : section) {
      PetalPublic user;
      user.userName = person->name;
      user.uid = person->uid;
      user.puid = person->puid;
      users.push_back(std::move(user));
    }
  if (users.empty()) return;
  std::weak_ptr<DepartmentViewController> weak = self();
  engine_->requestStatistics(users, weak, [weak](const PersonListEngine::Change& change) {
    // Rows are looked up through personAt, so a table path is shifted past the first section
    // before it reaches the engine. A path that has no person gives null.
    if (auto screen = weak.lock())
      change.finishLoad(*screen->table_, [&screen](const NSIndexPath& path) { return screen->personAt(path).get(); });
  });
}

// The rows are already on screen when the friends are asked for; updatePersonData then marks them
// again and refreshes the table.
void DepartmentViewController::loadFriends() {
  std::weak_ptr<DepartmentViewController> weak = self();
  engine_->readFriends(weak, [weak] {
    if (auto screen = weak.lock()) screen->updatePersonData();
  });
}

// Every mark cleared, then every listed person (the creator row too) who is in the
// friend list marked.
void DepartmentViewController::markFriends() {
  const auto mark = [this](const std::shared_ptr<PersonInfo>& person) {
    person->attentioned = engine_->isMyFriendWithUid(person->uid) ? 1 : 0;
  };
  for (const auto& person : engine_->personListArray) mark(person);
  // applyLoad has erased the creator from the engine's list, so the loop above doesn't reach him.
  if (creatorRow_) mark(creatorRow_);
}

void DepartmentViewController::updatePersonData() {
  markFriends();
  table_->loadDataSucceed();
}

void DepartmentViewController::reloadData() { table_->loadDataSucceed(); }

// --- sections and rows ---

std::shared_ptr<PersonInfo> DepartmentViewController::personAt(const NSIndexPath& indexPath) const {
  if (hasFirstSection() && indexPath.section == 0) {
    // Departments take the first rows and the creator the one after them. With 3 departments, rows
    // 0 to 2 give null and row 3 gives the creator, or null if there is none.
    if (indexPath.row == static_cast<int64_t>(addressListArray_.size())) return creatorRow_;
    return nullptr;
  }
  // With a first section, table section 1 is the engine's section 0; without one the numbers
  // agree.
  return engine_->personAt(indexPath.section - fixedSections(), indexPath.row);
}

std::shared_ptr<DepartmentInfo> DepartmentViewController::departmentAt(const NSIndexPath& indexPath) const {
  return departmentRow(addressListArray_, hasFirstSection(), indexPath);
}

int64_t DepartmentViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // 3 departments and a creator make 4 rows. This must agree with personAt, which expects the
  // creator right behind the last department.
  if (hasFirstSection() && section == 0)
    return static_cast<int64_t>(addressListArray_.size()) + (creatorRow_ ? 1 : 0);
  return engine_->rowCount(section - fixedSections());
}

std::shared_ptr<UITableViewCell> DepartmentViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  using namespace department_level_detail;
  // departmentAt is asked first, so whatever goes on below is a person's row. Rows of the first
  // section that get this far belong to the creator.
  if (auto department = departmentAt(indexPath)) {
    const bool ownSubList =
        department->custom == 1 && department->creatorId == BaseUserConfigInfo::getUserUID();
    return departmentCell(table, ownSubList ? kOwnSubListReuse : kOtherDeptReuse, indexPath, department);
  }
  const auto person = personAt(indexPath);
  const bool creator = hasFirstSection() && indexPath.section == 0;
  auto cell = personCell(table, creator ? kCreatorReuse : kPersonReuse);
  if (!person) return cell;
  if (departmentInfo && person->uid == departmentInfo->creatorId) person->custom = PersonTableViewCell::kListCreatorCustom;
  // The creator stands outside the ranking: type 0 and no subtitle, even while the other persons
  // are ordered by a statistic.
  cell->stType = creator ? 0 : engine_->sortedType;
  cell->viewSubTitle = !creator && isStatisticOrder();
  // Counted from 1 within the section, so row 0 gets 1.
  cell->sortIndex = indexPath.row + 1;
  cell->setDataInfo(person, isSelectMode, actionCreateSingleChat);
  cell->setAvatar();
  return cell;
}

// Must branch exactly as viewForHeaderInSection does, since the table takes the height from here
// and the view from there.
CGFloat DepartmentViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The two captions are only worth showing when there are both kinds. personCount_ includes the
  // creator, so 2 departments and a lone creator still get the department band.
  const bool both = deptCount() >= 1 && personCount_ >= 1;
  if (hasFirstSection() && section == 0) return both ? ContactsListParts::kBandHeight : 0;
  const int64_t index = section - fixedSections();
  if (isStatisticOrder()) {
    if (deptCount() >= 1) return engine_->sortedArray.empty() ? 0 : ContactsListParts::kBandHeight;
    return engine_->indexArray.empty() ? 0 : ContactsListParts::kLetterHeight;
  }
  // With departments above, the first letter section carries the person caption as well as its
  // letter, so it gets both heights.
  if (index == 0 && deptCount() >= 1) return ContactsListParts::kBandHeight + ContactsListParts::kLetterHeight;
  return ContactsListParts::kLetterHeight;
}

std::shared_ptr<UIView> DepartmentViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  const CGFloat width = table.bounds().size.width;
  const bool both = deptCount() >= 1 && personCount_ >= 1;
  if (hasFirstSection() && section == 0) return both ? ContactsListParts::band(width, kDeptHeader) : nullptr;
  const int64_t index = section - fixedSections();
  if (isStatisticOrder()) {
    if (deptCount() >= 1) return engine_->sortedArray.empty() ? nullptr : ContactsListParts::band(width, kPersonHeader);
    // Without departments there is nothing to tell the persons apart from, so the ranking gets an
    // empty band of letter height instead of a caption.
    return engine_->indexArray.empty() ? nullptr : ContactsListParts::band(width, "", ContactsListParts::kLetterHeight);
  }
  // Keeps a section without an entry in indexArray from reading past its end.
  if (index < 0 || index >= static_cast<int64_t>(engine_->indexArray.size())) return nullptr;
  const std::string& letter = engine_->indexArray[static_cast<size_t>(index)];
  if (index == 0 && deptCount() >= 1) return ContactsListParts::bandOverLetter(width, kPersonHeader, letter);
  return FriendListParts::sectionHeader(width, letter);
}

// Rows can be edited only on the user's own list, in letter order and outside pick mode. The first
// section is left out, so neither sub-departments nor the creator can be edited here.
bool DepartmentViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  return !isSelectMode && !isStatisticOrder() && isOwnList() && !(hasFirstSection() && indexPath.section == 0) &&
         personAt(indexPath) != nullptr;
}

// --- taps ---

void DepartmentViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // When closeMenu answers true the tap is used up, and it neither opens nor picks the row below
  // it.
  if (rowActions_.closeMenu()) return;
  if (auto department = departmentAt(indexPath)) {
    // The next level opens only if untickDepartment didn't take the tap.
    if (!untickDepartment(department, indexPath)) openLevel(department);
    return;
  }
  if (auto person = personAt(indexPath)) tapPerson(person, indexPath);
}

// In pick mode the next level gets the picks made so far and answers this level's picking_, not
// this level's own delegate. So choices come back one level at a time.
void DepartmentViewController::openLevel(const std::shared_ptr<DepartmentInfo>& department) {
  // Outside pick mode the next level answers nobody.
  openDepartmentLevel(*this, department, dataInfoType,
                      isSelectMode ? picking_ : nullptr, picking_->tempSelPersonArray(), picking_->tempSelDeptArray());
}

// The order of the checks decides. Picking comes first, then an opener waiting for a web result
// gets this one person. Outside both, a phone-book entry does nothing and anyone else's page
// opens.
void DepartmentViewController::tapPerson(const std::shared_ptr<PersonInfo>& person, const NSIndexPath& indexPath) {
  if (tapPickedPerson(person, indexPath)) return;
  if (webProtocolResult) {
    ContactsPickConfirm::toWebPage(*this, {person}, {});
    return;
  }
  if (person->addPersonType == PersonInfo::kAddressBookEntry) return;
  FriendListParts::openPersonPage(*this, *person);
}

// --- menus ---

void DepartmentViewController::showMenu() {
  if (!isSelectMode) showLevelMenu();
}

void DepartmentViewController::sortPerson(int64_t entry) {
  // A false answer leaves the table alone. Otherwise everything is reloaded, because headers and
  // row subtitles depend on the order too.
  if (!engine_->sortPerson(entry)) return;
  table_->reloadData();
}

// --- person rows and friends ---

void DepartmentViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  // Added by hand first, so the new friend is still marked if the request below brings no list. If
  // it does, that list replaces the whole array, this entry included.
  engine_->friendListArray.push_back(person);
  // The whole friend list again, right here.
  if (auto friends = ContactsAPI::getFriends(1)) engine_->friendListArray = *friends;
  updatePersonData();
}

void DepartmentViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  unmarkFriend(person);
  // The creator row is kept apart from the engine's list, so its mark is cleared separately, and
  // only if the uid is his.
  if (creatorRow_ && creatorRow_->uid == person->uid) creatorRow_->attentioned = 0;
  table_->loadDataSucceed();
}

// --- picking ---

void DepartmentViewController::resetSectionPersonObjects() {
  // Every department's tick is set anew, true or false. The loop over persons writes only to rows
  // that match a pick and leaves the others untouched.
  for (const auto& department : addressListArray_)
    department->hasSelected = picking_->isContainsDeptInTemp(department) != PersonInfo::kNotFound;
  for (const auto& chosen : picking_->tempSelPersonArray()) {
    // Typed addresses, phone-book entries, departments and groups never stand for a
    // listed person, whatever their uid says.
    if (chosen->addPersonType != PersonInfo::kUser) continue;
    // Sections no longer contain the creator, so copyTicks on them can't reach his row.
    // alwaysSelected goes along with the tick.
    if (creatorRow_ && creatorRow_->uid == chosen->uid) {
      creatorRow_->hasSelected = chosen->hasSelected;
      creatorRow_->alwaysSelected = chosen->alwaysSelected;
    }
    FriendListParts::copyTicks(*chosen, engine_->personSectionArray);
  }
}

// --- search ---

void DepartmentViewController::goSearchView() { openPersonSearch(); }
