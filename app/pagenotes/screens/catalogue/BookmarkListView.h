#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/epub/data/records/epubBookmarkInfo.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class BookMarkCells;
class CataLogueEmptyView;
class book_info;

// What the bookmark list asks of the contents panel (and the panel of its reader).
// Every operation is optional.
class BookmarkListViewDelegate {
 public:
  virtual ~BookmarkListViewDelegate() = default;
  virtual void BookmarkDidExit() {}
  // Open the page of that 1-based index of a page-image book.
  virtual void didOpenPageWithPageNumber(int page) { (void)page; }
  // A page-image bookmark of that 0-based page index was deleted.
  virtual void PDGBookmarkDidRemovedWithPage(int page) { (void)page; }
  virtual void gotoPageOfEpubBookmark(const epubBookmarkInfo& bookmark) { (void)bookmark; }
  virtual int getPageNumOfEpubBookmark(const epubBookmarkInfo& bookmark) {
    (void)bookmark;
    return 0;
  }
  // Nothing when the delegate does not answer.
  virtual std::optional<std::string> getChapterTitleOfEpubBookmark(const epubBookmarkInfo& bookmark) {
    (void)bookmark;
    return std::nullopt;
  }
  virtual std::optional<std::string> getAbstractOfEpubBookmark(const epubBookmarkInfo& bookmark) {
    (void)bookmark;
    return std::nullopt;
  }
};

// The bookmark tab of the contents panel. Page-image books list the shelf's page
// bookmarks in their stored order, EPUB and TXT books (types 4, 5 and 6) their
// places in page order with the chapter title and excerpt the reader gives. A tap
// closes the panel and opens the bookmark, a swipe deletes it. The list reloads
// every time it is put into a window.
class BookmarkListView : public UIView, public UITableViewDataSource, public UITableViewRowEditing, public UITableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "markCellIdentifier";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kBodyTitle = "正文";
  static constexpr double kEpubSelectionDelay = 0.35;

  BookmarkListView(CGRect frame, std::shared_ptr<book_info> book);

  void setDelegate(std::weak_ptr<BookmarkListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookmarkListViewDelegate> delegate() const { return delegate_.lock(); }
  void setNightModeEnable(bool night);
  bool isNightMode() const { return isNightMode_; }
  void reloadMarkList();
  CataLogueEmptyView* emptyContentView() const { return emptyContentView_.get(); }
  UITableView& tableView() const { return *markTableView_; }
  const std::vector<std::shared_ptr<BookMarkCells>>& pageBookmarks() const { return pageMarks_; }
  const std::vector<epubBookmarkInfo>& epubBookmarks() const { return epubMarks_; }

  void didMoveToWindow() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return itemCount() > 0; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                               const NSIndexPath&) override {
    return kDeleteTitle;
  }
  void didSelectEpubBookmarkInfo(const epubBookmarkInfo& bookmark);

 private:
  bool isEpub() const;
  size_t itemCount() const;
  void initBookmarkInfo();
  void showEmptyViewIfNeeded();

  std::shared_ptr<book_info> bookInfo_;
  bool isNightMode_ = false;
  bool wired_ = false;
  std::shared_ptr<UITableView> markTableView_;
  std::shared_ptr<CataLogueEmptyView> emptyContentView_;
  std::vector<std::shared_ptr<BookMarkCells>> pageMarks_;
  std::vector<epubBookmarkInfo> epubMarks_;
  std::weak_ptr<BookmarkListViewDelegate> delegate_;
};
