#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/account/data/AccountNotifications.h"
#include "app/resource/data/records/ResModel.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/webapp/screens/WebAppCommandParts.h"
#include "app/webapp/screens/WebAppGoingBack.h"
#include "app/webapp/data/WebAppHostOptions.h"
#include "app/webapp/data/WebAppNextCommand.h"
#include "app/webapp/data/WebAppPageLevels.h"
#include "app/webapp/screens/WebAppTitleBar.h"
#include "app/webapp/screens/WebAppHints.h"
#include "app/widgets/MessageView.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class ResControlInfo;
class RssAppInfo;
class UIActivityIndicatorView;
class UIWebView;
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
                             public WebAppPage {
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
  static constexpr const char* kNoNetworkText = WebAppHints::kNoNetworkText;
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
  // The start page, the toolbar type and the rest (WebAppHostOptions.h).
  WebAppHostOptions& options() { return options_; }
  // Stored, and answered only while the host is the top screen of its stack.
  void setHidesBottomBarWhenPushed(bool hides) override;
  bool hidesBottomBarWhenPushed() const override;

  // --- page state ---
  const std::string& curWebLink() const { return curWebLink_; }
  const std::string& curWebTitle() const { return curWebTitle_; }
  // The pages of the levels (toolbar type 2): levelHistoryLink and levelHistoryTitle.
  const WebAppPageLevels& levels() const { return levels_; }
  bool loadFailed() const { return loadFailed_; }
  bool needPostRefresh() const { return needPostRefresh_; }
  // A command that waits for a login (nextNotificationDict): replayed on
  // "UserDidChanged" (the login handlers set it).
  WebAppNextCommand& nextCommand() { return nextCommand_; }

  // State the handlers of other commands keep on the host.
  Json userInfoDict;
  std::string groupID;
  std::string replyID;
  std::string replyUUID;
  std::string flagInfo;
  long prViewTag = 0;
  long psNewViewTag = 0;
  // The "source" of the last news item a page opened (it goes with the item).
  std::string rssSource;

  // --- views (built with the view) ---
  const std::shared_ptr<QMJSBridge>& jsBridge() const { return jsBridge_; }
  UIWebView* webView() const { return webView_.get(); }
  // The title bar with its buttons, menus and segments.
  WebAppTitleBar& titleBar() { return titleBar_; }
  // The hint layer and the centre box, with their hints.
  WebAppHints& hints() { return hints_; }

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

  // The hints the command parts show through the host (the rest: hints()).
  void displayMessageAtBottom(const std::string& text) override { hints_.displayMessageAtBottom(text); }
  void showMessage(const std::string& text) override { hints_.showMessage(text); }
  void dismissMessageWithNoAnimate() override { hints_.dismissMessageWithNoAnimate(); }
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

  // "CLIENT_OPEN_URL" (WebAppNavigationCommands.cpp; the course pages take it first).
  virtual void openNewWebpageWithUserInfor(const Json& userInfo);

  // The parts that answer the page's commands: subscriptions and folders (on the
  // shared core ResSubscriptionCommands), photos and voice, the share panel, the
  // page bar, friends, books, the scanner and the function dispatcher.
  WebAppCommandParts& parts() { return parts_; }

  // ResSubscriptionCommandsHost (WebAppResCommands.cpp)
  void openSubscribedResource(const std::shared_ptr<QMResInfo>& resource,
                              const std::shared_ptr<ResControlInfo>& control) override;
  void clearNeedPostRefresh() override { needPostRefresh_ = false; }
  // The "cfid" of the folder under "dataInfo" of the extra information, else -1.
  int64_t subscriptionFolderId() const override;
  Json& pendingUserInfo() override { return userInfoDict; }

  // Requests the host started; their answers are dropped once the host is gone.
  void addRequest(HttpCancelToken token);


 private:
  std::shared_ptr<WebAppViewController> self();
  void registerObservers();
  void placeCloseButton();
  void hideReplyBar();

  WebAppHostOptions options_;
  bool hideTabBarWhenPushed_ = false;

  std::string curWebLink_;
  std::string curWebTitle_;
  WebAppPageLevels levels_;
  bool loadFailed_ = false;
  bool needPostRefresh_ = false;
  WebAppNextCommand nextCommand_;
  WebAppGoingBack goingBack_{*this};
  WebAppTitleBar titleBar_{*this};

  std::shared_ptr<QMJSBridge> jsBridge_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<UIActivityIndicatorView> webIndicator_;
  WebAppHints hints_;
  WebAppCommandParts parts_{*this};

  std::mutex requestsMutex_;
  std::vector<HttpCancelToken> httpRequestList_;
  bool observing_ = false;
};
