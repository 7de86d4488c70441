/*
 * Shows the user's folders and groups as one table and loads that list from the service. A load
 * starts on each appearance or from a tap on the reload view, runs off the main thread and comes
 * back through applyCombinedList, which fills listCurDataArray_ for the rows and groupArray_ for
 * folder lookups, unread counts and the footer. The row callbacks then draw from those arrays, so
 * both must be filled before the table reloads. viewDidLoad has to run before a load, because
 * loading touches the overlay views and the spinner it creates.
 */
#include "app/group/home/MyGroupViewController.h"

#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/GroupLeaving.h"
#include "app/group/home/GroupUnreadMarks.h"
#include "app/group/records/GroupFolderInfo.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/MyGroupRequest.h"
#include "app/widgets/LoadView.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Folder and group rows have separate reuse identifiers, so a dequeued cell comes back as the
// class its branch casts to.
constexpr const char* kGroupHomeFolderCellId = "FolderCell";
constexpr const char* kGroupHomeGroupCellId = "joinedGroupCell";

std::shared_ptr<UILabel> groupHomeCentredLabel(const std::string& text, CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  label->setTextAlignment(NSTextAlignmentCenter);
  return label;
}

}  // namespace

MyGroupViewController::MyGroupViewController(const MyGroupRequest& request)
    : isFromNote_(request.isFromNote), isFromWeb_(request.isFromWeb) {}

MyGroupViewController::~MyGroupViewController() = default;

// Callbacks that may outlive the screen take this weak pointer and lock it before touching
// members, so a pending load does not keep the controller alive.
std::weak_ptr<MyGroupViewController> MyGroupViewController::weakSelf() {
  return std::static_pointer_cast<MyGroupViewController>(sharedController());
}

void MyGroupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  const bool wide = Device::isIphone6OrLater();

  table_ = std::make_shared<UITableView>(area, UITableViewStylePlain);
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorInset(UIEdgeInsetsZero);
  auto self = sharedController();
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  root.addSubview(table_);

  // Only built here, not added to the root: resetCurGroupArrary installs it as the table footer
  // when the list is long enough.
  endOfList_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, wide ? 55 : 51));
  auto endLabel = groupHomeCentredLabel(kEndOfListTitle, wide ? 16 : 14, UIColor::colorWithRGB255(171, 174, 178));
  // Centres the 20-point label in the footer: (55 - 20) / 2 = 17.5 on wide devices, (51 - 20) / 2
  // = 15.5 on the others.
  endLabel->setFrame(CGRectMake(0, wide ? 17.5 : 15.5, area.size.width, 20));
  endOfList_->addSubview(endLabel);
  // One device pixel high at any scale, for example 0.5 points at scale 2.
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 1 / UIScreen::mainScreen().scale()));
  hairline->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  endOfList_->addSubview(hairline);

  reloadView_ = std::make_shared<LoadView>(area);
  reloadView_->setBackgroundColor(UIColor::whiteColor());
  reloadView_->noticeLabel().setText(kReloadTitle);
  reloadView_->setHidden(true);
  // The controller owns reloadView_, so a strong capture in its handler would form a cycle and
  // neither would be freed.
  reloadView_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto home = weak.lock()) {
          // Hidden here too, because refreshDataListInNote returns before its own hiding when a
          // load is already running.
          home->reloadView_->setHidden(true);
          home->refreshDataListInNote(false);
        }
      },
      UIControlEventTouchUpInside, this);
  root.addSubview(reloadView_);

  emptyView_ = std::make_shared<UIView>(area);
  emptyView_->setBackgroundColor(UIColor::whiteColor());
  const UIColor grey = UIColor::colorWithRGB255(153, 153, 153);
  auto first = groupHomeCentredLabel(kEmptyTitle, 13, grey);
  auto second = groupHomeCentredLabel(kEmptySubtitle, 13, grey);
  const CGFloat line = first->font()->lineHeight();
  // The two lines meet at the vertical middle: with a height of 480 and a line height of 16, the
  // first spans 224 to 240 and the second 240 to 256.
  first->setFrame(CGRectMake(0, area.size.height / 2 - line, area.size.width, line));
  second->setFrame(CGRectMake(0, area.size.height / 2, area.size.width, line));
  emptyView_->addSubview(first);
  emptyView_->addSubview(second);
  emptyView_->setHidden(true);
  root.addSubview(emptyView_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  // Added last so that it draws above the table and both overlays.
  root.addSubview(spinner_);
}

void MyGroupViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  refreshDataListInNote(false);
}

// Drops the request if a load is running; otherwise the flag stays set until the reply arrives.
// Both overlays are hidden first, and applyCombinedList decides afterwards whether one of them
// returns.
void MyGroupViewController::refreshDataListInNote(bool writeBack) {
  if (isLoadingData_ || isRefreshingJoinedGroup_) return;
  isRefreshingJoinedGroup_ = true;
  emptyView_->setHidden(true);
  reloadView_->setHidden(true);
  // Remembered for the reply, so that the indicator stopped is the one started even if the list
  // changes between empty and filled during the load.
  const bool quiet = !listCurDataArray_->empty();
  if (quiet) {
    UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  } else {
    spinner_->startAnimating();
  }
  // Read before the work is queued and captured by value, so the background call uses the user as
  // of the request.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string fid = BaseUserConfigInfo::getppFidString();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, fid] { return GroupAPI::getAllGroupDataInfo(uid, fid); },
      [weak = weakSelf(), writeBack, quiet](std::optional<GroupAPIResult> result) {
        auto home = weak.lock();
        if (!home) return;
        home->isRefreshingJoinedGroup_ = false;
        if (quiet) {
          UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        } else {
          home->spinner_->stopAnimating();
        }
        home->applyCombinedList(result, writeBack);
      });
}

// Without a result the previous arrays and rows stay as they are. With one, the arrays are
// replaced and the table reloaded, even when the new list is empty.
void MyGroupViewController::applyCombinedList(const std::optional<GroupAPIResult>& result, bool writeBack) {
  if (result) {
    // Emptied and refilled in place, because the ordering screen shares this vector object;
    // pointing to a new one would leave that screen with the old list.
    listCurDataArray_->clear();
    folderArray_ = result->folderList;
    // Cleared before the check, so an empty group list from the service also removes the groups of
    // the previous load.
    groupArray_.clear();
    if (!result->groupList.empty()) {
      GroupUnreadMarks::mergeWithStore(result->groupList, writeBack);
      groupArray_ = result->groupList;
    }
    for (const auto& entry : result->allDataList) {
      std::visit([this](const auto& record) { listCurDataArray_->emplace_back(record); }, entry);
    }
    reloadTableList();
  }
  // An overlay appears only when there are no rows: the reload view after a failed load, the empty
  // view after a successful one. A failed refresh over existing rows shows neither.
  if (listCurDataArray_->empty()) {
    reloadView_->setHidden(result.has_value());
    emptyView_->setHidden(!result.has_value());
  }
}

// Folder id "0" marks a group outside any folder. The footer needs at least 11 such groups;
// folders do not count, so 8 groups and 5 folders still get the zero-size footer. Must run after
// groupArray_ changes, which reloadTableList ensures.
void MyGroupViewController::resetCurGroupArrary() {
  groupCurArray_.clear();
  for (const auto& group : groupArray_) {
    if (group->groupFolderID == "0") groupCurArray_.push_back(group);
  }
  if (hideRecommend() && groupCurArray_.size() > 10) {
    table_->setTableFooterView(endOfList_);
  } else {
    table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  }
}

void MyGroupViewController::reloadTableList() {
  resetCurGroupArrary();
  table_->reloadData();
}

void MyGroupViewController::updateGroupFolderList(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) {
  // An empty new order, or having no folders to reorder, leaves the current state untouched.
  if (folders.empty() || folderArray_.empty()) return;
  folderArray_ = folders;
  table_->reloadData();
}

// Returns a new vector in groupArray_ order whose elements are the same shared objects, so a
// change to a group is seen here as well. An unknown id gives an empty vector.
std::vector<std::shared_ptr<GroupInfo>> MyGroupViewController::arrDataInAllWithGroupFolderID(
    const std::string& folderId) const {
  std::vector<std::shared_ptr<GroupInfo>> groups;
  for (const auto& group : groupArray_) {
    if (group->groupFolderID == folderId) groups.push_back(group);
  }
  return groups;
}

void MyGroupViewController::deleteGroupInfoInSqlite(const GroupInfo& group) { GroupSqlite().deleteGroupInfo(group); }

void MyGroupViewController::updateGroupInfoInSqlite(const GroupInfo& group) { GroupSqlite().updateGroupInfo(group); }

// Replaces the stored list as a whole. The delete must come first, since after the save it would
// remove the new rows too.
void MyGroupViewController::updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  GroupSqlite store;
  store.deleteGroupInfoList();
  store.saveGroupInfoList(groups);
}

int64_t MyGroupViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(listCurDataArray_->size());
}

std::optional<CGFloat> MyGroupViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // A negative row turns into a huge unsigned value, so the single upper-bound check below catches
  // it as well.
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= listCurDataArray_->size()) return kGroupRowHeight;
  return std::holds_alternative<std::shared_ptr<GroupFolderInfo>>((*listCurDataArray_)[row]) ? kFolderRowHeight
                                                                                           : kGroupRowHeight;
}

std::shared_ptr<UITableViewCell> MyGroupViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= listCurDataArray_->size()) return std::make_shared<UITableViewCell>();
  if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&(*listCurDataArray_)[row])) {
    auto cell = std::dynamic_pointer_cast<GroupFolderCell>(table.dequeueReusableCellWithIdentifier(kGroupHomeFolderCellId));
    if (!cell) cell = std::make_shared<GroupFolderCell>(0, kGroupHomeFolderCellId);
    cell->setDelegate(this);
    cell->canLongPressGesture = true;
    // The count is worked out from groupArray_, not from the table's rows, so it is only as
    // current as the last applied load.
    cell->bindDataToCellWithInfo(*folder, GroupUnreadMarks::getGroupUnReadMsgCountInFolder(**folder, groupArray_));
    return cell;
  }
  const auto& group = std::get<std::shared_ptr<GroupInfo>>((*listCurDataArray_)[row]);
  auto cell = std::dynamic_pointer_cast<GroupCell>(table.dequeueReusableCellWithIdentifier(kGroupHomeGroupCellId));
  if (!cell) cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, kGroupHomeGroupCellId, useNoteFileLayer());
  cell->setDelegate(this);
  // Each switch is set on every bind, because a reused cell still carries the values of the group
  // it showed before.
  cell->topActionEnabled = false;
  cell->cancelTopActionEnabled = false;
  cell->moveActionEnabled = true;
  cell->dismissActionEnabled = GroupLeaving::mayDismiss(*group);
  // Relies on the dismiss switch set just above: a group the user may dismiss never offers
  // quitting as well.
  cell->exitActionEnabled = !cell->dismissActionEnabled && GroupLeaving::mayQuit(*group);
  cell->setIndexPath(indexPath);
  cell->setGroupInfo(group, table.bounds().size.width, group->resState);
  return cell;
}

// Closes open group menus and folder edit states among the visible cells, and reports whether
// there were any.
bool MyGroupViewController::closeOpenRows() {
  bool closed = false;
  for (const auto& cell : table_->visibleCells()) {
    if (auto* groupRow = dynamic_cast<GroupCell*>(cell.get()); groupRow && groupRow->isMenuOpen()) {
      groupRow->closeOperateMenu();
      closed = true;
    } else if (auto* folderRow = dynamic_cast<GroupFolderCell*>(cell.get()); folderRow && folderRow->editStatus()) {
      folderRow->closeEditStatusAnimated(true);
      closed = true;
    }
  }
  return closed;
}

// Answers false when another row was open: that attempt only closes the open row, and the next
// one, with nothing open, gets true. canShowEditStatus applies the same rule to folder rows.
bool MyGroupViewController::willShowOperateMenu(GroupCell&, const NSIndexPath&) { return !closeOpenRows(); }

void MyGroupViewController::willHideOperateMenu(GroupCell&, const NSIndexPath&) {}

bool MyGroupViewController::canShowEditStatus() { return !closeOpenRows(); }

void MyGroupViewController::scrollViewDidScroll(UIScrollView&) {
  // closeOpenRows dereferences table_, so a scroll callback arriving before the table exists is
  // ignored.
  if (table_) closeOpenRows();
}
