#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/AccountNotifications.h"
#include "app/account/screens/UserStartView.h"
#include "app/widgets/UITabBarViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"

class MessageCenterView;
class ReadingRecordSync;
class RootClassGroups;
class RootHintBox;
class RootNameCompletion;
class RootShareLinks;
class RootTabGuard;
class RootUpdateCheck;
struct HttpResponse;
class UINavigationController;
class UINavigationViewController;
struct NSNotification;

// The window's root: the tab bar over the four stacks the application delegate
// builds, and the one place through which any screen asks for the login screen,
// the invitation-code screen or the user centre. It guards the tabs that need a
// logged-in user (re-trying a lost login first), remembers the tab that was asked
// for and selects it once the login succeeds, and runs a fixed sequence of
// follow-up work on every change of user. It owns the process-wide hint box, the
// push and present operations other parts use to show a screen from wherever the
// user is, the name-completion dialog, the opening of a class group, the exit
// animation; the update check (`RootUpdateCheck`) and the shared links
// (`RootShareLinks`) are its parts.
//
// The login, invitation, user-centre, name-dialog, start-view and group screens
// belong to other subsystems and are made through the screen registry
// (ScreenMakers). Main thread only, except the update check's own thread.
class RootTabbarViewController : public UITabBarViewController,
                                 public UserStartViewDelegate {
 public:
  // Broadcasts observed.
  static constexpr const char* kUserLoginDismissNotification = "UserLoginDismissNotification";
  static constexpr const char* kUserDidChanged = AccountNotifications::kUserDidChanged;
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  static constexpr const char* kUserInviteCodeNotification = "UserInviteCodeNotification";
  static constexpr const char* kUserLoginCancelNotification = "UserLoginCancelNotification";
  static constexpr const char* kToPresentUserCenterComponent = "ToPresentUserCenterComponent";
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  static constexpr const char* kRecBookInfoToServer = "RecBookInfoToServer";
  static constexpr const char* kCheckUpdateAppVersionNotification = "CheckUpdateAppVersionNotification";
  static constexpr const char* kForceCheckUpdateAppVersionNotification = "ForceCheckUpdateAppVersionNotification";
  static constexpr const char* kUpdateUserDataWhenAppGetToVersion7 = "UpdateUserDataWhenAppGetToVersion7.0";
  static constexpr const char* kGetInGroupSection = "getInGroupSection";
  static constexpr const char* kInitClassGroupInfo = "initClassGroupInfo";
  // Posted.
  static constexpr const char* kRevortInViewNotification = "revortInViewNotification";

  static constexpr const char* kNeedVerifyKey = "currentUserNeedVerify";

  static std::shared_ptr<RootTabbarViewController> create();
  ~RootTabbarViewController() override;

  // --- the screen -----------------------------------------------------------------
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // --- user changes ---------------------------------------------------------------
  // The user-change sequence, in its order.
  void userDidChanged();
  // After a background login: the group data and the forced page only.
  void autoLoginThreadOver();
  // Called with the name of each step of the two sequences as it runs (tests).
  void setStepObserver(std::function<void(const std::string&)> observer) { stepObserver_ = std::move(observer); }

  // --- login, invitation and user centre ------------------------------------------
  // The notification's number (0 when it carries none) is the login id asked for.
  void showLoginComponent(const NSNotification& notification);
  void toPresentloginViewControllerWithLoginID(int64_t loginId);
  void loginControllerDismiss(bool succeeded);
  void showInviteCodeComponent(const NSNotification& notification);
  void UserloginCancel();
  // A new login stack (the previous one is dropped).
  std::shared_ptr<UINavigationViewController> initLoginComponentWithLoginID(int64_t loginId, int32_t userLoginType);
  std::shared_ptr<UINavigationViewController> userLoginViewController() const { return navLoginViewController_; }
  void createUserCenterView();
  void showUserCenterView();
  void forcePopUserCenterComponent();
  std::shared_ptr<UIViewController> userCenterViewViewController() const { return userCenterViewViewController_; }

  // --- the first-start view (made through the registry; the root is its delegate) ----
  void showUserStartView();
  void dismissUserStartView();
  void triggerLoginEventInStartView();
  void triggerTryEventInStartView();
  void triggerLoginEventInStartView(UserStartView&) override { triggerLoginEventInStartView(); }
  void triggerTryEventInStartView(UserStartView&) override { triggerTryEventInStartView(); }
  UIView* userStartView() const;

  // --- name completion (RootNameCompletion) and the forced page ------------------------
  RootNameCompletion& nameCompletion() const { return *nameCompletion_; }
  // A login refused with -5 and a page configuration opens that page for good.
  void forceIntoWebCompenentIfNeeded();

  // --- the hint box ---------------------------------------------------------------
  RootHintBox& hintBox() const { return *hintBox_; }

  // --- tabs -----------------------------------------------------------------------
  // The guard of the tabs that need a login, the tab bar's delegate.
  RootTabGuard& tabGuard() const { return *tabGuard_; }
  void switchCurrentSelectedTab();
  long getMyAppTabIndex() const;
  void resetRootTableBarItems();

  // --- showing screens from anywhere ----------------------------------------------------
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  void customPresentStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated,
                                            std::function<void()> completion = {});
  void reversePushAnimation(UIViewController& screen);

  // --- groups opened from outside (RootClassGroups) -------------------------------------
  RootClassGroups& classGroups() const { return *classGroups_; }

  // --- shared links and kiosk books (RootShareLinks) --------------------------------------
  // A link of the share scheme: the way is cleared (a presented screen closes), then
  // the share links open it.
  void onOpenShareMediaByProtocolWithURLString(const std::string& link);
  RootShareLinks& shareLinks() const { return *shareLinks_; }

  // --- the reading-record sync (ReadingRecordSync) ------------------------------------
  void asyGetBookListInfo();
  ReadingRecordSync& readingRecords() const { return *readingRecords_; }

  // --- duties that come with their own subsystems (entry points) ------------------------
  void updatePetalInfo();

  // Shrinks the window away, then the application ends.
  void exitApplication();
  // The current uid, else the user name.
  static std::string userID();

  // --- the update check (RootUpdateCheck) ------------------------------------------
  RootUpdateCheck& updateCheck() const { return *updateCheck_; }

 protected:
  RootTabbarViewController();

 private:
  std::shared_ptr<RootTabbarViewController> self();
  void makeParts();
  void addObserverForNotification();
  void step(const char* name);
  UINavigationController* selectedNavigation() const;

  std::shared_ptr<UINavigationViewController> navLoginViewController_;
  std::shared_ptr<UIViewController> userCenterViewViewController_;
  std::shared_ptr<UIViewController> userStartView_;
  int64_t userStartKind_ = 0;
  std::shared_ptr<ReadingRecordSync> readingRecords_;
  std::shared_ptr<RootUpdateCheck> updateCheck_;
  std::shared_ptr<RootShareLinks> shareLinks_;
  std::shared_ptr<RootHintBox> hintBox_;
  std::shared_ptr<RootTabGuard> tabGuard_;
  std::shared_ptr<RootClassGroups> classGroups_;
  std::shared_ptr<RootNameCompletion> nameCompletion_;
  bool hasAppeared_ = false;
  bool observesVersion7_ = false;
  std::function<void(const std::string&)> stepObserver_;
};
