#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/epub/data/records/epubCatelogueInfo.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class book_index_info;
class book_info;
class category_info;

// What the contents list asks of the contents panel (and the panel of its reader).
// Every operation is optional.
class BookCatalogListViewDelegate {
 public:
  virtual ~BookCatalogListViewDelegate() = default;
  // Open the page of that 1-based index in the book.
  virtual void selectPage(int page) { (void)page; }
  // Open the first page of a page type (its m_n_page_num_in_book, 1-based).
  virtual void categoryChange(const std::shared_ptr<category_info>& category) { (void)category; }
  virtual void epubCatelogueSelected(const epubCatelogueInfo& entry) { (void)entry; }
  // The contents of an EPUB or TXT book, from its reader.
  virtual std::vector<epubCatelogueInfo> getEpubArrCatalogList() { return {}; }
  virtual void bookCatalogDidExit() {}
};

// The contents tab of the contents panel. A page-image book's rows are loaded once,
// on a background thread, the first time the list reaches a window (from its
// folder or the contents server); an EPUB or TXT book's come from the reader on
// every showing. The row of the page the reader stands on is marked and scrolled to
// the middle; a tap closes the panel and opens the row's page.
class BookCatalogListView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr int32_t kStateLoading = 10;
  static constexpr const char* kCellIdentifier = "catalogCellIdentifier";
  static constexpr const char* kUnknownPageType = "不能识别";
  static constexpr const char* kUsageEvent = "bookcontents";
  static constexpr const char* kUsageText = "使用图书目录";
  static constexpr double kEpubSelectionDelay = 0.35;

  // initWithFrame:andBookInfor:
  static std::shared_ptr<BookCatalogListView> create(CGRect frame, std::shared_ptr<book_info> book);
  BookCatalogListView(CGRect frame, std::shared_ptr<book_info> book);
  ~BookCatalogListView() override;

  void setDelegate(std::weak_ptr<BookCatalogListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookCatalogListViewDelegate> delegate() const { return delegate_.lock(); }
  void setNightModeEnable(bool night);
  bool isNightMode() const { return isNightMode_; }
  void reloadCataList();
  void scrollToCurrentChapter();

  // The message row's text for a load state.
  static const char* messageForState(int32_t state);
  // Books of types 4, 5 and 6 take their contents from the EPUB reader.
  static bool isEpubBook(const book_info& book);

  int32_t loadState() const { return loadState_; }
  int64_t currentRow() const { return currentRow_; }
  size_t rowCount() const;
  const std::vector<std::shared_ptr<book_index_info>>& pageRows() const { return pageRows_; }
  UITableView& tableView() const { return *tableView_; }
  UIActivityIndicatorView& activityView() const { return *activityView_; }

  void didMoveToWindow() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }

 private:
  void wire();
  void initCataForBook();
  void findCurrentRow();
  void findCurrentEpubRow();
  void findCurrentPageRow();

  std::shared_ptr<book_info> bookInfo_;
  bool isNightMode_ = false;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIActivityIndicatorView> activityView_;
  int64_t currentRow_ = -1;
  bool rowsMade_ = false;
  std::vector<std::shared_ptr<book_index_info>> pageRows_;
  std::vector<epubCatelogueInfo> epubRows_;
  int32_t loadState_ = kStateLoading;
  std::weak_ptr<BookCatalogListViewDelegate> delegate_;
};
