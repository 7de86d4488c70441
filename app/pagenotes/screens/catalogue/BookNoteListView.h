#pragma once

#include <memory>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class CataLogueEmptyView;
class book_info;
class note_info;
class note_page;

// What the note list asks of the contents panel (and the panel of its reader).
// Every operation is optional.
class BookNoteListViewDelegate {
 public:
  virtual ~BookNoteListViewDelegate() = default;
  // The book's notes changed; the reader writes the note file.
  virtual void PDGNoteDidChanged(const std::shared_ptr<note_info>& notes) { (void)notes; }
  virtual void PDGNoteDidExit() {}
  // The book's notes as the reader holds them.
  virtual std::shared_ptr<note_info> noteInfoForBook() { return nullptr; }
  // A page's notes are being deleted; the reader clears that page when it is shown.
  virtual void PDGNoteNeedReloadCurrentPage(const std::shared_ptr<note_page>& page) { (void)page; }
  // Open the page of that 0-based index.
  virtual void openBookWithNotePageNumber(int page) { (void)page; }
};

// The note tab of the contents panel: one row per page of a page-image book that
// carries notes, in page order, named by page type and number. A tap closes the
// panel and opens the page; a swipe deletes the page's notes, which the reader then
// writes to the note file. The list reloads every time it is put into a window.
class BookNoteListView : public UIView, public UITableViewDataSource, public UITableViewRowEditing, public UITableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "noteCellIdentifier";

  BookNoteListView(CGRect frame, std::shared_ptr<book_info> book);

  void setDelegate(std::weak_ptr<BookNoteListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookNoteListViewDelegate> delegate() const { return delegate_.lock(); }
  void reloadNoteList();
  CataLogueEmptyView* emptyContentView() const { return emptyContentView_.get(); }
  UITableView& tableView() const { return *noteTableView_; }
  const std::shared_ptr<note_info>& noteInfo() const { return noteInfo_; }

  void didMoveToWindow() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                               const NSIndexPath&) override {
    return "删除";
  }

 private:
  size_t itemCount() const;
  void initNoteInfo();

  std::shared_ptr<UITableView> noteTableView_;
  std::shared_ptr<CataLogueEmptyView> emptyContentView_;
  std::shared_ptr<book_info> bookInfo_;
  std::shared_ptr<note_info> noteInfo_;
  std::weak_ptr<BookNoteListViewDelegate> delegate_;
  bool wired_ = false;
};

