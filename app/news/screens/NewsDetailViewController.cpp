/*
 * Runs the news reader: it pages through items owned by a list, gets their full text and keeps the
 * bar's buttons in step with the page shown. The list style picks the layout: 2 is a single page
 * inside a favourites pager, 3 a single shared item, and other values a swipeable row. Pages are
 * created while a drag moves, but text is loaded when paging rests, from the item, then the cache,
 * then a worker. A shown text comes back through didLoadFullText, which marks the item read and
 * enables the buttons. Pages, buttons and items are touched on the main thread.
 */
#include "app/news/screens/NewsDetailViewController.h"

#include <algorithm>

#include "app/shell/data/records/VCMyWebBrowserRequest.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/news/data/records/NewsReaderRules.h"
#include "app/news/data/NewsFullTextFetch.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/RssReadingSettings.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWebView.h"

namespace {

constexpr const char* kNewsReaderOptionKey = "newsOption";

}  // namespace

std::shared_ptr<NewsDetailViewController> NewsDetailViewController::fromArguments(const Json& arguments) {
  return fromRequest(NewsDetailRequest::fromJson(arguments));
}

std::shared_ptr<NewsDetailViewController> NewsDetailViewController::fromRequest(const NewsDetailRequest& request) {
  auto reader = std::make_shared<NewsDetailViewController>();
  // A request read with faults shows the reader without an item.
  if (!request.faults.empty()) return reader;
  reader->listStyle_ = request.listStyle;
  reader->currentNewsIndex_ = request.currentNewsIndex;
  reader->totalNewsCount_ = request.totalNewsCount;
  reader->subscribeStatus_ = request.subscribed ? 1 : 0;
  reader->siteInfo_ = request.site;
  // A shared item has no list behind it, so the index and count from the request are overridden
  // with 0 and 1. A missing item becomes an empty one, which keeps the pointer non-null.
  if (reader->listStyle_ == NewsDetailRequest::kSharedItemStyle) {
    reader->sharedNewsInfor_ = request.sharedNews ? request.sharedNews : std::make_shared<rssNewsInfo>();
    reader->currentNewsIndex_ = 0;
    reader->totalNewsCount_ = 1;
  }
  return reader;
}

NewsDetailViewController::NewsDetailViewController() = default;

NewsDetailViewController::~NewsDetailViewController() {
  if (scrollView_) scrollView_->setDelegate({});
  // Detached one by one because a page can outlive the reader while something else still holds it.
  for (const auto& page : pages_) page->detach();
}

std::shared_ptr<NewsDetailViewController> NewsDetailViewController::self() {
  return std::static_pointer_cast<NewsDetailViewController>(sharedController());
}

int NewsDetailViewController::fontSize() const {
  return static_cast<int>(NewsReaderRules::fontSizeForLevel(fontLevel_));
}

std::string NewsDetailViewController::detailAddress(const rssNewsInfo& item) const {
  // The site the screen was opened with takes precedence over the type recorded in the item. Types
  // other than the two below give an empty address.
  const int64_t siteType = siteInfo_ ? siteInfo_->siteType : item.siteType;
  if (siteType == rssSiteInfo::kWebReading) {
    return ServiceHosts::urlForKey(kContentHostKey, std::string(kNewsItemPath) + "?" +
                                                        QueryBuilder().add("id", item.newsID).text());
  }
  if (siteType == rssSiteInfo::kNewspaper) {
    QueryBuilder query;
    query.add("newid", item.siteID).add("id", item.newsID).add("data", item.newsPubDate);
    query.add("unitid", ConfigUtil::StringWithKey("newspaperUnitId", kNewsReaderOptionKey));
    query.add("enc", ConfigUtil::StringWithKey("newspaperDigest", kNewsReaderOptionKey));
    query.add("json", "mjson");
    return ServiceHosts::urlForKey(kNewspaperTextHostKey, std::string(kNewspaperTextPath) + "?" + query.text());
  }
  return {};
}

// May be called while the reader is open, as when the list has grown. Going from 20 to 40 items at
// width 320 widens the content from 6400 to 12800 and leaves the current offset alone. Before the
// view loads the count is just stored.
void NewsDetailViewController::setTotalNewsCount(int64_t count) {
  if (count == totalNewsCount_) return;
  totalNewsCount_ = count;
  if (scrollView_) {
    const CGSize size = scrollView_->bounds().size;
    scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(count) * size.width, size.height));
  }
}

void NewsDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  // The button handlers below are owned by views this screen owns, so they hold it weakly to avoid
  // a cycle.
  std::weak_ptr<NewsDetailViewController> weak = self();

  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  if (listStyle_ == 2 || listStyle_ == 3) scrollView_->setScrollEnabled(false);
  scrollView_->setContentSize(
      CGSizeMake(static_cast<CGFloat>(totalNewsCount_) * bounds.size.width, bounds.size.height - top));
  // In style 2 the page goes straight into the root view. The scroll view is still created,
  // because pageFrame and the offset call further down use it without a null check.
  if (listStyle_ != 2) root.addSubview(scrollView_);

  toolbar_ = AccountTitleBar::make(
      bounds.size.width, "",
      [weak] {
        if (auto reader = weak.lock()) reader->newsDetailGoBack();
      },
      &backButton_);
  root.addSubview(toolbar_);
  const CGFloat buttonTop = AccountTitleBar::buttonTop() - 8;
  fontButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // At width 320 the font button covers 225 to 270 and the favourite button 272 to 317.
  fontButton_->setFrame(CGRectMake(bounds.size.width - 95, buttonTop, 45, 40));
  fontButton_->setImage(UIImage::imageNamed(kFontIcon), UIControlStateNormal);
  fontButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto reader = weak.lock()) reader->changeFontSize();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(fontButton_);
  favoriteButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  favoriteButton_->setFrame(CGRectMake(bounds.size.width - 95 + 47, buttonTop, 45, 40));
  favoriteButton_->setImage(UIImage::imageNamed(kFavoriteIcon), UIControlStateNormal);
  favoriteButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto reader = weak.lock()) reader->favoriteButtonClicked();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(favoriteButton_);
  // Both buttons stay disabled until the current page has its text, since they act on that page
  // and its item.
  setControlsEnabled(false);

  messageBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  messageBox_->setAlpha(0);
  root.addSubview(messageBox_);

  // The favourites delegate, the font level and the bar must be ready before pages are made: a
  // text already at hand is shown during this method, and the reply to that reads the font size
  // and sets the favourite icon.
  favorites_.setDelegate(this);
  fontLevel_ = RssReadingSettings().getFontLevel();

  if (listStyle_ == 2) {
    createPage(currentNewsIndex_);
  } else if (listStyle_ == 3) {
    showSharedItem();
  } else {
    createPagesAround(currentNewsIndex_);
  }
  scrollView_->setContentOffset(
      CGPointMake(static_cast<CGFloat>(currentNewsIndex_) * bounds.size.width, 0), false);
  // Style 3 has already filled its page in showSharedItem.
  if (listStyle_ != 3) loadFullText(currentNewsIndex_);
}

// An embedded reader pushes onto its pager's stack. Once the pager is gone, or in other styles,
// its own navigation controller is used, which may be null.
UINavigationController* NewsDetailViewController::stack() const {
  if (listStyle_ == 2) {
    if (auto parent = parentController_.lock()) return parent->navigationController();
  }
  return navigationController();
}

// The pointer is shared with the list, so text or read marks written to the item are seen there
// too. The result is null when the delegate is gone or has no such item.
std::shared_ptr<rssNewsInfo> NewsDetailViewController::itemAt(int64_t index) const {
  if (listStyle_ == 3) return index == 0 ? sharedNewsInfor_ : nullptr;
  auto delegate = delegate_.lock();
  return delegate ? delegate->newsInfoAtIndex(index) : nullptr;
}

void NewsDetailViewController::completeFromCache(rssNewsInfo& item) const {
  if (!item.newsFullText.empty()) return;
  auto cached = rssSiteCacheSqlite().newsInforWihtNewsID(item.newsID, item.siteID);
  // The links must match: if the item now points to another address than the cached record, the
  // cached text is ignored and the item is fetched anew. The text is written into the caller's
  // item.
  if (cached && cached->newsLink == item.newsLink && !cached->newsFullText.empty())
    item.newsFullText = cached->newsFullText;
}

CGRect NewsDetailViewController::pageFrame(int64_t index) const {
  const CGSize size = scrollView_->bounds().size;
  return CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width, size.height);
}

// Null for an index that was not built or has been dropped, which callers must expect.
NewsDetailPage* NewsDetailViewController::pageAtIndex(int64_t index) const {
  for (const auto& page : pages_)
    if (page->newsIndex() == index) return page.get();
  return nullptr;
}

// The current page comes first, then the neighbours that exist: with 5 items, index 0 builds 0 and
// 1, and index 4 builds 4 and 3.
void NewsDetailViewController::createPagesAround(int64_t index) {
  createPage(index);
  if (index > 0) createPage(index - 1);
  if (index < totalNewsCount_ - 1) createPage(index + 1);
}

void NewsDetailViewController::createPage(int64_t index) {
  if (pageAtIndex(index)) return;
  auto item = itemAt(index);
  // Items of another type get no page, so their place in the row stays blank.
  if (!item || item->type != 0) return;
  completeFromCache(*item);
  CGRect frame = pageFrame(index);
  if (listStyle_ == 2) {
    const CGFloat top = AccountTitleBar::height();
    frame = CGRectMake(0, top, view()->bounds().size.width, view()->bounds().size.height - top);
  }
  std::shared_ptr<NewsDetailPage> page;
  // The flag chooses between the native page, whose text comes from a detail request, and the web
  // page, whose text comes from the item's link. loadFullText tests the same flag, and the two
  // must agree.
  if (item->interfaceFlag == 1) {
    auto native = NewsDetailView::initWithRSSInfo(item, frame);
    native->setDelegate(std::static_pointer_cast<NewsDetailViewDelegate>(self()));
    page = native;
  } else {
    auto web = NewsWebDetailView::initWithRSSInfo(item, frame);
    web->setDelegate(std::static_pointer_cast<NewsWebDetailViewDelegate>(self()));
    page = web;
  }
  // Has to precede addToBuffer, which decides by this index what to keep; without it the page
  // would count as page 0.
  page->setNewsIndex(index);
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  if (listStyle_ == 2) {
    // Position 0 puts the page beneath the title bar and the message box, which were added
    // earlier.
    view()->insertSubview(page, 0);
  } else {
    scrollView_->addSubview(page);
  }
  addToBuffer(page);
}

void NewsDetailViewController::addToBuffer(const std::shared_ptr<NewsDetailPage>& page) {
  pages_.push_back(page);
  std::vector<std::shared_ptr<NewsDetailPage>> kept;
  for (const auto& buffered : pages_) {
    // Distance is measured from currentNewsIndex_, so that must already hold the new position. A
    // dropped page is detached first, so its web view no longer calls back once it is off screen.
    if (NewsReaderRules::keepsPage(buffered->newsIndex(), currentNewsIndex_)) {
      kept.push_back(buffered);
    } else {
      buffered->detach();
      buffered->removeFromSuperview();
    }
  }
  pages_ = std::move(kept);
}

// Fills the page at once when the item or the cache has the text, and otherwise starts a fetch on
// a background queue whose reply fills it later. Items that are missing or of another type are
// skipped.
void NewsDetailViewController::loadFullText(int64_t index) {
  auto item = itemAt(index);
  if (!item || item->type != 0) return;
  completeFromCache(*item);
  if (!item->newsFullText.empty()) {
    fillPage(index, true);
    return;
  }
  ++loadsStarted_;
  // The worker gets a copy; the item itself changes on the main thread only.
  const rssNewsInfo asked = *item;
  const bool native = asked.interfaceFlag == 1;
  const std::string address = native ? detailAddress(asked) : asked.newsLink;
  const int64_t siteType = siteInfo_ ? siteInfo_->siteType : asked.siteType;
  const std::string cacheSite = siteInfo_ ? siteInfo_->siteUUID : asked.siteID;
  std::weak_ptr<NewsDetailViewController> weak = self();
  // The first function runs on the worker and uses nothing but its copies; the second takes the
  // result back to the reader. The weak pointer lets the screen close while a fetch is under way,
  // and the result is then discarded.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [asked, native, address, siteType, cacheSite] {
        return NewsFullTextFetch::fullText(asked, native, address, siteType, cacheSite, kPageTimeout);
      },
      [weak, index, item](NewsFullTextFetch::Result result) {
        auto reader = weak.lock();
        if (!reader) return;
        if (!result.sameItem) return;  // the page stays in its loading state
        if (result.ok) {
          // The reply holds the item itself, so the text is kept even if its page was dropped
          // meanwhile. Returning to that index then needs no second fetch.
          item->newsFullText = result.fullText;
          // A link reported by the fetch replaces the item's own, and an empty one leaves it as it
          // was.
          if (!result.link.empty()) item->newsLink = result.link;
        }
        reader->fillPage(index, result.ok);
      });
}

void NewsDetailViewController::fillPage(int64_t index, bool ok) {
  // The user may have swiped on since the load began, so the page is looked up again by index. The
  // font size is also read now, which covers a change made during the fetch.
  NewsDetailPage* page = pageAtIndex(index);
  if (!page) return;
  if (ok) {
    page->showFullText(fontSize());
  } else {
    page->loadFullTextFailed();
  }
}

void NewsDetailViewController::showSharedItem() {
  if (!sharedNewsInfor_) return;
  // For a site type other than 0 or 1 no page is made, and the buttons stay disabled as
  // viewDidLoad left them.
  if (sharedNewsInfor_->siteType != 0 && sharedNewsInfor_->siteType != 1) return;
  auto web = NewsWebDetailView::initWithRSSInfo(sharedNewsInfor_, pageFrame(currentNewsIndex_));
  web->setDelegate(std::static_pointer_cast<NewsWebDetailViewDelegate>(self()));
  web->setNewsIndex(0);
  scrollView_->addSubview(web);
  // Added directly, without the pruning of addToBuffer, because this is the sole page.
  pages_.push_back(web);
  if (sharedNewsInfor_->newsFullText.empty()) {
    // Set up on the main thread, as the screen opens; nothing of it is cached.
    const auto fetched = NewsFullTextFetch::itemPage(sharedNewsInfor_->newsLink, kPageTimeout);
    // A failed fetch leaves the text empty and the page is still shown with it.
    sharedNewsInfor_->newsFullText = fetched.ok ? fetched.fullText : "";
  }
  web->showFullText(fontSize());
  setControlsEnabled(true);
  refreshFavoriteIcon();
}

// --- paging ---

void NewsDetailViewController::scrollViewWillBeginDragging(UIScrollView&) {
  dragging_ = true;
  // Switched off during a drag so that a tap cannot act on an item that is just being swiped away.
  setControlsEnabled(false);
}

void NewsDetailViewController::scrollViewDidScroll(UIScrollView& scroll) {
  const int64_t index = NewsReaderRules::pageIndexAtOffset(scroll.contentOffset().x, scroll.bounds().size.width);
  if (index == currentNewsIndex_) return;
  // Updated before the pages are created, since creation prunes around it. Text is not loaded
  // here, so pages passed over in a quick swipe cost no request.
  currentNewsIndex_ = index;
  if (dragging_) createPagesAround(index);
}

void NewsDetailViewController::scrollViewDidEndDragging(UIScrollView&, bool decelerate) {
  // A drag that ends without momentum brings no deceleration callback, so paging comes to rest
  // here; otherwise scrollViewDidEndDecelerating reports it.
  if (!decelerate) pagingDidRest();
}

void NewsDetailViewController::scrollViewDidEndDecelerating(UIScrollView&) { pagingDidRest(); }

void NewsDetailViewController::pagingDidRest() {
  if (currentNewsIndex_ >= totalNewsCount_) return;
  NewsDetailPage* page = pageAtIndex(currentNewsIndex_);
  // An unloaded page keeps the buttons disabled until didLoadFullText arrives. A loaded page, or
  // an index without a page, gets them back right away.
  if (page && !page->hasLoadFullText()) {
    loadFullText(currentNewsIndex_);
  } else {
    setControlsEnabled(true);
    refreshFavoriteIcon();
  }
  dragging_ = false;
  // The request for more has no answer here; a longer list shows up through setTotalNewsCount.
  if (NewsReaderRules::asksForMore(currentNewsIndex_, totalNewsCount_)) {
    if (auto delegate = delegate_.lock()) delegate->loadMoreNews();
  }
}

// --- the bar ---

void NewsDetailViewController::setControlsEnabled(bool on) {
  if (favoriteButton_) favoriteButton_->setEnabled(on);
  if (fontButton_) fontButton_->setEnabled(on);
}

std::shared_ptr<rssNewsInfo> NewsDetailViewController::favoriteItem() const {
  if (listStyle_ == 3) return sharedNewsInfor_;
  auto item = itemAt(currentNewsIndex_);
  // Completed from the cache so that the item handed to the favourites carries its text when one
  // is stored.
  if (item) completeFromCache(*item);
  return item;
}

// Asks the favourites anew each time, because the current item changes with paging. No item shows
// the plain icon.
void NewsDetailViewController::refreshFavoriteIcon() {
  auto item = favoriteItem();
  const bool favourite = item && favorites_.getFavoriteState(*item);
  favoriteButton_->setImage(UIImage::imageNamed(favourite ? kFavoriteDoneIcon : kFavoriteIcon), UIControlStateNormal);
}

void NewsDetailViewController::displayMessage(const std::string& text) {
  messageBox_->updateMessage(text);
  messageBox_->setAlpha(1);
  // Pages and the bar share the root view, so the box is raised above them before it shows.
  view()->bringSubviewToFront(messageBox_.get());
  messageBox_->dismissAfterDelay(2.0);
}

void NewsDetailViewController::changeFontSize() {
  fontLevel_ = NewsReaderRules::nextFontLevel(fontLevel_);
  RssReadingSettings().setFontLevel(fontLevel_);
  // Neighbouring pages are changed as well, or the next swipe would bring up the old size. The
  // level is stored first, so a reader opened later starts with it.
  for (const auto& page : pages_) page->setFontSize(fontSize());
}

void NewsDetailViewController::favoriteButtonClicked() {
  auto item = favoriteItem();
  if (!item) return;
  // One call both adds and removes, and its result decides icon and message. Any other result
  // leaves the icon unchanged and reports failure.
  switch (favorites_.addRssToFavorite(item.get())) {
    case FavoriteController::kAdded:
      favoriteButton_->setImage(UIImage::imageNamed(kFavoriteDoneIcon), UIControlStateNormal);
      displayMessage(kAddedText);
      break;
    case FavoriteController::kRemoved:
      favoriteButton_->setImage(UIImage::imageNamed(kFavoriteIcon), UIControlStateNormal);
      displayMessage(kRemovedText);
      break;
    default:
      displayMessage(kFailedText);
      break;
  }
}

// viewDidLoad makes this reader the delegate of its favourites; the two methods here pass their
// changes on to the list that opened it.
void NewsDetailViewController::removeFromFavorite(const rssNewsInfo& item, bool animated) {
  if (auto delegate = delegate_.lock()) delegate->removeFromFavorite(item, animated);
}

void NewsDetailViewController::addNewsToFavorite(const rssNewsInfo& item) {
  if (auto delegate = delegate_.lock()) delegate->addNewsToFavorite(item);
}

void NewsDetailViewController::newsDetailGoBack() {
  auto delegate = delegate_.lock();
  // Told before the screen leaves, while the current index still names the item last read. That
  // item can be null.
  if (delegate) delegate->willGoBack(itemAt(currentNewsIndex_));
  if (listStyle_ == 2) {
    // An embedded reader does not pop anything itself: the pager owns the place on the stack and
    // leaves through DetailGoBack if it says it answers that.
    if (delegate && delegate->answersDetailGoBack()) delegate->DetailGoBack();
    return;
  }
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- the pages' calls ---

void NewsDetailViewController::didLoadFullText(NewsDetailPage& page) {
  // A neighbour finishing its load must not change the read mark or buttons, which belong to the
  // page in view.
  if (page.newsIndex() != currentNewsIndex_) return;
  auto item = page.pageNewsInfo();
  if (item && siteInfo_ && item->alreadyReaded == 0) {
    // The item is marked after the cache accepted the change. If the update fails, the mark stays
    // 0 and the next showing tries again; without a site, nothing is marked.
    if (rssSiteCacheSqlite().updateReadState(item->newsID, siteInfo_->siteUUID)) {
      item->alreadyReaded = 1;
      if (auto delegate = delegate_.lock()) delegate->reLoadCellOfNews(*item);
    }
  }
  refreshFavoriteIcon();
  setControlsEnabled(true);
}

void NewsDetailViewController::showImage(const std::string& address) { pictureViewer_->showImage(*view(), address); }

void NewsDetailViewController::closeImgView() { pictureViewer_->closeImgView(); }

void NewsDetailViewController::showOrignalWebView(const std::string& address) {
  // Taken from stack() so that the browser opens above the pager when the reader is embedded. With
  // no stack the tap has no effect.
  auto* nav = stack();
  if (!nav) return;
  nav->pushViewController(ScreenMakers::make(VCMyWebBrowserRequest::forLink(address).scaledToFit()),
                          true);
}

void NewsDetailViewController::didAddSubscription() {
  if (auto delegate = delegate_.lock()) delegate->didChangedSubscribeState();
}

void NewsDetailViewController::customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen,
                                                                 bool animated) {
  // Inside the favourites pager the screen goes onto the pager's stack.
  auto* nav = stack();
  if (!nav || !screen) return;
  // Set before the push, because the navigation controller reads it while pushing.
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, animated);
}
