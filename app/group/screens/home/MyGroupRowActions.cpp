/*
 * Turns events from rows, folders, the alert and the pushed screens into changes of the shared
 * lists, table updates and service requests. Pinning, leaving and folder deletion change the lists
 * and the table first and repair them if the request fails, while a move waits for the reply
 * before touching the lists. Reply handlers hold this object weakly and do nothing once it is
 * gone. The combined flag decides how a row number is read: one list in section 0, or groups in
 * their own section. Nearly every entry point closes open rows on its way.
 */
#include "app/group/screens/home/MyGroupRowActions.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/MyGroupLists.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIViewController.h"

void MyGroupRowActions::push(const std::shared_ptr<UIViewController>& screen) const {
  if (auto home = host_.screen.lock()) GroupScreenChrome::push(*home, screen);
}

void MyGroupRowActions::reloadRows() {
  if (host_.relist) host_.relist();
}

// Looks at the visible cells only. The result tells callers whether the tap was spent on closing
// something, in which case several of them stop there.
bool MyGroupRowActions::closeOpenRows() {
  auto table = host_.table.lock();
  if (!table) return false;
  bool closed = false;
  for (const auto& cell : table->tableView().visibleCells()) {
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

// Refuses the menu when another row had to be closed: the first tap closes that row, the next one
// opens this menu.
bool MyGroupRowActions::willShowOperateMenu(GroupCell&, const NSIndexPath&) { return !closeOpenRows(); }

// Pinning, in the sectioned layout only.

void MyGroupRowActions::pinAt(const NSIndexPath& indexPath, bool pin) {
  if (host_.combined || indexPath.section != kGroupSection) return;
  const auto group = host_.lists->groupAt(static_cast<size_t>(indexPath.row), false);
  if (!group) return;
  closeOpenRows();
  // Pinning a pinned group, or unpinning one that is not, sends no request. The check follows
  // closeOpenRows so that the menu closes even then.
  if (group->isTop == pin) return;
  showPinned(group, pin);
  sendPin(group, pin);
}

// Serves both the first display and the undo in sendPin, which calls it again with the flag
// reversed.
void MyGroupRowActions::showPinned(const std::shared_ptr<GroupInfo>& group, bool pin) {
  const bool appended = pin ? host_.lists->pin(group) : host_.lists->unpin(group);
  if (appended && host_.appended) host_.appended();
  if (auto table = host_.table.lock()) table->reloadData();
}

void MyGroupRowActions::sendPin(const std::shared_ptr<GroupInfo>& group, bool pin) {
  // Copied out here so that the work lambda uses its own strings rather than the shared group.
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId;
  // Pin requests have a serial queue of their own, so a quick pin and unpin of one group start in
  // the order they were tapped, without waiting behind leaves and deletions.
  MainQueueReply::run(
      *pinQueue_, weak_from_this(),
      [uid, groupId, pin] {
        return pin ? GroupAPI::addGroupTopState(uid, groupId) : GroupAPI::cancelGroupTopState(uid, groupId);
      },
      [weak = weak_from_this(), group, pin](GroupAPI::Reply reply) {
        auto rows = weak.lock();
        if (!rows) return;
        if (GroupLeaving::succeeded(reply)) {
          rows->host_.hint(GroupLeaving::replyText(reply, "msg"));
          return;
        }
        rows->host_.hint(reply ? GroupLeaving::replyText(reply, "errorMsg") : GroupLeaving::kNoReplyText);
        // The group may have left the top level while the request was out; undoing the pin then
        // would act on a row that is no longer there.
        if (rows->host_.lists->isTopLevel(group)) rows->showPinned(group, !pin);
      });
}

// Quitting and dismissing.

void MyGroupRowActions::askToLeave(const NSIndexPath& indexPath, bool dismiss) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (!host_.combined && indexPath.section != kGroupSection) return;
  if (!host_.lists->groupAt(row, host_.combined)) return;
  // The alert's answer carries a button index and no row, so the row is kept here for
  // clickedButtonAtIndex.
  alertRow_ = row;
  auto alert = UIAlertView::create("", dismiss ? kDismissQuestion : kQuitQuestion,
                                   std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                   std::string("取消"), {"确定"});
  alert->show();
}

void MyGroupRowActions::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex != alert.firstOtherButtonIndex()) return;
  leaveGroupAt(alertRow_);
}

void MyGroupRowActions::leaveGroupAt(size_t index) {
  const bool combined = host_.combined;
  // Taken out of the lists before the table deletes its row, because a table view expects its data
  // source to match the row count after a deletion.
  const auto group = host_.lists->takeOutGroupAt(index, combined);
  if (!group) return;
  closeOpenRows();
  // Index 3 becomes row 3 of section 0 in the combined layout and row 3 of section kGroupSection
  // (2) in the sectioned one.
  if (auto table = host_.table.lock())
    table->deleteRowsAtIndexPaths(
        {NSIndexPath::indexPathForRow(static_cast<int64_t>(index), combined ? int64_t{0} : kGroupSection)},
        UITableViewRowAnimationFade);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The dismissal when the user holds the right, else the quit; the device rows go only on success.
  MainQueueReply::run(
      *host_.queue, weak_from_this(), [group, uid] { return GroupLeaving::quitOrDismiss(*group, uid); },
      [weak = weak_from_this(), group, index](GroupAPI::Reply reply) {
        auto rows = weak.lock();
        if (!rows) return;
        if (GroupLeaving::succeeded(reply)) {
          rows->host_.lists->leftGroup(group);
        } else {
          rows->host_.hint(reply ? GroupLeaving::replyText(reply, "msg") : GroupLeaving::kNoReplyText);
          // Only the combined layout needs the old index to restore the row; the sectioned one
          // relies on the reload below.
          if (rows->host_.combined) rows->host_.lists->putBackGroup(group, index);
        }
        // Runs after success and failure alike, so the rows end up matching the lists either way.
        rows->reloadRows();
      });
}

// Moving.

void MyGroupRowActions::moveActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  if (!host_.combined && indexPath.section != kGroupSection) return;
  const auto group = host_.lists->groupAt(static_cast<size_t>(indexPath.row), host_.combined);
  if (!group) return;
  closeOpenRows();
  // The 0 is the event type that didTriggerMoveEventWithParentFid checks for before it acts.
  auto picker = std::make_shared<GroupMoveToFolderViewController>(group, 0);
  picker->setDelegate(std::static_pointer_cast<GroupMoveToFolderViewDelegate>(shared_from_this()));
  picker->setDataSource(std::static_pointer_cast<GroupMoveToFolderViewDataSource>(shared_from_this()));
  push(picker);
}

std::vector<std::shared_ptr<GroupFolderInfo>> MyGroupRowActions::folderListForGroupMoveToEvent() const {
  return host_.lists->folderArray();
}

void MyGroupRowActions::didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker, int64_t parentFid) {
  const auto group = picker.dataInfo();
  // moving_ drops a second choice made while the first request is still out.
  if (picker.eventType() != 0 || !group || moving_) return;
  const std::string folderId = std::to_string(parentFid);
  // Already in that folder: parentFid 12 becomes "12", and a group whose groupFolderID is "12"
  // sends nothing.
  if (folderId == group->groupFolderID) return;
  // The home takes no input until the service has answered.
  moving_ = true;
  // Holds the screen weakly and is copied into the reply handler, so the same closure blocks input
  // now and restores it later.
  const auto takeTouches = [screen = host_.screen](bool on) {
    if (auto home = screen.lock()) home->view()->setUserInteractionEnabled(on);
  };
  takeTouches(false);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [group, folderId, uid] { return GroupAPI::moveToFolder(folderId, uid, group->groupId); },
      [weak = weak_from_this(), group, folderId, takeTouches](GroupAPI::Reply reply) {
        auto rows = weak.lock();
        if (!rows) return;
        // The flag and the touches are restored before the result is examined, so a refused move
        // does not leave the home locked.
        rows->moving_ = false;
        takeTouches(true);
        if (!GroupLeaving::succeeded(reply)) {
          rows->host_.hint(GroupLeaving::replyText(reply, "errorMsg"));
          return;
        }
        rows->host_.lists->movedGroup(group, folderId);
        rows->reloadRows();
      });
}

void MyGroupRowActions::didLongPressGestureRecognizedInGroupCell() {
  if (host_.combined) openOrdering();
}

void MyGroupRowActions::openOrdering() {
  auto order = std::make_shared<GroupDataOrderViewController>();
  // Hands over the lists' own shared array, so the change event afterwards needs only a redisplay.
  order->setListCurDataArray(host_.lists->sharedListCurDataArray());
  order->setDelegate(std::static_pointer_cast<GroupDataOrderViewDelegate>(shared_from_this()));
  push(order);
}

// Folders.

void MyGroupRowActions::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  // As with the row menu, a tap that closed an open row does not also open the folder.
  if (closeOpenRows() || !folder) return;
  // The folder rows draw the note-file layout where the home does.
  folderScreen_ = std::make_shared<GroupInFolderViewController>(folder, host_.combined);
  folderScreen_->setDelegate(std::static_pointer_cast<GroupInFolderViewDelegate>(shared_from_this()));
  push(folderScreen_);
}

void MyGroupRowActions::didTriggerEditFolderEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  if (!folder) return;
  // The creation request doubles as the rename request: the edit flag together with the folder's
  // id and present name marks the difference.
  CreateFolderRequest rename;
  rename.folderType = CreateFolderRequest::kGroupFolder;
  rename.isEditeStatus = true;
  rename.groupFolderId = folder->groupFolderId;
  rename.groupFolderName = folder->groupFolderName;
  push(ScreenMakers::make(rename));
  closeOpenRows();
}

void MyGroupRowActions::didLongPressGestureRecognizedInGroupFolderCellInfo(const std::shared_ptr<GroupFolderInfo>&) {
  // Folders and groups share one list here, so a long press on either opens the same ordering
  // screen.
  if (host_.combined) {
    didLongPressGestureRecognizedInGroupCell();
    return;
  }
  // With fewer than two folders there is no order to change.
  if (host_.lists->folderArray().size() < 2) return;
  auto order = std::make_shared<GroupFolderOrderViewController>();
  order->setFolderArray(host_.lists->folderArray());
  order->setDelegate(std::static_pointer_cast<GroupFolderOrderViewDelegate>(shared_from_this()));
  push(order);
}

// No question: the row goes at once; its groups come back to the top level only
// when the service confirms, else the folder comes back at its index.
void MyGroupRowActions::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<GroupFolderInfo>& folder) {
  if (!folder) return;
  // The place records where the folder was. Its shownIndex locates the row to delete, and the
  // whole value goes on to the reply handler for either outcome. No place means the folder was not
  // taken out, and no request is sent.
  const auto place = host_.lists->takeOutFolder(folder, host_.combined);
  if (!place) return;
  if (auto table = host_.table.lock())
    table->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(place->shownIndex), 0)},
                                  UITableViewRowAnimationFade);
  const std::string uid = BaseUserConfigInfo::getUserUID(), folderId = folder->groupFolderId;
  // Uses the same queue as leaving a group, so deletions and leaves keep their order.
  MainQueueReply::run(
      *host_.queue, weak_from_this(), [folderId, uid] { return GroupAPI::deleteFolder(folderId, uid); },
      [weak = weak_from_this(), folder, place = *place](GroupAPI::Reply reply) {
        auto rows = weak.lock();
        if (!rows) return;
        if (GroupLeaving::succeeded(reply)) {
          rows->host_.lists->folderDeleted(folder, place, rows->host_.combined);
        } else {
          rows->host_.hint(reply ? GroupLeaving::replyText(reply, "errorMsg") : GroupLeaving::kNoReplyText);
          rows->host_.lists->putBackFolder(folder, place, rows->host_.combined);
        }
        rows->reloadRows();
      });
}

std::vector<std::shared_ptr<GroupInfo>> MyGroupRowActions::arrDataInAllWithGroupFolderID(
    const std::string& folderId) const {
  return host_.lists->groupsInFolder(folderId);
}

void MyGroupRowActions::deleteGroupInfoInSqlite(const GroupInfo& group) { GroupSqlite().deleteGroupInfo(group); }

void MyGroupRowActions::updateGroupInfoInSqlite(const GroupInfo& group) { GroupSqlite().updateGroupInfo(group); }

void MyGroupRowActions::updateGroupListSqlite(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  GroupSqlite().replaceGroupInfoList(groups);
}

// The table reloads only when the lists accept the new order.
void MyGroupRowActions::updateGroupFolderList(const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) {
  if (!host_.lists->takeFolderOrder(folders)) return;
  if (auto table = host_.table.lock()) table->reloadData();
}
