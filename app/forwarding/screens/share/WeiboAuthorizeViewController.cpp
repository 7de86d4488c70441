/*
 * Shows a share platform's sign-in page and catches the moment it redirects back with a code, a
 * token or an error. viewDidLoad() builds the views and starts the load, after which the web
 * view's callbacks drive everything. shouldStartLoadWithRequest() compares each address with
 * redirectURI_, passes the answer to the weakly held delegate and stops that load. The other
 * callbacks only run the spinner and the web back button. Callbacks and pops can release the page,
 * so the methods that make them first take a strong reference to it.
 */
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"

#include "app/forwarding/screens/share/RenRenWeiboRequest.h"
#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/screens/share/SinaWeiboRequest.h"
#include "app/forwarding/screens/share/TencentWeiboRequest.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

namespace {

ShareRequestParams requestParamsOf(const std::map<std::string, std::string>& params) {
  ShareRequestParams out;
  for (const auto& [name, value] : params) out.set(name, value);
  return out;
}

// The address of the Sina Weibo OAuth pages ("…/2/oauth2/").
std::string sinaOAuthBase() { return ShareAccountKeys::sinaOpenURL() + "/2/oauth2/"; }

}  // namespace

std::shared_ptr<WeiboAuthorizeViewController> WeiboAuthorizeViewController::initWithAuthParams(
    std::map<std::string, std::string> params, int weiboType) {
  return std::make_shared<WeiboAuthorizeViewController>(std::move(params), weiboType);
}

WeiboAuthorizeViewController::WeiboAuthorizeViewController(std::map<std::string, std::string> params, int weiboType)
    : params_(std::move(params)), weiboType_(weiboType) {
  // Without a "redirect_uri" this stays empty, and then no address counts as a redirect: pages
  // load normally and the delegate gets no code, token or error.
  if (auto it = params_.find("redirect_uri"); it != params_.end()) redirectURI_ = it->second;
}

WeiboAuthorizeViewController::~WeiboAuthorizeViewController() {
  // The view tree shares ownership of the web view, which can therefore outlive this object. It is
  // null when the view was never loaded.
  if (webView_) webView_->setDelegate({});
}

std::string WeiboAuthorizeViewController::authorizeAddress(int weiboType,
                                                           const std::map<std::string, std::string>& params) {
  const ShareRequestParams query = requestParamsOf(params);
  switch (weiboType) {
    case kSina:
      return SinaWeiboRequest::serializeURL(sinaOAuthBase() + "authorize", query, "GET");
    case kTencent:
      return TencentWeiboRequest::serializeURL(
          ShareAccountKeys::tencentAuthorizeURL() + "/cgi-bin/oauth2/authorize/ios", query, "GET");
    case kRenRen:
      return RenRenWeiboRequest::serializeURL(ShareAccountKeys::renrenAuthorizeURL() + "/oauth/authorize", query,
                                              "GET");
    default:
      return "";
  }
}

unsigned WeiboAuthorizeViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskPortrait;
}

void WeiboAuthorizeViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  const CGSize size = view()->bounds().size;
  const CGFloat top = AccountTitleBar::height();
  const bool renren = weiboType_ == kRenRen;
  // With a view 568 high and a title bar of 64, the web view gets 504, or 460 for RenRen, whose
  // bottom bar takes the last 44.
  const CGFloat webHeight = size.height - top - (renren ? kBottomBarHeight : 0);

  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, size.width, webHeight));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Set before loadRequest() below, so that the very first address already passes through
  // shouldStartLoadWithRequest().
  webView_->setDelegate(std::static_pointer_cast<WeiboAuthorizeViewController>(sharedController()));
  view()->addSubview(webView_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  const CGRect web = webView_->frame();
  // The indicator is a sibling of the web view, not its child, so the web view's origin has to be
  // added: top 64 and height 504 put the centre at y = 316.
  indicator_->setCenter(CGPointMake(web.origin.x + web.size.width / 2, web.origin.y + web.size.height / 2));
  indicator_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                  UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  indicator_->setHidesWhenStopped(true);
  view()->addSubview(indicator_);

  const std::string address = authorizeAddress(weiboType_, params_);
  // An unknown platform type has an empty address, and the page then stays blank under its title
  // bar.
  if (!address.empty()) webView_->loadRequest(NSURLRequest::requestWithURL(address));

  // The button closures hold the page weakly; the page owns the bars and buttons, so a strong
  // capture would make a cycle and it would never be freed.
  std::weak_ptr<WeiboAuthorizeViewController> weak =
      std::static_pointer_cast<WeiboAuthorizeViewController>(sharedController());
  titleBar_ = AccountTitleBar::make(size.width, kTitle, [weak] {
    if (auto self = weak.lock()) self->goBack();
  }, &backButton_);
  view()->addSubview(titleBar_);

  // For the other platforms bottomBar_ and webBackButton_ stay null from here on, so code that
  // uses them has to check.
  if (!renren) return;
  bottomBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, size.height - kBottomBarHeight, size.width,
                                                             kBottomBarHeight));
  bottomBar_->setHaveBackground(false);
  bottomBar_->setBackgroundColor(UIColor::clearColor());
  if (auto pattern = UIImage::imageNamed(kBottomBarImageName)) {
    bottomBar_->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  }
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  webBackButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  webBackButton_->setFrame(CGRectMake(0, 2, 60, 40));
  webBackButton_->setImage(UIImage::imageNamed(kWebBackImageName), UIControlStateNormal);
  webBackButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->webGoBack();
  }, UIControlEventTouchUpInside, this);
  // Hidden until webViewDidFinishLoad() finds a page to go back to.
  webBackButton_->setHidden(true);
  bottomBar_->addSubview(webBackButton_);
  view()->addSubview(bottomBar_);
}

void WeiboAuthorizeViewController::setWebBackButtonHidden(bool hidden) {
  if (webBackButton_) webBackButton_->setHidden(hidden);
}

void WeiboAuthorizeViewController::goBack() {
  // Popping may drop the navigation controller's reference, which can be the last one; this keeps
  // the page alive until the method returns.
  auto keep = sharedController();
  if (webView_ && webView_->isLoading()) webView_->stopLoading();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WeiboAuthorizeViewController::webGoBack() {
  if (!webView_) return;
  // History comes before stopping: while a second page is loading, the button goes back instead of
  // just halting the load. With no history and no load it does nothing.
  if (webView_->canGoBack()) {
    webView_->goBack();
  } else if (webView_->isLoading()) {
    webView_->stopLoading();
  }
}

bool WeiboAuthorizeViewController::isSinaRedirect(const std::string& address) const {
  // An empty string is a prefix of every address, so without this check every load would be taken
  // for the redirect.
  if (redirectURI_.empty()) return false;
  if (address.rfind(redirectURI_, 0) == 0) return true;
  const std::string base = sinaOAuthBase();
  // The redirect may also arrive resolved against the OAuth base. With a redirect of "cb", both
  // "cb?code=5" and the base followed by "cb?code=5" match.
  return address.rfind(base + redirectURI_, 0) == 0;
}

bool WeiboAuthorizeViewController::reportCodeOrError(const std::string& address, ParamReader read) {
  auto keep = sharedController();
  auto target = delegate();
  // The error is looked for first, so an address with both an error and a code reports only the
  // error.
  if (read(address, "error_code")) {
    // The platform's error: every one of its fields the address has (the code
    // too when there is no "error_uri", so that a cancel is known as one).
    std::map<std::string, std::string> info;
    for (const char* name : {"error", "error_uri", "error_code", "error_description"}) {
      if (auto value = read(address, name)) info[name] = *value;
    }
    if (target) target->didFailWithErrorInfo(info);
    goBack();
    return true;
  }
  if (auto code = read(address, "code")) {
    if (target) target->didReceiveAuthorizationCode(*code);
    // A code asks only RenRen's caller to leave the page. Sina Weibo's caller ignores the result,
    // so its page stays up until something else pops it.
    return weiboType_ == kRenRen;
  }
  return false;
}

bool WeiboAuthorizeViewController::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                              UIWebViewNavigationType) {
  const std::string& address = request.URL;
  switch (weiboType_) {
    case kSina:
      if (!isSinaRedirect(address)) return true;
      // The address is not loaded even when it holds neither a code nor an error; in that case the
      // delegate hears nothing.
      reportCodeOrError(address, &SinaWeiboRequest::getParamValueFromUrl);
      return false;
    case kRenRen:
      if (redirectURI_.empty() || address.rfind(redirectURI_, 0) != 0) return true;
      if (reportCodeOrError(address, &RenRenWeiboRequest::getParamValueFromUrl)) goBack();
      return false;
    case kTencent: {
      if (address.find("access_token=") == std::string::npos) return true;
      // Only the redirect address carries the token: a page elsewhere that names
      // one is loaded like any other and hands nothing over.
      if (redirectURI_.empty() || address.rfind(redirectURI_, 0) != 0) return true;
      const auto hash = address.find('#');
      auto keep = sharedController();
      // The token travels in the fragment: "cb#access_token=T&openid=O" hands over
      // "access_token=T&openid=O". With no "#" the delegate gets an empty string and the page
      // still closes.
      if (auto target = delegate()) target->didReceiveAuthorizationCode(hash == std::string::npos ? "" : address.substr(hash + 1));
      goBack();
      return false;
    }
    default:
      return true;
  }
}

void WeiboAuthorizeViewController::webViewDidStartLoad(UIWebView&) {
  if (!indicator_) return;
  indicator_->setHidden(false);
  indicator_->startAnimating();
}

void WeiboAuthorizeViewController::webViewDidFinishLoad(UIWebView& webView) {
  stopIndicator();
  // Checked after each finished load, since the history grows and shrinks as the person moves
  // through the pages. Without a bottom bar the call has no effect.
  if (!webView.canGoBack()) setWebBackButtonHidden(true);
  else setWebBackButtonHidden(false);
}

// The web back button keeps its last state here; only a finished load updates it.
void WeiboAuthorizeViewController::didFailLoadWithError(UIWebView&, const NSError&) { stopIndicator(); }

void WeiboAuthorizeViewController::stopIndicator() {
  if (!indicator_) return;
  indicator_->stopAnimating();
  indicator_->setHidden(true);
}
