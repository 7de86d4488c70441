/*
 * Shows one HTML message in a web view under a title bar with a back button. The maker registered
 * by install() copies the title and HTML from the request into a new page, and viewDidLoad later
 * builds the views from those stored strings. Links load in the same web view, with the latest
 * requested address kept in remoteUrl_.
 */
#include "app/me/screens/QMRichTextMessageBrowser.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/me/data/records/MeScreenRequests.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

void QMRichTextMessageBrowser::install() {
  ScreenMakers::registerRequest<RichTextMessageRequest>([](const RichTextMessageRequest& request) {
    auto page = std::make_shared<QMRichTextMessageBrowser>();
    // Both values must be in place before the view loads, because viewDidLoad reads them once;
    // setting them afterwards changes the stored strings but not the screen.
    page->setToolBarTitle(request.toolbarTitle);
    page->setWebContent(request.webContent);
    return std::static_pointer_cast<UIViewController>(page);
  });
}

QMRichTextMessageBrowser::QMRichTextMessageBrowser() = default;

QMRichTextMessageBrowser::~QMRichTextMessageBrowser() {
  // webView_ is null when the view never loaded. Otherwise the delegate is cleared, since another
  // owner may keep the web view alive longer than this page.
  if (webView_) webView_->setDelegate({});
}

void QMRichTextMessageBrowser::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  // The web view's frame already starts below the bar, so an automatic inset would push the
  // content down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, bounds.size.width, top));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle(toolBarTitle_);
  root.addSubview(toolbar_);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, AccountTitleBar::buttonTop(), 65, 25));
  backButton_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  backButton_->setImage(UIImage::imageNamed(AccountTitleBar::kBackImageName), UIControlStateNormal);
  backButton_->setImageEdgeInsets(UIEdgeInsets{0, -10, 0, 0});
  backButton_->setTitle("返回", UIControlStateNormal);
  backButton_->setTitleEdgeInsets(UIEdgeInsets{0, -5, 0, 0});
  backButton_->setTitleColor(UIColor::colorWithRGB255(76, 76, 76), UIControlStateNormal);
  backButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  // The page owns the button and the button keeps this handler, so a strong pointer here would
  // form a cycle and the page would never be freed.
  std::weak_ptr<QMRichTextMessageBrowser> weak = std::static_pointer_cast<QMRichTextMessageBrowser>(sharedController());
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto page = weak.lock()) page->goBackToList();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(backButton_);
  // Takes what the bar leaves: with a height of 800 and a top of 64, the web view is 736 high.
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(true);
  webView_->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(
      std::static_pointer_cast<QMRichTextMessageBrowser>(sharedController())));
  root.addSubview(webView_);
  // Loading comes last, once the delegate is set, so that the requests it causes can reach
  // shouldStartLoadWithRequest.
  LoadRichText(webContent_, std::nullopt);
}

// Needs the web view that viewDidLoad creates, so it must not be called earlier. A missing domain
// is passed on as an empty base address.
void QMRichTextMessageBrowser::LoadRichText(const std::string& html, const std::optional<std::string>& domain) {
  webView_->loadHTMLString(html, domain.value_or(""));
}

void QMRichTextMessageBrowser::goBackToList() {
  auto* nav = navigationController();
  // A stack holding only one controller has nothing to pop back to, so the page is dismissed
  // instead; with two or more it is popped.
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
  } else {
    nav->popViewControllerAnimated(true);
  }
}

bool QMRichTextMessageBrowser::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                          UIWebViewNavigationType) {
  // Overwritten on every request, so it holds the last address asked for, whether or not that load
  // succeeds.
  remoteUrl_ = request.URL;
  return true;
}
