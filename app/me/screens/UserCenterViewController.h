#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/me/data/UserCenterLookups.h"
#include "app/me/screens/UserCenterView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class NextActionResume;

// The me page ("账号"), which the root pushes onto the selected tab's stack and keeps
// for the life of the process. It owns the me page view and carries out what the
// view asks for by action code: the screens of this and other subsystems (those of
// others by name), the borrowing links and the account-name check before the
// password screen, the cache clearing and the petal popup. Actions that need a
// login or the network pass their gates first; three of them are resumed after a
// login asked for on the spot.
class UserCenterViewController : public UIViewController, public UserCenterViewDelegate, public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreenName = "UserCenterViewController";
  static constexpr const char* kLoggingInText = "正在登录中";
  static constexpr const char* kLoggingInWaitText = "正在登录，请稍候...";
  static constexpr const char* kNetworkText = "亲，您的网络出错了哦";
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kEmptyContentText = "相关内容为空！";
  static constexpr const char* kNeedLoginText = "您还没有登录，请登录后再试试吧";
  static constexpr const char* kClearingText = "正在清除";
  static constexpr const char* kClearedText = "清除成功";
  static constexpr const char* kNoPetalsText =
      "你可以通过订阅专题、小组发话题、写笔记及跟好友聊天，这样您就可以看到您的成长值了";
  static constexpr const char* kForceCheckUpdate = "ForceCheckUpdateAppVersionNotification";
  static constexpr long kNeedLoginAlertTag = 20150303;
  // Pending-action types of the actions resumed after a login.
  static constexpr int32_t kBorrowInfoAction = 20;
  static constexpr int32_t kScanHistoryAction = 21;
  static constexpr int32_t kStudyHistoryAction = 22;

  UserCenterViewController();
  ~UserCenterViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // UserCenterViewDelegate
  void dissmissUserCenterView() override;
  void userCenterAction(int32_t code) override;
  void userCenterPetalTapEventWithPetalInfo(std::shared_ptr<PetalInfo> info) override;

  // The operations no action code of the page's own rows reaches.
  void showBorrowInfo();
  void showScanHistory();
  void showStudyHistory();
  void showFeedbackComponent();
  void showSetupView();
  void showMyFansView();
  void showUserPswdSetupView();
  void clearAppDataCache();

  // UIAlertViewDelegate: the login alert.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  UserCenterView* userCenterView() const { return userCenterView_.get(); }
  MessageCenterView& hintBox() const { return *hintBox_; }
  MessageCenterView& clearBox() const { return *clearBox_; }
  bool isClearCache() const { return isClearCache_; }
  int32_t prViewTag() const { return prViewTag_; }
  int32_t pendingActionType() const;
  // How many cache clearings started.
  int clearingsStarted() const { return clearingsStarted_; }

 private:
  std::shared_ptr<UserCenterViewController> self();
  // Gate A: a login running or nobody logged in stops the action.
  bool passesLoginGate();
  // Gate N: no network stops the action.
  bool passesNetworkGate();
  // Gate L: without a logged-in user type the action waits for a login.
  bool passesPendingLoginGate(int32_t actionType);
  void checkIfNeedLogin();
  void showNeedLoginAlert();
  void showLoginComponent();
  void resumeAction(int32_t type);
  // The lookups' answers (UserCenterLookups), shown.
  void borrowInfoEnded(const Json& links);
  void nameCheckEnded(const UserCenterLookups::NameCheck& check);
  void push(std::shared_ptr<UIViewController> screen, bool hideTabBar = true);
  void showMessage(const std::string& text);
  void showAndDismissMessage(const std::string& text);
  void closeMessage();
  void showAlert(const std::string& text);
  void logEvent(const char* name, const char* detail);

  std::shared_ptr<UserCenterView> userCenterView_;
  std::shared_ptr<NextActionResume> nextActionInfo_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<MessageCenterView> clearBox_;
  std::shared_ptr<UIAlertView> alert_;
  PerformToken hintDismissal_;
  bool isClearCache_ = false;
  int clearingsStarted_ = 0;
  int32_t prViewTag_ = 0;
  std::vector<NSNotificationCenter::ObserverToken> tokens_;
};
