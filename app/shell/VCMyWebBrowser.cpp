/*
 * Shows one web page in a web view, with bars chosen by the quote type, a spinner and a message
 * box. The type, address and title must be set before the view loads, because viewDidLoad reads
 * them to lay out the bars and start the first load. Page events come back through the script
 * bridge, which is the web view's delegate and has this screen as its own; they drive the spinner,
 * the failed flag, the page-back button and the browser's delegate. Every load request that
 * reaches the screen overwrites the stored address, so a retry asks for the latest page and not
 * the first.
 */
#include "app/shell/VCMyWebBrowser.h"

#include <cstdlib>

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWebView.h"

namespace vc_my_web_browser_detail {

// From system 7 on a view reaches under the status bar, so the top bar covers those 20 points too:
// 44 + 20 = 64.
double barHeight() { return VCMyWebBrowser::systemVersion() >= 7 ? 64 : 44; }
double statusOffset() { return VCMyWebBrowser::systemVersion() >= 7 ? 20 : 0; }

}  // namespace vc_my_web_browser_detail

VCMyWebBrowser::VCMyWebBrowser() = default;

void VCMyWebBrowser::registerScreenMaker() {
  ScreenMakers::registerRequest<VCMyWebBrowserRequest>(
      [](const VCMyWebBrowserRequest& request) -> std::shared_ptr<UIViewController> {
        auto browser = std::make_shared<VCMyWebBrowser>();
        // A request read with faults opens the browser on no page.
        if (!request.faults.empty()) return browser;
        browser->setQuoteType(request.quoteType);
        browser->setRemote_url(request.link);
        browser->setToolbarTitle(request.title);
        browser->setScaleEable(request.scalesPageToFit);
        return browser;
      });
}

VCMyWebBrowser::~VCMyWebBrowser() {
  // The web view exists only once the view has loaded. Clearing its delegate keeps a web view that
  // outlives the screen from reporting to the bridge.
  if (webView_) webView_->setDelegate({});
}

std::shared_ptr<VCMyWebBrowser> VCMyWebBrowser::self() {
  return std::static_pointer_cast<VCMyWebBrowser>(sharedController());
}

// atof stops at the second dot, so "7.1.2" gives 7.1; text that starts with no number gives 0 and
// counts as older than 7.
double VCMyWebBrowser::systemVersion() { return std::atof(DeviceProfile::current().systemVersion.c_str()); }

unsigned VCMyWebBrowser::supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskPortrait; }

bool VCMyWebBrowser::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const {
  return o == UIInterfaceOrientationPortrait;
}

void VCMyWebBrowser::viewDidLoad() {
  namespace d = vc_my_web_browser_detail;
  UIViewController::viewDidLoad();
  // The page's insets are the screen's own layout.
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(UIColor::whiteColor());
  const CGSize size = view()->bounds().size;
  if (quoteType_ == 1 || quoteType_ == 2) createTopBar();

  // The page fills what the bars leave. For a 320 by 568 view on system 7, type 0 starts at 20 and
  // is 568 - 20 - 44 = 504 high, type 1 starts at 64 and is 460 high, and type 2, with no bottom
  // bar, starts at 64 and is 504 high.
  CGRect frame = CGRectMake(0, d::statusOffset(), size.width, size.height - d::statusOffset() - kBottomBarHeight);
  if (quoteType_ == 1) frame = CGRectMake(0, d::barHeight(), size.width, size.height - d::barHeight() - kBottomBarHeight);
  if (quoteType_ == 2) frame = CGRectMake(0, d::barHeight(), size.width, size.height - d::barHeight());
  webView_ = std::make_shared<UIWebView>(frame);
  webView_->setScalesPageToFit(scaleEable_);
  webView_->setBackgroundColor(UIColor::clearColor());
  // The bridge has to be in place before the load below, or the first load's start and finish
  // would not reach this screen.
  jsBridge_ = QMJSBridge::jsBridgeWithDelegate(std::static_pointer_cast<QMJSBridgeDelegate>(self()));
  webView_->setDelegate(jsBridge_);
  // Index 0 puts the page beneath the top bar, which is already in the view.
  view()->insertSubview(webView_, 0);

  if (quoteType_ != 2) createBottomBar();

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centres the 37 point spinner, at x 141.5 in a width of 320; the four flexible margins keep it
  // centred when the view changes size.
  indicator_->setFrame(CGRectMake((size.width - 37) / 2, (size.height - 37) / 2, 37, 37));
  indicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                  UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  indicator_->setHidesWhenStopped(true);
  view()->addSubview(indicator_);
  // Comes after the spinner is made, since StartIndicator does nothing without one.
  LoadRemote_url();

  // Type 1 hides the button until a finished load finds page history. Type 2 has no such button,
  // hence the pointer test, and type 0 keeps it in sight because there it leaves the screen.
  if ((quoteType_ == 1 || quoteType_ == 2) && webBackButton_) setWebBackButtonHidden(true);

  // Starts fully transparent; displayMessage and showMessage set the alpha to 1 when there is
  // something to say.
  messageBox_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
  messageBox_->setAlpha(0);
  view()->addSubview(messageBox_);
}

void VCMyWebBrowser::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (systemVersion() >= 7) UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

void VCMyWebBrowser::createTopBar() {
  const CGFloat width = view()->bounds().size.width;
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, vc_my_web_browser_detail::barHeight()));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setTitle(toolbarTitle_);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // 29 is the older system's 9 plus the 20 points of the status bar.
  backButton_->setFrame(CGRectMake(0, systemVersion() >= 7 ? 29 : 9, 65, 25));
  backButton_->setImage(UIImage::imageNamed(kTopBackImageName), UIControlStateNormal);
  // The right inset leaves 65 - 37 = 28 points for the image at the left, while the whole 65 point
  // width still takes touches.
  backButton_->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 37});
  backButton_->addTarget(self(), &VCMyWebBrowser::GoBack, UIControlEventTouchUpInside);
  topToolbar_->addSubview(backButton_);
  view()->addSubview(topToolbar_);
}

void VCMyWebBrowser::createBottomBar() {
  const CGSize size = view()->bounds().size;
  bottomToolbar_ = std::make_shared<ToolbarWithTitle>(
      CGRectMake(0, size.height - kBottomBarHeight, size.width, kBottomBarHeight));
  bottomToolbar_->setHaveBackground(false);
  if (auto pattern = UIImage::imageNamed(kBottomBarImageName))
    bottomToolbar_->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  bottomToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);

  webBackButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  webBackButton_->setFrame(CGRectMake(0, 2, 60, 40));
  const std::string path = NSBundle::mainBundle().pathForResource("button_goback", "png");
  // The file found in the bundle comes first; a lookup by image name serves when there is no such
  // path.
  auto image = path.empty() ? UIImage::imageNamed(kBottomBackImageName) : UIImage::imageWithContentsOfFile(path);
  webBackButton_->setImage(image, UIControlStateNormal);
  // Read after setImage, because the width is that of the image just set; without an image view it
  // counts as 0.
  const CGFloat imageWidth = webBackButton_->imageView() ? webBackButton_->imageView()->frame().size.width : 0;
  // Puts the centred image 10 points from the button's left edge whatever its width. A width of 24
  // gives a left inset of -16, so the area runs from -16 to 60 and the image from 10 to 34.
  webBackButton_->setImageEdgeInsets(UIEdgeInsets{0, imageWidth - 60 + 20, 0, 0});
  webBackButton_->addTarget(self(), &VCMyWebBrowser::webGoBack, UIControlEventTouchUpInside);
  bottomToolbar_->addSubview(webBackButton_);

  // Built with the bar; no caller gives the browser an article, so it is not placed.
  favoriteButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  favoriteButton_->setFrame(CGRectMake(size.width - 45, 2, 45, 40));
  favoriteButton_->setImageEdgeInsets(UIEdgeInsets{0, 7, 0, 10});
  favoriteButton_->setImage(UIImage::imageNamed(kAddFavoriteImageName), UIControlStateNormal);
  favoriteButton_->addTarget(self(), &VCMyWebBrowser::favoriteButtonClicked, UIControlEventTouchUpInside);

  view()->addSubview(bottomToolbar_);
}

void VCMyWebBrowser::LoadRemote_url() {
  // Nothing is loaded without an address, as after a request with faults, or before viewDidLoad
  // has made the web view. Setting a new address later does not load it; this method has to be
  // called again.
  if (remote_url_.empty() || !webView_) return;
  webView_->loadRequest(NSURLRequest::requestWithURL(remote_url_, NSURLRequestReloadIgnoringLocalCacheData, kLoadTimeout));
}

void VCMyWebBrowser::ReloadFailedRequest() {
  // The failed flag is true from construction until a load finishes, so this also starts a page
  // that was never loaded. The isLoading test keeps a load under way from being started again.
  if (loadFailed_ && webView_ && !webView_->isLoading()) LoadRemote_url();
}

void VCMyWebBrowser::GoBack() {
  auto* nav = navigationController();
  // The root of a navigation stack cannot be popped, so a pop needs at least two controllers.
  // Otherwise a presented screen is dismissed, and one that is neither stays.
  if (nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
  else if (presentingViewController()) dismissViewControllerAnimated(true);
}

void VCMyWebBrowser::webGoBack() {
  // Types 1 and 2 stay on the screen: the button steps back in the page history or, with none,
  // stops the current load. Type 0 leaves the screen, and other types do nothing.
  if (quoteType_ == 1 || quoteType_ == 2) {
    if (!webView_) return;
    if (webView_->canGoBack()) webView_->goBack();
    else webView_->stopLoading();
  } else if (quoteType_ == 0) {
    GoBack();
  }
}

void VCMyWebBrowser::setWebBackButtonHidden(bool hidden) {
  if (webBackButton_) webBackButton_->setHidden(hidden);
}

void VCMyWebBrowser::StartIndicator() {
  if (!indicator_) return;
  indicator_->startAnimating();
  indicator_->setHidden(false);
}

void VCMyWebBrowser::StopIndicator() {
  if (!indicator_) return;
  indicator_->stopAnimating();
  indicator_->setHidden(true);
}

// A passing message without a spinner that fades by itself. The alpha is set back to 1 each time
// because the box starts at 0.
void VCMyWebBrowser::displayMessage(const std::string& text) {
  if (!messageBox_) return;
  messageBox_->setShowIndicator(false);
  messageBox_->setMessage(text);
  messageBox_->show();
  messageBox_->setAlpha(1);
  messageBox_->fadeOutAfter();
}

// A lasting message with a spinner, brought above the other views; it starts no fade, so the
// caller ends it with one of the dismiss methods.
void VCMyWebBrowser::showMessage(const std::string& text) {
  if (!messageBox_) return;
  view()->bringSubviewToFront(messageBox_.get());
  messageBox_->setShowIndicator(true);
  messageBox_->setMessage(text);
  messageBox_->show();
  messageBox_->setAlpha(1);
}

void VCMyWebBrowser::dismissMessageView() {
  if (messageBox_) messageBox_->dismiss();
}

void VCMyWebBrowser::dismissMessageViewAfterDelay(double seconds) {
  if (messageBox_) messageBox_->dismissAfterDelay(seconds);
}

void VCMyWebBrowser::favoriteButtonClicked() {
  // Answer 0 ("操作失败") until a favourites store answers for the article.
  displayMessage("操作失败");
}

bool VCMyWebBrowser::addedToFavorite() const { return false; }

void VCMyWebBrowser::setFavoriteButtonState() {
  if (favoriteButton_)
    favoriteButton_->setImage(UIImage::imageNamed(addedToFavorite() ? kFavoriteImageName : kAddFavoriteImageName),
                              UIControlStateNormal);
}

void VCMyWebBrowser::createSwipeGesture() {
  // Needs the web view, so it has an effect only after viewDidLoad; a second call adds no second
  // recognizer.
  if (!webView_ || swipe_) return;
  swipe_ = std::make_shared<UISwipeGestureRecognizer>(self(), &VCMyWebBrowser::swipeGesture);
  swipe_->setDirection(UISwipeGestureRecognizerDirectionRight);
  swipe_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self()));
  webView_->addGestureRecognizer(swipe_);
  // The page's own scroll gestures wait until the swipe has failed; otherwise a pan could claim
  // the rightward movement first.
  if (auto* scroll = scrollViewOfWebview())
    for (const auto& recognizer : scroll->gestureRecognizers()) recognizer->requireGestureRecognizerToFail(swipe_);
}

bool VCMyWebBrowser::shouldReceiveTouch(UIGestureRecognizer&, UITouch&) {
  auto* scroll = scrollViewOfWebview();
  // The swipe gets touches only while the page is at its left edge, so in a page scrolled sideways
  // the same movement scrolls back instead of leaving.
  return !scroll || scroll->contentOffset().x == 0;
}

UIScrollView* VCMyWebBrowser::scrollViewOfWebview() const { return webView_ ? webView_->scrollView() : nullptr; }

bool VCMyWebBrowser::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request, UIWebViewNavigationType) {
  remote_url_ = request.URL;
  return true;
}

void VCMyWebBrowser::webViewDidStartLoad(UIWebView&) { StartIndicator(); }

void VCMyWebBrowser::webViewDidFinishLoad(UIWebView& webView) {
  // The flag is set before the delegate is told, because load_comlete carries no result and the
  // delegate has to read loadFailed().
  loadFailed_ = false;
  StopIndicator();
  tellDelegate();
  // Page history can change with each load, so the button is set anew here; a failed load leaves
  // it as it was.
  if (quoteType_ == 1 || quoteType_ == 2) setWebBackButtonHidden(!webView.canGoBack());
}

void VCMyWebBrowser::didFailLoadWithError(UIWebView&, const NSError&) {
  loadFailed_ = true;
  StopIndicator();
  tellDelegate();
}

void VCMyWebBrowser::tellDelegate() {
  // The delegate is held weakly; once it is gone the result goes nowhere.
  if (auto d = delegate()) d->load_comlete(*this);
}
