#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/AccountNotifications.h"
#include "app/account/UserStartView.h"
#include "app/me/VersionUpdateAlertView.h"
#include "app/account/CompleteInforPanel.h"
#include "app/widgets/UITabBarViewController.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/share/WXApi.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class PersonInfo;
class ReadingRecordSync;
class book_info;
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
// animation and the update check (RootTabbarUpdateCheck.cpp).
//
// The login, invitation, user-centre, name-dialog, start-view and group screens
// belong to other subsystems and are made through the screen registry
// (ScreenMakers). Main thread only, except the update check's own thread.
class RootTabbarViewController : public UITabBarViewController,
                                 public UITabBarControllerDelegate,
                                 public VersionUpdateAlertViewDelegate,
                                 public CompleteInforDelegate,
                                 public UserStartViewDelegate,
                                 public UIAlertViewDelegate,
                                 public WXApiDelegate {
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

  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kSubmittingText = "资料提交中，请稍候...";
  static constexpr const char* kParseErrorText = "解析数据出错，请检查您的网络";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kUpdateNotesTitle = "更新说明";
  static constexpr const char* kNewVersionTitleFormat = "发现新版本%@";
  static constexpr const char* kInstallLinkScheme = "itms-services://";
  static constexpr const char* kNeedVerifyKey = "currentUserNeedVerify";
  static constexpr const char* kUpdateUserPath = "/apis/user/updateUser";
  static constexpr double kMessageSeconds = 2;
  static constexpr double kNameSubmitTimeout = 15;
  static constexpr double kUpdateCheckTimeout = 20;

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

  // --- name completion and the forced page -------------------------------------------
  void forceCompleteUserName();
  void showUserCompleteInforView();
  void didTriggerUserInforSubmitEventWihtName(const std::string& name) override;
  void didTriggerUserInforCancelEvent() override;
  UIView* userCompleteInforView() const;
  // A login refused with -5 and a page configuration opens that page for good.
  void forceIntoWebCompenentIfNeeded();

  // --- the hint box ---------------------------------------------------------------
  void createMessageView();
  void showMessage(const std::string& text);
  void dismissMessageView();
  void showAndDismissMessage(const std::string& text);
  void dismissMessageWithNoAnimate();
  MessageCenterView* messageView() const { return messageView_.get(); }

  // --- tabs -----------------------------------------------------------------------
  bool shouldSelectViewController(UITabBarController& tabs, UIViewController& tab) override;
  void didSelectViewController(UITabBarController& tabs, UIViewController& tab) override;
  void doTheNextSelectEvent();
  void switchCurrentSelectedTab();
  long getMyAppTabIndex() const;
  UIViewController* navToBeSelected() const { return navToBeSelected_.lock().get(); }
  bool isReloginRunning() const { return reloginRunning_; }
  static bool isAllowedNotification();
  static bool isSystemVersioniOS8orLater();
  void resetRootTableBarItems();

  // --- showing screens from anywhere ----------------------------------------------------
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
  void customPresentStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated,
                                            std::function<void()> completion = {});
  void reversePushAnimation(UIViewController& screen);

  // --- groups opened from outside ------------------------------------------------------
  void showGroupSectionWithInfo(const Json& info);
  void getInGroupSection(const NSNotification& notification);
  void initClassGroupInfo(const NSNotification& notification);
  void resetClassGroupStatus();
  const Json& classGroupInfo() const { return classGroupInfo_; }
  const Json& classGroupRecord() const { return classGroupRecord_; }

  // --- shared links and kiosk books (RootTabbarShareLinks.cpp) ----------------------------
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kShareInforFailedText = "获取资源信息失败!";
  static constexpr const char* kKioskBookNotFoundText = "抱歉，没有查到此书!";
  static constexpr const char* kBookOnShelfFormat = "《%@》已在本地书架中";
  static constexpr const char* kBookPutOnShelfText = "图书已放到书架了，快去看看吧";
  static constexpr const char* kShareSucceededText = "分享成功";
  static constexpr double kShareRequestTimeout = 15;
  static constexpr double kStoreBookDelay = 0.5;
  static constexpr long kPutOnShelfAlertTag = 1501;
  // A kiosk lookup's outcome: the book, or the lookup's text (may be empty).
  struct DudaBookResult {
    std::shared_ptr<book_info> book;
    std::string message;
  };
  // The book store's kiosk lookup (blocking; run on the lookup thread). Until the
  // book store installs its own, every lookup fails without a text.
  using DudaBookLookup = std::function<DudaBookResult(const std::string& address)>;
  static void setDudaBookLookup(DudaBookLookup lookup);

  // A link of the share scheme: the way is cleared (a presented screen closes), then it opens.
  void onOpenShareMediaByProtocolWithURLString(const std::string& link);
  void openShareMediaWithURLString(const std::string& link);
  // The value of `key` in the address's query: the part after the first "?", pairs
  // split at "&", a pair counting only when it splits into exactly two at "=";
  // the first pair with the key wins.
  static std::optional<std::string> parseUrl(const std::string& address, const std::string& key);
  const std::string& shareOriginateFrom() const { return shareOriginateFrom_; }
  const Json& pendingShareLinks() const { return arrShareRequestInfor_; }
  void showSharedShuChengBook(const Json& description);
  void showAlertViewOnGetShareInforFaild();
  void downloadDuDaBook(const std::string& address);
  void putBookToGlobalShelf(const std::shared_ptr<book_info>& book);
  void getBookInfoFailedWithMessage(const std::string& text);
  void scanButtonPressed();
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void onReq(const BaseReq& request) override;
  void onResp(const BaseResp& response) override;

  // --- the reading-record sync (ReadingRecordSync) ------------------------------------
  void asyGetBookListInfo();
  ReadingRecordSync& readingRecords() const { return *readingRecords_; }

  // --- duties that come with their own subsystems (entry points) ------------------------
  void doTheNextShareEvent();
  void updatePetalInfo();

  // --- per-user data (RootTabbarUserData.cpp) ------------------------------------------
  static constexpr const char* kGroupOpenTimeKey = "currentUserGroupComponentSucceedOpenTimeStamp";
  // With a user logged in: the contacts cache when it is empty, and the time the
  // user's groups were first found (written only while the value is empty).
  void toRefreshGroupTabImage();
  // Fills an empty contacts cache from the unit's person and department lists.
  void refreshContactsData();
  // The inner, owner and other persons joined in that order, each uid once (the
  // first list's entry wins).
  static std::vector<std::shared_ptr<PersonInfo>> personsStoredOnce(
      const std::vector<std::shared_ptr<PersonInfo>>& inner, const std::vector<std::shared_ptr<PersonInfo>>& owner,
      const std::vector<std::shared_ptr<PersonInfo>>& other);
  // The carry-over of an older account ("oldUID", "newUID", "opacAccount"): its
  // favourites and the page-note files of the shelf's books go to the new uid.
  void updateUserData(const Json& info);
  // The page-note file of the book for a user; nothing when the book's folder or
  // id is no usable path component.
  static std::optional<std::string> noteFilePathWithInfo(const book_info& book, const std::string& userUIDStr);

  // Shrinks the window away, then the application ends.
  void exitApplication();
  // The current uid, else the user name.
  static std::string userID();

  // --- the update check (RootTabbarUpdateCheck.cpp) ----------------------------------
  // One check on the calling thread (started off the main thread); gives what the main
  // thread then does with the answer, or nothing when there is nothing to show.
  std::function<void()> CheckAppUpdate();
  // On a reachable network: a check, unless one got an answer in this process.
  void checkAppVersionfromServer();
  // When the me page asks: always a check.
  void forceCheckAppVersionfromServer();
  void ShowAppUpdateAlert(const std::string& message);
  void toggleWebBrowserWithLinkUrl(const std::string& address, bool forceTip);
  void dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long buttonIndex) override;
  static bool checkNetWork();
  const std::string& lastestAppVersion() const { return lastestAppVersion_; }
  const std::string& appDownloadUrl() const { return appDownloadUrl_; }
  const std::string& needTipUrl() const { return needTipUrl_; }
  bool isForceUpdate() const { return isForceUpdate_; }
  bool isNeedTip() const { return isNeedTip_; }
  bool isForceTip() const { return isForceTip_; }
  bool hasCheckUpdate() const { return hasCheckUpdate_.load(); }
  bool isChecking() const { return isChecking_.load(); }
  VersionUpdateAlertView* updateAlert() const { return updateAlert_.get(); }

 protected:
  RootTabbarViewController();

 private:
  std::shared_ptr<RootTabbarViewController> self();
  void addObserverForNotification();
  void step(const char* name);
  // The stack of the application delegate that a guarded tab stands for, or none.
  std::shared_ptr<UINavigationViewController> guardedStackFor(UIViewController& tab) const;
  UINavigationController* selectedNavigation() const;
  void startRelogin();
  void reloginDidEnd(bool succeeded);
  void nameSubmissionDidEnd(bool succeeded, const std::string& name, const std::string& failureText);
  void hideUserCompleteInforView();
  void startUpdateCheckThread();
  // Share links: the item requests and their answers.
  void parkShareLink(const std::string& decodedLink);
  void openAcademicLink(const std::string& link, int64_t type);
  void openNewspaperLink(const std::string& link);
  void openNewsLink(const std::string& link, bool newspaperApp);
  void openStoreBookLink(const std::string& link);
  void requestShareInfor(const std::string& address, std::function<void(const Json& object)> answer);
  void didFinishBookNetRequest(const Json& object, int64_t languageType);
  void didFinishJourNetRequest(const Json& object, int64_t languageType);
  void didFinishNpNetRequest(const Json& object);
  void didFinishRssNewsNetRequest(const Json& object, bool newspaperApp);
  void showFailureAlert(const std::string& message);

  std::shared_ptr<UINavigationViewController> navLoginViewController_;
  std::shared_ptr<UIViewController> userCenterViewViewController_;
  std::shared_ptr<MessageCenterView> messageView_;
  PerformToken pendingDismissal_;
  std::weak_ptr<UIViewController> navToBeSelected_;
  std::shared_ptr<UIViewController> userStartView_;
  int64_t userStartKind_ = 0;
  std::shared_ptr<UIViewController> inforView_;
  Json classGroupInfo_;
  Json classGroupRecord_;
  Json arrShareRequestInfor_ = Json::array();
  std::string shareOriginateFrom_;
  std::shared_ptr<std::atomic<bool>> dudaLookupCancelled_;
  std::shared_ptr<UIAlertView> shareAlert_;
  std::shared_ptr<ReadingRecordSync> readingRecords_;
  bool reloginRunning_ = false;
  bool hasAppeared_ = false;
  bool observesVersion7_ = false;
  std::function<void(const std::string&)> stepObserver_;

  // The update check: the fields below are written on the main thread from the
  // checking thread's result; the two flags are shared with that thread.
  std::string lastestAppVersion_;
  std::string appDownloadUrl_;
  std::string needTipUrl_;
  bool isForceUpdate_ = false;
  bool isNeedTip_ = false;
  bool isForceTip_ = false;
  std::atomic<bool> hasCheckUpdate_{false};
  std::atomic<bool> isChecking_{false};
  std::shared_ptr<VersionUpdateAlertView> updateAlert_;
};
