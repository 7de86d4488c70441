/*
 * Runs the list screen of one news source, or of the user's favourites, over a single vector of
 * items. A source shows its cached rows first, then network pages replace and extend them;
 * favourites are read from the store in one go and revealed page by page. These loads end in
 * reloadTableView, which releases the update flags and decides whether more can be loaded. The
 * pushed reader asks for items by index through the delegate calls and reports changes back, so
 * the vector is guarded by a lock while the table and the paging counters stay on the main thread.
 */
#include "app/news/screens/NewsListViewController.h"

#include "app/news/data/records/NewsListRequest.h"
#include <algorithm>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/data/FavoriteRows.h"
#include "app/news/data/records/NewsReaderRules.h"
#include "app/news/screens/NewsListViewCell.h"
#include "app/news/data/NewsPageFetch.h"
#include "app/widgets/Guarded.h"
#include "app/resource/screens/SourceSubscribing.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"



// A style other than favourites counts as the news style. Favourites ignore the requested site and
// get a blank one carrying just a name; a news request without a site also gets a blank one, so
// siteInfo_ is not null in a list made here. The style is set first because the choice of site
// reads it.
std::shared_ptr<NewsListViewController> NewsListViewController::fromRequest(const NewsListRequest& request) {
  auto list = std::make_shared<NewsListViewController>();
  list->listStyle_ = request.listStyle == kFavoritesStyle ? kFavoritesStyle : kNewsStyle;
  list->fromMainPage_ = request.fromMainPage;
  // The list's own copy: a subscription made here files it in a folder and a category.
  auto site = request.site && list->listStyle_ != kFavoritesStyle ? std::make_shared<rssSiteInfo>(*request.site)
                                                                   : std::make_shared<rssSiteInfo>();
  if (list->listStyle_ == kFavoritesStyle) {
    site->siteName = kFavouritesSiteName;
    list->fromMainPage_ = 1;
  }
  list->siteInfo_ = site;
  list->cataID_ = request.cataID;
  return list;
}

NewsListViewController::NewsListViewController() { revisions_.reserve(kNetworkPageSize); }

NewsListViewController::~NewsListViewController() = default;

std::shared_ptr<NewsListViewController> NewsListViewController::self() {
  return std::static_pointer_cast<NewsListViewController>(sharedController());
}

// Takes the lock itself; the callers here release theirs before they ask.
size_t NewsListViewController::newsCount() const {
  std::lock_guard lock(newsListLocker_);
  return newsList_.size();
}

// A newspaper page continues from the last section name of the page before it. If page 1 ended
// with rows of sections A, A, B, page 2 is asked for with B. Page 1 sends an empty revision even
// when an earlier load left some behind, so a refresh starts from the top.
std::string NewsListViewController::pageAddress(int64_t page) const {
  const std::string revision = page <= 1 || revisions_.empty() ? "" : revisions_.back();
  return pageAddressOf(*siteInfo_, page, revision);
}

// Newspapers have their own path and name the source differently; the revision matters to them
// alone and is ignored for other site types.
std::string NewsListViewController::pageAddressOf(const rssSiteInfo& site, int64_t page, const std::string& revision) {
  QueryBuilder query;
  if (site.siteType == rssSiteInfo::kNewspaper) {
    query.add("rzid", site.siteUUID).addRaw("page", std::to_string(page)).addRaw("pageSize", "20");
    query.add("revision", revision).addRaw("trimon", "n");
    return ServiceHosts::urlForKey(kApiHostKey, std::string(kNewspaperListPath) + "?" + query.text());
  }
  query.add("uuid", site.siteUUID).addRaw("page", std::to_string(page)).addRaw("pageSize", "20");
  return ServiceHosts::urlForKey(kApiHostKey, std::string(kNewsListPath) + "?" + query.text());
}

void NewsListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  // Closures kept by the views hold the controller weakly. The controller owns those views, so a
  // strong capture would keep both alive for good.
  std::weak_ptr<NewsListViewController> weak = self();

  table_ = RefreshAndLoadMoreTableView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorColor(UIColor::colorWithWhite(0.902));
  table_->setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  table_->setRefreshAndLoadMoreDelegate(std::static_pointer_cast<RefreshAndLoadMoreDelegate>(self()));
  // Favourites come from the local store, so there is nothing to pull for.
  table_->setRefreshEnabled(!isFavourites());
  table_->setLoadMoreEnabled(true);
  root.addSubview(table_);

  toolbar_ = AccountTitleBar::make(bounds.size.width, isFavourites() ? kFavouritesTitle : siteInfo_->siteName,
                                   [weak] {
                                     if (auto list = weak.lock()) list->goBack();
                                   });
  root.addSubview(toolbar_);

  // The message view covers the whole list, so it takes no touches and the table beneath stays
  // usable.
  messageView_ = MessageView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
  // The order counts: the gate is built on the host, and the source buttons receive raw pointers
  // to both, so these must exist first and outlive the buttons' use of them.
  dispatchHost_ = std::make_shared<ScreenDispatchHost>(self(), messageView_);
  gate_ = std::make_unique<FunctionAccessGate>(dispatchHost_);
  if (!isFavourites()) {
    sourceButtons_ = std::make_shared<NewsSourceButtons>(NewsSourceButtons::Host{
        siteInfo_, cataID_, fromMainPage_, dispatchHost_.get(), gate_.get(),
        guardedBy(weak, [](NewsListViewController& list, const std::shared_ptr<UIViewController>& screen) {
          if (auto* nav = list.navigationController()) nav->pushViewController(screen, true);
        })});
    sourceButtons_->build(*toolbar_, bounds.size.width);
  }

  if (isFavourites()) {
    // Shown before the read because openRssFavorite dismisses it on both of its ways out.
    dispatchHost_->showMessage(kLoadingText);
    openRssFavorite();
    return;
  }
  // A swipe to the right on the list leaves it, as the back button does.
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    if (recognizer.state() != UIGestureRecognizerStateEnded) return;
    if (auto list = weak.lock()) list->goBack();
  });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  table_->addGestureRecognizer(swipe);
  // Cached rows come first so the list is not blank while the network answers. This must precede
  // the fetch: its reload clears isUpdating_, which during a running fetch would let a second one
  // start.
  loadLocalNews();
  table_->beginRefreshing();
  getRssNewsWithPage();
}

// --- paging ---

void NewsListViewController::getRssNewsWithPage() {
  // One load at a time. The flag is released by reloadTableView once the result has been applied.
  if (isUpdating_) return;
  isUpdating_ = true;
  // The page number is advanced before the answer is known; applyFetch takes it back if the page
  // turns out empty.
  const int64_t page = currentResultPageIndex_ + 1;
  currentResultPageIndex_ = page;
  if (page == 1) isRefreshing_ = true;
  if (rssSiteCacheSqlite::siteIDToTableName(siteInfo_->siteUUID).empty()) {
    isUpdating_ = false;  // no cache for an id that cannot name a table
    return;
  }
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0) {
    // Offline: the cache page of the same number, on the main thread.
    NewsPageFetch::Page result;
    rssSiteCacheSqlite cache;
    result.items = cache.cacheByPage(page, siteInfo_->siteUUID);
    result.pageCount =
        NewsReaderRules::pageCountOf(cache.allCacheCountInTableWithSiteID(siteInfo_->siteUUID), kShownPageSize);
    applyFetch(page, std::move(result));
    return;
  }
  // Address, kind and id are copied out here so that the worker thread does not touch the
  // controller.
  const std::string address = pageAddress(page);
  const int64_t kind = siteInfo_->siteType == rssSiteInfo::kNewspaper ? 7 : 3;
  const std::string siteUUID = siteInfo_->siteUUID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<NewsListViewController>(self()),
      [address, kind, siteUUID] { return NewsPageFetch::networkPage(address, kind, siteUUID); },
      [weak = std::weak_ptr<NewsListViewController>(self()), page](NewsPageFetch::Page result) {
        if (auto list = weak.lock()) list->applyFetch(page, std::move(result));
      });
}

// Files one page, from the network or the cache, and reloads. An empty page, which is also how a
// failed one shows here, leaves the rows alone and steps the counter back, so an empty page 3
// leaves it at 2 and the next attempt asks for 3 again. Page 1 replaces the whole list, including
// rows loaded from the cache at the start; later pages are appended.
void NewsListViewController::applyFetch(int64_t page, NewsPageFetch::Page result) {
  if (result.items.empty()) {
    currentResultPageIndex_ = page - 1;
  } else {
    {
      std::lock_guard lock(newsListLocker_);
      if (page == 1) newsList_.clear();
      for (const auto& item : result.items) {
        if (result.fromNetwork) item->originateFrom = siteInfo_->siteName;
        newsList_.push_back(item);
      }
    }
    if (result.fromNetwork) {
      // Only this page's section names are kept, because the next address needs just the last of
      // them.
      revisions_.clear();
      for (const auto& item : result.items)
        if (!item->revision.empty()) revisions_.push_back(item->revision);
      // Without a usable page count one more page is assumed: after page 2 the total becomes 3, so
      // loading goes on.
      totalResultPages_ = result.pageCount >= 1 ? result.pageCount : page + 1;
      hasLoadNewsFromNetWork_ = true;
    } else {
      totalResultPages_ = result.pageCount;
    }
  }
  // Covers page 1 and a failed page 1 or 2, so the pull indicator is also put away when nothing
  // came.
  if (currentResultPageIndex_ <= 1) finishedRefreshing_ = true;
  reloadTableView();
}

// Appends the next cached page. It counts with its own index and total, separate from the
// network's, and an empty page restores the index and skips the reload.
void NewsListViewController::loadLocalNews() {
  currentLocalPageIndex_ += 1;
  rssSiteCacheSqlite cache;
  auto rows = cache.cacheByPage(currentLocalPageIndex_, siteInfo_->siteUUID);
  if (rows.empty()) {
    currentLocalPageIndex_ -= 1;
    return;
  }
  {
    std::lock_guard lock(newsListLocker_);
    newsList_.insert(newsList_.end(), rows.begin(), rows.end());
  }
  totalLocalResultPages_ =
      NewsReaderRules::pageCountOf(cache.allCacheCountInTableWithSiteID(siteInfo_->siteUUID), kShownPageSize);
  reloadTableView();
}

void NewsListViewController::reloadTableView() {
  // While this is set reLoadCellOfNews does nothing, so a cell is not asked for in the middle of a
  // reload.
  isReloadingData_ = true;
  table_->reloadData();
  isReloadingData_ = false;
  isUpdating_ = false;
  isRefreshing_ = false;
  hasLoadAllData_ = false;
  if (currentResultPageIndex_ <= 1 && finishedRefreshing_) {
    table_->finishedRefreshing();
    finishedRefreshing_ = false;
  }
  const int64_t count = static_cast<int64_t>(newsCount());
  // Counted afresh because rows may have been deleted since the last time.
  if (isFavourites()) totalResultPages_ = NewsReaderRules::pageCountOf(count, kShownPageSize);
  bool allLoaded;
  // Once a network page has arrived its counters decide, before that the cache's. Index 3 of 3 is
  // the end and 2 of 3 is not; a total of 0 also counts as the end, so an empty list stops asking
  // for more.
  if (hasLoadNewsFromNetWork_ || isFavourites()) {
    allLoaded = totalResultPages_ == 0 || (currentResultPageIndex_ > 0 && currentResultPageIndex_ == totalResultPages_);
  } else {
    allLoaded = totalLocalResultPages_ == 0 ||
                (currentLocalPageIndex_ > 0 && currentLocalPageIndex_ == totalLocalResultPages_);
  }
  if (allLoaded) {
    hasLoadAllData_ = true;
    table_->didLoadAllData();
  }
  // A reader on top of the stack learns the new count, so it can turn to pages loaded after it was
  // opened.
  if (auto* nav = navigationController()) {
    if (auto* reader = dynamic_cast<NewsDetailViewController*>(nav->topViewController()))
      reader->setTotalNewsCount(isFavourites() ? std::min(count, favouritesShownCount()) : count);
  }
  if (isFavourites()) table_->setSeparatorStyle(count > 0 ? UITableViewCellSeparatorStyleSingleLine
                                                           : UITableViewCellSeparatorStyleNone);
}

// Back to 0 so the next fetch is page 1. The old rows stay visible until that page arrives with
// items.
void NewsListViewController::didTrigerRefresh() {
  currentResultPageIndex_ = 0;
  getRssNewsWithPage();
}

// Favourites are already in memory, so raising the page index and reloading reveals more of them.
// A source continues with whichever supply it is on: network pages once one has arrived, otherwise
// the cache.
void NewsListViewController::loadMoreNews() {
  if (hasLoadAllData_) return;
  if (isFavourites()) {
    currentResultPageIndex_ += 1;
    reloadTableView();
  } else if (hasLoadNewsFromNetWork_) {
    getRssNewsWithPage();
  } else {
    loadLocalNews();
  }
}

// --- favourites ---

int64_t NewsListViewController::favouritesShownCount() const { return currentResultPageIndex_ * kShownPageSize; }

// Reads the user's whole set of favourites and appends it, so the list must be empty beforehand:
// it is when the screen opens, and favoriteDetailWillGoBack clears it first.
void NewsListViewController::openRssFavorite() {
  currentResultPageIndex_ += 1;
  auto favourites = rssSqlite().favoriteInfoWithOwner(FavoriteController::currentUserUid());
  if (!favourites.empty()) {
    {
      std::lock_guard lock(newsListLocker_);
      newsList_.insert(newsList_.end(), favourites.begin(), favourites.end());
    }
    totalResultPages_ = NewsReaderRules::pageCountOf(static_cast<int64_t>(favourites.size()), kShownPageSize);
    reloadTableView();
    dispatchHost_->dismissMessageView();
    if (placeholder_) placeholder_->removeFromSuperview();
    return;
  }
  // The reload is needed for an empty result too, to drop old rows and release the flags.
  reloadTableView();
  dispatchHost_->dismissMessageWithNoAnimate();
  showPlaceholder();
}

void NewsListViewController::showPlaceholder() {
  // A placeholder already on screen is kept, so repeated calls do not stack a second one.
  if (placeholder_ && placeholder_->superview()) return;
  const CGRect bounds = view()->bounds();
  const CGFloat top = AccountTitleBar::height();
  placeholder_ = sideCellDefaultView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top),
                                             "user_center_default_favorite.png", kNoFavouritesText,
                                             kNoFavouritesDetail, std::nullopt, sideCellDefaultView::defaultButtonColor());
  placeholder_->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
  placeholder_->setDelegate(std::static_pointer_cast<sideCellDefaultViewDelegate>(self()));
  view()->addSubview(placeholder_);
}

// Favourites may have changed in the pager, so the list is read again from the store. Scrolling
// comes last because it needs the reloaded rows; the item is found by equality, as the new rows
// are other objects.
void NewsListViewController::favoriteDetailWillGoBack(const std::shared_ptr<rssNewsInfo>& item) {
  {
    std::lock_guard lock(newsListLocker_);
    newsList_.clear();
  }
  openRssFavorite();
  willGoBack(item);
}

// Carries out the removals marked while a reader was open. Until now the rows stayed in place, so
// the reader's indexes kept pointing at the same items.
void NewsListViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  if (!isFavourites() || indexsToDelete_.empty()) return;
  std::vector<NSIndexPath> rows = indexsToDelete_;
  std::sort(rows.begin(), rows.end());
  {
    std::lock_guard lock(newsListLocker_);
    // Erasing from the highest row down keeps the lower indexes valid. For rows 1 and 3 of A, B,
    // C, D, D goes first and then B, leaving A and C; the other way round D would have moved to 2
    // before its turn.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (it->row < static_cast<int64_t>(newsList_.size())) newsList_.erase(newsList_.begin() + it->row);
  }
  // The marks must still be there at this point, because numberOfRowsInSection subtracts them from
  // the shown count and then clears them. That clearing is also why the sorted copy is passed.
  table_->deleteRowsAtIndexPaths(rows, UITableViewRowAnimationAutomatic);
  indexsToDelete_.clear();
  // With more favourites in memory than are shown, a later reload fills the gap, after the row
  // animation has had time to run.
  if (currentResultPageIndex_ < totalResultPages_) {
    std::weak_ptr<NewsListViewController> weak = self();
    DispatchQueue::main().asyncAfter(0.3, [weak] {
      if (auto list = weak.lock()) list->reloadTableView();
    });
  }
  if (newsCount() == 0) showPlaceholder();
}

// Gives the first row equal to the item, compared by content and not by pointer, or no value if
// the item is not listed.
std::optional<int64_t> NewsListViewController::rowOf(const rssNewsInfo& item) const {
  std::lock_guard lock(newsListLocker_);
  for (size_t i = 0; i < newsList_.size(); ++i)
    if (newsList_[i]->isEqual(item)) return static_cast<int64_t>(i);
  return std::nullopt;
}

// Marks the row for viewDidAppear and leaves list and store untouched. A row marked twice is kept
// once, since a double entry would erase a neighbour as well.
void NewsListViewController::removeFromFavorite(const rssNewsInfo& item, bool) {
  if (!isFavourites()) return;
  const auto row = rowOf(item);
  if (!row) return;
  const NSIndexPath path = NSIndexPath::indexPathForRow(*row, 0);
  if (std::find(indexsToDelete_.begin(), indexsToDelete_.end(), path) == indexsToDelete_.end())
    indexsToDelete_.push_back(path);
}

void NewsListViewController::addNewsToFavorite(const rssNewsInfo& item) {
  if (!isFavourites()) return;
  const auto row = rowOf(item);
  if (!row) return;
  // Takes the mark back when the item is made a favourite again before the reader closes, so its
  // row survives.
  std::erase(indexsToDelete_, NSIndexPath::indexPathForRow(*row, 0));
}

// --- the reader's questions ---

std::shared_ptr<rssNewsInfo> NewsListViewController::newsInfoAtIndex(int64_t index) {
  // The shared pointer is copied under the lock, so the caller's item stays alive even if the list
  // is cleared right after. An index outside the list gives null, which the callers check.
  std::lock_guard lock(newsListLocker_);
  if (index < 0 || index >= static_cast<int64_t>(newsList_.size())) return nullptr;
  return newsList_[static_cast<size_t>(index)];
}

void NewsListViewController::willGoBack(const std::shared_ptr<rssNewsInfo>& item) {
  if (!item) return;
  if (const auto row = rowOf(*item))
    table_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(*row, 0), UITableViewScrollPositionNone, false);
}

void NewsListViewController::reLoadCellOfNews(const rssNewsInfo& item) {
  if (isReloadingData_) return;
  const auto row = rowOf(item);
  if (!row) return;
  // A row scrolled out of sight has no cell and is skipped; it gets its read colour when it is
  // next built. Favourites of other kinds use another cell class and fail the cast.
  if (auto* cell = dynamic_cast<NewsListViewCell*>(table_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(*row, 0))))
    cell->resetCell();
}

void NewsListViewController::didChangedSubscribeState() {
  if (sourceButtons_) sourceButtons_->didChangedSubscribeState();
}

// --- the table ---

int64_t NewsListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // Favourites show the revealed pages less the rows being removed: with 45 items, a shown count
  // of 20 and 2 marks the answer is 18. The marks are used up by this and cleared, and the final
  // clamp keeps the number between 0 and the list's size.
  const int64_t count = static_cast<int64_t>(newsCount());
  int64_t rows = count;
  if (isFavourites() && !hasLoadAllData_) {
    rows = count < favouritesShownCount() ? count
                                          : favouritesShownCount() - static_cast<int64_t>(indexsToDelete_.size());
  }
  indexsToDelete_.clear();
  return std::max<int64_t>(0, std::min(rows, count));
}

std::optional<CGFloat> NewsListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto item = newsInfoAtIndex(path.row);
  if (!item) return 60;
  // Favourites of other kinds have fixed heights; titles are measured for news items alone.
  if (isFavourites() && item->type != 0) return item->type >= 1 && item->type <= 3 ? 55 : 80;
  return NewsListViewCell::rowHeight(*item, isFavourites(), table.bounds().size.width);
}

std::shared_ptr<UITableViewCell> NewsListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  auto item = newsInfoAtIndex(path.row);
  const CGFloat height = heightForRowAtIndexPath(table, path).value_or(60);
  if (isFavourites() && item && item->type != 0) {
    // The identifier contains the row number, and these cells are built anew on each request
    // instead of being dequeued.
    const std::string identifier = "academic" + std::to_string(path.row);
    auto cell = FavoriteRows::make(*item, FavoriteRows::kindWordOf(*item), FavoriteRows::authorTextOf(*item), identifier);
    if (!cell) cell = NewsListViewCell::plainFavouriteRow(*item, identifier);  // no row maker handed over
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, height));
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<NewsListViewCell>(
      table.dequeueReusableCellWithIdentifier(NewsListViewCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<NewsListViewCell>(UITableViewCellStyleDefault, NewsListViewCell::kReuseIdentifier);
  // The frame is set before the item is handed over, because the cell lays itself out from its
  // bounds.
  cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, height));
  cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  if (item) cell->setNewsInfo(item);
  // Both branches set the band explicitly, as a dequeued cell may still carry one. The origin is
  // added after setNewsInfo, which writes the plain title.
  if (isFavourites()) {
    cell->setNewsTypeHeader("");
    cell->reSetTitleLabelTitle();
  } else {
    cell->setNewsTypeHeader(item ? item->revision : "");
    cell->setSegView();
    cell->setBandSelectedBackground(item && !item->revision.empty());
  }
  return cell;
}

void NewsListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  auto item = newsInfoAtIndex(path.row);
  if (!item) return;
  auto* nav = navigationController();
  if (!nav) return;
  if (isFavourites()) {
    auto pager = std::make_shared<FavoriteDetailViewController>();
    pager->setSiteInfo(siteInfo_);
    // The pager is limited to the revealed favourites, so it does not turn to an item the list is
    // not showing yet.
    pager->setTotalNewsCount(std::min(static_cast<int64_t>(newsCount()), favouritesShownCount()));
    pager->setCurrentNewsIndex(path.row);
    pager->setDelegate(std::static_pointer_cast<FavoriteDetailViewControllerDelegate>(self()));
    nav->pushViewController(pager, true);
    return;
  }
  // Offline, an item opens if its full text is in memory or in the cache. The cache is queried
  // last, so the lookup is skipped when online or when the text is already at hand.
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0 && item->newsFullText.empty() &&
      !rssSiteCacheSqlite().hasFullText(item->newsID, siteInfo_->siteUUID)) {
    dispatchHost_->displayMessageAtBottom(kNoOfflineText);
    return;
  }
  auto reader = std::make_shared<NewsDetailViewController>();
  reader->setSiteInfo(siteInfo_);
  reader->setTotalNewsCount(static_cast<int64_t>(newsCount()));
  reader->setCurrentNewsIndex(path.row);
  reader->setListStyle(listStyle_);
  reader->setSubscribeStatus(SourceSubscribing::isSubscribed(*siteInfo_) ? 1 : 0);
  reader->setDelegate(std::static_pointer_cast<NewsDetailViewControllerDelegate>(self()));
  nav->pushViewController(reader, true);
}

UITableViewCellEditingStyle NewsListViewController::editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return isFavourites() ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

// The store goes first, then the list, then the table. The table asks for its row count during the
// deletion, so the item must have left the list by then.
void NewsListViewController::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                const NSIndexPath& path) {
  if (!isFavourites() || style != UITableViewCellEditingStyleDelete) return;
  auto item = newsInfoAtIndex(path.row);
  if (!item) return;
  // A deletion the store refuses keeps its row, with the failure shown.
  if (!rssFavoriteSqilite().deleteFromFavorite(item->newsID, FavoriteController::currentUserUid())) {
    dispatchHost_->displayMessageAtBottom(kDeleteFailedText);
    // Brings the row back out of its opened delete state.
    table.reloadData();
    return;
  }
  {
    std::lock_guard lock(newsListLocker_);
    newsList_.erase(newsList_.begin() + path.row);
  }
  table.deleteRowsAtIndexPaths({path}, UITableViewRowAnimationFade);
  if (newsCount() == 0) {
    table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
    showPlaceholder();
  }
}

// The controller is the table's delegate and receives the scroll events, so it passes them on for
// the table's own pull and load-more handling.
void NewsListViewController::scrollViewWillBeginDragging(UIScrollView& s) { table_->scrollViewWillBeginDragging(s); }
void NewsListViewController::scrollViewDidScroll(UIScrollView& s) { table_->scrollViewDidScroll(s); }
void NewsListViewController::scrollViewDidEndDragging(UIScrollView& s, bool) { table_->scrollViewDidEndDragging(s); }

// --- the title bar ---

void NewsListViewController::goBack() {
  // The table can outlive this call during the closing animation, so it is cut off first and asks
  // nothing more of the controller. A screen that is the root of its stack is dismissed if it was
  // presented; otherwise nothing happens.
  table_->setDelegate({});
  table_->setDataSource({});
  table_->setRefreshAndLoadMoreDelegate({});
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}
