#pragma once

#include "app/webapp/data/ResSubscriptionRequests.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"

class QMResInfo;
class ResControlInfo;
class UIViewController;

// What a screen that hosts service pages lends the subscription commands: the
// page's answers, its hint layer, its push, its function dispatcher and the two
// flags the commands touch. The web-app host and the home tab are such screens.
class ResSubscriptionCommandsHost {
 public:
  virtual ~ResSubscriptionCommandsHost() = default;
  virtual void postToPage(const std::string& name, const Json& userInfo) = 0;
  virtual void showMessage(const std::string& text) = 0;
  virtual void dismissMessageWithNoAnimate() = 0;
  virtual void displayMessageAtBottom(const std::string& text) = 0;
  // Pushed with the bottom bar hidden.
  virtual void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated) = 0;
  // The access gate, then the resource's native screen.
  virtual void openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                                      const std::shared_ptr<ResControlInfo>& control) = 0;
  // The screen's own change: its next appearance sends the page no refresh.
  virtual void clearNeedPostRefresh() = 0;
  // The folder a subscription that skips the picker goes into (-1 the top level).
  virtual int64_t subscriptionFolderId() const { return -1; }
  // The slot that keeps a removal while its alert is up.
  virtual Json& pendingUserInfo() = 0;
};

// The page commands of subscriptions, one core for every screen that hosts the
// service's pages: "CLIENT_APP_SUBSCRIPTION_STATUS", "CLIENT_RES_SUBSCRIPTION_STATUS",
// "CLIENT_SUBSCRIBE_RES" (through the folder picker, type 1, unless the page says
// "ignoreFolder"), "CLIENT_REMOVE_RES" (after a confirmation) and "CLIENT_OPEN_RES"
// (the control table fetched at most once per command). Requests go to the apps
// service, signed, on the high-priority queue; answers, broadcasts and store
// writes happen on the main queue. A payload that is not a dictionary is ignored.
// Made by the screen with create(); holds the screen weakly. Main thread.
class ResSubscriptionCommands : public MoveToFolderViewDelegate,
                                public UIAlertViewDelegate,
                                public std::enable_shared_from_this<ResSubscriptionCommands> {
  struct Passkey {};

 public:
  static constexpr const char* kAppStatus = "CLIENT_APP_SUBSCRIPTION_STATUS";
  static constexpr const char* kResStatus = "CLIENT_RES_SUBSCRIPTION_STATUS";
  static constexpr const char* kSubscribe = "CLIENT_SUBSCRIBE_RES";
  static constexpr const char* kRemove = "CLIENT_REMOVE_RES";
  static constexpr const char* kOpen = "CLIENT_OPEN_RES";

  static constexpr const char* kCataListPath = ResSubscriptionRequests::kCataListPath;
  static constexpr const char* kAddSubscribePath = ResSubscriptionRequests::kAddSubscribePath;
  static constexpr const char* kCancelSubscribePath = ResSubscriptionRequests::kCancelSubscribePath;
  static constexpr const char* kDidCreateResSite = "didCreateResSite";
  static constexpr const char* kDidRemoveResSite = "didRemoveResSite";

  static constexpr const char* kWaitText = "请稍候";
  static constexpr const char* kAddingText = "正在添加";
  static constexpr const char* kRemovingText = "正在删除";
  static constexpr const char* kControlFetchFailedText = "权限认证失败！";
  static constexpr const char* kRemoveTopicText = "真的要删除专题吗(>﹏<)";
  static constexpr const char* kRemoveCourseText = "真的要删除课程吗(>﹏<)";
  static constexpr const char* kRemoveFolderText = "真的要删除文件夹吗(>﹏<)";
  static constexpr const char* kUnsubscribeText = "真的要取消订阅吗(>﹏<)";
  static constexpr long kRemoveAlertTag = 200;

  static std::shared_ptr<ResSubscriptionCommands> create(std::weak_ptr<ResSubscriptionCommandsHost> host);
  ResSubscriptionCommands(Passkey, std::weak_ptr<ResSubscriptionCommandsHost> host);

  void feedBackSubscripedAppWithUserInfor(const Json& userInfo);
  void feedBackSubscripedResWithUserInfor(const Json& userInfo);
  void addToResSubscriptionWithUserInfor(const Json& userInfo);
  void removeResSubscriptionWithUserInfor(const Json& userInfo, bool withConfirm);
  void openResSubscriptionWithUserInfor(const Json& userInfo);
  // The folder picker for the item (event type 1 picks the folder of a new subscription).
  void moveToFolderWithDataInfo(const Json& item, int64_t eventType);
  // The picker's answer for the item it was opened with.
  void subscribeIntoFolder(const Json& item, int64_t parentFid);

  // The confirmation text of a removal by the item's category and owner.
  static std::string removalQuestion(const Json& item);
  // The app id of "CLIENT_APP_SUBSCRIPTION_STATUS": "appid", else the lower-hex
  // MD5 of a web "appurl" longer than 5 characters; "" without either.
  static std::string appIdOf(const Json& item);

  // MoveToFolderViewDelegate
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController& picker, int64_t parentFid) override;
  void moveToFolderViewDidTriggerCancelEventWithMsg(MoveToFolderViewController&, const std::string&) override {}
  // UIAlertViewDelegate (the removal's confirmation)
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void openResource(const Json& userInfo, bool listFetched);
  void removeResSubscription(const Json& userInfo);

  std::weak_ptr<ResSubscriptionCommandsHost> host_;
  Json pickerItem_;
  int64_t pickerEventType_ = 0;
};
