/*
 * Connects the chat kit's callbacks to the messages tab's badge, the sounds and the reminder
 * counter in the settings. At launch `getDataWithPage` sets that counter from a background fetch,
 * and `getUnReadMailCount` then adds the mailbox's unread mail to it. `setBadgeValueCount`
 * combines the counter with the chats' unread counts, and is run again after logins and counter
 * changes. Asynchronous work holds this object weakly, so a late answer finds nothing to update
 * once it is gone.
 */
#include "app/messages/screens/ChatKitLaunchDelegate.h"

#include <algorithm>

#include "app/messages/data/MessageCentreModel.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/mail/data/Mailconnect.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UIBarItem.h"

namespace chat_kit_launch_detail {

EMChatManager& launchKit() { return EaseMob::sharedInstance().chatManager(); }

void logOffQuietly() { launchKit().asyncLogoffWithUnbindDeviceToken(false, [](const Json&, const EMErrorPtr&) {}); }

}  // namespace chat_kit_launch_detail

ChatKitLaunchDelegate::ChatKitLaunchDelegate(TabItem messagesTabItem)
    : messagesTabItem_(std::move(messagesTabItem)) {}

// The kit is shared and outlives this object, so the registration is withdrawn here.
ChatKitLaunchDelegate::~ChatKitLaunchDelegate() { chat_kit_launch_detail::launchKit().removeDelegate(this); }

// Removing first means a repeated call still leaves one registration. The kit is given a weak
// pointer, so this object must already be owned by a `shared_ptr`; a call from the constructor
// would pass an empty one.
void ChatKitLaunchDelegate::registerEaseMobNotification() {
  unRegisterEaseMobNotification();
  chat_kit_launch_detail::launchKit().addDelegate(weak_from_this());
}

void ChatKitLaunchDelegate::unRegisterEaseMobNotification() {
  chat_kit_launch_detail::launchKit().removeDelegate(this);
}

// With 4 unread in listed chats and 3 reminders the badge is made from 7. Course chats are not
// added to this sum; their records travel in the notification.
void ChatKitLaunchDelegate::setBadgeValueCount() {
  const auto unread = MessageCentreModel::unreadCounts(chat_kit_launch_detail::launchKit().conversations());
  const int64_t total = unread.listed + BaseAppConfigInfo::getNoticeUnReadCount();
  // A total of 0 clears the badge: a badge left over from counts that are gone
  // would tell of messages that no longer wait.
  if (const auto item = messagesTabItem_ ? messagesTabItem_() : nullptr)
    item->setBadgeValue(MessageCentreModel::tabBadgeText(total));
  // Posted even when there is no tab item to carry a badge.
  NSNotificationCenter::defaultCenter().postNotificationName(MessageCentreModel::kCourseUnreadNotification, nullptr,
                                                             unread.courseRecords);
}

void ChatKitLaunchDelegate::getDataWithPage() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::weak_ptr<ChatKitLaunchDelegate> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid] { return MessageCentreModel::startupNoticeCount(ReminderSources::fetch(uid)); },
      [weak](auto count) {
        // Without a count the stored counter is left as it was, and the mailbox is not asked
        // either.
        if (!count) return;
        const auto self = weak.lock();
        if (!self) return;
        // The counter is overwritten before the mailbox is asked, because the mail is added on
        // top: 3 reminders and then 2 mails give 5. In the other order the mail would be lost.
        BaseAppConfigInfo::setNoticeUnReadCount(*count);
        if (*count >= 1) self->setBadgeValueCount();
        self->getUnReadMailCount();
      });
}

void ChatKitLaunchDelegate::getUnReadMailCount() {
  if (!MessageCentreModel::mailboxBound()) return;
  auto check = std::make_shared<Mailconnect>();
  const std::weak_ptr<ChatKitLaunchDelegate> weak = weak_from_this();
  // The callback holds `check` to keep the connection object alive with it. A count below 1
  // changes nothing, so the badge is not redrawn.
  check->startConnect([weak, check](int64_t count, std::optional<double>) {
    const auto self = weak.lock();
    if (!self || count < 1) return;
    BaseAppConfigInfo::setNoticeUnReadCount(BaseAppConfigInfo::getNoticeUnReadCount() + count);
    self->setBadgeValueCount();
  });
}

// True for a group missing from the kit's ignored list, so an unknown id counts as not muted.
bool ChatKitLaunchDelegate::needShowNotification(const std::string& groupId) {
  const auto ignored = chat_kit_launch_detail::launchKit().ignoredGroupIds();
  return std::find(ignored.begin(), ignored.end(), groupId) == ignored.end();
}

void ChatKitLaunchDelegate::playSoundAndVibration() {
  EMCDDeviceManager& device = EMCDDeviceManager::sharedInstance();
  device.playNewMessageSound();
  device.playVibration();
}

// Automatic login comes in two steps: here the stored data is loaded, and `didAutoLoginWithInfo`
// then asks for the group list. An error in either step logs off.
void ChatKitLaunchDelegate::willAutoLoginWithInfo(const Json&, const EMErrorPtr& error) {
  if (error) {
    chat_kit_launch_detail::logOffQuietly();
  } else {
    chat_kit_launch_detail::launchKit().loadDataFromDatabase();
  }
}

void ChatKitLaunchDelegate::didAutoLoginWithInfo(const Json&, const EMErrorPtr& error) {
  if (error) {
    chat_kit_launch_detail::logOffQuietly();
  } else {
    chat_kit_launch_detail::launchKit().asyncFetchMyGroupsList();
  }
  // Runs after a failed login too, so the badge is brought up to date in both cases.
  setBadgeValueCount();
}

void ChatKitLaunchDelegate::didLoginWithInfo(const Json&, const EMErrorPtr&) { setBadgeValueCount(); }

void ChatKitLaunchDelegate::didLoginFromOtherDevice() {
  chat_kit_launch_detail::launchKit().asyncLogoffWithUnbindDeviceToken(
      false, [](const Json&, const EMErrorPtr&) { Log::info("didLoginFromOtherDevice"); });
}

void ChatKitLaunchDelegate::didReceiveMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message) return;
  // The muted list is consulted for group messages only; a single chat's message always plays.
  if (message->isGroup() && !needShowNotification(message->conversationChatter())) return;
  playSoundAndVibration();
}

void ChatKitLaunchDelegate::willAutoReconnect() { Log::info("willAutoReconnect"); }

void ChatKitLaunchDelegate::didAutoReconnectFinishedWithError(const EMErrorPtr& error) {
  // The description is read only when there is an error; a null one is logged as "nil".
  Log::info(error ? "didAutoReconnectFinishedWithError:" + error->description()
                  : "didAutoReconnectFinishedWithError:nil");
}
