/*
 * Runs a paged list of books: the first appearance, or a pull on the footer, asks for a page,
 * fetch gets it on a global queue, and pageArrived adds it to the table and settles the footer.
 * loading_ admits one request at a time, nextPage_ moves on only after a page that held books, and
 * allLoaded_ stops further pulls. books_ stays unset until the first book arrives, which the row
 * count and the reload on return rely on.
 */
#include "app/bookstore/screens/BookListController.h"

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/MainQueueReply.h"

std::shared_ptr<BookListController> BookListController::create(const BookListRequest& request) {
  auto screen = std::make_shared<BookListController>();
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
  addTitleBar(request_.title);
  addList(0, UIColor::whiteColor(), SwipeBack::Anywhere);
  table_->setRowHeight(kRowHeight);
}

void BookListController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  const BookListRequest& r = request_;
  // A first load that failed or came back empty leaves books_ unset, so coming back to the screen
  // asks for page 1 again; once there are rows, only the footer loads more.
  if (!books_ && !loading_ && (!r.seriesID.empty() || !r.searchWord.empty() || r.cateID != -1)) loadNextPage();
}

// Runs off the main queue, so it is static and works from its arguments alone. The type picks the
// query: 0 a series, 1 a category, 2 a word within a category.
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
  result.requestResult = helper.requestResult();
  result.totalBookCount = helper.totalBookCount();
  if (!result.books.empty()) BookFileManager().setBooksDowloadStatus(result.books);
  return result;
}

void BookListController::loadNextPage() {
  if (loading_) return;
  loading_ = true;
  if (!books_ || books_->empty()) StoreScreenParts::showHint(*hintBox_, StoreScreenParts::kLoadingText);
  // The number moves on only in pageArrived, so a failed or dropped page is asked for again under
  // the same number.
  const int32_t page = nextPage_;
  // The work holds a copy of the settings, never the screen.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [request = request_, page] { return fetch(request, page); },
      [weak = weakSelf()](Page result) {
        if (auto screen = weak.lock()) screen->pageArrived(std::move(result));
      });
}

void BookListController::pageArrived(Page page) {
  // Cleared before the early return below, otherwise a page dropped while the screen was away
  // would block every later load.
  loading_ = false;
  if (!isViewLoaded() || !view()->window()) return;  // left meanwhile: the page is dropped
  if (!page.books.empty()) {
    hintBox_->dismiss();
    if (!books_) books_.emplace();
    books_->insert(books_->end(), page.books.begin(), page.books.end());
    table_->reloadData();
    ++nextPage_;
    // With a total of 45 and pages of 20, 20 and 5 books, the third page makes the sizes equal and
    // ends the list.
    if (static_cast<int64_t>(books_->size()) == page.totalBookCount) {
      allLoaded_ = true;
      footerLoadedAll();
    } else {
      showFooter();
    }
    return;
  }
  if (page.requestResult) {
    hintBox_->dismiss();
  } else {
    StoreScreenParts::flashHint(*hintBox_, StoreScreenParts::kLoadFailedText);
  }
  if (books_ && !books_->empty()) {
    showFooter();
  } else if (request_.listType == 2) {
    StoreScreenParts::flashHint(*hintBox_, kNothingFoundText);
  } else {
    hideFooter();
  }
}

int64_t BookListController::listedRows() { return books_ ? static_cast<int64_t>(books_->size()) : 0; }

// The row must be below listedRows(), as nothing is checked here; the pointer stays owned by
// books_.
book_info* BookListController::listedBook(int64_t row) { return (*books_)[static_cast<size_t>(row)].get(); }

std::shared_ptr<UITableViewCell> BookListController::cellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& path) {
  auto cell = bookCell(table, kCellIdentifier, kRowHeight, true);
  const book_info& book = *(*books_)[static_cast<size_t>(path.row)];
  showBook(*cell, book, book.m_author);
  return cell;
}

void BookListController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row >= listedRows()) return;
  openDetail((*books_)[static_cast<size_t>(path.row)], path);
}

void BookListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // loadNextPage checks only loading_, so the end of the list has to be tested here.
  if (!loading_ && !allLoaded_) loadNextPage();
}
