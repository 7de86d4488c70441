#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class CataLogueEmptyView;
class book_info;
struct epubBookmarkInfo;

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

// The bookmark tab of the contents panel. For now a stand-in: it shows the empty
// view in the panel's colours and records each reload.
class BookmarkListView : public UIView {
 public:
  BookmarkListView(CGRect frame, std::shared_ptr<book_info> book);

  void setDelegate(std::weak_ptr<BookmarkListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookmarkListViewDelegate> delegate() const { return delegate_.lock(); }
  void setNightModeEnable(bool night);
  bool isNightMode() const { return isNightMode_; }
  void reloadMarkList();
  int reloadCount() const { return reloads_; }
  CataLogueEmptyView* emptyContentView() const { return emptyContentView_.get(); }

  void didMoveToWindow() override;

 private:
  std::shared_ptr<book_info> bookInfo_;
  bool isNightMode_ = false;
  std::shared_ptr<CataLogueEmptyView> emptyContentView_;
  std::weak_ptr<BookmarkListViewDelegate> delegate_;
  int reloads_ = 0;
};
