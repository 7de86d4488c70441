#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/bookstore/records/BookScanRequest.h"
#include "app/account/AccountNotifications.h"
#include "app/resource/records/ResModel.h"
#include "app/webapp/QMJSBridge.h"
#include "app/webapp/ResSubscriptionCommands.h"
#include "app/webapp/WebAppGoingBack.h"
#include "app/webapp/WebAppNextCommand.h"
#include "app/webapp/WebAppPageLevels.h"
#include "app/widgets/HintLayer.h"
#include "app/widgets/MessageView.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class FunctionDispatcher;
class PageBookCommands;
class PageMediaCommands;
class WebAppShareCommands;
class WebAppPageBar;
class WebAppFriendCommands;
class MessageCenterView;
class ResControlInfo;
class ScreenDispatchHost;
class RssAppInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImage;
class UISegmentedControl;
class UIWebView;
class PopMenuView;
struct NSNotification;

// The web-app host: one server web app (or any page of the service) in a web view
// joined to the client by the page bridge. The page sends `CLIENT_` commands
// (WebAppCommandTable), the host answers with events of the same names.
//
// Toolbar types: 0 no title bar (the page fills the screen below the status bar),
// 1 title bar and back through the web view's history, 2 title bar and back
// through the host's own page levels. Openers create it with make_shared, set the
// home title and link, the toolbar type and the rest, and push it.
//
// Only pages on the service hosts of the settings, or on the start host of the web
// app the host was opened for (`webAppInfo`), are listened to (WebPageTrust).
class WebAppViewController : public UIViewController,
                             public QMJSBridgeDelegate,
                             public MessageViewDelegate,
                             public UIAlertViewDelegate,
                             public ResSubscriptionCommandsHost,
                             public WebAppPage,
                             public ScanResultDelegate {
 public:
  // Notifications the host observes and posts.
  static constexpr const char* kUserDidChanged = AccountNotifications::kUserDidChanged;
  static constexpr const char* kUserLoginCancelNotification = "UserLoginCancelNotification";
  static constexpr const char* kWebRefreshIfNeeded = "WebRefreshIfNeeded";
  static constexpr const char* kResRefreshIfNeeded = "ResRefreshIfNeeded";
  static constexpr const char* kContactsWebProtocolResult = "contactsWebProtocolResult";
  static constexpr const char* kWebRefreshWhenTopicChanged = "WebRefreshWhenTopicPublishOrDeleteOrModify";
  static constexpr const char* kTransmitDataSuccessNotification = "TransmitDataSuccessNotification";
  static constexpr const char* kTransmitDataFailedNotification = "TransmitDataFailedNotification";
  static constexpr const char* kPostObjectToParentNotification = "webAppViewControllerPostObjectToParent";

  // Keys of the next action that waits for a login.
  static constexpr const char* kNextNotificationNameKey = WebAppNextCommand::kNameKey;
  static constexpr const char* kNextLoginIdKey = WebAppNextCommand::kLoginIdKey;
  static constexpr const char* kNextUserInfoKey = WebAppNextCommand::kUserInfoKey;

  static constexpr const char* kMessageKey = "mesage";  // the key the pages read
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr const char* kInnerMarker = WebAppPageLevels::kInnerMarker;
  static constexpr double kLoadTimeout = 30;
  static constexpr const char* kBackImageName = WebAppPageRequest::kBackImageName;
  static constexpr const char* kCloseImageName = "res_app_close.png";
  static constexpr const char* kHomeImageName = "main_webapp_home.png";

  // Alert tags (the answers belong to the handlers that open them).
  static constexpr long kShelfAlertTag = 100;
  static constexpr long kRemoveSubscriptionAlertTag = 200;
  static constexpr long kRemoveFriendAlertTag = 300;

  WebAppViewController();
  ~WebAppViewController() override;

  // --- what openers set before the view is built ---
  const std::string& appHomeTitle() const { return appHomeTitle_; }
  void setWebAppHomeTitle(const std::string& title) { appHomeTitle_ = title; }
  const std::string& appHomeLink() const { return appHomeLink_; }
  // Trimmed of spaces and line ends at both ends.
  void setWebAppHomeLink(const std::string& link);
  int64_t toolbarType() const { return toolbarType_; }
  void setToolbarType(int64_t type) { toolbarType_ = type; }
  bool needAppHomeButton() const { return needAppHomeButton_; }
  void setNeedAppHomeButton(bool on) { needAppHomeButton_ = on; }
  bool webscaleEnabled() const { return webscaleEnabled_; }
  void setWebscaleEnabled(bool on) { webscaleEnabled_ = on; }
  bool backButtonHidden() const { return backButtonHidden_; }
  void setBackButtonHidden(bool on) { backButtonHidden_ = on; }
  const Json& extraInfoDict() const { return extraInfoDict_; }
  void setExtraInfoDict(Json dict) { extraInfoDict_ = std::move(dict); }
  const std::shared_ptr<RssAppInfo>& webAppInfo() const { return webAppInfo_; }
  void setWebAppInfo(std::shared_ptr<RssAppInfo> info) { webAppInfo_ = std::move(info); }
  // Text pairs; while it holds any, every load of this host is a POST of them.
  const Json& postValues() const { return postValues_; }
  void setPostValues(Json values) { postValues_ = std::move(values); }
  // Stored, and answered only while the host is the top screen of its stack.
  void setHidesBottomBarWhenPushed(bool hides) override;
  bool hidesBottomBarWhenPushed() const override;

  // --- page state ---
  const std::string& curWebLink() const { return curWebLink_; }
  const std::string& curWebTitle() const { return curWebTitle_; }
  const std::vector<std::string>& levelHistoryLink() const { return levels_.links(); }
  const std::vector<std::string>& levelHistoryTitle() const { return levels_.titles(); }
  bool loadFailed() const { return loadFailed_; }
  bool needPostRefresh() const { return needPostRefresh_; }
  const Json& nextNotificationDict() const { return nextCommand_.entry(); }
  // A command that waits for a login: replayed on "UserDidChanged" (the login handlers set it).
  void setNextNotificationDict(Json entry) { nextCommand_.set(std::move(entry)); }

  // State the handlers of other commands keep on the host.
  std::string leftButtonOption;
  std::string menuOption0;
  Json arrPopMenu0;
  std::string menuOption1;
  Json arrPopMenu1;
  Json userInfoDict;
  std::string groupID;
  std::string replyID;
  std::string replyUUID;
  std::string flagInfo;
  long prViewTag = 0;
  long psNewViewTag = 0;
  Json segmentDataArr = Json::array();

  // --- views (built with the view) ---
  const std::shared_ptr<QMJSBridge>& jsBridge() const { return jsBridge_; }
  UIWebView* webView() const { return webView_.get(); }
  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  UIButton* topBackButton() const { return topBackButton_.get(); }
  UIButton* customLeftButton() const { return customLeftButton_.get(); }
  UIButton* closeAppButton() const { return closeAppButton_.get(); }
  UIButton* menuButton0() const { return menuButton0_.get(); }
  UIButton* menuButton1() const { return menuButton1_.get(); }
  UIButton* homeButton() const { return homeButton_.get(); }
  UIActivityIndicatorView* webIndicator() const { return webIndicator_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  MessageCenterView* messageCenterView() const { return messageCenterView_.get(); }
  UISegmentedControl* segmentedControl() const { return segmentedControl_.get(); }
  PopMenuView* popMenu() const { return popMenu_.get(); }

  // --- the screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override {}
  bool shouldAutorotate() const override { return true; }

  void createWebBrowser();
  void resetWebViewFrame();
  void loadWebPageWithTitle(const std::string& title, const std::string& link);
  void loadWebAppHomepage();
  void reloadFailedRequest();
  void reloadWebAppCurrentPage() override;
  void TopGoBack();
  // The ways out the page asks for (and the close and home buttons).
  WebAppGoingBack& goingBack() { return goingBack_; }
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool animated) override;

  // Hints.
  void displayMessageAtBottom(const std::string& text) override;
  void showMessage(const std::string& text) override;
  // The hint with its spinner near the bottom, until dismissed.
  void showMessageAtBottom(const std::string& text);
  void dismissMessageView();
  void dismissMessageWithNoAnimate() override;
  void showAndDismissMessage(const std::string& text);
  void showError(const std::string& text);
  bool checkNetWork();
  std::string currentUserUid() const;
  static std::optional<std::string> getJsonStringWithDictionary(const Json& dictionary);
  void logEventWithFunName(const std::string& functionName, const std::string& detail, const Json& extra);
  bool jsBridgeIsReady();
  void startNetIndicator();
  void stopNetIndicator();
  void LoadRemoteUrl(const std::string&) {}
  void tapToCancel() override {}

  // The one way to answer the page: an event through the bridge to this host's web view.
  void postToPage(const std::string& name, const Json& userInfo) override;
  // A script the page gave, evaluated as it is; "" without a web view.
  std::string evaluateInPage(const std::string& script);

  // The command dispatcher (WebAppCommandTable). The course subclass takes a few
  // names first and passes the rest here.
  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  // Runs a command as if the page had sent it (the replay after a login).
  void dispatchCommand(const std::string& name, const Json& userInfo);

  // Web view events, through the bridge.
  void webViewDidStartLoad(UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;

  void dealWithNextAction();
  // Runs the answer of the alert's tag (WebAppAlertAnswers).
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- navigation and toolbar commands (WebAppNavigationCommands.cpp) ---
  virtual void openNewWebpageWithUserInfor(const Json& userInfo);
  void webPostDataWithInfor(const Json& userInfo);
  void changeTopToolbarTypeWithUserInfor(const Json& userInfo);
  void showCustomMenuButtonWithInfor(const Json& userInfo);
  void menuButtonBePressed(long index);
  void showPopMenuWithArrMenu(const Json& entries);
  void downLoadMenuButtonCoverWithURL(const std::string& url, long index);
  void resizeTitleFrame();
  void showCustomLeftButtonWithInfor(const Json& userInfo);
  void leftButtonBePressed();
  void showCustomSegmentWithInfo(const Json& userInfo);
  void segmentedControlDidChange();
  void displayMessageWithUserInfor(const Json& userInfo);
  void changeRefreshStatusWithUserInfor(const Json& userInfo);
  void toFavoriteItem(const Json&) {}
  void reSetsetFavoriteButtonStateWithServerRequests(const Json&) {}

  // --- login and account commands (WebAppLoginCommands.cpp) ---
  void feedBackLoginStatusWithInfor(const Json& userInfo);
  void triggerLoginEventWithInfor(const Json& userInfo);
  void triggerThirdLoginEventWithInfor(const Json& userInfo);
  void feedBackAccountInforWithInfor(const Json& userInfo);
  // True for a registered user (user type 1).
  bool getLoginStatus() const;
  // Posts "ToPresentUserLoginComponent" with no object.
  void showLoginComponent();
  // The page shown now is on a service host of the settings.
  bool pageIsOnServiceHost() const;

  // --- subscription and folder commands (WebAppResCommands.cpp, on the shared
  // core ResSubscriptionCommands) ---
  ResSubscriptionCommands& resCommands();
  // ResSubscriptionCommandsHost
  void openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                              const std::shared_ptr<ResControlInfo>& control) override;
  void clearNeedPostRefresh() override { needPostRefresh_ = false; }
  // The "cfid" of the folder under "dataInfo" of the extra information, else -1.
  int64_t subscriptionFolderId() const override;
  Json& pendingUserInfo() override { return userInfoDict; }

  // --- device and client services (WebAppPageServices.cpp) ---
  PageMediaCommands& mediaCommands();
  // The share panel of "CLIENT_SHARE_ITEM" (WebAppShareCommands.cpp).
  WebAppShareCommands& shareCommands();
  // The bar along the bottom of the page (WebAppPageBar.h), made on first use by the
  // maker the program sets at start; none without a maker.
  using PageBarMaker = std::function<std::shared_ptr<WebAppPageBar>(const std::shared_ptr<WebAppViewController>& host)>;
  static void setPageBarMaker(PageBarMaker maker);
  WebAppPageBar* pageBar();
  // Friend and contact commands (WebAppFriendCommands.cpp).
  WebAppFriendCommands& friendCommands();
  PageBookCommands& bookCommands();
  // The page scanner (scannerShowType 1) and its answers.
  void showScannerWithUserInfor(const Json& userInfo);
  bool answersScanOrInputCodeComplete() const override { return true; }
  void scanOrInputCodeComplete(const std::string& code) override;
  void scanEventBeCanceledByUser() override;
  void showInternetErrorMsg() override;
  int64_t scannerShowType() const { return scannerShowType_; }
  void openUserResWithUserInfo(const Json& userInfo);
  // One news ("rssType" 0 or missing) or newspaper (1) item by its ids, fetched
  // from the mobile site and shown in the news reader.
  void showRssDetailWithUserInfo(const Json& userInfo);
  const std::string& rssSource() const { return rssSource_; }

  // --- the host's copy of the function dispatcher (made on first use) ---
  // A resource or an app a page picked: the access gate, then its native screen.
  void functionItemSelectedWithDataInfo(const ResModel& item, const std::shared_ptr<ResControlInfo>& control);
  void triggerFunctionWithDataInfor(const ResModel& item, const std::string& message);
  FunctionDispatcher& functionDispatcher();

  // Requests the host started; their answers are dropped once the host is gone.
  void addRequest(HttpCancelToken token);

  // The height of the status bar and of the title bar for the system version.
  static double statusOffset();
  static double barHeight();

 private:
  std::shared_ptr<WebAppViewController> self();
  void registerObservers();
  void createTopToolbar();
  void placeCloseButton();
  void hideReplyBar();
  void setMenuButtonImage(long index, const std::shared_ptr<UIImage>& image);

  std::string appHomeTitle_;
  std::string appHomeLink_;
  int64_t toolbarType_ = 0;
  bool needAppHomeButton_ = false;
  bool webscaleEnabled_ = false;
  bool backButtonHidden_ = false;
  Json extraInfoDict_;
  std::shared_ptr<RssAppInfo> webAppInfo_;
  Json postValues_;
  bool hideTabBarWhenPushed_ = false;

  std::string curWebLink_;
  std::string curWebTitle_;
  WebAppPageLevels levels_;
  bool loadFailed_ = false;
  bool needPostRefresh_ = false;
  WebAppNextCommand nextCommand_;
  WebAppGoingBack goingBack_{*this};

  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> topBackButton_;
  std::shared_ptr<UIButton> customLeftButton_;
  std::shared_ptr<UIButton> closeAppButton_;
  std::shared_ptr<UIButton> menuButton0_;
  std::shared_ptr<UIButton> menuButton1_;
  std::shared_ptr<UIButton> homeButton_;
  std::shared_ptr<UIActivityIndicatorView> webIndicator_;
  std::shared_ptr<MessageView> messageView_;
  HintLayer hints_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<ResSubscriptionCommands> resCommands_;
  std::shared_ptr<PageMediaCommands> mediaCommands_;
  std::shared_ptr<WebAppShareCommands> shareCommands_;
  std::shared_ptr<WebAppPageBar> pageBar_;
  std::shared_ptr<WebAppFriendCommands> friendCommands_;
  std::shared_ptr<PageBookCommands> bookCommands_;
  int64_t scannerShowType_ = 0;
  std::string rssSource_;
  std::shared_ptr<MessageCenterView> messageCenterView_;
  std::shared_ptr<UISegmentedControl> segmentedControl_;
  std::shared_ptr<PopMenuView> popMenu_;

  std::mutex requestsMutex_;
  std::vector<HttpCancelToken> httpRequestList_;
  bool observing_ = false;
};
