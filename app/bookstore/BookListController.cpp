/*
 * Shows one growing list of books taken from a series, a category or a search, depending on the
 * request's listType. The first load starts in viewWillAppear; later ones start when the pull-up
 * footer, fed by the scroll callbacks, reports a trigger. loadNextPage runs fetch on a background
 * queue, and pageArrived takes the result on the main queue, appends the books and advances
 * nextPage_. loading_ keeps a second load from starting beside the first, and allLoaded_ ends
 * paging. Table callbacks index books_ by row, so the table has to be reloaded after books_
 * changes.
 */
#include "app/bookstore/BookListController.h"

#include "app/bookstore/BookStoreDataHelper.h"
#include "app/bookstore/StoreScreenParts.h"
#include "app/bookstore/StoreShelving.h"
#include "app/bookstore/records/BookStoreScreenRequests.h"
#include "app/pagebook/records/book_info.h"
#include "app/shelf/files/BookFileManager.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UITableViewUpdate.h"

std::shared_ptr<BookListController> BookListController::create(const BookListRequest& request) {
  auto screen = std::make_shared<BookListController>();
  // The request has to be in place before the view loads, because viewDidLoad reads the title from
  // it and viewWillAppear decides from it whether to load.
  screen->request_ = request;
  return screen;
}

BookListController::BookListController() = default;
BookListController::~BookListController() = default;

std::weak_ptr<BookListController> BookListController::weakSelf() {
  return std::static_pointer_cast<BookListController>(sharedController());
}

void BookListController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, t = StoreScreenParts::barHeight();
  const auto self = weakSelf().lock();
  std::weak_ptr<BookListController> weak = self;
  // Shared by the title bar and the swipe. Both are held by this screen's own views, so a strong
  // capture would make the screen keep itself alive.
  const auto back = [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  };
  topBar_ = StoreScreenParts::addTitleBar(root, request_.title, back);

  table_ = std::make_shared<UITableView>(CGRectMake(0, t, w, h - t));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  // An empty footer view stops the table from drawing separators for blank rows below the last
  // book.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setRowHeight(kRowHeight);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.insertSubviewBelow(table_, topBar_.get());

  // The footer is a subview of the table and scrolls with the rows. It starts hidden because there
  // is nothing to pull past yet.
  footer_ = std::make_shared<LoadMoreTableFooterView>(CGRectMake(0, table_->bounds().size.height, w, 30));
  footer_->setPullTriggerHeight(4);
  footer_->setBackgroundColor(std::nullopt, std::nullopt, nullptr);
  footer_->setDelegate(std::static_pointer_cast<LoadMoreTableFooterDelegate>(self));
  table_->addSubview(footer_);
  hideFooter();

  hintBox_ = StoreScreenParts::addHintBox(root);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([back](UIGestureRecognizer&) { back(); });
  root.addGestureRecognizer(swipe);
}

void BookListController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  const BookListRequest& r = request_;
  // Coming back from a detail screen does not reload, since books_ is set by then. After a first
  // load that brought nothing books_ is still unset, so appearing again retries. A request with no
  // series, no search word and cateID -1 asks for nothing.
  if (!books_ && !loading_ && (!r.seriesID.empty() || !r.searchWord.empty() || r.cateID != -1)) loadNextPage();
}

void BookListController::goBack() {
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Runs on the background queue, so it works only on its arguments and a local helper and reaches
// no member of the screen.
BookListController::Page BookListController::fetch(const BookListRequest& request, int32_t page) {
  Page result;
  BookStoreDataHelper helper;
  if (request.listType == 0) {
    result.books = helper.booksInSeries(request.seriesID, page, kPageSize);
  } else if (request.listType == 1) {
    result.books = helper.hotBooksBycataID(request.cateID, page, kPageSize);
  } else if (request.listType == 2 && !request.searchWord.empty()) {
    result.books = helper.getBookListWithSearchWord(request.searchWord, request.cateID, page, kPageSize);
  } else {
    return result;  // nothing to ask: a failed load
  }
  // These two describe the query just made, so they are read from the same helper after it.
  result.requestResult = helper.requestResult();
  result.totalBookCount = helper.totalBookCount();
  // The download status is filled in here, before the books reach the main queue, because
  // cellForRowAtIndexPath draws the button from m_n_status.
  if (!result.books.empty()) BookFileManager().setBooksDowloadStatus(result.books);
  return result;
}

void BookListController::loadNextPage() {
  if (loading_) return;
  loading_ = true;
  // The loading hint appears only while the list is empty; later pages load without covering the
  // rows.
  if (!books_ || books_->empty()) StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // nextPage_ moves on only when books arrive, so a failed, empty or dropped page is asked for
  // again under the same number.
  const int32_t page = nextPage_;
  // The work holds a copy of the settings, never the screen.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [request = request_, page] { return fetch(request, page); },
      [weak = weakSelf()](Page result) {
        if (auto screen = weak.lock()) screen->pageArrived(std::move(result));
      });
}

void BookListController::pageArrived(Page page) {
  // Cleared before the early return below; otherwise a page dropped off screen would block every
  // later load.
  loading_ = false;
  if (!isViewLoaded() || !view()->window()) return;  // left meanwhile: the page is dropped
  if (!page.books.empty()) {
    hintBox_->dismiss();
    // books_ stays unset until the first page with books, which is what viewWillAppear tests.
    if (!books_) books_.emplace();
    books_->insert(books_->end(), page.books.begin(), page.books.end());
    table_->reloadData();
    ++nextPage_;
    // With a total of 45 and pages of 20, say, the size goes 20, 40, 45, and only the third page
    // sets allLoaded_.
    if (static_cast<int64_t>(books_->size()) == page.totalBookCount) {
      allLoaded_ = true;
      // Placed after reloadData, because contentSize has to count the rows just added.
      footer_->setFrame(CGRectMake(0, table_->contentSize().height, table_->bounds().size.width, 30));
      footer_->loadMoreScrollViewDataSourceDidFinishedLoading(*table_);
      hideFooter();
    } else {
      showFooter();
    }
    return;
  }
  // An empty page with a true requestResult is an answer without books, not a failure, so the hint
  // just goes away.
  if (page.requestResult) {
    hintBox_->dismiss();
  } else {
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
  }
  // Rows from earlier pages remain, so the footer comes back and the user can pull again for the
  // same page.
  if (books_ && !books_->empty()) {
    showFooter();
  } else if (request_.listType == 2) {
    StoreScreenParts::flashHint(*hintBox_, kNothingFoundText);
  } else {
    hideFooter();
  }
}

void BookListController::showFooter() { footer_->showBelowRowsOf(*table_); }

void BookListController::hideFooter() { footer_->hideAndDisable(); }

int64_t BookListController::numberOfRowsInSection(UITableView&, int64_t) {
  const int64_t rows = books_ ? static_cast<int64_t>(books_->size()) : 0;
  // Set while counting, so each reload brings the separators into line with the rows: none for an
  // empty list.
  table_->setSeparatorStyle(rows > 0 ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
  return rows;
}

std::shared_ptr<UITableViewCell> BookListController::cellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& path) {
  // The cast gives null both when no cell waits for reuse and when the cell is of another type;
  // either way a new one is made.
  auto cell = std::dynamic_pointer_cast<VevAvovListCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<VevAvovListCell>(UITableViewCellStyleDefault, kCellIdentifier, kRowHeight,
                                             table.bounds().size.width);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    // Needed only at creation, since a reused cell keeps its delegate.
    cell->setDelegate(std::static_pointer_cast<VevAvovListCellDelegate>(weakSelf().lock()));
  }
  // No range check is made here: the row comes from the count given by numberOfRowsInSection, and
  // books_ only grows. Code that shortens books_ must reload the table at once.
  const book_info& book = *(*books_)[static_cast<size_t>(path.row)];
  cell->setMainTitle(book.m_book_name);
  cell->setSubTitle(book.m_author);
  cell->setCoverWithAddress(book.m_remote_cover_url);
  // Only two values reach the cell: -1 stays -1, and any other status, such as 0 or 3, becomes 1.
  cell->resetBookDownloadStatus(book.m_n_status == -1 ? -1 : 1);
  return cell;
}

void BookListController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (!books_ || path.row >= static_cast<int64_t>(books_->size())) return;
  BookDetailRequest request;
  request.bookInfo = (*books_)[static_cast<size_t>(path.row)];
  auto detail = BookDetailCon::create(request);
  // The detail screen gets the row's path and this screen as its delegate;
  // updateBookDownloadStatusAtIndex takes such a path and redraws that row.
  detail->setIndexPath(path);
  detail->setDelegate(std::static_pointer_cast<BookDetailConDelegate>(weakSelf().lock()));
  if (UINavigationController* navigation = navigationController()) navigation->pushViewController(detail, true);
}

void BookListController::scrollViewDidScroll(UIScrollView& scroll) {
  // Once all is loaded the footer hears no more scrolling, so it cannot trigger another load.
  if (!allLoaded_) footer_->loadMoreScrollViewDidScroll(scroll);
}

void BookListController::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  if (!allLoaded_) footer_->loadMoreScrollViewDidEndDragging(scroll);
}

void BookListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (!loading_ && !allLoaded_) loadNextPage();
}

void BookListController::downloadButtonSelected(VevAvovListCell& cell) {
  // A cell does not know its row, so the table is asked. There is no path when the cell is no
  // longer on show.
  const auto path = table_->indexPathForCell(cell);
  if (!path || !books_ || path->row >= static_cast<int64_t>(books_->size())) return;
  book_info& book = *(*books_)[static_cast<size_t>(path->row)];
  // On false the button is set back from the book's present status and no box appears. On true the
  // box is shown and the row is rebuilt from the book.
  if (!StoreShelving::putOnShelf(book)) {
    cell.resetBookDownloadStatus(book.m_n_status == -1 ? -1 : 1);
    return;
  }
  alert_ = StoreShelving::showOnShelfBox(std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()), true);
  table_->reloadRowsAtIndexPaths({*path}, UITableViewRowAnimationNone);
}

void BookListController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The cancel button is the one that leads to the shelf; any other button does nothing here.
  if (buttonIndex == alert.cancelButtonIndex()) StoreShelving::goToShelf(*this);
}

void BookListController::updateBookDownloadStatusAtIndex(const NSIndexPath& path) {
  // The path was taken earlier, so it is checked against the present list before the row is
  // redrawn.
  if (!books_ || path.row >= static_cast<int64_t>(books_->size())) return;
  table_->reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}
