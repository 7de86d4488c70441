/*
 * Keeps a folder's groups in groups_ and shows them in a table, with redraw() bringing the table
 * and the empty view in line with that list. Row events come in through the delegate methods, and
 * openRow_ remembers the row whose menu is open so that a tap, a drag or a second menu closes it
 * first. Leaving runs from askToLeave through the alert to leaveGroupAt, which edits the list
 * before the service answers; moving runs from the picker to moveGroup, which edits it after. Both
 * replies reach the screen through a weak pointer and do nothing once it is gone.
 */
#include "app/group/screens/home/GroupInFolderViewController.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr const char* kFolderScreenCellId = "joinedGroupCell";
constexpr CGFloat kFolderScreenBarHeight = GroupScreenChrome::kBarHeight;

}  // namespace

// The serial queue carries the quit and dismiss calls, so several in a row reach the service one
// after another, in the order they were confirmed. Moves use a global queue instead.
GroupInFolderViewController::GroupInFolderViewController(std::shared_ptr<GroupFolderInfo> folder,
                                                         bool useNoteFileLayer)
    : folder_(std::move(folder)),
      useNoteFileLayer_(useNoteFileLayer),
      operationQueue_(DispatchQueue::serial("groupOperationQueue")) {}

GroupInFolderViewController::~GroupInFolderViewController() = default;

// Callbacks hold the screen weakly: the screen owns the back button, so a strong pointer in its
// handler would be a cycle, and a pending reply would keep a closed screen alive.
std::weak_ptr<GroupInFolderViewController> GroupInFolderViewController::weakSelf() {
  return std::static_pointer_cast<GroupInFolderViewController>(sharedController());
}

void GroupInFolderViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kFolderScreenBarHeight));
  toolbar_->setTitle(folder_ ? folder_->groupFolderName : "");
  backButton_ = GroupScreenChrome::backButton([weak = weakSelf()] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  toolbar_->addSubview(backButton_);
  root.addSubview(toolbar_);

  const CGRect listArea =
      CGRectMake(0, kFolderScreenBarHeight, area.size.width, area.size.height - kFolderScreenBarHeight);
  table_ = GroupScreenChrome::groupTable(*this, listArea, UIEdgeInsetsZero);
  root.addSubview(table_);

  // Covers exactly the table's area and is added after it, so it hides the table while shown. It
  // stays hidden until the first redraw() has looked at the list.
  emptyView_ = std::make_shared<UIView>(listArea);
  emptyView_->setBackgroundColor(UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(0, 0, listArea.size.width, listArea.size.height));
  label->setText(kEmptyText);
  label->setFont(UIFont::systemFontOfSize(13));
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  label->setTextAlignment(NSTextAlignmentCenter);
  emptyView_->addSubview(label);
  emptyView_->setHidden(true);
  root.addSubview(emptyView_);

  // Centred, with 75 points left free below it. In a 320 by 568 view it sits at x 60, y 433 and
  // ends at 493. Alpha 0 keeps it invisible until showMessage() raises it.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);
}

void GroupInFolderViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Coming back from a pushed screen must not fetch again: groups_ already carries the removals
  // and the order made here. The flag is cleared even when there is no home or folder, and the
  // list then stays empty.
  if (!firstAppearance_) return;
  firstAppearance_ = false;
  if (auto home = delegate_.lock(); home && folder_) groups_ = home->arrDataInAllWithGroupFolderID(folder_->groupFolderId);
  redraw();
}

void GroupInFolderViewController::redraw() {
  emptyView_->setHidden(!groups_.empty());
  table_->reloadData();
}

// An empty text shows nothing, which lets the reply handlers pass "" when the service sent no
// wording.
void GroupInFolderViewController::showMessage(const std::string& text) {
  if (text.empty()) return;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 1.0);
}

int64_t GroupInFolderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(groups_.size());
}

std::shared_ptr<UITableViewCell> GroupInFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupCell>(table.dequeueReusableCellWithIdentifier(kFolderScreenCellId));
  if (!cell) cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, kFolderScreenCellId, useNoteFileLayer_);
  // The cast turns a negative row into a huge number, so the single comparison below rejects both
  // ends of the range. The other row handlers rely on the same check.
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups_.size()) return cell;
  const auto& group = groups_[row];
  cell->setDelegate(this);
  cell->showGroup(group, indexPath, table.bounds().size.width, false);
  return cell;
}

void GroupInFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // With a menu open, a tap only closes the menu; opening the group takes another tap. The locked
  // pointer keeps the cell alive even if openRow_ is reset during the close.
  if (auto open = openRow_.lock(); open && open->isMenuOpen()) {
    open->closeOperateMenu();
    return;
  }
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups_.size()) return;
  const auto group = groups_[row];
  // Cleared before the row reload and the calls to the home, so that the row, the tab image and
  // the saved record are all handled with the count at zero.
  group->groupUnReadMsgCount = 0;
  if (UINavigationController* nav = navigationController())
    nav->pushViewController(ScreenMakers::make(EnterSectionRequest::byId(group->groupId)), true);
  table.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimationNone);
  if (auto home = delegate_.lock()) {
    home->refreshGroupTabImage();
    home->updateGroupInfoInSqlite(*group);
  }
}

void GroupInFolderViewController::scrollViewWillBeginDragging(UIScrollView&) {
  if (auto open = openRow_.lock()) open->closeOperateMenu();
}

// Keeps at most one row recorded as open. If another menu is open, it is closed and this request
// is answered with false; otherwise the cell becomes openRow_ and gets true.
bool GroupInFolderViewController::willShowOperateMenu(GroupCell& cell, const NSIndexPath&) {
  if (auto open = openRow_.lock(); open && open->isMenuOpen()) {
    open->closeOperateMenu();
    return false;
  }
  openRow_ = std::static_pointer_cast<GroupCell>(cell.sharedView());
  return true;
}

void GroupInFolderViewController::willHideOperateMenu(GroupCell& cell, const NSIndexPath&) {
  // Only the recorded cell may clear the record; a different cell hiding its menu leaves openRow_
  // as it is.
  if (openRow_.lock().get() == &cell) openRow_.reset();
}

void GroupInFolderViewController::exitActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  askToLeave(indexPath, kQuitQuestion);
}

void GroupInFolderViewController::dismissActionInGroupCell(GroupCell&, const NSIndexPath& indexPath) {
  askToLeave(indexPath, kDismissQuestion);
}

void GroupInFolderViewController::askToLeave(const NSIndexPath& indexPath, const char* question) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= groups_.size()) return;
  // The alert's answer brings only a button index, so the row it is about is kept here until
  // clickedButtonAtIndex() needs it.
  alertRow_ = row;
  auto alert = UIAlertView::create("", question, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                   std::string("取消"), {"确定"});
  alert->show();
}

void GroupInFolderViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex != alert.firstOtherButtonIndex()) return;
  leaveGroupAt(alertRow_);
}

// Takes the row out first and asks the service afterwards. The index is checked again because the
// list can have become shorter while the question was on screen.
void GroupInFolderViewController::leaveGroupAt(size_t index) {
  if (index >= groups_.size()) return;
  auto group = groups_[index];
  openRow_.reset();
  // The record must leave groups_ before the table is told: a table view compares its row count
  // after a deletion with what the data source reports, and a mismatch is an error.
  groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(index));
  table_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(index), 0)},
                                 UITableViewRowAnimationFade);
  // Paired with the decrement at the top of the reply handler, which runs on success and failure
  // alike. A counter, not a flag, because several leaves can be waiting at once.
  ++pendingLeaves_;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      *operationQueue_, weakSelf(), [group, uid] { return GroupLeaving::quitOrDismiss(*group, uid); },
      [weak = weakSelf(), group, index](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->pendingLeaves_;
        auto home = screen->delegate_.lock();
        if (GroupLeaving::succeeded(reply)) {
          if (home) home->deleteGroupInfoInSqlite(*group);
        } else {
          const Json* msg = reply ? DictionaryValues::member(*reply, "msg") : nullptr;
          // No reply gives the fixed text, a reply with "msg" gives that text, and a reply without
          // it gives "", which shows nothing.
          screen->showMessage(reply ? (msg ? JsonValues::text(*msg).value_or("") : "") : kNoReplyText);
          // The list may have shrunk since the row was taken out, so the index is capped at the
          // end. From A, B, C, take out C (index 2) and then B (index 1): if C is refused, min(2,
          // 1) puts it after A, and if B is refused too, min(1, 2) puts it back between them.
          const size_t at = std::min(index, screen->groups_.size());
          screen->groups_.insert(screen->groups_.begin() + static_cast<std::ptrdiff_t>(at), group);
        }
        screen->redraw();
        if (home) home->refreshGroupTabImage();
      });
}

void GroupInFolderViewController::moveActionInGroupCell(GroupCell& cell, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  UINavigationController* nav = navigationController();
  if (row >= groups_.size() || !nav) return;
  // The menu is closed before the push, so the row is not left open behind the picker. This screen
  // then serves the picker both as the source of its folders and as the receiver of its choice.
  cell.closeOperateMenu();
  auto picker = std::make_shared<GroupMoveToFolderViewController>(groups_[row], 0);
  auto self = sharedController();
  picker->setDelegate(std::dynamic_pointer_cast<GroupMoveToFolderViewDelegate>(self));
  picker->setDataSource(std::dynamic_pointer_cast<GroupMoveToFolderViewDataSource>(self));
  picker->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(picker, true);
}

std::vector<std::shared_ptr<GroupFolderInfo>> GroupInFolderViewController::folderListForGroupMoveToEvent() const {
  auto home = delegate_.lock();
  return home ? home->folderListForGroupMoveToEvent() : std::vector<std::shared_ptr<GroupFolderInfo>>{};
}

// Acts only on event type 0 with a record present. The picked id becomes text because the record
// keeps its folder id as text: picking 5 for a group already in "5" sends nothing.
void GroupInFolderViewController::didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController& picker,
                                                                   int64_t parentFid) {
  if (picker.eventType() != 0 || !picker.dataInfo()) return;
  const std::string folderId = std::to_string(parentFid);
  if (folderId == picker.dataInfo()->groupFolderID) return;
  moveGroup(picker.dataInfo(), folderId);
}

// The screen takes no input until the service has answered the move.
void GroupInFolderViewController::moveGroup(const std::shared_ptr<GroupInfo>& group, const std::string& folderId) {
  // One move at a time. The flag also blocks the ordering screen, which would otherwise work on a
  // copy of a list that is about to lose a group.
  if (moving_) return;
  moving_ = true;
  view()->setUserInteractionEnabled(false);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [group, folderId, uid] { return GroupAPI::moveToFolder(folderId, uid, group->groupId); },
      [weak = weakSelf(), group, folderId](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->moving_ = false;
        screen->view()->setUserInteractionEnabled(true);
        if (GroupLeaving::succeeded(reply)) {
          // Written only after the service accepts. The record is shared with the home, so it
          // carries the new folder there as well.
          group->groupFolderID = folderId;
          auto& groups = screen->groups_;
          // Removes by record and not by row, since a leave answered in the meantime can have
          // shifted the rows. If the record is no longer in the list, nothing is erased.
          groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
          screen->openRow_.reset();
          screen->redraw();
        } else if (reply) {
          const Json* text = DictionaryValues::member(*reply, "errorMsg");
          screen->showMessage(text ? JsonValues::text(*text).value_or("") : "");
        }
      });
}

void GroupInFolderViewController::didLongPressGestureRecognizedInGroupCell() {
  UINavigationController* nav = navigationController();
  if (!useNoteFileLayer_ || !nav || moving_) return;
  // The ordering screen gets its own list of the same records, so groups_ keeps its order until
  // didtriggerOderChangedEvent() copies the new one back.
  orderList_ = std::make_shared<GroupDataOrderViewController::List>(groups_.begin(), groups_.end());
  auto order = std::make_shared<GroupDataOrderViewController>();
  order->setListCurDataArray(orderList_);
  order->setDelegate(std::dynamic_pointer_cast<GroupDataOrderViewDelegate>(sharedController()));
  nav->pushViewController(order, true);
}

void GroupInFolderViewController::didtriggerOderChangedEvent() {
  if (!orderList_) return;
  groups_.clear();
  // Entries of the list are variants; those that do not hold a group are skipped.
  for (const auto& entry : *orderList_)
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&entry)) groups_.push_back(*group);
  redraw();
}
