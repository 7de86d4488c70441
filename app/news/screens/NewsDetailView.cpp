/*
 * Shows one article in a web view, with a native header placed inside the web view's own scrolling
 * area. The factory builds all views at once and leaves a spinner turning until the reader either
 * asks for the text to be shown or reports a failure. The text is read from the shared item at
 * that moment, so it must be in the item by then. Image taps arrive as link navigations and, like
 * the source button and the shown text, are passed to the reader through a weak delegate.
 */
#include "app/news/screens/NewsDetailView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ServiceHosts.h"
#include "app/news/data/records/NewsArticleDocument.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<NewsDetailView> NewsDetailView::initWithRSSInfo(const std::shared_ptr<rssNewsInfo>& item,
                                                                CGRect frame) {
  // build asks the page for a shared pointer to itself, so it runs after make_shared and not in
  // the constructor. A page made by the constructor alone has null views.
  auto page = std::make_shared<NewsDetailView>(frame);
  page->pageNewsInfo_ = item;
  page->build();
  return page;
}

NewsDetailView::NewsDetailView(CGRect frame) : NewsDetailPage(frame) {}

NewsDetailView::~NewsDetailView() {
  if (webView_) webView_->setDelegate({});
}

std::string NewsDetailView::infoText(const rssNewsInfo& item) {
  // An item read from a record always has an owner value, so the blank stays.
  return item.newsOwner + " " + item.newsPubDate;
}

void NewsDetailView::build() {
  setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = bounds().size.width;
  const CGFloat h = bounds().size.height;
  webView_ = std::make_shared<UIWebView>(bounds());
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  webView_->setBackgroundColor(UIColor::clearColor());
  webView_->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(
      std::static_pointer_cast<NewsDetailView>(sharedView())));
  addSubview(webView_);

  // The parts fill the 95 points of kHeaderHeight: title from 10 to 72, owner and date from 77 to
  // 89, separator from 94 to 95. A change to one of them has to keep that sum, since the
  // document's inset uses the same constant.
  header_ = std::make_shared<UIView>(CGRectMake(0, 0, w, kHeaderHeight));
  header_->setBackgroundColor(UIColor::whiteColor());
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(10, 10, w - 20, 62));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setTextColor(UIColor::blackColor());
  titleLabel_->setFont(getDefaultFontWithSize(24));
  titleLabel_->setText(pageNewsInfo_ ? pageNewsInfo_->newsTitle : "");
  header_->addSubview(titleLabel_);
  infoLabel_ = std::make_shared<UILabel>(CGRectMake(10, 77, 220, 12));
  infoLabel_->setTextColor(UIColor::colorWithWhite(0.4));
  infoLabel_->setFont(getDefaultFontWithSize(12));
  infoLabel_->setText(pageNewsInfo_ ? infoText(*pageNewsInfo_) : "");
  header_->addSubview(infoLabel_);
  if (pageNewsInfo_ && !pageNewsInfo_->newsLink.empty()) {
    sourceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    sourceButton_->setFrame(CGRectMake(w - 60, 64, 50, 25));
    sourceButton_->setTitle(kSourceButtonTitle, UIControlStateNormal);
    sourceButton_->titleLabel()->setFont(getDefaultFontWithSize(10));
    sourceButton_->setBackgroundColor(UIColor::colorWithRed(0, 160.0 / 255, 222.0 / 255));
    // The page owns the button and the button owns this handler, so a strong pointer here would
    // form a cycle. The link is read at the tap, which picks up an address the reader replaced
    // after loading.
    std::weak_ptr<UIView> weak = sharedView();
    sourceButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto page = std::static_pointer_cast<NewsDetailView>(weak.lock());
          if (!page) return;
          if (auto reader = page->delegate_.lock()) reader->showOrignalWebView(page->pageNewsInfo_->newsLink);
        },
        UIControlEventTouchUpInside);
    header_->addSubview(sourceButton_);
  }
  separator_ = std::make_shared<UIView>(CGRectMake(10, 94, w - 20, 1));
  separator_->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  header_->addSubview(separator_);
  placeHeader();

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Sits 22 points below the middle: a height of 436 gives a top of 230, where plain centring
  // would give 208.
  spinner_->setFrame(CGRectMake((w - 20) / 2, (h + 44 - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
  spinner_->startAnimating();

  messageBox_ = std::make_shared<MessageCenterView>(CGRectMake((w - 200) / 2, h - 91, 200, 60));
  messageBox_->setAlpha(0);
  addSubview(messageBox_);
}

// The header goes into the web view's scrolling view, above the document, which
// starts below it: the header scrolls with the article.
void NewsDetailView::placeHeader() {
  webView_->setDocumentTopInset(kHeaderHeight);
  UIScrollView* scroll = webView_->scrollView();
  if (!scroll) return;
  // Runs at build and again after each finished load, so the header is added once and afterwards
  // just raised above whatever the load has put there.
  if (header_->superview() != scroll) scroll->addSubview(header_);
  scroll->bringSubviewToFront(header_.get());
}

void NewsDetailView::webViewDidFinishLoad(UIWebView&) { placeHeader(); }

void NewsDetailView::setFullTextWithFontSize(int fontSize) {
  const std::string article = pageNewsInfo_ ? pageNewsInfo_->newsFullText : "";
  const std::string document = NewsArticleDocument::document(article, fontSize, bounds().size.width);
  // The site address with its closing slash is the base against which relative addresses in the
  // article resolve.
  webView_->loadHTMLString(document, ServiceHosts::hostForKey(kMobileSiteKey) + "/");
  spinner_->stopAnimating();
  // Set once the document is handed over, not when it is drawn. The reader checks this mark to
  // decide whether a page it rests on still needs loading.
  hasLoadFullText_ = true;
  if (auto reader = delegate_.lock()) reader->didLoadFullText(*this);
}

void NewsDetailView::setFontSize(int fontSize) {
  // Changes the size in the document already shown, without a reload. A page filled later gets the
  // current size through showFullText.
  webView_->stringByEvaluatingJavaScriptFromString(NewsArticleDocument::fontChangeScript(fontSize));
}

// The loaded mark stays false, so the reader tries again when paging next rests on this page.
void NewsDetailView::loadFullTextFailed() {
  spinner_->stopAnimating();
  messageBox_->updateMessage(kFailedText);
  messageBox_->setAlpha(1);
  messageBox_->dismissAfterDelay(2.0);
}

void NewsDetailView::detach() { webView_->setDelegate({}); }

bool NewsDetailView::shouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                                UIWebViewNavigationType type) {
  // Loads not started by a tapped link, such as the page's own document, go through untouched.
  if (type != UIWebViewNavigationTypeLinkClicked) return true;
  const std::string address = request.URL;
  const std::string lower = Strings::asciiLowercase(address);
  const auto at = lower.find("imgclick:");
  if (at == std::string::npos) return true;
  // The mark is searched in a lowercase copy but cut from the original, so the address keeps its
  // case. "ImgClick:A/b.PNG" is found at 0, and skipping the 9 characters of the mark leaves
  // "A/b.PNG". The navigation is refused even if the reader is gone, so the article stays on
  // screen.
  if (auto reader = delegate_.lock()) reader->showImage(address.substr(at + 9));
  return false;
}
