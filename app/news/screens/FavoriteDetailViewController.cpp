/*
 * Lays the favourites side by side in a paging scroll view, each item fetched through the delegate
 * when its page is built. Opening the screen builds the current page and its neighbours. A drag
 * that crosses into another page first moves the current index and then builds around it, and each
 * page added prunes the buffer against that index. An embedded news reader comes back here for its
 * item and for the way out. Count, index and delegate have to be set before the view loads,
 * because layout and the first pages depend on them.
 */
#include "app/news/screens/FavoriteDetailViewController.h"

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/data/records/NewsReaderRules.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/academic/data/records/AcademicScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

FavoriteDetailViewController::FavoriteDetailViewController() = default;

// The scroll view is null if the view was not loaded. Clearing its delegate stops it from calling
// a screen that is being destroyed.
FavoriteDetailViewController::~FavoriteDetailViewController() {
  if (scrollView_) scrollView_->setDelegate({});
}

std::shared_ptr<FavoriteDetailViewController> FavoriteDetailViewController::self() {
  return std::static_pointer_cast<FavoriteDetailViewController>(sharedController());
}

void FavoriteDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  scrollView_ = std::make_shared<UIScrollView>(root.bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  const CGSize size = root.bounds().size;
  // One page width per favourite: 3 favourites on a 320-wide view give a content width of 960, and
  // index 2 starts at offset 640.
  scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(totalNewsCount_) * size.width, size.height));
  root.addSubview(scrollView_);
  buildPagesAround(currentNewsIndex_);
  scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(currentNewsIndex_) * size.width, 0), false);
}

std::shared_ptr<UIViewController> FavoriteDetailViewController::makePage(const rssNewsInfo& item, int64_t index) {
  switch (item.type) {
    case 0: {
      auto reader = std::make_shared<NewsDetailViewController>();
      reader->setSiteInfo(siteInfo_);
      // The reader is told of one item, yet its index stays the position among the favourites,
      // since it hands that index back to newsInfoAtIndex to find its item.
      reader->setTotalNewsCount(1);
      reader->setCurrentNewsIndex(index);
      reader->setListStyle(2);
      reader->setFavoriteIndex(index);
      reader->setParentController(self());
      reader->setSubscribeStatus(
          siteInfo_ && rssSqlite().rssExist(siteInfo_->siteUUID, rssSqlite::kSourceTable, "siteUUID") ? 1 : 0);
      reader->setDelegate(std::static_pointer_cast<NewsDetailViewControllerDelegate>(self()));
      return reader;
    }
    case 1: {
      BookInfoDetailRequest request;
      request.bookInfo = FavoriteController::covertNewsInfoToBookType(&item);
      request.type = 1;
      request.title = item.newsTitle;
      request.remoteUrl = item.detailUrl;
      request.languageType = item.languageType;
      return ScreenMakers::make(request);
    }
    case 2: {
      JournalDetailRequest request;
      // When the conversion yields no record, the journal stays unset and the request still goes
      // out with the address and language.
      if (auto record = FavoriteController::covertNewsInfoToJournal(&item))
        request.journal = std::make_shared<journal_info>(*record);
      request.remoteUrl = item.detailUrl;
      request.languageType = item.languageType;
      request.needToGetJournalInfor = true;
      return ScreenMakers::make(request);
    }
    case 3: {
      NewspaperBrowserRequest request;
      if (auto record = FavoriteController::covertNewsInfoToNewsPaper(&item))
        request.newspaper = std::make_shared<newspaper_info>(*record);
      return ScreenMakers::make(request);
    }
    default:
      return nullptr;  // another kind: the page stays empty
  }
}

void FavoriteDetailViewController::buildPagesAround(int64_t index) {
  buildPage(index);
  if (index > 0) buildPage(index - 1);
  if (index < totalNewsCount_ - 1) buildPage(index + 1);
}

// Does nothing for an index already buffered. With no delegate or no item it adds no entry, so a
// later call tries again; an item of another kind does get an entry, with a null controller, and
// is not asked for again while it is kept.
void FavoriteDetailViewController::buildPage(int64_t index) {
  for (const auto& page : pages_)
    if (page.favoriteIndex == index) return;
  auto delegate = delegate_.lock();
  auto item = delegate ? delegate->getNewsInfoAtIndex(index) : nullptr;
  if (!item) return;
  Page page{index, makePage(*item, index)};
  if (page.controller) {
    // A child screen, so the embedded page pushes and goes back through this one's stack.
    addChildViewController(page.controller);
    const CGSize size = scrollView_->bounds().size;
    page.controller->view()->setFrame(CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width, size.height));
    scrollView_->addSubview(page.controller->view()->sharedView());
  }
  pages_.push_back(page);
  std::vector<Page> kept;
  // Pruning measures from currentNewsIndex_, not from the index just built, so the current index
  // must be moved before pages are built around it.
  for (auto& buffered : pages_) {
    if (NewsReaderRules::keepsPage(buffered.favoriteIndex, currentNewsIndex_)) {
      kept.push_back(buffered);
    } else if (buffered.controller) {
      // Both ties are cut, the view from the scroll view and the controller from the child list;
      // either one left in place would keep part of a dropped page.
      buffered.controller->view()->removeFromSuperview();
      buffered.controller->removeFromParentViewController();
    }
  }
  pages_ = std::move(kept);
}

// Called for every small movement, so an unchanged index returns at once. Outside a drag the index
// still follows the offset, but no pages are built.
void FavoriteDetailViewController::scrollViewDidScroll(UIScrollView& scroll) {
  const int64_t index = NewsReaderRules::pageIndexAtOffset(scroll.contentOffset().x, scroll.bounds().size.width);
  if (index == currentNewsIndex_) return;
  currentNewsIndex_ = index;
  if (dragging_) buildPagesAround(index);
}

// An index at or past the count, such as 3 with 3 favourites, leaves the drag mark set.
void FavoriteDetailViewController::pagingDidRest() {
  if (currentNewsIndex_ < totalNewsCount_) dragging_ = false;
}

std::shared_ptr<rssNewsInfo> FavoriteDetailViewController::newsInfoAtIndex(int64_t index) {
  auto delegate = delegate_.lock();
  return delegate ? delegate->getNewsInfoAtIndex(index) : nullptr;
}

// An embedded reader calls this instead of popping itself. Popping the whole pager then leads to
// viewWillDisappear, which informs the list.
void FavoriteDetailViewController::DetailGoBack() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void FavoriteDetailViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Leaving by any page's back: the list hears once which favourite was current.
  if (!isMovingFromParentViewController() || toldGoingBack_ > 0) return;
  // Counted before the delegate is called, so a second disappearance, even one caused by that
  // call, returns above. A screen pushed on top does not count as leaving, because the pager is
  // then not moving from its parent.
  ++toldGoingBack_;
  if (auto delegate = delegate_.lock()) delegate->favoriteDetailWillGoBack(newsInfoAtIndex(currentNewsIndex_));
}
