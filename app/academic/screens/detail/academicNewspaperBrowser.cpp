/*
 * Loads a newspaper article into a web view and puts a back button and a favourite button beneath
 * it. The record is set before the view loads; viewDidLoad builds the views and ends by passing
 * the record's read link to LoadRemoteUrl. From then on the web view's delegate calls drive the
 * spinner and the failure message, while webGoBack decides between the web history and leaving the
 * page.
 */
#include "app/academic/screens/detail/academicNewspaperBrowser.h"

#include "app/academic/screens/detail/AcademicDetailBar.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr CGFloat kNewspaperStatusOffset = 20;

}  // namespace

academicNewspaperBrowser::academicNewspaperBrowser() = default;

academicNewspaperBrowser::~academicNewspaperBrowser() {
  // The web view is shared and may outlast the page, so it is detached from its delegate first. It
  // is null if the view never loaded.
  if (webView_) webView_->setDelegate({});
}

std::weak_ptr<academicNewspaperBrowser> academicNewspaperBrowser::weakSelf() {
  return std::static_pointer_cast<academicNewspaperBrowser>(sharedController());
}

std::shared_ptr<academicNewspaperBrowser> academicNewspaperBrowser::fromArguments(const Json& arguments) {
  return fromRequest(NewspaperBrowserRequest::fromJson(arguments));
}

// A request read with faults opens on an empty article.
std::shared_ptr<academicNewspaperBrowser> academicNewspaperBrowser::fromRequest(const NewspaperBrowserRequest& request) {
  auto page = std::make_shared<academicNewspaperBrowser>();
  // A missing or faulty record leaves the default one in place, and LoadRemoteUrl answers its
  // empty link with the failure text.
  if (request.newspaper && !request.faulty) page->setNewspaperInfor(*request.newspaper);
  return page;
}

void academicNewspaperBrowser::install() {
  ScreenMakers::registerRequest<NewspaperBrowserRequest>([](const NewspaperBrowserRequest& request) { return fromRequest(request); });
}

void academicNewspaperBrowser::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // There is no title bar here, so the web view starts at the top, moved down by 20 only when the
  // standard bar is taller than 44.
  const CGFloat top = ScreenParts::barHeight() > 44 ? kNewspaperStatusOffset : 0;
  webView_ = std::make_shared<UIWebView>(CGRectMake(0, top, w, h - top - AcademicDetailBar::kHeight));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setScalesPageToFit(false);
  webView_->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(weakSelf().lock()));
  root.addSubview(webView_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((w - 37) / 2, (h - 37) / 2, 37, 37));
  // Stopping the spinner is enough to hide it, which the finish and failure handlers rely on.
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  auto bar = AcademicDetailBar::make(root, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->webGoBack();
  });
  favoriteButton_ = AcademicDetailBar::addFavoriteButton(*bar, [weak = weakSelf()] {
    if (auto page = weak.lock()) page->favoriteButtonClicked();
  });
  root.addSubview(bar);
  setFavoriteButtonState();
  messageView_ = ScreenParts::addHintBox(root);
  // Comes last because it may show a message at once, when offline or without a link, and that
  // needs messageView_.
  LoadRemoteUrl(newspaperInfor_.m_read_url);
}

void academicNewspaperBrowser::LoadRemoteUrl(const std::string& url) {
  // Checked before the link, so an offline reader sees the connection message even when the link
  // is empty.
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0) {
    displayMessage(kOfflineText);
    return;
  }
  if (url.empty()) {
    displayMessage(kFailedText);
    return;
  }
  // Local cache data is ignored, so the article is fetched afresh.
  webView_->loadRequest(NSURLRequest::requestWithURL(url, NSURLRequestReloadIgnoringLocalCacheData, kLoadTimeout));
}

void academicNewspaperBrowser::webViewDidStartLoad(UIWebView&) {
  spinner_->setHidden(false);
  spinner_->startAnimating();
  // The spinner was added before the bar and the hint box, so it is raised above them for each
  // load.
  view()->bringSubviewToFront(spinner_.get());
}

void academicNewspaperBrowser::webViewDidFinishLoad(UIWebView&) { spinner_->stopAnimating(); }

void academicNewspaperBrowser::didFailLoadWithError(UIWebView&, const NSError&) {
  spinner_->stopAnimating();
  displayMessage(kFailedText);
}

void academicNewspaperBrowser::setFavoriteButtonState() {
  FavoriteController store;
  // The read link doubles as the favourite's address, here and in favoriteButtonClicked; both must
  // pass the same one for the state to match what was stored.
  const auto item = FavoriteController::covertNewsPaperTypeToNewsInfo(&newspaperInfor_, newspaperInfor_.m_read_url);
  favorite_ = item && store.getFavoriteState(*item);
  AcademicDetailBar::showFavorite(*favoriteButton_, favorite_);
}

void academicNewspaperBrowser::favoriteButtonClicked() {
  FavoriteController store;
  store.setDelegate(this);
  const int32_t result = store.addNewsPaperToFavorite(&newspaperInfor_, newspaperInfor_.m_read_url);
  displayMessage(AcademicDetailBar::applyFavoriteAnswer(*favoriteButton_, result, favorite_));
}

void academicNewspaperBrowser::webGoBack() {
  // A running load is stopped first, whether the step back stays in the web view or leaves the
  // page.
  if (webView_->isLoading()) webView_->stopLoading();
  if (webView_->canGoBack()) {
    webView_->goBack();
    return;
  }
  UINavigationController* stack = navigationController();
  // With no stack, or as its only screen, there is nothing to pop to, so the page is dismissed
  // instead.
  if (!stack || stack->viewControllers().size() < 2) dismissViewControllerAnimated(true);
  else stack->popViewControllerAnimated(true);
}

void academicNewspaperBrowser::displayMessage(const std::string& text) {
  messageView_->updateMessage(text);
  messageView_->setAlpha(1);
  messageView_->dismissAfterDelay(2.0);
}
