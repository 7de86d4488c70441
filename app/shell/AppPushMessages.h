#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/push/Message.h"
#include "app/shell/push/MessageAdapter.h"
#include "platform/core/Json.h"

class AppDelegate;
class UIAlertView;
class UIApplication;

// The pushes that reach the application: the message of each (the last one is the
// current message), an alert per push while nothing keeps the user busy, and the
// message opened by its type once the user asks (its body fetched first, with the
// application's hint box meanwhile) on the root's selected stack. A chat push selects
// the messages tab instead. Held by the application's delegate, which answers the
// alerts; main thread.
class AppPushMessages : public MessageAdapterDelegate {
 public:
  explicit AppPushMessages(AppDelegate& owner);
  ~AppPushMessages() override;

  // A push while the application runs: the alert, unless a chat push or a busy user.
  void didReceiveRemoteNotification(UIApplication& application, const Json& userInfo);
  // A push that opened the application: opened at once, no alert.
  void handleLaunchNotification(const Json& launchOptions);
  // The push alert's answer ("查看" is button 1).
  void pushAlertDismissed(const UIAlertView& alert, long buttonIndex);
  // The message of the last push (overwritten by each).
  const Message& currentMessage() const { return currentMessage_; }
  void showMessageDetail(const Message& message);

  void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) override;
  void MessageAdapterDidFailed() override;

 private:
  void fillCurrentMessage(const Json& payload);
  // The message of a push alert, which then leaves the list; nothing for another alert.
  std::optional<Message> takePushAlertMessage(const UIAlertView& alert);
  void showFetchFailure();
  // This part as the adapters' delegate, alive as long as the application's delegate.
  std::weak_ptr<MessageAdapterDelegate> asDelegate();

  AppDelegate& owner_;
  Message currentMessage_;
  // The push alerts on show, each with the message its "查看" opens: pushes that arrive
  // together each keep their own.
  std::vector<std::pair<std::shared_ptr<UIAlertView>, Message>> pushAlerts_;
  // The last push alert shown, held while it is answered.
  std::shared_ptr<UIAlertView> shownAlert_;
};
