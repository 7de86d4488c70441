/*
 * Runs the home tab's web view from building through loading, pull to refresh and release. The
 * page bridge is the web view's delegate and this object is the bridge's, so load callbacks and
 * page commands both arrive here. The load callbacks keep two flags, one for a load in progress
 * and one for a loaded page, and a pull on the header reads them to choose between waiting,
 * posting an event and loading the last link again. Callers create the web view before loading a
 * link; loads and posts without one do nothing.
 */
#include "app/shell/HomeWebPage.h"

#include "app/widgets/MyTableRefreshView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIWebView.h"

HomeWebPage::~HomeWebPage() {
  // The view hierarchy can keep the web view alive after this object is gone, so its delegate is
  // cleared first.
  if (webView_) webView_->setDelegate({});
}

void HomeWebPage::createWebIndicator(UIView& parent) {
  // Held weakly: the parent owns the spinner as a subview, and startNetIndicator needs it only to
  // reorder views.
  parent_ = parent.sharedView();
  webIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  webIndicator_->setCenter(CGPointMake(parent.bounds().size.width / 2, parent.bounds().size.height / 2));
  // Four flexible margins keep the spinner centred when the parent changes size.
  webIndicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  webIndicator_->setHidesWhenStopped(true);
  parent.addSubview(webIndicator_);
}

void HomeWebPage::startNetIndicator() {
  if (!webIndicator_) return;
  webIndicator_->setHidden(false);
  // The web view is added to the hierarchy separately and may lie above the spinner, so each start
  // raises it again.
  if (const auto parent = parent_.lock()) parent->bringSubviewToFront(webIndicator_.get());
  webIndicator_->startAnimating();
}

void HomeWebPage::stopNetIndicator() {
  if (webIndicator_) webIndicator_->stopAnimating();
}

// --- building and loading ---

void HomeWebPage::createWebBrowser(UIView& parent, double top) {
  const CGSize size = parent.bounds().size;
  // The page fills what is left below `top`: in a parent of 320 by 480 with `top` 100 it gets the
  // frame (0, 100, 320, 380).
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, size.width, size.height - top));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setKeyboardDisplayRequiresUserAction(true);
  webView_->setAllowsInlineMediaPlayback(true);
  webView_->setScalesPageToFit(true);
  // weak_from_this works only once a shared_ptr owns this object, so the page must be held by one
  // before this is called.
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(weak_from_this());
  webView_->setDelegate(jsBridge_);
  UIScrollView* scroll = webView_->scrollView();
  scroll->setDelegate(weak_from_this());
  const CGSize scrollSize = scroll->bounds().size;
  // The header is as tall as the scroll view and sits right above the content: with a height of
  // 380 it spans -380 to 0, so it shows only when the content is pulled down.
  refreshView_ = std::make_shared<MyTableRefreshView>(
      CGRectMake(0, -scrollSize.height, scrollSize.width, scrollSize.height));
  refreshView_->setAutotriggerRefresh(false);
  refreshView_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  refreshView_->setDelegate(weak_from_this());
  refreshView_->refreshLastUpdatedDate();
  scroll->addSubview(refreshView_);
  parent.addSubview(webView_);
  // Called after addSubview, because the new view now covers its siblings and the home has to
  // raise its bars over it.
  if (host_.placed) host_.placed(*webView_);
  loadSucced_ = false;
}

void HomeWebPage::safeReleaseWebBrowser() {
  if (!webView_) return;
  // The view is detached, stopped and cut off from both delegates before the references go, so a
  // late callback can't reach a half-released page.
  webView_->removeFromSuperview();
  webView_->stopLoading();
  webView_->setDelegate({});
  if (auto* scroll = webView_->scrollView()) scroll->setDelegate({});
  webView_.reset();
  refreshView_.reset();
  jsBridge_.reset();
  // With the link gone, a later pull has nothing to load, since loadWebPageWithTitle ignores an
  // empty link.
  curWebLink_.clear();
}

void HomeWebPage::loadWebPageWithTitle(const std::string&, const std::string& link) {
  if (link.empty() || !webView_) return;
  // Kept before the request starts, so a pull after a failed load can ask for the same link again.
  // The title plays no part.
  curWebLink_ = link;
  webView_->loadRequest(NSURLRequest::requestWithURL(link, NSURLRequestUseProtocolCachePolicy, kLoadTimeout));
}

// --- load callbacks ---

void HomeWebPage::webViewDidStartLoad(UIWebView&) {
  startNetIndicator();
  loadSucced_ = false;
  isHomeLoading_ = true;
}

void HomeWebPage::webViewDidFinishLoad(UIWebView& webView) {
  // The address may have changed through redirects or links followed in the page; an empty one
  // leaves the last known link in place.
  if (!webView.request().URL.empty()) curWebLink_ = webView.request().URL;
  stopNetIndicator();
  isHomeLoading_ = false;
  loadSucced_ = true;
}

void HomeWebPage::didFailLoadWithError(UIWebView& webView, const NSError&) {
  if (!webView.request().URL.empty()) curWebLink_ = webView.request().URL;
  isHomeLoading_ = false;
  stopNetIndicator();
  // Sends the next pull down the reload path instead of posting an event to the page.
  loadSucced_ = false;
}

// --- pull to refresh ---

bool HomeWebPage::refreshTableHeaderDataSourceIsLoading(PullRefreshView&) { return isHomeLoading_; }

std::optional<double> HomeWebPage::refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) {
  return Clock::nowSeconds();
}

void HomeWebPage::refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {
  // A load is already running, so the pull starts nothing and only puts the header back.
  if (isHomeLoading_) {
    resetRefreshHeader();
    return;
  }
  if (loadSucced_) {
    // A loaded page refreshes itself on this event. No load callback need follow, so a timer puts
    // the header back after 0.2 seconds; it holds the page weakly and does nothing if the page is
    // gone by then.
    postToPage(kTriggerEvent, Json{{"eventCode", "1"}});
    std::weak_ptr<HomeWebPage> weak = weak_from_this();
    RunLoop::main().performAfter(0.2, [weak] {
      if (auto page = weak.lock()) page->resetRefreshHeader();
    });
    return;
  }
  loadWebPageWithTitle("", curWebLink_);
}

void HomeWebPage::resetRefreshHeader() {
  isHomeLoading_ = false;
  // The web view may have been released during the 0.2 second wait.
  if (!webView_ || !refreshView_) return;
  UIScrollView* scroll = webView_->scrollView();
  UIView::animateWithDuration(0.3, [scroll] { scroll->setContentInset(UIEdgeInsets{0, 0, 0, 0}); });
  refreshView_->setState(PullRefreshView::kNormal);
}

void HomeWebPage::scrollViewDidScroll(UIScrollView& scrollView) {
  // This object is the scroll view's delegate, so the header learns of scrolling and of the end of
  // a drag only through these two calls.
  if (refreshView_) refreshView_->refreshScrollViewDidScroll(scrollView);
}

void HomeWebPage::scrollViewDidEndDragging(UIScrollView& scrollView, bool) {
  if (refreshView_) refreshView_->refreshScrollViewDidEndDragging(scrollView);
}

// --- the page ---

void HomeWebPage::postToPage(const std::string& name, const Json& userInfo) {
  // Without a bridge or a web view the event is dropped, not queued for a later page.
  if (jsBridge_ && webView_) jsBridge_->postNotificationName(name, userInfo, *webView_);
}

void HomeWebPage::postDismissMaskView() { postToPage(kDismissMaskEvent, Json{{kMessageKey, ""}}); }

void HomeWebPage::didReceivedNotificationName(QMJSBridge&, const std::string& name, const Json& userInfo,
                                              UIWebView&) {
  if (host_.pageCommand) host_.pageCommand(name, userInfo);
}
