/*
 * Runs a screen of switches for one group, with a footer button to quit or dismiss it and a bar
 * button to join again after quitting. Everything hangs on the group record: showGroup draws from
 * it when it is there and fetches it otherwise, and loaded passes a fetched record back into
 * showGroup. The rows are rebuilt from the record after a change is answered, so the record
 * decides what the switches show. Service calls run on a background queue, and their reply
 * handlers reach the screen through a weak reference.
 */
#include "app/group/home/GroupInfoOptionViewController.h"

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/CellRowInfo.h"
#include "app/group/home/EditInfoViewController.h"
#include "app/group/home/GroupLeaving.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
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

// A missing reply, a missing key or a value with no text form gives an empty string, which
// showHint ignores, so the result can be passed on unchecked.
std::string replyText(const GroupAPI::Reply& reply, const char* key) {
  const Json* value = reply ? JsonValues::member(*reply, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : "";
}

}  // namespace

GroupInfoOptionViewController::GroupInfoOptionViewController() = default;

GroupInfoOptionViewController::~GroupInfoOptionViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// False while no group is loaded. When true it takes precedence over quitting: the button title,
// the question and the follow-up in leaveAnswered all choose dismissal first.
bool GroupInfoOptionViewController::mayDismiss() const { return group_ && GroupLeaving::mayDismiss(*group_); }

bool GroupInfoOptionViewController::mayQuitOrDismiss() const {
  return group_ && (GroupLeaving::mayQuit(*group_) || GroupLeaving::mayDismiss(*group_));
}

void GroupInfoOptionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto self = std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  // The button handlers are held by views that this controller owns, so they capture a weak
  // reference; a strong one would form a cycle and keep the screen alive.
  const std::weak_ptr<GroupInfoOptionViewController> weak = self;

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  bar_->setTitle(kTitle);
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(backButton_);
  joinButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button is 40 high and starts 42 above the bar's lower edge, which leaves 2 points beneath
  // it.
  joinButton_->setFrame(CGRectMake(area.size.width - 60, barHeight - 42, 60, 40));
  joinButton_->setBackgroundColor(UIColor::clearColor());
  joinButton_->setTitle(kJoinTitle, UIControlStateNormal);
  joinButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  joinButton_->titleLabel()->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  // Stays hidden until leaveAnswered shows it after a successful quit.
  joinButton_->setHidden(true);
  joinButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->joinButtonPressed();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(joinButton_);
  root.addSubview(bar_);

  // The table starts one device pixel higher than the bar's lower edge and is that much taller, so
  // its bottom still meets the view's bottom. On a screen with scale 2 the overlap is half a
  // point.
  table_ = UIMyTableView::create(
      CGRectMake(0, barHeight - pixel, area.size.width, area.size.height - barHeight + pixel));
  table_->cancelPullDownRefresh();
  table_->cancelPullUpRefresh();
  table_->setDataSource(self);
  table_->setDelegate(self);
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setShowsVerticalScrollIndicator(false);
  table_->tableView().setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  // Hidden until showGroup has a record, so an empty table is not seen while loading or after a
  // failure.
  table_->setHidden(true);
  root.addSubview(table_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  reload_ = std::make_shared<LoadView>(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  reload_->setHidden(true);
  // A tap hides the retry view and goes through showGroup again, which starts a new load because
  // group_ is still null after a failed one.
  reload_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) {
      screen->reload_->setHidden(true);
      screen->showGroup();
    }
  }, UIControlEventTouchUpInside);
  root.addSubview(reload_);

  hint_ = ScreenParts::addHintBox(root);

  NSNotificationCenter::defaultCenter().addObserver(self, &GroupInfoOptionViewController::nameChanged,
                                                    EditInfoViewController::kNameChangedNotification);
  // Has to come last: depending on group_, it uses the table or the spinner, and a failed load
  // uses the retry view and the hint box.
  showGroup();
}

// The sender is matched by address, so only a change posted for this very record causes a redraw;
// an equal copy with the same id would be ignored.
void GroupInfoOptionViewController::nameChanged(const NSNotification& notification) {
  // The rename screen changes the shared record itself; a redraw shows it.
  if (group_ && notification.object == group_.get()) table_->reloadData();
}

// Footer and rows are prepared before the table is shown and reloaded, since the reload asks for
// section and row counts taken from sections_.
void GroupInfoOptionViewController::showGroup() {
  if (group_) {
    buildFooter();
    buildRows();
    table_->setHidden(false);
    table_->reloadData();
    return;
  }
  load();
}

void GroupInfoOptionViewController::load() {
  // One request at a time; loaded clears the flag on success and on failure, so a retry can get
  // through.
  if (loading_) return;
  loading_ = true;
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupId_;
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::getGroupInfoWithUid(uid, "", groupId, 100, 0, ""); },
      [weak](GroupAPI::Result result) {
        auto screen = weak.lock();
        if (!screen) return;
        // Success needs all three: a result, a positive result flag and a group record. A positive
        // answer without a record counts as a failure.
        const bool ok = result && result->result() && result->groupInfo;
        std::string error;
        // With no result at all the error stays empty, so loaded shows the retry view without a
        // hint.
        if (result && !ok) {
          const Json* text = JsonValues::member(result->values, "errorMsg");
          error = text ? JsonValues::text(*text).value_or("") : "";
        }
        screen->loaded(ok ? result->groupInfo : nullptr, error);
      });
}

// A null group means failure. The record must be stored before showGroup runs, because showGroup
// would otherwise start another load.
void GroupInfoOptionViewController::loaded(std::shared_ptr<GroupInfo> group, const std::string& errorMsg) {
  loading_ = false;
  spinner_->stopAnimating();
  if (!group) {
    if (!errorMsg.empty()) showHint(errorMsg);
    reload_->setHidden(false);
    return;
  }
  group_ = std::move(group);
  showGroup();
}

// Builds one section per switch. A user who may set exposure gets three sections: market,
// verification, reminder. Anyone else gets the reminder alone as section 0, so a section number
// does not identify a switch and the tag has to.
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
  if (group_->userAuth && group_->userAuth->canSetExpose()) {
    sections_.push_back({switchRow(kMarketTag, kMarketTitle, group_->groupMarketVisible, true)});
    sections_.push_back({switchRow(kVerifyTag, kVerifyTitle, group_->needCheckJoin, true)});
  }
  // The record stores muting while the switch shows reminding, hence the negation here and again
  // in changeSwitch: a muted group shows the switch off.
  const bool muted = GroupSqlite().getGroupInfoRedDotIgnoreState(*group_);
  sections_.push_back({switchRow(kReminderTag, kReminderTitle, !muted, false)});
}

void GroupInfoOptionViewController::buildFooter() {
  // showGroup may run more than once, and the footer must not be replaced, because leaveButton_ is
  // hidden and shown again as the user quits and rejoins.
  if (footerBuilt_) return;
  footerBuilt_ = true;
  const CGFloat width = view()->bounds().size.width;
  // Without the right to leave, or without membership, an empty footer is set and leaveButton_
  // stays null. Later code therefore tests the pointer before using it.
  if (!mayQuitOrDismiss() || !group_->hasJoin) {
    table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, width, 0)));
    return;
  }
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 160));
  leaveButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  leaveButton_->setFrame(CGRectMake(35, 35, width - 70, 40));
  leaveButton_->setBackgroundColor(UIColor::colorWithRGB255(231, 0, 0));
  leaveButton_->layer().setCornerRadius(5);
  leaveButton_->setTitle(mayDismiss() ? kDismissTitle : kQuitTitle, UIControlStateNormal);
  leaveButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  leaveButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->leaveButtonPressed();
  }, UIControlEventTouchUpInside);
  footer->addSubview(leaveButton_);
  table_->tableView().setTableFooterView(footer);
}

// Rebuilding from the record also moves a switch back when the service refused the change, since
// the record was left as it was.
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
  // Cells are recycled, so the delegate and index path are set on each use; a stale path would
  // make a switch report the wrong section.
  auto cell = std::dynamic_pointer_cast<GroupInfoTableCell>(table.dequeueReusableCellWithIdentifier(kOptionCellId));
  if (!cell) cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, kOptionCellId);
  cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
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

// The first section has no header; the others get a plain strip whose height comes from
// heightForHeaderInSection, so the view and the reported height agree.
std::shared_ptr<UIView> GroupInfoOptionViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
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

// Each section holds a single row, so its first entry gives the tag. The bounds check covers an
// index path that no longer fits the current sections.
void GroupInfoOptionViewController::didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) {
  if (indexPath.section >= static_cast<int64_t>(sections_.size()) || sections_[indexPath.section].empty()) return;
  changeSwitch(sections_[indexPath.section].front()->tag, control.isOn());
}

void GroupInfoOptionViewController::changeSwitch(int64_t tag, bool on) {
  if (!group_) return;
  // The reminder setting is stored locally with no service request. The record is changed and
  // saved before the redraw, because buildRows asks GroupSqlite for the mute state.
  if (tag == kReminderTag) {
    group_->isIgnoreUnReadMsgCount = !on;
    GroupSqlite().updateGroupInfo(*group_);
    redraw();
    return;
  }
  const bool market = tag == kMarketTag;
  // Market and verification have separate flags, so one may be changed while the other waits. A
  // second change of the same switch is dropped until its answer arrives.
  bool& busy = market ? marketBusy_ : verifyBusy_;
  if (busy) return;
  busy = true;
  // The service's "ispublic" is 0 for a group the market lists; "check" is 1 for
  // a group that verifies its joins.
  const std::string value = market ? (on ? "0" : "1") : (on ? "1" : "0");
  const int64_t type = market ? 7 : 3;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, type, value] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, type, value); },
      [weak, market](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        (market ? screen->marketBusy_ : screen->verifyBusy_) = false;
        const Json* result = reply ? JsonValues::member(*reply, "result") : nullptr;
        const bool ok = result && JsonValues::flag(*result);
        std::string text;
        if (ok) {
          bool& flag = market ? screen->group_->groupMarketVisible : screen->group_->needCheckJoin;
          // The record is flipped only once the service agrees. The busy flag lets through one
          // request per setting, so one success means one flip.
          flag = !flag;
          text = replyText(reply, "msg");
        } else {
          text = replyText(reply, "errorMsg");
          // Only a failure without a message of its own gets a stock text, chosen by whether the
          // network is reachable.
          if (text.empty()) text = BaseAppConfigInfo::isNetWorkReachable() ? kNetworkBusyText : kOfflineText;
        }
        screen->showHint(text);
        // Runs on success and on failure, so the switch ends up matching the record either way.
        screen->redraw();
      });
}

void GroupInfoOptionViewController::showHint(const std::string& text) {
  if (text.empty()) return;
  // An earlier message may have faded the box out, so it is made opaque again before the next one
  // is shown.
  hint_->setAlpha(1);
  hint_->showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
}

// Blocks the ways off the screen while a request runs: the back button, the table with the leave
// button in its footer, and the swipe back. The join button is not covered, so joinButtonPressed
// disables it separately.
void GroupInfoOptionViewController::setTakesTouches(bool on) {
  backButton_->setUserInteractionEnabled(on);
  table_->setUserInteractionEnabled(on);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void GroupInfoOptionViewController::leaveButtonPressed() {
  if (!group_ || !group_->hasJoin) return;
  const std::weak_ptr<UIAlertViewDelegate> delegate =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  // Cancel has index 0 and the confirming button index 1, which is the index clickedButtonAtIndex
  // waits for.
  UIAlertView::create("", mayDismiss() ? kDismissQuestion : kQuitQuestion, delegate, std::string("取消"), {"确定"})
      ->show();
}

void GroupInfoOptionViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  if (buttonIndex == 1) leave();
}

void GroupInfoOptionViewController::leave() {
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The background work holds its own reference to the record, so the record outlives the screen
  // if the screen goes away before the call ends.
  const auto group = group_;
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, group] { return GroupLeaving::quitOrDismiss(*group, uid); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->showHint(reply ? replyText(reply, "msg") : kNoReplyText);
        screen->leaveAnswered(GroupLeaving::succeeded(reply));
      });
}

// A failure gives the touches back so the user can try again. A success leads to the delayed
// return, whether the group was quit or dismissed.
void GroupInfoOptionViewController::leaveAnswered(bool succeeded) {
  spinner_->stopAnimating();
  if (!succeeded) {
    setTakesTouches(true);
    return;
  }
  const bool dismissed = mayDismiss();
  // Quitting leaves a group that can be joined again, so membership is cleared, the leave button
  // gives way to the join button and observers are told with the record as sender. A dismissed
  // group skips all this.
  if (!dismissed) {
    group_->hasJoin = false;
    if (leaveButton_) leaveButton_->setHidden(true);
    joinButton_->setHidden(false);
    joinButton_->setEnabled(true);
    NSNotificationCenter::defaultCenter().postNotificationName(kEscapeNotification, group_.get());
  }
  // The swipe recognizer belongs to the navigation controller and is shared with its other
  // screens, so it must be enabled again before this one goes.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(true);
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  // The delay leaves time to read the hint. The weak reference makes the callback do nothing if
  // the screen is already gone.
  RunLoop::main().performAfter(kLeaveDelay, [weak] {
    if (auto screen = weak.lock()) screen->returnTwoDown();
  });
}

// Goes back past the screen beneath this one. With a stack of four, index 4 - 3 = 1 is the target,
// so the top two are removed. With fewer than three there is no such entry and subtracting would
// wrap around, so it returns to the root instead.
void GroupInfoOptionViewController::returnTwoDown() {
  UINavigationController* nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (stack.size() < 3) {
    nav->popToRootViewControllerAnimated(true);
  } else {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
  }
}

void GroupInfoOptionViewController::joinButtonPressed() {
  // Mirrors the check in leaveButtonPressed: joining needs a loaded group that the user is not in.
  if (!group_ || group_->hasJoin) return;
  joinButton_->setEnabled(false);
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const std::weak_ptr<GroupInfoOptionViewController> weak =
      std::static_pointer_cast<GroupInfoOptionViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Spinner and touches are restored before the outcome is looked at, so both branches start
        // from a usable screen.
        screen->spinner_->stopAnimating();
        screen->setTakesTouches(true);
        if (GroupLeaving::succeeded(reply)) {
          screen->showHint(replyText(reply, "msg"));
          screen->group_->hasJoin = true;
          screen->joinButton_->setHidden(true);
          // Null when the footer was built without a button.
          if (screen->leaveButton_) screen->leaveButton_->setHidden(false);
          NSNotificationCenter::defaultCenter().postNotificationName(kJoinNotification, screen->group_.get());
          // Joining closes just this screen after the delay, unlike leaving, which goes two
          // screens back.
          RunLoop::main().performAfter(kLeaveDelay, [weak] {
            if (auto closing = weak.lock()) GroupScreenChrome::close(*closing);
          });
          return;
        }
        screen->showHint(reply ? replyText(reply, "errorMsg") : kNoReplyText);
        // Enabled again only on failure; after a success the button is hidden, and leaveAnswered
        // enables it when it next appears.
        screen->joinButton_->setEnabled(true);
      });
}
