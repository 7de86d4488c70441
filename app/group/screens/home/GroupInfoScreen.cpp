/*
 * Carries the common behaviour of a group screen: building the controls, loading the group,
 * sending changes, joining, and following a rename. A derived screen calls buildChrome() before
 * anything else here, since the other methods use the controls it makes, then getGroupInfo(),
 * which ends in groupArrived() or the reload view. Requests copy what they need, run on a global
 * queue and come back through a weak pointer, so a reply for a closed screen is dropped. The flags
 * loading_, joining_ and the caller's busy flag each keep a second request of the same kind from
 * starting.
 */
#include "app/group/screens/home/GroupInfoScreen.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"

GroupInfoScreen::GroupInfoScreen(const char* title) : title_(title) {}

// Takes back the rename registration made in buildChrome().
GroupInfoScreen::~GroupInfoScreen() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<GroupInfoScreen> GroupInfoScreen::weakScreen() {
  return std::static_pointer_cast<GroupInfoScreen>(sharedController());
}

// A null reply, a missing key and a value that has no text form all give an empty string, which
// showHint() in turn ignores.
std::string GroupInfoScreen::replyText(const Json* reply, const char* key) {
  const Json* value = reply ? DictionaryValues::member(*reply, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : "";
}

std::string GroupInfoScreen::networkText() {
  return BaseAppConfigInfo::isNetWorkReachable() ? kNetworkBusyText : kOfflineText;
}

void GroupInfoScreen::buildChrome() {
  UIView& root = GroupScreenChrome::greyPage(*this);
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  auto self = std::static_pointer_cast<GroupInfoScreen>(sharedController());
  // The button and reload callbacks capture this weak pointer, so the controls the screen owns do
  // not keep the screen alive in return.
  const auto weak = weakScreen();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  bar_->setTitle(title_);
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(backButton_);
  joinButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  joinButton_->setFrame(CGRectMake(area.size.width - 60, barHeight - 42, 60, 40));
  joinButton_->setBackgroundColor(UIColor::clearColor());
  joinButton_->setTitle(kJoinTitle, UIControlStateNormal);
  joinButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  joinButton_->titleLabel()->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  // Starts hidden, and nothing in this class shows it; a derived screen has to do so once it knows
  // that the group can be joined.
  joinButton_->setHidden(true);
  joinButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->joinButtonPressed();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(joinButton_);
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->cancelPullDownRefresh();
  table_->cancelPullUpRefresh();
  table_->setDataSource(self);
  table_->setDelegate(self);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setShowsVerticalScrollIndicator(false);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setHidden(true);
  root.addSubview(table_);

  spinner_ = GroupScreenChrome::addSpinner(root, 20);

  reload_ = GroupScreenChrome::addReloadView(
      root, CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight), [weak] {
        if (auto screen = weak.lock()) screen->getGroupInfo();
      });

  hint_ = ScreenParts::addHintBox(root);

  NSNotificationCenter::defaultCenter().addObserver(self, &GroupInfoScreen::nameChanged,
                                                    EditInfoViewController::kNameChangedNotification);
}

// Compares by address, so only a rename of the very record this screen holds counts; another
// object for the same group is ignored.
void GroupInfoScreen::nameChanged(const NSNotification& notification) {
  // The rename screen changes the shared record itself.
  if (group_ && notification.object == group_.get()) groupRenamed();
}

void GroupInfoScreen::getGroupInfo() {
  if (loading_) return;
  loading_ = true;
  spinner_->startAnimating();
  // The user and group ids are copied here, before the work is queued, so that the request closure
  // touches no member of the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupId_;
  const auto weak = weakScreen();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::getGroupInfoWithUid(uid, "", groupId, 100, 0, ""); },
      [weak](GroupAPI::Result result) {
        auto screen = weak.lock();
        if (!screen) return;
        // A load counts only when there is a result, it reports success and it carries a group. A
        // refused load passes on its "errorMsg"; with no result at all the text stays empty and
        // just the reload view appears.
        const bool ok = result && result->result() && result->groupInfo;
        const std::string error = result && !ok ? replyText(&result->values, "errorMsg") : "";
        screen->groupLoaded(ok ? result->groupInfo : nullptr, error);
      });
}

void GroupInfoScreen::groupLoaded(std::shared_ptr<GroupInfo> group, const std::string& errorMsg) {
  // Cleared before the outcome is looked at, or the reload view's callback would find the load
  // still running and do nothing. A failed load leaves an earlier group_ in place.
  loading_ = false;
  spinner_->stopAnimating();
  if (!group) {
    showHint(errorMsg);
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    return;
  }
  group_ = std::move(group);
  groupArrived();
}

// A call made while *busy is set, or before a group is loaded, is dropped without a hint. The
// pointer is written again when the reply arrives, so it must point to a member of the screen and
// not to a local variable.
void GroupInfoScreen::sendChange(int64_t type, std::string value, bool* busy, ChangeAccepted accepted) {
  if (*busy || !group_) return;
  *busy = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakScreen();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, type, value] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, type, value); },
      [weak, busy, accepted = std::move(accepted)](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        *busy = false;  // a flag of the screen, alive while the screen is
        const Json* answer = reply ? &*reply : nullptr;
        const Json* result = answer ? DictionaryValues::member(*answer, "result") : nullptr;
        std::string hint;
        if (result && JsonValues::flag(*result)) {
          hint = replyText(answer, "msg");
          // Runs before the hint is shown and the rows are refreshed, so the callback can update
          // the record for refreshRows() to read and can still replace the text. An empty text
          // shows no hint.
          accepted(*answer, hint);
        } else if (!answer) {
          hint = screen->noAnswerText();
        } else {
          hint = replyText(answer, "errorMsg");
          if (hint.empty()) hint = screen->networkText();
        }
        screen->showHint(hint);
        screen->refreshRows();
        // This method never starts the spinner; a caller that started it gets it stopped here,
        // whatever the outcome.
        screen->spinner_->stopAnimating();
      });
}

void GroupInfoScreen::joinButtonPressed() {
  if (!group_ || group_->hasJoin || joining_) return;
  joining_ = true;
  joinButton_->setEnabled(false);
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakScreen();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Everything locked for the request is released before the reply is examined, so the early
        // returns below leave a usable screen on which the user can try again.
        screen->joining_ = false;
        screen->spinner_->stopAnimating();
        screen->joinButton_->setEnabled(true);
        screen->setTakesTouches(true);
        if (!reply) {
          screen->showHint(kNoReplyText);
          return;
        }
        if (!GroupLeaving::succeeded(reply)) {
          screen->showHint(replyText(&*reply, "errorMsg"));
          return;
        }
        screen->showHint(replyText(&*reply, "msg"));
        // Set before joined() and the notification, so that whoever reacts to either already finds
        // the record marked as joined.
        screen->group_->hasJoin = true;
        screen->joinButton_->setHidden(true);
        screen->joined();
        NSNotificationCenter::defaultCenter().postNotificationName(kJoinNotification, screen->group_.get());
        // The delay leaves the hint on view for a moment. The user may leave the screen in that
        // time, hence the weak pointer.
        RunLoop::main().performAfter(kLeaveDelay, [weak] {
          if (auto leaving = weak.lock()) GroupScreenChrome::close(*leaving);
        });
      });
}

void GroupInfoScreen::showHint(const std::string& text) {
  if (text.empty()) return;
  // Views brought to the front later, such as the reload view, would otherwise cover the hint box.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, hintSeconds_);
}

// The join button is not covered, which is why joinButtonPressed() disables it separately. Each
// call with false needs a matching call with true, because the swipe recognizer belongs to the
// navigation controller and not to this screen.
void GroupInfoScreen::setTakesTouches(bool on) {
  backButton_->setUserInteractionEnabled(on);
  table_->setUserInteractionEnabled(on);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}
