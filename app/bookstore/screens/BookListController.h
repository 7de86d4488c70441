#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bookstore/screens/StoreListScreen.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"

class book_info;

// The store's paged book list: a series, a hot category or a word search in one of
// the built-in collections, 20 books a page, each row with its shelf state and a
// button that puts the book on the shelf; a row opens the book's detail.
class BookListController : public StoreListScreen {
 public:
  using Books = std::vector<std::shared_ptr<book_info>>;
  static constexpr int32_t kPageSize = 20;
  static constexpr CGFloat kRowHeight = 90;
  static constexpr const char* kCellIdentifier = "book";
  static constexpr const char* kNothingFoundText = "没有找到检索内容\n换个关键词试试吧";
  static constexpr const char* kSearchTitle = "“%@”的检索结果";

  static std::shared_ptr<BookListController> create(const BookListRequest& request);
  BookListController();
  ~BookListController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // The title, list type and what it lists, as the opener set them.
  const BookListRequest& request() const { return request_; }
  const std::optional<Books>& books() const { return books_; }
  int32_t nextPage() const { return nextPage_; }
  bool isLoading() const { return loading_; }
  bool isAllLoaded() const { return allLoaded_; }
  void loadNextPage();

 private:
  struct Page {
    Books books;
    bool requestResult = false;
    int32_t totalBookCount = 0;
  };
  std::weak_ptr<BookListController> weakSelf();
  static Page fetch(const BookListRequest& request, int32_t page);
  void pageArrived(Page page);
  int64_t listedRows() override;
  book_info* listedBook(int64_t row) override;
  bool mayPullMore() override { return !allLoaded_; }

  BookListRequest request_;
  std::optional<Books> books_;
  int32_t nextPage_ = 1;
  bool loading_ = false;
  bool allLoaded_ = false;
};
