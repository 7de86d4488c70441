/*
 * Lets the user drag folders into a new order and saves it through the group service. The table
 * stays in editing mode, and each drop moves an entry in folders_, the list that both the rows and
 * the request are built from. Finishing blocks touches, sends the joined ids from a background
 * queue and shows the answer. On success the delegate receives the list and the screen closes
 * after a short delay; on failure it stays open with the new order kept.
 */
#include "app/group/screens/home/GroupFolderOrderViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupFolderCell.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"

namespace {

constexpr const char* kFolderOrderCellId = "OrderFolderCell";

}  // namespace

GroupFolderOrderViewController::GroupFolderOrderViewController() = default;

GroupFolderOrderViewController::~GroupFolderOrderViewController() = default;

void GroupFolderOrderViewController::setFolderArray(std::vector<std::shared_ptr<GroupFolderInfo>> folders) {
  folders_ = std::move(folders);
  // Before viewDidLoad there is no table yet; it will read folders_ once it is made.
  if (table_) table_->reloadData();
}

std::string GroupFolderOrderViewController::orderParameter(
    const std::vector<std::shared_ptr<GroupFolderInfo>>& folders) {
  std::string text;
  // The comma goes before an id once there is text, so none trails; an empty list gives an empty
  // string. The entries must not be null.
  for (const auto& folder : folders) text += (text.empty() ? "" : ",") + folder->groupFolderId;
  return text;
}

void GroupFolderOrderViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  // The screen owns the buttons that hold these handlers, so a strong pointer in them would keep
  // the screen alive in a cycle.
  const auto weak = std::weak_ptr<GroupFolderOrderViewController>(
      std::static_pointer_cast<GroupFolderOrderViewController>(sharedController()));

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, GroupScreenChrome::kBarHeight));
  toolbar_->setTitle(kTitle);
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  doneButton_ = GroupScreenChrome::doneButton(area.size.width, [weak] {
    if (auto screen = weak.lock()) screen->finish();
  });
  toolbar_->addSubview(backButton_);
  toolbar_->addSubview(doneButton_);
  root.addSubview(toolbar_);

  table_ = GroupScreenChrome::groupTable(
      *this, CGRectMake(0, GroupScreenChrome::kBarHeight, area.size.width, area.size.height - GroupScreenChrome::kBarHeight),
      UIEdgeInsetsZero);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // Rows can be dragged only in editing mode, so it is on from the start.
  table_->setEditing(true, false);
  root.addSubview(table_);

  // Centred, with its bottom 75 above the screen's lower edge, and transparent until showMessage
  // raises its alpha.
  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);
}

void GroupFolderOrderViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

std::shared_ptr<UITableViewCell> GroupFolderOrderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupFolderCell>(table.dequeueReusableCellWithIdentifier(kFolderOrderCellId));
  if (!cell) cell = std::make_shared<GroupFolderCell>(0, kFolderOrderCellId);
  const auto row = static_cast<size_t>(indexPath.row);
  // A count of 0 keeps the unread dot hidden. The row gets no delegate, so its taps and buttons
  // report to nobody.
  if (row < folders_.size()) cell->bindDataToCellWithInfo(folders_[row], 0);
  return cell;
}

void GroupFolderOrderViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  const auto source = static_cast<size_t>(from.row);
  // A negative row turns into a huge size_t, so this one comparison rejects it as well as a row
  // past the end.
  if (from.row == to.row || source >= folders_.size()) return;
  auto folder = folders_[source];
  folders_.erase(folders_.begin() + static_cast<std::ptrdiff_t>(source));
  // The target counts positions after the removal, so it needs no shift: moving row 0 of A, B, C,
  // D to 2 leaves B, C, D, then gives B, C, A, D. A target past the end appends.
  const auto target = std::min(static_cast<size_t>(std::max<int64_t>(0, to.row)), folders_.size());
  folders_.insert(folders_.begin() + static_cast<std::ptrdiff_t>(target), std::move(folder));
}

void GroupFolderOrderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
}

void GroupFolderOrderViewController::setTakesTouches(bool on) {
  backButton_->setUserInteractionEnabled(on);
  doneButton_->setUserInteractionEnabled(on);
  table_->setUserInteractionEnabled(on);
  // The swipe back must stop too, or it could leave the screen during a save. The recognizer
  // belongs to the navigation controller, so it has to be turned on again afterwards.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void GroupFolderOrderViewController::showMessage(const std::string& text) {
  // Empty text leaves the message view as it is.
  if (text.empty()) return;
  messageView_->setAlpha(1);
  messageView_->showWithMessage(text, 1.0);
}

void GroupFolderOrderViewController::finish() {
  // With nothing to order, the screen closes without a request and without telling the delegate.
  if (folders_.empty()) {
    GroupScreenChrome::close(*this);
    return;
  }
  if (busy_) return;
  busy_ = true;
  setTakesTouches(false);
  showMessage(kSavingText);
  // Both strings are made before the work is queued, so the background request holds copies and
  // never touches the screen or its list.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string order = orderParameter(folders_);
  const auto weak = std::weak_ptr<GroupFolderOrderViewController>(
      std::static_pointer_cast<GroupFolderOrderViewController>(sharedController()));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, order] { return GroupAPI::updateGroupFolderOrderWithUUID(uid, order); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        const bool succeeded = GroupLeaving::succeeded(reply);
        // The service's text is read from a different member for success and for failure.
        const Json* text = reply ? DictionaryValues::member(*reply, succeeded ? "msg" : "errorMsg") : nullptr;
        screen->busy_ = false;
        // No reply shows the fixed text; a reply without readable text gives an empty string,
        // which showMessage ignores.
        screen->showMessage(reply ? (text ? JsonValues::text(*text).value_or("") : "") : kNoReplyText);
        screen->setTakesTouches(true);
        // Touches are back on by now, so after a failure the user can try again with the same
        // order.
        if (!succeeded) return;
        // This passes the current list, not a copy from the time of sending; the table took no
        // touches meanwhile, so no new drag could change it.
        if (auto delegate = screen->delegate_.lock()) delegate->updateGroupFolderList(screen->folders_);
        // The wait leaves the message in view for a moment. The pointer is weak again because the
        // screen may be gone by then.
        RunLoop::main().performAfter(kCloseDelay, [weak] {
          if (auto closing = weak.lock()) GroupScreenChrome::close(*closing);
        });
      });
}
