// The groups home's parts and what the home itself does with a row: opening a
// group, the join-request row, a recommended group's page or its verification
// dialog; the hint box and the renamed folders.
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"

// Builds the home's four helpers and wires them to the home and to each other. The table, the
// lists, the operation queue and the view must exist before the call. The callbacks hold the home
// weakly, since the home owns the helpers and strong pointers would keep both alive for good; once
// the home is gone they do nothing.
void MyGroupViewController::makeParts() {
  const auto weak = weakSelf();
  const auto hint = [weak](const std::string& text) {
    if (auto home = weak.lock()) home->showMessage(text);
  };
  const auto relist = [weak] {
    if (auto home = weak.lock()) home->reloadTableList();
  };
  // Made first: the bar and the search below take weak pointers to rows_ as it is at that moment,
  // and one taken from an empty rows_ could never be locked.
  rows_ = std::make_shared<MyGroupRowActions>(MyGroupRowActions::Host{
      weak, myTable_, lists_, isFromNote_, hint, relist,
      [weak] {
        if (auto home = weak.lock()) home->footerAfterAppend();
      },
      groupOperationQueue_});
  bar_ = std::make_shared<MyGroupMarketBar>(MyGroupMarketBar::Host{
      weak, myTable_,
      [rows = std::weak_ptr<MyGroupRowActions>(rows_)] {
        auto open = rows.lock();
        return open && open->closeOpenRows();
      },
      [rows = std::weak_ptr<MyGroupRowActions>(rows_)] {
        if (auto open = rows.lock()) open->openOrdering();
      }});
  joining_ = std::make_shared<MyGroupJoining>(MyGroupJoining::Host{weak, myTable_, lists_, hint,
                                                                   [weak] {
                                                                     if (auto home = weak.lock()) {
                                                                       home->setPullUpByTotal();
                                                                       home->reloadTableList();
                                                                     }
                                                                   },
                                                                   groupOperationQueue_});
  search_ = std::make_shared<MyGroupSearch>(MyGroupSearch::Host{
      view()->sharedView(), lists_, useNoteFileLayer(),
      [rows = std::weak_ptr<MyGroupRowActions>(rows_)] {
        auto open = rows.lock();
        return open && open->closeOpenRows();
      },
      [weak](const std::shared_ptr<GroupInfo>& group) {
        if (auto home = weak.lock()) home->openGroup(group);
      }});
  // The search band is put in place now but stays hidden until something shows it.
  search_->buildBand(myTable_->tableView(), view()->bounds().size.width);
  search_->setBandHidden(true);
}

// An empty text, or a call before the box exists, shows nothing. Full opacity is restored before
// each message, so a box left transparent becomes visible again.
void MyGroupViewController::showMessage(const std::string& text) {
  if (text.empty() || !messageBox_) return;
  messageBox_->setAlpha(1);
  messageBox_->showWithMessage(text, kMessageSeconds);
}

// Opening.

void MyGroupViewController::openGroup(const std::shared_ptr<GroupInfo>& group) {
  // Cleared before the reload and the database write, so that both the row and the stored record
  // carry 0. `group` must not be null.
  group->groupUnReadMsgCount = 0;
  GroupScreenChrome::push(*this, ScreenMakers::make(EnterSectionRequest::byId(group->groupId)));
  myTable_->reloadData();
  GroupSqlite().updateGroupInfo(*group);
}

// Sends a tap to the right screen by section. Each row is checked against its list as it is now,
// so a tap on a row that the list no longer has is ignored.
void MyGroupViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // While a row's menu is open, the tap only closes it and opens nothing.
  if (rows_->closeOpenRows()) return;
  const auto row = static_cast<size_t>(indexPath.row);
  // In this mode the section plays no part; the lists look the row up themselves, and an empty
  // answer opens nothing.
  if (isFromNote_) {
    if (auto group = lists_->groupAt(row, true)) openGroup(group);
    return;
  }
  const auto& recommended = lists_->recommendGroupArray();
  if (indexPath.section == kCheckSection) {
    GroupScreenChrome::push(*this, ScreenMakers::make(GroupCheckListRequest{}));
  } else if (indexPath.section == kGroupSection && row < lists_->groupCurArray().size()) {
    openGroup(lists_->groupCurArray()[row]);
  } else if (indexPath.section == kRecommendSection && row < recommended.size()) {
    const auto& group = recommended[row];
    // A group that wants a check gets the dialog instead of its page; the request goes out only
    // after the user confirms there.
    if (group->needCheckJoin) {
      joining_->askToJoin(*group);
    } else {
      GroupScreenChrome::push(*this, ScreenMakers::make(EnterSectionRequest::byId(group->groupId)));
    }
  }
}

// The end-of-list footer needs hidden recommendations and at least 11 groups: with 10 the table
// gets an empty footer view, which also keeps a plain table from drawing rules below its last row.
void MyGroupViewController::footerAfterAppend() {
  const bool footer = hideRecommend() && lists_->groupCurArray().size() >= 11;
  tableView().setTableFooterView(footer ? endOfList_ : std::make_shared<UIView>(CGRectZero));
}

// The notification carries an untyped pointer, so whoever posts it must send a GroupFolderInfo;
// null is ignored. The table is reloaded only when the lists report that the rename took effect.
void MyGroupViewController::folderRenamed(const NSNotification& notification) {
  const auto* renamed = static_cast<const GroupFolderInfo*>(notification.object);
  if (renamed && lists_->renameFolder(*renamed)) myTable_->reloadData();
}
