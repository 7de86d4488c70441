#include "app/webapp/WebAppViewController.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/webapp/FunctionAccessGate.h"
#include "app/webapp/WebAppAlertAnswers.h"
#include "app/webapp/FunctionDispatcher.h"
#include "app/webapp/PageBackgroundRequest.h"
#include "app/webapp/ScreenDispatchHost.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppLoginCommands.h"
#include "app/webapp/WebAppResCommands.h"
#include "app/webapp/WebAppPageServices.h"
#include "app/webapp/WebAppProjectorCommands.h"
#include "app/webapp/WebAppChatCommands.h"
#include "app/webapp/WebAppPetalCommands.h"
#include "app/webapp/WebAppShareCommands.h"
#include "app/webapp/WebAppPageBar.h"
#include "app/webapp/WebAppFriendCommands.h"
#include "app/webapp/PageBookCommands.h"
#include "app/webapp/PageMediaCommands.h"
#include "app/webapp/WebAppNavigationCommands.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIWebView.h"

namespace web_app_host_detail {

bool systemAtLeast7() {
  const std::string& version = DeviceProfile::current().systemVersion;
  return std::atof(version.c_str()) >= 7.0;
}

std::string trimLink(const std::string& link) { return Strings::trimWhitespaceAndNewlines(link); }

bool containsIgnoringCase(const std::string& text, const std::string& part) {
  return Strings::lowercase(text).find(Strings::lowercase(part)) != std::string::npos;
}

}  // namespace web_app_host_detail

double WebAppViewController::statusOffset() { return web_app_host_detail::systemAtLeast7() ? 20 : 0; }
double WebAppViewController::barHeight() { return web_app_host_detail::systemAtLeast7() ? 64 : 44; }

WebAppViewController::WebAppViewController() {
  WebAppNavigationCommands::install();
  WebAppLoginCommands::install();
  WebAppResCommands::install();
  WebAppPageServices::install();
  WebAppProjectorCommands::install();
  WebAppShareCommands::install();
  WebAppFriendCommands::install();
  WebAppChatCommands::install();
  WebAppPetalCommands::install();
}

namespace web_app_host_detail {

// Set at start, read on the main thread.
WebAppViewController::PageBarMaker& pageBarMaker() {
  static WebAppViewController::PageBarMaker maker;
  return maker;
}

}  // namespace web_app_host_detail

void WebAppViewController::setPageBarMaker(PageBarMaker maker) { web_app_host_detail::pageBarMaker() = std::move(maker); }

WebAppPageBar* WebAppViewController::pageBar() {
  if (!pageBar_ && web_app_host_detail::pageBarMaker()) pageBar_ = web_app_host_detail::pageBarMaker()(self());
  return pageBar_.get();
}

WebAppViewController::~WebAppViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (webView_) webView_->setDelegate({});
}

std::shared_ptr<WebAppViewController> WebAppViewController::self() {
  return std::static_pointer_cast<WebAppViewController>(sharedController());
}

void WebAppViewController::setWebAppHomeLink(const std::string& link) {
  appHomeLink_ = web_app_host_detail::trimLink(link);
}

void WebAppViewController::setHidesBottomBarWhenPushed(bool hides) {
  UIViewController::setHidesBottomBarWhenPushed(hides);
  hideTabBarWhenPushed_ = hides;
}

bool WebAppViewController::hidesBottomBarWhenPushed() const {
  if (!hideTabBarWhenPushed_) return false;
  auto* nav = navigationController();
  return nav && nav->topViewController() == this;
}

void WebAppViewController::registerObservers() {
  if (observing_) return;
  observing_ = true;
  auto& center = NSNotificationCenter::defaultCenter();
  auto me = self();
  center.addObserver(me, kUserDidChanged, nullptr,
                     [](WebAppViewController& host, const NSNotification&) {
                       host.dealWithNextAction();
                       if (host.dispatcher_) host.dispatcher_->dealWithNextAction();
                     });
  center.addObserver(me, kUserLoginCancelNotification, nullptr, [](WebAppViewController& host, const NSNotification&) {
    host.nextCommand_.clear();
    if (host.dispatcher_) host.dispatcher_->clearNextAction();
  });
  center.addObserver(me, kContactsWebProtocolResult, nullptr, [](WebAppViewController& host, const NSNotification& note) {
    host.friendCommands().contactsWebProtocolResult(note);
  });
  for (const char* name : {kWebRefreshIfNeeded, kResRefreshIfNeeded})
    center.addObserver(me, name, nullptr,
                       [](WebAppViewController& host, const NSNotification&) { host.needPostRefresh_ = true; });
}

// --- building the view ---

void WebAppViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  registerObservers();
  view()->setBackgroundColor(UIColor::whiteColor());
  createWebBrowser();

  webIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  webIndicator_->setCenter(CGPointMake(view()->bounds().size.width / 2, view()->bounds().size.height / 2));
  webIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  webIndicator_->setHidesWhenStopped(true);
  view()->addSubview(webIndicator_);

  titleBar_.createTopToolbar();
  if (auto* bar = pageBar()) bar->createBottomBar();

  messageView_ = MessageView::create(view()->bounds());
  messageView_->setAlpha(0);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  view()->addSubview(messageView_);
  hints_ = HintLayer(messageView_);

  loadWebAppHomepage();

  const CGSize size = view()->bounds().size;
  messageCenterView_ = std::make_shared<MessageCenterView>(
      CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
  messageCenterView_->setAlpha(0);
  view()->addSubview(messageCenterView_);
}

void WebAppViewController::createWebBrowser() {
  webView_ = std::make_shared<UIWebView>(view()->bounds());
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(webscaleEnabled_);
  webView_->setKeyboardDisplayRequiresUserAction(true);
  webView_->setAllowsInlineMediaPlayback(true);
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self()));
  if (webAppInfo_) {
    jsBridge_->trust().addTrustedLink(webAppInfo_->siteAppUrl);
    jsBridge_->trust().addTrustedLink(appHomeLink_);
  }
  webView_->setDelegate(jsBridge_);
  view()->insertSubview(webView_, 0);
  resetWebViewFrame();
}

void WebAppViewController::resetWebViewFrame() {
  if (!webView_) return;
  const CGSize size = view()->bounds().size;
  ToolbarWithTitle* bar = titleBar_.topToolbar();
  if (toolbarType_ == 1 || toolbarType_ == 2) {
    if (bar) {
      bar->setHidden(false);
      view()->bringSubviewToFront(bar);
    }
    webView_->setFrame(CGRectMake(0, barHeight(), size.width, size.height - barHeight()));
  } else {
    // The bar stays until the first load has ended (an empty start link keeps it).
    if (bar && !curWebLink_.empty()) bar->setHidden(true);
    webView_->setFrame(CGRectMake(0, statusOffset(), size.width, size.height - statusOffset()));
  }
}

// --- loading ---

void WebAppViewController::loadWebPageWithTitle(const std::string& title, const std::string& link) {
  curWebTitle_ = title;
  ToolbarWithTitle* bar = titleBar_.topToolbar();
  if (bar) bar->setTitle(curWebTitle_);
  const std::string trimmed = web_app_host_detail::trimLink(link);
  if (trimmed.empty()) {
    if (bar) {
      bar->setHidden(false);
      view()->bringSubviewToFront(bar);
    }
    return;
  }
  if (!webView_) return;
  NSURLRequest request = NSURLRequest::requestWithURL(trimmed, NSURLRequestUseProtocolCachePolicy, kLoadTimeout);
  if (postValues_.is_object() && !postValues_.empty()) {
    request.HTTPMethod = "POST";
    request.HTTPBody = PageBackgroundRequest::formBody(postValues_);
    request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
  }
  webView_->loadRequest(request);
}

void WebAppViewController::loadWebAppHomepage() {
  levels_.clear();
  loadWebPageWithTitle(appHomeTitle_, appHomeLink_);
}

void WebAppViewController::reloadFailedRequest() {
  if (loadFailed_ && webView_ && !webView_->isLoading()) loadWebPageWithTitle(curWebTitle_, curWebLink_);
}

void WebAppViewController::reloadWebAppCurrentPage() {
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
  if (curWebLink_.size() < 7 || !web_app_host_detail::containsIgnoringCase(curWebLink_, "http://")) {
    loadWebAppHomepage();
    return;
  }
  loadWebPageWithTitle(curWebTitle_, curWebLink_);
}

void WebAppViewController::webViewDidStartLoad(UIWebView&) { startNetIndicator(); }

void WebAppViewController::webViewDidFinishLoad(UIWebView& webView) {
  loadFailed_ = false;
  hideReplyBar();
  curWebLink_ = webView.request().URL;
  std::string title = webView.stringByEvaluatingJavaScriptFromString("document.title;");
  if (appHomeTitle_.empty() && !title.empty()) {
    curWebTitle_ = title;
    if (auto* bar = titleBar_.topToolbar()) bar->setTitle(curWebTitle_);
  }
  placeCloseButton();
}

void WebAppViewController::didFailLoadWithError(UIWebView& webView, const NSError&) {
  loadFailed_ = true;
  hideReplyBar();
  curWebLink_ = webView.request().URL;
  placeCloseButton();
}

// A topic page shows its bar again after each load.
void WebAppViewController::hideReplyBar() {
  if (pageBar_) pageBar_->hideBottomBar();
}

void WebAppViewController::placeCloseButton() {
  if (!curWebLink_.empty() && toolbarType_ == 2) levels_.record(curWebLink_, curWebTitle_);
  const bool canClose = toolbarType_ == 2 ? levels_.links().size() >= 2 : (webView_ && webView_->canGoBack());
  if (auto* close = titleBar_.closeAppButton()) close->setHidden(!canClose);
  stopNetIndicator();
  resetWebViewFrame();
}

// --- going back ---

void WebAppViewController::TopGoBack() {
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
  if (toolbarType_ == 2) {
    if (auto level = levels_.back()) {
      loadWebPageWithTitle(level->title, level->link);
      return;
    }
  } else if (webView_ && webView_->canGoBack()) {
    webView_->goBack();
    return;
  }
  goingBack_.leaveHost();
}

void WebAppViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                             bool animated) {
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- appearing ---

void WebAppViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (backButtonHidden_ && navigationController())
    if (auto* pop = navigationController()->interactivePopGestureRecognizer()) pop->setEnabled(false);
  if (auto* bar = pageBar()) bar->addKeyBoardHeightObserver();
  if (needPostRefresh_) {
    needPostRefresh_ = false;
    postToPage(WebAppCommandTable::kRefreshEvent, Json{{kMessageKey, ""}});
  }
}

void WebAppViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  if (backButtonHidden_ && navigationController())
    if (auto* pop = navigationController()->interactivePopGestureRecognizer()) pop->setEnabled(true);
  if (auto* bar = pageBar()) bar->removeKeyBoardHeightObserver();
  postToPage(WebAppCommandTable::kDismissMask, Json{{kMessageKey, ""}});
}

// --- the page ---

void WebAppViewController::postToPage(const std::string& name, const Json& userInfo) {
  if (jsBridge_ && webView_) jsBridge_->postNotificationName(name, userInfo, *webView_);
}

std::string WebAppViewController::evaluateInPage(const std::string& script) {
  return webView_ ? webView_->stringByEvaluatingJavaScriptFromString(script) : "";
}

bool WebAppViewController::jsBridgeIsReady() {
  return jsBridge_ && webView_ && jsBridge_->isReadyForWebView(*webView_);
}

void WebAppViewController::didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo,
                                                       UIWebView&) {
  dispatchCommand(name, userInfo);
}

void WebAppViewController::dispatchCommand(const std::string& name, const Json& userInfo) {
  if (name.empty()) return;
  if (!WebAppCommandTable::dispatch(*this, name, userInfo)) Log::debug("web app: unknown page command " + name);
}

FunctionDispatcher& WebAppViewController::functionDispatcher() {
  if (!dispatcher_) {
    dispatchHost_ = std::make_shared<ScreenDispatchHost>(self(), messageView_);
    dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::hostLinks);
  }
  return *dispatcher_;
}

void WebAppViewController::dealWithNextAction() {
  // The entry stays: a later change of user replays it again while the rights hold.
  if (auto command = nextCommand_.replayOnUserChange(FunctionAccessGate::isReadyFor))
    dispatchCommand(command->name, command->userInfo);
}

void WebAppViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  WebAppAlertAnswers::answer(*this, alert.tag(), buttonIndex);
  userInfoDict = Json();
}

void WebAppViewController::addRequest(HttpCancelToken token) {
  std::lock_guard<std::mutex> lock(requestsMutex_);
  httpRequestList_.push_back(std::move(token));
}

// --- hints ---

void WebAppViewController::displayMessageAtBottom(const std::string& text) { hints_.displayAtBottom(text); }
void WebAppViewController::showMessage(const std::string& text) { hints_.show(text); }
void WebAppViewController::showMessageAtBottom(const std::string& text) { hints_.showAtBottom(text); }
void WebAppViewController::dismissMessageView() { hints_.dismiss(); }
void WebAppViewController::dismissMessageWithNoAnimate() { hints_.dismissWithoutAnimation(); }

void WebAppViewController::showAndDismissMessage(const std::string& text) {
  if (!messageCenterView_) return;
  view()->bringSubviewToFront(messageCenterView_.get());
  messageCenterView_->setShowIndicator(false);
  messageCenterView_->setMessage(text);
  messageCenterView_->show();
  messageCenterView_->setAlpha(1);
  messageCenterView_->dismissAfterDelay(3);
}

void WebAppViewController::showError(const std::string& text) {
  UIAlertView::create("", text, {}, std::string("确定"))->show();
}

bool WebAppViewController::checkNetWork() {
  if (BaseAppConfigInfo::isNetWorkReachable()) return true;
  displayMessageAtBottom(kNoNetworkText);
  return false;
}

std::string WebAppViewController::currentUserUid() const {
  std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::optional<std::string> WebAppViewController::getJsonStringWithDictionary(const Json& dictionary) {
  if (dictionary.is_null()) return std::nullopt;
  return jsonPretty(dictionary);
}

void WebAppViewController::logEventWithFunName(const std::string&, const std::string&, const Json&) {
  // Usage events of the statistics entry point are dropped.
}

void WebAppViewController::startNetIndicator() {
  if (!webIndicator_) return;
  webIndicator_->startAnimating();
  webIndicator_->setHidden(false);
  view()->bringSubviewToFront(webIndicator_.get());
}

void WebAppViewController::stopNetIndicator() {
  if (webIndicator_) webIndicator_->stopAnimating();
}
