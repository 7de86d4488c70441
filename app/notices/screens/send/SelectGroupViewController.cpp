/*
 * Shows groups, folders or classes as rows and keeps the running selection that the confirm, the
 * search, the member list and folder screens work on. The selection lives in four lists, while
 * each group or class record also carries its own flag for the row's check box; the methods here
 * keep the two in step. Child screens get a copy of the lists and hand back replacements through
 * delegate calls, after which flags, count and rows are refreshed. Configuration must be set
 * before the view loads, since viewDidLoad copies the presets and picks the data source from it.
 */
#include "app/notices/screens/send/SelectGroupViewController.h"

#include <algorithm>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/send/GroupCollectionCell.h"
#include "app/friends/screens/groups/GroupListCell.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

namespace {

UIColor selectGroupBlue() { return UIColor::colorWithRed(0, 0.6, 1); }

// The flexible left margin keeps the 12 points to the right edge when the row widens: at width 320
// the arrow spans 294 to 308.
std::shared_ptr<UIImageView> selectGroupAccessory(double width, double top) {
  auto accessory = std::make_shared<UIImageView>(CGRectMake(width - 26, top, 14, 14));
  accessory->setImage(UIImage::imageNamed(SelectGroupViewController::kAccessoryImage));
  accessory->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  return accessory;
}

}  // namespace

SelectGroupViewController::SelectGroupViewController() = default;
SelectGroupViewController::~SelectGroupViewController() = default;

void SelectGroupViewController::install() {
  ScreenMakers::registerRequest<SelectGroupRequest>([](const SelectGroupRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<SelectGroupViewController>();
    screen->groupType = request.groupType;
    screen->isSelectMode = request.isSelectMode;
    screen->memberIsSelectMode = request.memberIsSelectMode;
    // Negative actions become 0 before the cast; -1 would otherwise wrap to the largest unsigned
    // value.
    screen->nextAction = static_cast<uint64_t>(std::max<int64_t>(0, request.nextAction));
    screen->isSendHomeWorkNotic = request.isSendHomeWorkNotic;
    screen->setSelectedGroupPersonArray(request.selectedGroupPersonArray);
    return screen;
  });
}

// Any group type other than 1 gets the class title, in select mode or not.
std::string SelectGroupViewController::screenTitle() const {
  if (groupType == 1) return isSelectMode ? kGroupTitle : kGroupListTitle;
  return kClassTitle;
}

// --- Building ---

void SelectGroupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The confirm and the search come first: the table header is made by the search, and
  // setSelectedCount at the end of this method passes the count to it.
  makeConfirm();
  makeSearch();
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.922, 0.925, 0.929));
  const double W = root.bounds().size.width, H = root.bounds().size.height;
  const double B = ScreenParts::barHeight();
  // Handlers hold the screen weakly, because the screen owns the buttons that keep them.
  std::weak_ptr<SelectGroupViewController> weak = self();

  titleBar_ = ScreenParts::addTitleBar(root, screenTitle(), WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  titleBar_->setBackgroundColor(UIColor::colorWithRed(0.969, 0.969, 0.969));
  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(W - 75, B - 42, 75, 40));
  confirmButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  confirmButton_->setTitleColor(selectGroupBlue(), UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  confirmButton_->setHidden(!isSelectMode);
  confirmButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->confirm_->submitInvitePersons();
      },
      UIControlEventTouchUpInside, this);
  titleBar_->addSubview(confirmButton_);

  // Where the tab bar stays visible, the table ends 49 points higher to leave room for it. With H
  // 568 and B 64 the height is 455, and 504 without the tab bar.
  const bool tabBarStays = !hidesBottomBarWhenPushed();
  tableView_ = UIMyTableView::create(CGRectMake(0, B, W, H - B - (tabBarStays ? 49 : 0)));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  tableView_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = tableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithRed(0.851, 0.851, 0.851));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // The empty footer keeps a UIKit table from drawing separator lines for blank rows below the
  // last one.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table.setTableHeaderView(search_->makeHeader(W, root.backgroundColor()));
  auto me = self();
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  root.addSubview(tableView_);

  hintBox_ = ScreenParts::addHintBox(root);

  // From here on the live lists count; a preset set after this point has no effect on the
  // selection.
  selectedGroups_ = presetGroups_;
  selectedPersons_ = presetPersons_;
  selectedClasses_ = presetClasses_;
  selectedStudents_ = presetStudents_;
  if (groupType == 1) {
    // A folder screen already holds its groups, so nothing is fetched. Their check flags are
    // rebuilt from the selection handed over, by groupId.
    if (isfromGroupFolder) {
      groupArray_.assign(isfromFolderArray.begin(), isfromFolderArray.end());
      allGroupArray_ = isfromFolderArray;
      for (const auto& group : allGroupArray_) group->hasSelected = isContainsObject(*group) >= 0;
      loaded_ = true;
    } else {
      getGroupInfoFromServer();
    }
  } else if (groupType == 2) {
    // Classes that arrive already flagged join the preset ones. The search compares pointers, so a
    // class object that is both preset and flagged is listed once; null entries are skipped.
    for (const auto& clazz : clazzList)
      if (clazz && clazz->isSelected && std::find(selectedClasses_.begin(), selectedClasses_.end(), clazz) == selectedClasses_.end())
        selectedClasses_.push_back(clazz);
    loaded_ = true;
  } else {
    loaded_ = true;
  }
  // Runs last because it needs the confirm button. With a server load still under way it already
  // counts the presets, so the button can be enabled before the rows appear.
  setSelectedCount(groupType == 2 ? selectedClasses_.size() : selectedGroups_.size());
}

// --- Loading ---

void SelectGroupViewController::getGroupInfoFromServer(const void*) {
  // The user's ids are read here, before the work moves to the worker. If the screen is gone when
  // the reply arrives, the result is dropped.
  std::weak_ptr<SelectGroupViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  // Built on the worker, handed over whole: the screen's lists change only on the main thread.
  struct Loaded {
    std::vector<GroupOrFolder> rows;
    Groups all;
    std::vector<std::shared_ptr<GroupFolderInfo>> folders;
  };
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, fid] {
        Loaded loaded;
        // A failed request leaves the three lists empty, which applyLoadedGroups treats the same
        // way as an account without groups or folders.
        if (auto result = GroupAPI::getAllGroupDataInfo(uid, fid)) {
          loaded.rows = result->allDataList;
          loaded.all = result->groupList;
          loaded.folders = result->folderList;
        }
        return loaded;
      },
      [weak](Loaded loaded) {
        if (auto screen = weak.lock())
          screen->applyLoadedGroups(std::move(loaded.rows), std::move(loaded.all), std::move(loaded.folders));
      });
}

void SelectGroupViewController::applyLoadedGroups(std::vector<GroupOrFolder> rows, Groups all,
                                                  std::vector<std::shared_ptr<GroupFolderInfo>> folders) {
  // The rows are copied here and moved on the next line, so the two assignments can't be swapped.
  groupArray_ = rows;
  groupListArray_ = std::move(rows);
  allGroupArray_ = std::move(all);
  folderArray_ = std::move(folders);
  loaded_ = true;
  // No rows at all shows the table's failure state. The old lists have been replaced by then, and
  // loaded_ is true in this case too.
  if (groupListArray_.empty()) {
    tableView_->loadDataFaild();
    tableView_->reloadData();
    return;
  }
  // Chosen and loaded groups are matched by groupId rather than by pointer, since a chosen group
  // may be a different object from the one just loaded. The selection itself isn't changed.
  for (const auto& chosen : selectedGroups_)
    for (const auto& group : allGroupArray_)
      if (group->groupId == chosen->groupId) group->hasSelected = chosen->hasSelected;
  tableView_->loadDataSucceed();
  tableView_->reloadData();
}

// Reads the full group list rather than the visible rows, so groups filed in a folder are found.
// An unknown id gives an empty list.
SelectGroupViewController::Groups SelectGroupViewController::arrDataInAllWithGroupFolderID(
    const std::string& folderId) const {
  Groups groups;
  for (const auto& group : allGroupArray_)
    if (group->groupFolderID == folderId) groups.push_back(group);
  return groups;
}

// --- Rows ---

int64_t SelectGroupViewController::numberOfRowsInSection(UITableView&, int64_t) {
  if (groupType == 1) return static_cast<int64_t>(groupArray_.size());
  if (groupType == 2) return static_cast<int64_t>(clazzList.size());
  return 0;
}

std::shared_ptr<UITableViewCell> SelectGroupViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  const size_t row = static_cast<size_t>(path.row);
  const double W = table.bounds().size.width;
  const bool large = Device::isIphone6OrLater();
  std::shared_ptr<GroupFolderInfo> folder;
  // Exactly one of folder and record is filled for a row in range, depending on what the row
  // holds.
  GroupCellRecord record;
  if (groupType == 1 && row < groupArray_.size()) {
    if (const auto* f = std::get_if<std::shared_ptr<GroupFolderInfo>>(&groupArray_[row])) folder = *f;
    else record = std::get<std::shared_ptr<GroupInfo>>(groupArray_[row]);
  } else if (groupType == 2 && row < clazzList.size()) {
    record = clazzList[row];
  }
  // Folders, and groups outside picking, are joined-group rows.
  const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record);
  if (folder || (!isSelectMode && group && *group)) {
    auto cell = std::make_shared<GroupListCell>();
    cell->setFrame(CGRectMake(0, 0, W, GroupCellSelect::kRowHeight));
    if (folder) cell->setGroupInfo(folder);
    else cell->setGroupInfo(*group);
    cell->contentView().addSubview(selectGroupAccessory(W, 27.5));
    return cell;
  }
  // Classes come here outside select mode too, as the test above looks for a group only; their
  // check box is then hidden.
  auto cell = std::make_shared<GroupCellSelect>();
  cell->setFrame(CGRectMake(0, 0, W, GroupCellSelect::kRowHeight));
  // A tap on the check box comes back through didSelectedGroup, which chooses the whole group or
  // class without opening its members.
  cell->setDelegate(self());
  cell->setGroupInfo(record);
  cell->checkBox().setHidden(!isSelectMode);
  cell->contentView().addSubview(selectGroupAccessory(W, large ? 33 : 26));
  return cell;
}

// A tap on a row differs from one on its check box. Folders open; outside select mode the member
// list opens for viewing or picking as memberIsSelectMode says. In select mode an unchosen row
// opens its members for picking, while a chosen one is given up as a whole.
void SelectGroupViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const size_t row = static_cast<size_t>(path.row);
  if (groupType == 1 && row < groupArray_.size()) {
    if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&groupArray_[row])) {
      openFolder(*folder);
      return;
    }
    const auto group = std::get<std::shared_ptr<GroupInfo>>(groupArray_[row]);
    if (!isSelectMode) {
      goGMemberList(group, memberIsSelectMode);
      return;
    }
    if (!group->hasSelected) {
      goGMemberList(group, true);
      return;
    }
    // The flag must be cleared before the call: didSelectedGroup reads it to decide between adding
    // and removing.
    group->hasSelected = false;
    didSelectedGroup(group);
    reloadRows();
  } else if (groupType == 2 && row < clazzList.size()) {
    const auto clazz = clazzList[row];
    if (!isSelectMode) {
      goGMemberList(clazz, memberIsSelectMode);
      return;
    }
    if (!clazz->isSelected) {
      goGMemberList(clazz, true);
      return;
    }
    // As with groups, the cleared flag is what makes the next call remove the class.
    clazz->isSelected = false;
    didSelectedGroup(clazz);
    reloadRows();
  }
}

void SelectGroupViewController::reloadRows() { tableView_->reloadData(); }

// Opens the same screen class on one folder's groups. It shares the GroupInfo objects with this
// screen, so a flag changed there is changed here as well, but its selection lists are copies that
// come back only through the delegate.
void SelectGroupViewController::openFolder(const std::shared_ptr<GroupFolderInfo>& folder) {
  auto next = std::make_shared<SelectGroupViewController>();
  next->setSelectedGroupArray(selectedGroups_);
  next->setSelectedGroupPersonArray(selectedPersons_);
  next->groupType = 1;
  next->isSelectMode = isSelectMode;
  next->memberIsSelectMode = memberIsSelectMode;
  next->isfromGroupFolder = true;
  next->isfromFolderArray = arrDataInAllWithGroupFolderID(folder->groupFolderId);
  // Outside select mode there is no choice to return, so no delegate is set and the folder
  // screen's back button only pops.
  if (isSelectMode) {
    next->nextAction = nextAction;
    next->delegate = std::static_pointer_cast<SelectGroupViewControllerDelegate>(self());
  }
  next->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(next, true);
}

// Sends the entire selection along with the one group or class, because didReturnSelectedInfo
// later replaces the lists with what comes back; a partial selection would lose the rest.
void SelectGroupViewController::goGMemberList(const GroupCellRecord& record, bool selectMode) {
  // In this mode rows don't open their members, so groups and classes can only be chosen whole.
  if (isSendHomeWorkNotic) return;
  GMemberListRequest request;
  request.actionType = nextAction;
  request.grouptype = groupType;
  request.isSelectMode = selectMode;
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record)) request.groupInfo = *group;
  if (const auto* clazz = std::get_if<std::shared_ptr<Clazz>>(&record)) request.clazz = *clazz;
  // A record holding a null pointer fills neither field, and no screen is pushed.
  if (!request.groupInfo && !request.clazz) return;
  request.selection.groupinfolist = selectedGroups_;
  request.selection.grouppersoninfolist = selectedPersons_;
  request.selection.classinfolist = selectedClasses_;
  request.selection.classpersoninfolist = selectedStudents_;
  request.delegate = std::static_pointer_cast<GMemberListViewDelegate>(self());
  auto next = ScreenMakers::make(request);
  next->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(next, true);
}

// --- Choosing ---

void SelectGroupViewController::didSelectedGroup(const GroupCellRecord& record) {
  // The record's flag already has its new value when this is called. Groups go on to
  // setSelectedGroup; classes are handled below by pointer, and a call that matches the current
  // state leaves the list as it is.
  if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&record); group && *group) {
    (*group)->groupUnReadMsgCount = 0;
    setSelectedGroup(*group);
  } else if (const auto* clazz = std::get_if<std::shared_ptr<Clazz>>(&record); clazz && *clazz) {
    const auto at = std::find(selectedClasses_.begin(), selectedClasses_.end(), *clazz);
    if ((*clazz)->isSelected && at == selectedClasses_.end()) selectedClasses_.push_back(*clazz);
    else if (!(*clazz)->isSelected && at != selectedClasses_.end()) selectedClasses_.erase(at);
    setSelectedCount(selectedClasses_.size());
  }
}

// Returns the position as well as the answer, so setSelectedGroup can erase by it; -1 means not
// chosen. Comparing groupId finds the group even when another object stands for it.
long SelectGroupViewController::isContainsObject(const GroupInfo& group) const {
  for (size_t i = 0; i < selectedGroups_.size(); ++i)
    if (selectedGroups_[i]->groupId == group.groupId) return static_cast<long>(i);
  return -1;
}

// Brings the list in line with the group's flag. A flagged group that is already listed isn't
// added twice, and an unflagged one that isn't listed changes nothing; the count is refreshed
// either way.
void SelectGroupViewController::setSelectedGroup(const std::shared_ptr<GroupInfo>& group) {
  const long at = isContainsObject(*group);
  if (at < 0 && group->hasSelected) selectedGroups_.push_back(group);
  else if (at >= 0 && !group->hasSelected) selectedGroups_.erase(selectedGroups_.begin() + at);
  setSelectedCount(selectedGroups_.size());
}

// The total of whole items and single members, the same sum setSelectedCount shows. The search
// asks for it when it opens.
size_t SelectGroupViewController::chosenCount() const {
  return groupType == 2 ? selectedClasses_.size() + selectedStudents_.size()
                        : selectedGroups_.size() + selectedPersons_.size();
}

// Takes the number of whole groups or classes only and adds the single members itself, so callers
// must not pass chosenCount(). Two groups and three persons, passed as 2, give "确定(5)"; a total of
// 0 gives the plain title and a disabled button.
void SelectGroupViewController::setSelectedCount(size_t chosen) {
  const size_t members = groupType == 2 ? selectedStudents_.size() : selectedPersons_.size();
  const size_t count = chosen + members;
  // Before the view loads there is no button, and possibly no search_ either, so this return also
  // guards the call below.
  if (!confirmButton_) return;
  search_->setSelectedCount(count);
  // The bottom button is null until createBottomSelectedBar has run.
  for (UIButton* button : {confirmButton_.get(), bottomConfirm_.get()}) {
    if (!button) continue;
    if (count >= 1) {
      button->setTitle(stringWithFormat(kConfirmCountFormat, static_cast<int>(count)), UIControlStateNormal);
      button->setEnabled(true);
    } else {
      button->setTitle(std::string(kConfirmTitle), UIControlStateNormal);
      button->setEnabled(false);
    }
  }
}

// Replaces the lists for the current group type and leaves the other type's untouched. The flags
// are then recomputed for every record, so items given up in the member list lose their check mark
// too.
void SelectGroupViewController::didReturnSelectedInfo(const GMemberListSelection& selection) {
  if (groupType == 2) {
    selectedClasses_ = selection.classinfolist;
    selectedStudents_ = selection.classpersoninfolist;
    // Classes are compared by pointer, so a returned class counts as chosen only if it is the same
    // object as in clazzList; groups below are compared by groupId.
    for (const auto& clazz : clazzList)
      clazz->isSelected = std::find(selectedClasses_.begin(), selectedClasses_.end(), clazz) != selectedClasses_.end();
    setSelectedCount(selectedClasses_.size());
  } else {
    selectedGroups_ = selection.groupinfolist;
    selectedPersons_ = selection.grouppersoninfolist;
    for (const auto& group : allGroupArray_) group->hasSelected = isContainsObject(*group) >= 0;
    setSelectedCount(selectedGroups_.size());
  }
  reloadRows();
}

// Persons have no rows here, so only the count needs refreshing.
void SelectGroupViewController::didReturnSelectedPersons(const Persons& persons) {
  selectedPersons_ = persons;
  setSelectedCount(selectedGroups_.size());
}

// Also recomputes flags of groups outside the closed folder; they stay chosen because that screen
// started from the full selection.
void SelectGroupViewController::didReturnSelectedGroups(const Groups& groups) {
  selectedGroups_ = groups;
  for (const auto& group : allGroupArray_) group->hasSelected = isContainsObject(*group) >= 0;
  setSelectedCount(selectedGroups_.size());
  reloadRows();
}

void SelectGroupViewController::goBack() {
  // Popping may release the stack's reference to this screen, and its members are still read
  // below.
  auto keep = self();
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
  // Groups are reported after persons: that second call recounts with both new lists and redraws
  // the receiver's rows. Without a delegate the choice goes nowhere.
  if (auto receiver = delegate.lock()) {
    receiver->didReturnSelectedPersons(Persons(selectedPersons_));
    receiver->didReturnSelectedGroups(Groups(selectedGroups_));
  }
}

void SelectGroupViewController::makeSearch() {
  std::weak_ptr<SelectGroupViewController> weak = self();
  SelectGroupSearch::Host host;
  host.screen = weak;
  // Evaluated at each opening, so groups loaded after this setup are found. A folder screen
  // searches its own groups; the top screen searches the full list, those inside folders included.
  host.groups = [weak] {
    auto screen = weak.lock();
    return !screen ? Groups() : screen->isfromGroupFolder ? screen->isfromFolderArray : screen->allGroupArray_;
  };
  host.chosenCount = [weak] {
    auto screen = weak.lock();
    return screen ? screen->chosenCount() : 0;
  };
  host.listEnabled = guarded([](SelectGroupViewController& screen, bool on) { screen.tableView_->setUserInteractionEnabled(on); });
  host.openMembers = guarded([](SelectGroupViewController& screen, const std::shared_ptr<GroupInfo>& group, bool select) {
    screen.goGMemberList(group, select);
  });
  // The group's flag is expected to be set by the search already, as with the check box; the
  // reload then shows it in the list below.
  host.choose = guarded([](SelectGroupViewController& screen, const std::shared_ptr<GroupInfo>& group) {
    screen.didSelectedGroup(group);
    screen.reloadRows();
  });
  host.submit = guarded([](SelectGroupViewController& screen) { screen.confirm_->submitInvitePersons(); });
  // Both modes are copied now, so changing them after the view has loaded doesn't reach the
  // search.
  search_ = std::make_shared<SelectGroupSearch>(std::move(host), isSelectMode, memberIsSelectMode);
}

// --- Confirm ---

void SelectGroupViewController::makeConfirm() {
  std::weak_ptr<SelectGroupViewController> weak = self();
  SelectGroupConfirm::Host host;
  host.screen = weak;
  // Copies the selection at the moment of the call, so a change made afterwards doesn't alter a
  // choice already read. If the screen is gone, the result has action 0 and empty lists.
  host.choice = [weak] {
    SelectGroupConfirm::Choice choice;
    if (auto screen = weak.lock())
      choice = {screen->groupType,       screen->nextAction,       screen->selectedGroups_,
                screen->selectedPersons_, screen->selectedClasses_, screen->selectedStudents_};
    return choice;
  };
  host.toast = guarded([](SelectGroupViewController& screen, const std::string& text) {
    screen.hintBox_->setShowIndicator(false);
    screen.hintBox_->showWithMessage(text, 1.0);
  });
  confirm_ = std::make_shared<SelectGroupConfirm>(std::move(host));
}

void SelectGroupViewController::createBottomSelectedBar() {
  // Built once: the strip shows the groups chosen at the first call, while the count on its button
  // follows later changes.
  if (bottomBar_) return;
  const double W = view()->bounds().size.width, H = view()->bounds().size.height;
  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, H - 60, W, 60));
  bottomBar_->setBackgroundColor(UIColor::colorWithRed(0.988, 0.988, 0.996));
  // One device pixel: at scale 2 the border is 0.5 points wide.
  bottomBar_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  bottomBar_->layer().setBorderColor(UIColor::colorWithRed(0.8, 0.8, 0.8));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  std::weak_ptr<SelectGroupViewController> weak = self();
  bottomConfirm_ = UIButton::buttonWithType(UIButtonTypeCustom);
  bottomConfirm_->setFrame(CGRectMake(W - 80, 10, 75, 40));
  bottomConfirm_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  bottomConfirm_->setTitleColor(selectGroupBlue(), UIControlStateNormal);
  bottomConfirm_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  bottomConfirm_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->confirm_->submitInvitePersons();
      },
      UIControlEventTouchUpInside, this);
  bottomBar_->addSubview(bottomConfirm_);
  double x = 0;
  for (const auto& group : selectedGroups_) {
    // Stops before a cell would run under the confirm button. At width 320 the limit is 235: five
    // cells end at 200, and a sixth would end at 240.
    if (x + 40 > W - 85) break;
    auto cell = std::make_shared<GroupCollectionCell>(CGRectMake(x, 0, 40, 60));
    cell->setContentWithGroupInfo(*group);
    bottomBar_->addSubview(cell);
    x += 40;
  }
  view()->addSubview(bottomBar_);
  // Gives the new button its title and enabled state, which setSelectedCount had skipped while it
  // didn't exist.
  setSelectedCount(groupType == 2 ? selectedClasses_.size() : selectedGroups_.size());
}
