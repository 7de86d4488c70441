/*
 * Hosts a web app's pages in a web view and links them with native code. viewDidLoad creates the
 * web view and its bridge, then the bars, and then loads the home page; each load that ends, well
 * or not, updates the current link, the close button and the layout. Commands from the page come
 * in through the bridge and go to the command table, while events for the page go out through
 * postToPage. Going back follows either a list of levels or the web view's history, depending on
 * the toolbar type. Some work waits for a notification: a stored command for a change of user, a
 * refresh for the next appearance.
 */
#include "app/webapp/screens/WebAppViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/data/WebAppAlertAnswers.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/data/PageBackgroundRequest.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppLoginCommands.h"
#include "app/webapp/screens/WebAppResCommands.h"
#include "app/webapp/screens/WebAppPageServices.h"
#include "app/webapp/screens/WebAppProjectorCommands.h"
#include "app/webapp/screens/WebAppChatCommands.h"
#include "app/webapp/screens/WebAppPetalCommands.h"
#include "app/webapp/screens/WebAppShareCommands.h"
#include "app/webapp/screens/WebAppPageBar.h"
#include "app/webapp/screens/WebAppFriendCommands.h"
#include "app/webapp/screens/PageBookCommands.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/screens/WebAppNavigationCommands.h"
#include "app/widgets/ToolbarWithTitle.h"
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

std::string trimLink(const std::string& link) { return Strings::trimWhitespaceAndNewlines(link); }

// An empty part is found in every text.
bool containsIgnoringCase(const std::string& text, const std::string& part) {
  return Strings::lowercase(text).find(Strings::lowercase(part)) != std::string::npos;
}

}  // namespace web_app_host_detail

// Registers the command parts before a page can send its first command. This runs for each host
// that is created, so an install has to cope with being called again.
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

WebAppViewController::~WebAppViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
  // The view tree shares the web view, which can therefore outlive the host; with the delegate
  // emptied it no longer reports to the bridge.
  if (webView_) webView_->setDelegate({});
}

std::shared_ptr<WebAppViewController> WebAppViewController::self() {
  return std::static_pointer_cast<WebAppViewController>(sharedController());
}

void WebAppViewController::setHidesBottomBarWhenPushed(bool hides) {
  UIViewController::setHidesBottomBarWhenPushed(hides);
  // Kept separately because the getter below combines the wish with the state of the navigation
  // stack.
  hideTabBarWhenPushed_ = hides;
}

// True only while this screen is on top of its navigation stack. Once another screen is pushed
// over it, or without a navigation controller, the answer is false even if the flag is set.
bool WebAppViewController::hidesBottomBarWhenPushed() const {
  if (!hideTabBarWhenPushed_) return false;
  auto* nav = navigationController();
  return nav && nav->topViewController() == this;
}

void WebAppViewController::registerObservers() {
  // A second registration would run each handler twice for one notification.
  if (observing_) return;
  observing_ = true;
  auto& center = NSNotificationCenter::defaultCenter();
  auto me = self();
  // A change of user can release a command that was waiting for a login. The host and the
  // dispatcher each hold their own, and the dispatcher is asked only if there is one.
  center.addObserver(me, kUserDidChanged, nullptr,
                     [](WebAppViewController& host, const NSNotification&) {
                       host.dealWithNextAction();
                       if (auto* dispatcher = host.parts_.madeDispatcher()) dispatcher->dealWithNextAction();
                     });
  // After a cancelled login both waiting commands are dropped; otherwise a later change of user
  // would run something the user had given up.
  center.addObserver(me, kUserLoginCancelNotification, nullptr, [](WebAppViewController& host, const NSNotification&) {
    host.nextCommand_.clear();
    if (auto* dispatcher = host.parts_.madeDispatcher()) dispatcher->clearNextAction();
  });
  center.addObserver(me, kContactsWebProtocolResult, nullptr, [](WebAppViewController& host, const NSNotification& note) {
    host.parts_.friendCommands().contactsWebProtocolResult(note);
  });
  // These only set a flag. The page is told in viewWillAppear, so several notifications before
  // that lead to a single refresh event.
  for (const char* name : {kWebRefreshIfNeeded, kResRefreshIfNeeded})
    center.addObserver(me, name, nullptr,
                       [](WebAppViewController& host, const NSNotification&) { host.needPostRefresh_ = true; });
}

// --- building the view ---

void WebAppViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  registerObservers();
  view()->setBackgroundColor(UIColor::whiteColor());
  // Comes before the home page is loaded, since loading returns early without a web view.
  createWebBrowser();

  webIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  webIndicator_->setCenter(CGPointMake(view()->bounds().size.width / 2, view()->bounds().size.height / 2));
  // With all four margins flexible the indicator stays in the middle when the view changes size.
  webIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  webIndicator_->setHidesWhenStopped(true);
  view()->addSubview(webIndicator_);

  // Has to exist before the first load, which writes its title into the bar.
  titleBar_.createTopToolbar();
  if (auto* bar = parts_.pageBar()) bar->createBottomBar();

  hints_.createMessageView(*view(), std::static_pointer_cast<MessageViewDelegate>(self()));

  loadWebAppHomepage();

  hints_.createMessageCenterView(*view());
}

void WebAppViewController::createWebBrowser() {
  webView_ = std::make_shared<UIWebView>(view()->bounds());
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(options_.webscaleEnabled());
  webView_->setKeyboardDisplayRequiresUserAction(true);
  webView_->setAllowsInlineMediaPlayback(true);
  // The web view reports to the bridge, and the bridge has this host as its delegate; commands
  // from the page reach didReceivedNotificationName that way.
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self()));
  // The links are registered before the first request is made. Without an app record none are
  // added here.
  if (options_.webAppInfo()) {
    jsBridge_->trust().addTrustedLink(options_.webAppInfo()->siteAppUrl);
    jsBridge_->trust().addTrustedLink(options_.appHomeLink());
  }
  webView_->setDelegate(jsBridge_);
  // Index 0 puts the page below the other subviews, so bars and indicator stay visible over it.
  view()->insertSubview(webView_, 0);
  // The toolbar does not exist yet at this point, which is why resetWebViewFrame checks for it.
  resetWebViewFrame();
}

void WebAppViewController::resetWebViewFrame() {
  if (!webView_) return;
  const CGSize size = view()->bounds().size;
  ToolbarWithTitle* bar = titleBar_.topToolbar();
  // Types 1 and 2 keep the bar, and the page starts below it: with a bar of 64 points a view 568
  // high leaves 504 for the page. Other types leave out only the status bar, which gives 548 with
  // an offset of 20.
  if (options_.toolbarType() == 1 || options_.toolbarType() == 2) {
    if (bar) {
      bar->setHidden(false);
      view()->bringSubviewToFront(bar);
    }
    const double top = WebAppTitleBar::barHeight();
    webView_->setFrame(CGRectMake(0, top, size.width, size.height - top));
  } else {
    // The bar stays until the first load has ended (an empty start link keeps it).
    if (bar && !curWebLink_.empty()) bar->setHidden(true);
    const double top = WebAppTitleBar::statusOffset();
    webView_->setFrame(CGRectMake(0, top, size.width, size.height - top));
  }
}

// --- loading ---

void WebAppViewController::loadWebPageWithTitle(const std::string& title, const std::string& link) {
  // Only the title is stored here. curWebLink_ changes when a load ends, so during a load it still
  // names the page before.
  curWebTitle_ = title;
  ToolbarWithTitle* bar = titleBar_.topToolbar();
  if (bar) bar->setTitle(curWebTitle_);
  const std::string trimmed = web_app_host_detail::trimLink(link);
  // With nothing to load, the bar is brought to the front so that its buttons can be reached,
  // whatever the toolbar type.
  if (trimmed.empty()) {
    if (bar) {
      bar->setHidden(false);
      view()->bringSubviewToFront(bar);
    }
    return;
  }
  if (!webView_) return;
  NSURLRequest request = NSURLRequest::requestWithURL(trimmed, NSURLRequestUseProtocolCachePolicy, kLoadTimeout);
  // Applies to every load made through this method, so reloads and steps back through the levels
  // send the form values again too.
  if (options_.postValues().is_object() && !options_.postValues().empty()) {
    request.HTTPMethod = "POST";
    request.HTTPBody = PageBackgroundRequest::formBody(options_.postValues());
    request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
  }
  webView_->loadRequest(request);
}

void WebAppViewController::loadWebAppHomepage() {
  // Emptied first, so that the home page becomes the first level again when its load ends.
  levels_.clear();
  loadWebPageWithTitle(options_.appHomeTitle(), options_.appHomeLink());
}

void WebAppViewController::reloadFailedRequest() {
  // Does nothing unless the last finished load failed and no other is running, so repeated calls
  // do not restart a load under way.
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
  // Link and title have to be up to date before placeCloseButton, which records both as a level
  // and lays out the page by the link.
  curWebLink_ = webView.request().URL;
  std::string title = webView.stringByEvaluatingJavaScriptFromString("document.title;");
  // The page's own title is used only if the options name none; a title from the options stays
  // while the user moves between pages.
  if (options_.appHomeTitle().empty() && !title.empty()) {
    curWebTitle_ = title;
    if (auto* bar = titleBar_.topToolbar()) bar->setTitle(curWebTitle_);
  }
  placeCloseButton();
}

void WebAppViewController::didFailLoadWithError(UIWebView& webView, const NSError&) {
  // Opens the way for reloadFailedRequest; the next load that finishes well closes it again. The
  // link of the failed request is kept so that it can be tried once more.
  loadFailed_ = true;
  hideReplyBar();
  curWebLink_ = webView.request().URL;
  placeCloseButton();
}

// A topic page shows its bar again after each load.
void WebAppViewController::hideReplyBar() {
  if (auto* bar = parts_.madePageBar()) bar->hideBottomBar();
}

// The common end of a finished and a failed load. Type 2 counts its own levels, so the close
// button appears from the second recorded link on, while other types ask the web view's history.
void WebAppViewController::placeCloseButton() {
  if (!curWebLink_.empty() && options_.toolbarType() == 2) levels_.record(curWebLink_, curWebTitle_);
  const bool canClose = options_.toolbarType() == 2 ? levels_.links().size() >= 2 : (webView_ && webView_->canGoBack());
  if (auto* close = titleBar_.closeAppButton()) close->setHidden(!canClose);
  stopNetIndicator();
  // Comes last because, for types without a fixed bar, the bar is hidden only once the current
  // link is known.
  resetWebViewFrame();
}

// --- going back ---

void WebAppViewController::TopGoBack() {
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
  // Type 2 loads the previous level anew and does not look at the web view's history; when no
  // level is left it leaves the host. Other types step back in the history first and leave when
  // that is used up.
  if (options_.toolbarType() == 2) {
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
  // Set before the push, because UIKit reads the flag while pushing. Without a navigation
  // controller the screen is not shown at all.
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- appearing ---

void WebAppViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // With the back button hidden, the edge swipe is switched off too, since it would leave the
  // screen just the same.
  if (options_.backButtonHidden() && navigationController())
    if (auto* pop = navigationController()->interactivePopGestureRecognizer()) pop->setEnabled(false);
  if (auto* bar = parts_.pageBar()) bar->addKeyBoardHeightObserver();
  if (needPostRefresh_) {
    // Cleared before the event goes out, so a new request for a refresh made meanwhile is kept for
    // the next appearance.
    needPostRefresh_ = false;
    postToPage(WebAppCommandTable::kRefreshEvent, Json{{kMessageKey, ""}});
  }
}

void WebAppViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // The recognizer belongs to the navigation controller, so leaving it off would also stop the
  // swipe on other screens of the stack.
  if (options_.backButtonHidden() && navigationController())
    if (auto* pop = navigationController()->interactivePopGestureRecognizer()) pop->setEnabled(true);
  if (auto* bar = parts_.pageBar()) bar->removeKeyBoardHeightObserver();
  postToPage(WebAppCommandTable::kDismissMask, Json{{kMessageKey, ""}});
}

// --- the page ---

void WebAppViewController::postToPage(const std::string& name, const Json& userInfo) {
  // Without a bridge or a web view the event is dropped; it is not kept for later.
  if (jsBridge_ && webView_) jsBridge_->postNotificationName(name, userInfo, *webView_);
}

// Gives back the script's result as text, or an empty string while there is no web view.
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

// The single entry for commands, used for those from the page as well as for replayed ones. A name
// the table does not know is logged and has no other effect.
void WebAppViewController::dispatchCommand(const std::string& name, const Json& userInfo) {
  if (name.empty()) return;
  if (!WebAppCommandTable::dispatch(*this, name, userInfo)) Log::debug("web app: unknown page command " + name);
}

// The access gate is handed over as the test that decides whether the stored command may run for
// the new user. If nothing comes back, nothing is dispatched.
void WebAppViewController::dealWithNextAction() {
  // The entry stays: a later change of user replays it again while the rights hold.
  if (auto command = nextCommand_.replayOnUserChange(FunctionAccessGate::isReadyFor))
    dispatchCommand(command->name, command->userInfo);
}

void WebAppViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  WebAppAlertAnswers::answer(*this, alert.tag(), buttonIndex);
  // Cleared only after the answer, which is given the host and can still read the record there.
  userInfoDict = Json();
}

void WebAppViewController::addRequest(HttpCancelToken token) {
  // The lock lets requests be added from different threads without damaging the list.
  std::lock_guard<std::mutex> lock(requestsMutex_);
  httpRequestList_.push_back(std::move(token));
}

// --- for the command parts ---

std::string WebAppViewController::currentUserUid() const {
  std::string uid = BaseUserConfigInfo::getUserUID();
  // The user name stands in when there is no uid; if both are empty the result is empty too.
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::optional<std::string> WebAppViewController::getJsonStringWithDictionary(const Json& dictionary) {
  // Only null gives no text; an empty object is still turned into JSON.
  if (dictionary.is_null()) return std::nullopt;
  return jsonPretty(dictionary);
}

void WebAppViewController::logEventWithFunName(const std::string& functionName, const std::string& detail,
                                               const Json& extra) {
  VAVirOdezEd().logEventWithAppid("xueshuziyuan", functionName, detail, extra);
}

void WebAppViewController::startNetIndicator() {
  // Null until viewDidLoad has made the indicator. It is brought to the front on each start
  // because the bar may have been moved there since.
  if (!webIndicator_) return;
  webIndicator_->startAnimating();
  webIndicator_->setHidden(false);
  view()->bringSubviewToFront(webIndicator_.get());
}

void WebAppViewController::stopNetIndicator() {
  // hidesWhenStopped is set on the indicator, so stopping it also takes it off the screen.
  if (webIndicator_) webIndicator_->stopAnimating();
}
