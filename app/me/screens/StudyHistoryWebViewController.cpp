/*
 * Shows a web page under a title bar and lets the page open a share sheet over itself. The web
 * view reports to the bridge, and the bridge to this screen, which moves the spinner and answers
 * the share command. The address must be set before the view loads, because viewDidLoad() reads it
 * once for the trust and once for the request. shareSheet_ marks an open sheet and blocks a second
 * one until the closing animation has ended. Pages that the sheet pushes or presents are
 * remembered weakly, so that just those are taken away again.
 */
#include "app/me/screens/StudyHistoryWebViewController.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/webapp/screens/WebAppShareCommands.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UINavigationController.h"

namespace study_history_detail {

// Tells whether the address starts with http or https, the configured domain and a slash. The
// slash ends the host name: for the domain "lib", "lib/page" after the scheme matches and
// "library/page" does not. A bare domain without the slash does not match either, and upper and
// lower case count as different.
bool onLibraryWebSite(const std::string& address) {
  const std::string domain = OpacUserConfigInfo::getWebDomain();
  // Without a configured domain there is no library site, so no address matches.
  if (domain.empty()) return false;
  for (const char* scheme : {"http://", "https://"})
    if (address.rfind(std::string(scheme) + domain + "/", 0) == 0) return true;
  return false;
}

}  // namespace study_history_detail

StudyHistoryWebViewController::StudyHistoryWebViewController() = default;

// Cuts the delegate links, so that a web view or bridge still held elsewhere cannot call into a
// destroyed screen. Both are null when the view was never loaded.
StudyHistoryWebViewController::~StudyHistoryWebViewController() {
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
}

std::string StudyHistoryWebViewController::sharedLink(const std::string& url) {
  return WebAppShareCommands::linkWithShareIds(url, BaseAppConfigInfo::getProductIDString(),
                                               BaseAppConfigInfo::getShareIDString());
}

void StudyHistoryWebViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  const CGRect below = AccountTitleBar::prepareScreen(*this);
  const CGRect bounds = root.bounds();
  auto self = std::static_pointer_cast<StudyHistoryWebViewController>(sharedController());
  std::weak_ptr<StudyHistoryWebViewController> weak = self;
  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->GoBack();
  });
  toolbar_->setBackgroundColor(UIColor::clearColor());
  webView_ = std::make_shared<UIWebView>(below);
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  root.addSubview(webView_);
  root.addSubview(toolbar_);
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self));
  // The library's mobile web site (a setting) is heard besides the service hosts;
  // any other address loads unheard.
  if (study_history_detail::onLibraryWebSite(remoteUrl_)) jsBridge_->trust().addTrustedLink(remoteUrl_);
  webView_->setDelegate(jsBridge_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2));
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  spinner_->startAnimating();
  // Comes last because the load callbacks use the spinner unchecked; by now it exists and the
  // bridge is connected.
  webView_->loadRequest(NSURLRequest::requestWithURL(remoteUrl_));  // its callbacks move the spinner
}

void StudyHistoryWebViewController::didReceivedNotificationName(QMJSBridge&, const std::string& name,
                                                                const Json& userInfo, UIWebView&) {
  // Other commands from the page are ignored.
  if (name == kShareCommand) showShareView(userInfo);
}

// Lays the share sheet over the page and fades its dark background in. A sheet that is open or
// still closing makes this return at once, so repeated commands from the page do not stack sheets.
void StudyHistoryWebViewController::showShareView(const Json& item) {
  if (shareSheet_) return;
  ShareSheetRequest request = WebAppShareCommands::requestFor(item);
  request.delegate = std::static_pointer_cast<ShareListViewDelegate>(
      std::static_pointer_cast<StudyHistoryWebViewController>(sharedController()));
  auto sheet = ScreenMakers::make(request);
  // The cast gives null both when no screen was made and when the screen is not a share panel.
  // Nothing has been stored by then, so a later command can try again.
  auto* panel = dynamic_cast<ShareSheetPanel*>(sheet.get());
  if (!panel) return;  // no share sheet in this build
  shareRequest_ = request;
  shareSheet_ = sheet;
  UIView* over = sheet->view();
  over->setFrame(view()->bounds());
  over->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The animation needs a clear start: it runs from here to half-transparent black.
  over->setBackgroundColor(UIColor::clearColor());
  view()->addSubview(sheet->sharedViewHandle());
  UIView::animateWithDuration(0.25, [over, panel] {
    over->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    panel->showPanalView();
  });
}

// Slides the panel out, and removes the sheet once the animation has ended. Without an open sheet
// it does nothing.
void StudyHistoryWebViewController::triggerShareListQuiteEvent() {
  if (!shareSheet_) return;
  // This extra handle is carried into the completion block, so the sheet lives until it has been
  // taken off the view, whatever happens to shareSheet_ meanwhile.
  auto closing = shareSheet_;
  auto* panel = dynamic_cast<ShareSheetPanel*>(closing.get());
  UIView* over = closing->view();
  std::weak_ptr<StudyHistoryWebViewController> weak =
      std::static_pointer_cast<StudyHistoryWebViewController>(sharedController());
  UIView::animateWithDuration(
      0.25,
      [over, panel] {
        over->setBackgroundColor(UIColor::clearColor());
        if (panel) panel->hidePanalView();
      },
      [closing, weak](bool) {
        closing->view()->removeFromSuperview();
        // The field is emptied only if it still holds the sheet that was closing, so that a newer
        // one is not dropped. From here on a new share command is accepted.
        if (auto screen = weak.lock(); screen && screen->shareSheet_ == closing) screen->shareSheet_.reset();
      });
}

void StudyHistoryWebViewController::pushShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  auto* nav = navigationController();
  if (!nav || !screen) return;
  // Remembered before the push, since the move on the next line leaves the parameter empty. The
  // reference is weak: the navigation stack owns the page.
  sheetPushed_ = screen;
  nav->pushViewController(std::move(screen), true);
}

// Goes back one page if the top one is the page the sheet pushed. If the user has already left it
// or opened another above it, the stack stays as it is.
void StudyHistoryWebViewController::popShareComponentViewController() {
  auto* nav = navigationController();
  auto pushed = sheetPushed_.lock();
  // Only the page the sheet pushed, when it is still on top.
  if (nav && pushed && nav->topViewController() == pushed.get()) nav->popViewControllerAnimated(true);
}

void StudyHistoryWebViewController::presentShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  if (!screen) return;
  // As with a pushed page, noted weakly before the handle is moved away.
  sheetPresented_ = screen;
  presentViewController(std::move(screen), true);
}

void StudyHistoryWebViewController::dismissShareComponentViewController() {
  auto presented = sheetPresented_.lock();
  // Only the composer the sheet presented.
  if (presented && presentedViewController() == presented.get()) dismissViewControllerAnimated(true);
}

void StudyHistoryWebViewController::webViewDidStartLoad(UIWebView&) {
  // The spinner hides itself when stopped, so it is made visible again for a further load in the
  // same view.
  spinner_->setHidden(false);
  spinner_->startAnimating();
}

void StudyHistoryWebViewController::webViewDidFinishLoad(UIWebView&) { spinner_->stopAnimating(); }

void StudyHistoryWebViewController::didFailLoadWithError(UIWebView&, const NSError&) { spinner_->stopAnimating(); }

void StudyHistoryWebViewController::GoBack() {
  MeScreenExit::leave(*this);
}
