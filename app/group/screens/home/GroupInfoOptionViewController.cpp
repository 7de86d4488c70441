/*
 * Builds a settings table from one shared group record and sends the changes the user makes. Once
 * the record is there, groupArrived() builds the footer and the rows; each switch then goes
 * through changeSwitch(), which stores the reminder locally and hands the other two to
 * sendChange(). The leave button runs through an alert to leave() and ends in leaveAnswered(),
 * which updates the record and closes the screen after a delay. The table is drawn from sections_,
 * so a change to the record shows only after buildRows() and a reload, which redraw() does
 * together.
 */
#include "app/group/screens/home/GroupInfoOptionViewController.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"

namespace {

constexpr const char* kOptionCellId = "praiseCellIdentifier";

}  // namespace

GroupInfoOptionViewController::GroupInfoOptionViewController() : GroupInfoScreen(kTitle) {}

bool GroupInfoOptionViewController::mayDismiss() const { return group_ && GroupLeaving::mayDismiss(*group_); }

// False without a group, which lets buildFooter() read the record right after this test.
bool GroupInfoOptionViewController::mayQuitOrDismiss() const {
  return group_ && (GroupLeaving::mayQuit(*group_) || GroupLeaving::mayDismiss(*group_));
}

void GroupInfoOptionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildChrome();
  // The table's first line runs under the bar's bottom edge.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGRect area = view()->bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  // The table starts one pixel higher and is one pixel taller, so its bottom edge stays at the
  // view's. At scale 2, with a bar of 64 in a height of 568, it starts at 63.5, is 504.5 high and
  // still ends at 568.
  table_->setFrame(CGRectMake(0, barHeight - pixel, area.size.width, area.size.height - barHeight + pixel));
  if (group_) {
    groupArrived();
  } else {
    getGroupInfo();
  }
}

void GroupInfoOptionViewController::groupRenamed() { table_->reloadData(); }

// Undoes the hiding done in leaveAnswered(). The button is null when the footer was built without
// one.
void GroupInfoOptionViewController::joined() {
  if (leaveButton_) leaveButton_->setHidden(false);
}

void GroupInfoOptionViewController::groupArrived() {
  buildFooter();
  buildRows();
  table_->setHidden(false);
  table_->reloadData();
}

// Makes one section per switch, each with a single row; didGroupInfoCellSwitchAction() depends on
// that. Clearing first means a missing group gives an empty table and not stale rows.
void GroupInfoOptionViewController::buildRows() {
  sections_.clear();
  if (!group_) return;
  auto switchRow = [](int64_t tag, const char* title, bool on, bool topLine) {
    auto row = std::make_shared<CellRowInfo>();
    row->setCellInfo(tag, title, "", CellRowInfo::kSwitch, true);
    row->switchOn = on;
    row->titleMarginLeft = 10;
    row->bottomLineMarginX = 0;
    if (topLine) row->topLineHidden = false;
    return row;
  };
  // The rights may be absent from the record; then only the reminder row appears, as for a member
  // who may not change the other two.
  if (group_->userAuth && group_->userAuth->canSetExpose()) {
    sections_.push_back({switchRow(kMarketTag, kMarketTitle, group_->groupMarketVisible, true)});
    sections_.push_back({switchRow(kVerifyTag, kVerifyTitle, group_->needCheckJoin, true)});
  }
  // The record stores muting while the switch shows reminders, so the value is inverted here and
  // again in changeSwitch().
  const bool muted = GroupSqlite().getGroupInfoRedDotIgnoreState(*group_);
  sections_.push_back({switchRow(kReminderTag, kReminderTitle, !muted, false)});
}

void GroupInfoOptionViewController::buildFooter() {
  // Built once per screen. The flag is set before the rights are looked at, so the first call
  // decides which footer stays; the group must already be there by then.
  if (footerBuilt_) return;
  footerBuilt_ = true;
  const CGFloat width = view()->bounds().size.width;
  if (!mayQuitOrDismiss() || !group_->hasJoin) {
    // An empty footer view keeps a plain table from drawing separator lines below the last row.
    table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, width, 0)));
    return;
  }
  // The screen owns the button and the button owns this handler, so a strong pointer here would
  // keep the screen alive for good.
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  auto footer = GroupScreenChrome::leaveFooter(width, mayDismiss() ? kDismissTitle : kQuitTitle, [weak] {
    if (auto screen = weak.lock()) screen->leaveButtonPressed();
  }, &leaveButton_);
  table_->tableView().setTableFooterView(footer);
}

void GroupInfoOptionViewController::redraw() {
  buildRows();
  table_->reloadData();
}

int64_t GroupInfoOptionViewController::numberOfSetionsInMyTableView(UITableView&) {
  return static_cast<int64_t>(sections_.size());
}

int64_t GroupInfoOptionViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return section < static_cast<int64_t>(sections_.size()) ? static_cast<int64_t>(sections_[section].size()) : 0;
}

std::shared_ptr<UITableViewCell> GroupInfoOptionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupInfoTableCell>(table.dequeueReusableCellWithIdentifier(kOptionCellId));
  if (!cell) cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, kOptionCellId);
  cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // A reused cell still carries its former row's settings, so the delegate, index path and content
  // are set again on each request. The index path is what the cell hands back when its switch is
  // used.
  cell->setDelegate(std::static_pointer_cast<GroupInfoOptionViewController>(sharedController()));
  cell->setIndexPath(indexPath);
  if (indexPath.section < static_cast<int64_t>(sections_.size()) &&
      indexPath.row < static_cast<int64_t>(sections_[indexPath.section].size()))
    cell->setCellContent(sections_[indexPath.section][indexPath.row]);
  return cell;
}

CGFloat GroupInfoOptionViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6plus() ? 65 : 60;
}

std::shared_ptr<UIView> GroupInfoOptionViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // The first section sits directly under the bar; the sections after it get a grey strip as a
  // gap.
  if (section == 0) return nullptr;
  auto header = std::make_shared<UIView>(
      CGRectMake(0, 0, table.bounds().size.width, heightForHeaderInSection(table, section)));
  header->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  return header;
}

CGFloat GroupInfoOptionViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (section == 0) return 0;
  return Device::isIphone6plus() ? 15 : 11;
}

void GroupInfoOptionViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
}

void GroupInfoOptionViewController::didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) {
  if (indexPath.section >= static_cast<int64_t>(sections_.size()) || sections_[indexPath.section].empty()) return;
  // The row's tag, not its position, says which setting changed: the reminder is section 0 for an
  // ordinary member and section 2 for someone with all three switches.
  changeSwitch(sections_[indexPath.section].front()->tag, control.isOn());
}

void GroupInfoOptionViewController::changeSwitch(int64_t tag, bool on) {
  if (!group_) return;
  if (tag == kReminderTag) {
    // The record is saved before redraw(), because buildRows() asks GroupSqlite for the mute state
    // instead of reading this field.
    group_->isIgnoreUnReadMsgCount = !on;
    GroupSqlite().updateGroupInfo(*group_);
    redraw();
    return;
  }
  const bool market = tag == kMarketTag;
  // The service's "ispublic" is 0 for a group the market lists; "check" is 1 for
  // a group that verifies its joins.
  const std::string value = market ? (on ? "0" : "1") : (on ? "1" : "0");
  const std::weak_ptr<GroupInfo> weakGroup = group_;
  // Each setting has its own busy flag. Turning verification on, for example, sends type 3 with
  // "1" and uses verifyBusy_. The record keeps its old value until the callback runs and flips it,
  // and the weak pointer makes the callback harmless if the record is gone.
  sendChange(market ? 7 : 3, value, market ? &marketBusy_ : &verifyBusy_, [weakGroup, market](const Json&, std::string&) {
    if (auto group = weakGroup.lock()) {
      bool& flag = market ? group->groupMarketVisible : group->needCheckJoin;
      flag = !flag;
    }
  });
}

void GroupInfoOptionViewController::leaveButtonPressed() {
  if (!group_ || !group_->hasJoin) return;
  const std::weak_ptr<UIAlertViewDelegate> delegate =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  UIAlertView::create("", mayDismiss() ? kDismissQuestion : kQuitQuestion, delegate, std::string("取消"), {"确定"})
      ->show();
}

void GroupInfoOptionViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  // The cancel button has index 0 and the confirming one index 1, so any other answer leaves the
  // group alone.
  if (buttonIndex == 1) leave();
}

void GroupInfoOptionViewController::leave() {
  // Touches stay off while the request runs, so the button cannot start a second one.
  // leaveAnswered() turns them on again only after a failure.
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // A strong copy keeps the record alive for the worker even if the screen closes first. The
  // screen itself is held weakly.
  const auto group = group_;
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, group] { return GroupLeaving::quitOrDismiss(*group, uid); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // The service's text is shown for success and refusal alike; the fixed text stands in when
        // there is no reply to read.
        screen->showHint(reply ? replyText(&*reply, "msg") : kNoReplyText);
        screen->leaveAnswered(GroupLeaving::succeeded(reply));
      });
}

void GroupInfoOptionViewController::leaveAnswered(bool succeeded) {
  spinner_->stopAnimating();
  if (!succeeded) {
    setTakesTouches(true);
    return;
  }
  // Read before the record is changed below. After quitting, the group still exists, so the record
  // is marked as not joined, the join button replaces the leave button and observers are notified.
  // After a dismissal none of this applies.
  const bool dismissed = mayDismiss();
  if (!dismissed) {
    group_->hasJoin = false;
    if (leaveButton_) leaveButton_->setHidden(true);
    joinButton_->setHidden(false);
    joinButton_->setEnabled(true);
    NSNotificationCenter::defaultCenter().postNotificationName(kEscapeNotification, group_.get());
  }
  // The swipe recognizer belongs to the navigation controller and outlives this screen, so it is
  // enabled before the screen goes away.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(true);
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  // The delay leaves time to read the hint. If the user has already left and the screen is gone by
  // then, the weak pointer is empty and nothing is closed.
  RunLoop::main().performAfter(kLeaveDelay, [weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::returnPastOpener(*screen);
  });
}

