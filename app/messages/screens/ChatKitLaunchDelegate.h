#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/chat/IChatManagerDelegate.h"

class UITabBarItem;

// What the application delegate does with the chat kit from launch on: the
// reminder count of the launch, the messages tab's badge with the course chats'
// counts, and the kit's login and message callbacks (automatic login, a login on
// another device, the new-message sound). Main thread only.
class ChatKitLaunchDelegate : public IChatManagerDelegate,
                              public std::enable_shared_from_this<ChatKitLaunchDelegate> {
 public:
  using TabItem = std::function<std::shared_ptr<UITabBarItem>()>;
  explicit ChatKitLaunchDelegate(TabItem messagesTabItem);
  ~ChatKitLaunchDelegate() override;

  // Registers with the shared kit exactly once.
  void registerEaseMobNotification();
  void unRegisterEaseMobNotification();

  // The messages tab's badge from the listed chats and the reminder counter, and
  // the course chats' counts posted.
  void setBadgeValueCount();
  // The launch's reminder count: the three requests in the background, the counter
  // and the badge on the main queue, then the bound mailbox's unread mail.
  void getDataWithPage();
  void getUnReadMailCount();

  // A message plays a sound unless it is from a group whose pushes are muted.
  static bool needShowNotification(const std::string& groupId);
  static void playSoundAndVibration();

  void willAutoLoginWithInfo(const Json& info, const EMErrorPtr& error) override;
  void didAutoLoginWithInfo(const Json& info, const EMErrorPtr& error) override;
  void didLoginWithInfo(const Json& info, const EMErrorPtr& error) override;
  void didLoginFromOtherDevice() override;
  void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override;
  void willAutoReconnect() override;
  void didAutoReconnectFinishedWithError(const EMErrorPtr& error) override;

 private:
  TabItem messagesTabItem_;
};
