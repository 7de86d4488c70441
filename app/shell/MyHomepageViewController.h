#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/AccountNotifications.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/widgets/HintLayer.h"
#include "app/widgets/PullRefreshView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

class HomeAddMenu;
class HomeAddressBook;
class HomeCodeHistory;
class HomePageLogin;
class HomeResourceGrid;
class HomeScanner;
class HomeWebPage;
class HomeSearchStrip;
class HomeTitleBar;
class MessageView;
struct NSNotification;

// The root screen of the home tab ("首页"): a title bar over the unit's title
// picture (head picture, title or title button, petal badge, "+" menu), the search
// strip that opens the discovery search, and the unit's home web page joined to
// the screen by the page bridge; a unit whose home type asks for it gets the
// native grid of its home resources instead. The page's commands open native
// screens; resources and built-in functions open through the home function
// dispatcher and its access gate. The bar, the history panel, the search strip,
// the "+" menu, the web page, the page's login commands, the address book and the
// scanner are its parts (`Home...`). Made with create() (MyHomepageScreen.cpp also
// registers it as the home tab's root). Main thread.
class MyHomepageViewController : public UIViewController,
                                 public FunctionDispatcherHost,
                                 public UIGestureRecognizerDelegate,
                                 public ResSubscriptionCommandsHost {
  struct Passkey {};

 public:
  // Broadcasts observed and posted.
  static constexpr const char* kUserDidChanged = AccountNotifications::kUserDidChanged;
  static constexpr const char* kUserLoginCancelNotification = "UserLoginCancelNotification";
  static constexpr const char* kResRefreshIfNeeded = "ResRefreshIfNeeded";
  static constexpr const char* kWebRefreshIfNeeded = "WebRefreshIfNeeded";
  static constexpr const char* kLocalFlowerConfigInfoChanged = "LocalFlowerConfigInfoChanged";
  static constexpr const char* kUserInfoModified = "UserInfoModified";
  static constexpr const char* kReloadUserData = "reloadUserData";
  static constexpr const char* kToPresentUserCenterComponent = "ToPresentUserCenterComponent";
  static constexpr const char* kDidCreateResSite = "didCreateResSite";
  static constexpr const char* kDidRemoveResSite = "didRemoveResSite";

  // Page events.
  static constexpr const char* kRefreshEvent = "CLIENT_REFRESH_EVENT";

  // Texts.
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";

  // Pictures.

  // Settings: the home-page service's host, a role of "serviceHosts".
  static constexpr const char* kHomeHostKey = "homeHost";
  static constexpr const char* kHomePagePath = "/home/getHomePage?incode=";

  // Screens opened by name (ScreenMakers).
  static constexpr const char* kBookScanScreen = "BookScanController";

  static constexpr double kFadeSeconds = 0.25;
  static constexpr double kBackgroundRequestTimeout = 15;

  static std::shared_ptr<MyHomepageViewController> create();
  explicit MyHomepageViewController(Passkey);
  ~MyHomepageViewController() override;

  // --- the screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return true; }
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

  // --- title bar (HomeTitleBar), history panel (HomeCodeHistory), search (HomeSearchStrip), menus ---
  // The parts are made with the view (nullptr before).
  HomeTitleBar* titleBar() const { return titleBar_.get(); }
  HomeCodeHistory* codeHistory() const { return codeHistory_.get(); }
  HomeSearchStrip* searchStrip() const { return searchStrip_.get(); }
  HomeAddMenu* addMenu() const { return addMenu_.get(); }
  void showUserCenterViewController();
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated) override;

  // --- hints ---
  void displayMessage(const std::string& text) override;
  void displayMessageAtBottom(const std::string& text) override;
  void showMessage(const std::string& text) override;
  void dismissMessageView();
  void dismissMessageWithNoAnimate() override;
  bool checkNetWork() override;

  // --- dispatcher host ---
  void pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) override;
  void presentScreen(const std::shared_ptr<UIViewController>& screen) override;
  void fadeOutMessage(double seconds, std::function<void()> done) override;
  void showQianDaoComponent() override;
  FunctionDispatcher& dispatcher() { return *dispatcher_; }
  void functionItemSelectedWithDataInfo(const std::shared_ptr<QMResInfo>& resource,
                                        const std::shared_ptr<ResControlInfo>& control) {
    dispatcher_->functionItemSelectedWithDataInfo(resource, control);
  }

  // --- the home web page (MyHomepageWebPage.cpp) ---
  void setCurrMainShowView();
  std::string currentHomepageLink() const;
  // The address the main view loads for the current unit ("" with the native grid).
  static std::string homePageAddress();
  // The web view, its bridge, refresh header and spinner (HomeWebPage).
  HomeWebPage& webPage() const { return *webPage_; }
  void postToPage(const std::string& name, const Json& userInfo) override;
  // Runs a page command as if the page had sent it.
  void dispatchPageCommand(const std::string& name, const Json& userInfo);

  void openNewWebpageWithUserInfor(const Json& userInfo);
  // The page's login commands and the replay of one after a login (HomePageLogin).
  HomePageLogin& pageLogin() const { return *pageLogin_; }

  // --- subscription commands (MyHomepageResCommands.cpp) ---
  void toggleSubscribeMarketWithUserInfor(const Json& userInfo);
  void openUserResWithUserInfo(const Json& userInfo);
  ResSubscriptionCommands& resCommands();
  // ResSubscriptionCommandsHost
  void openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                              const std::shared_ptr<ResControlInfo>& control) override;
  void clearNeedPostRefresh() override { needPostRefresh_ = false; }
  Json& pendingUserInfo() override { return userInfoDict_; }

  // --- people, content and scanner commands (MyHomepagePeopleCommands.cpp) ---
  // The address book and the unit's contacts (HomeAddressBook).
  HomeAddressBook& addressBook() const { return *addressBook_; }
  void showSendNoticeWithUserInfo(const Json& userInfo);
  void openNoticeMessage(const Json& userInfo);
  void showGroupListWithUserInfor(const Json& userInfo);
  void showGroupSectionWithUserInfor(const Json& userInfo);
  void showImagePreviewWithUserInfor(const Json& userInfo);
  void displayMessageWithUserInfor(const Json& userInfo);
  void showPetalResultFourView(const Json& userInfo);
  // The scanner in its three modes (HomeScanner).
  HomeScanner& scanner() const { return *scanner_; }

  // --- state the tests read ---
  MessageView* messageView() const { return messageView_.get(); }
  HomeResourceGrid* resourceGrid() const { return resourceGrid_.get(); }
  bool needPostRefresh() const { return needPostRefresh_; }
  const Json& userInfoDict() const { return userInfoDict_; }
  // The first appearance in the life of the process (tests start a new life).
  static void resetFirstAppearance();

 private:
  std::shared_ptr<MyHomepageViewController> self();
  void addObserverForNotification();
  void makeBars();
  void createMessageView();
  void userDidChanged();
  void showResourceGrid();

  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<ResSubscriptionCommands> resCommands_;
  std::shared_ptr<HomeScanner> scanner_;
  std::shared_ptr<HomeWebPage> webPage_;
  std::shared_ptr<HomePageLogin> pageLogin_;
  std::shared_ptr<HomeAddressBook> addressBook_;

  std::unique_ptr<HomeTitleBar> titleBar_;
  std::shared_ptr<HomeCodeHistory> codeHistory_;
  std::shared_ptr<HomeSearchStrip> searchStrip_;
  std::shared_ptr<HomeAddMenu> addMenu_;
  std::shared_ptr<MessageView> messageView_;
  HintLayer hints_;
  std::shared_ptr<HomeResourceGrid> resourceGrid_;

  bool needPostRefresh_ = false;

  Json userInfoDict_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
