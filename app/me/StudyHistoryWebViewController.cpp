#include "app/me/StudyHistoryWebViewController.h"

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/OpacUserConfigInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/MFMessageComposeViewController.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UINavigationController.h"

namespace study_history_detail {

std::string studyHistoryText(const Json& item, const char* key) {
  const Json* value = JsonValues::member(item, key);
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

bool onLibraryWebSite(const std::string& address) {
  const std::string domain = OpacUserConfigInfo::getWebDomain();
  if (domain.empty()) return false;
  for (const char* scheme : {"http://", "https://"})
    if (address.rfind(std::string(scheme) + domain + "/", 0) == 0) return true;
  return false;
}

}  // namespace study_history_detail

StudyHistoryWebViewController::StudyHistoryWebViewController() = default;

StudyHistoryWebViewController::~StudyHistoryWebViewController() {
  if (webView_) webView_->setDelegate({});
  if (jsBridge_) jsBridge_->setDelegate({});
  if (sharePanel_) sharePanel_->setDelegate({});
}

std::string StudyHistoryWebViewController::sharedLink(const std::string& url) {
  const size_t slash = url.rfind('/');
  const size_t question = url.rfind('?');
  const bool inQuery = slash != std::string::npos && question != std::string::npos && slash < question;
  return url + stringWithFormat(inQuery ? "&productId=%@&shareId=%@" : "?productId=%@&shareId=%@",
                                BaseAppConfigInfo::getProductIDString(), BaseAppConfigInfo::getShareIDString());
}

void StudyHistoryWebViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  auto self = std::static_pointer_cast<StudyHistoryWebViewController>(sharedController());
  std::weak_ptr<StudyHistoryWebViewController> weak = self;
  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->GoBack();
  });
  toolbar_->setBackgroundColor(UIColor::clearColor());
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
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
  webView_->loadRequest(NSURLRequest::requestWithURL(remoteUrl_));  // its callbacks move the spinner
}

void StudyHistoryWebViewController::didReceivedNotificationName(QMJSBridge&, const std::string& name,
                                                                const Json& userInfo, UIWebView&) {
  if (name == kShareCommand) showShareView(userInfo);
}

void StudyHistoryWebViewController::showShareView(const Json& item) {
  if (sharePanel_) return;
  namespace d = study_history_detail;
  SharePanelItem shared;
  const Json* type = JsonValues::member(item, "type");
  shared.mediaType = type ? static_cast<int>(JsonValues::integer(*type)) : 0;
  if (shared.mediaType == kWebPageShare) {
    shared.postTitle = d::studyHistoryText(item, "title");
    shared.postText = d::studyHistoryText(item, "content");
    shared.postDescription = d::studyHistoryText(item, "content");
    shared.thumbImageURL = d::studyHistoryText(item, "imgUrl");
    shared.shareLink = sharedLink(d::studyHistoryText(item, "url"));
    shared.targetURL = shared.shareLink;
  }
  sharePanel_ = SharePanel::make(shared, std::static_pointer_cast<ShareListViewDelegate>(
                                             std::static_pointer_cast<StudyHistoryWebViewController>(sharedController())));
  sharePanel_->view().setFrame(view()->bounds());
  view()->addSubview(sharePanel_->sharedView());
  auto shown = sharePanel_;
  UIView::animateWithDuration(0.25, [shown] {
    shown->view().setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    shown->showPanel();
  });
}

void StudyHistoryWebViewController::triggerShareListQuiteEvent() {
  if (!sharePanel_) return;
  auto closing = sharePanel_;
  std::weak_ptr<StudyHistoryWebViewController> weak =
      std::static_pointer_cast<StudyHistoryWebViewController>(sharedController());
  UIView::animateWithDuration(
      0.25,
      [closing] {
        closing->view().setBackgroundColor(UIColor::clearColor());
        closing->hidePanel();
      },
      [closing, weak](bool) {
        closing->view().removeFromSuperview();
        if (auto screen = weak.lock(); screen && screen->sharePanel_ == closing) screen->sharePanel_.reset();
      });
}

void StudyHistoryWebViewController::pushShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void StudyHistoryWebViewController::popShareComponentViewController() {
  auto* nav = navigationController();
  if (nav && SharePanel::isWeiboAuthorizePage(nav->topViewController())) nav->popViewControllerAnimated(true);
}

void StudyHistoryWebViewController::presentShareComponentViewController(std::shared_ptr<UIViewController> screen) {
  presentViewController(screen, true);
}

void StudyHistoryWebViewController::dismissShareComponentViewController() {
  UIViewController* shown = presentedViewController();
  if (!shown) return;
  if (dynamic_cast<MFMailComposeViewController*>(shown) || dynamic_cast<MFMessageComposeViewController*>(shown))
    dismissViewControllerAnimated(true);
}

void StudyHistoryWebViewController::webViewDidStartLoad(UIWebView&) {
  spinner_->setHidden(false);
  spinner_->startAnimating();
}

void StudyHistoryWebViewController::webViewDidFinishLoad(UIWebView&) { spinner_->stopAnimating(); }

void StudyHistoryWebViewController::didFailLoadWithError(UIWebView&, const NSError&) { spinner_->stopAnimating(); }

void StudyHistoryWebViewController::GoBack() {
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}
