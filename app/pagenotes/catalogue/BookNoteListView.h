#pragma once

#include <memory>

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

// The note tab of the contents panel. For now a stand-in until the note list is
// built: it shows the empty view and records each reload.
class BookNoteListView : public UIView {
 public:
  BookNoteListView(CGRect frame, std::shared_ptr<book_info> book);

  void setDelegate(std::weak_ptr<BookNoteListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<BookNoteListViewDelegate> delegate() const { return delegate_.lock(); }
  void reloadNoteList();
  int reloadCount() const { return reloads_; }
  CataLogueEmptyView* emptyContentView() const { return emptyContentView_.get(); }

  void didMoveToWindow() override;

 private:
  std::shared_ptr<book_info> bookInfo_;
  std::shared_ptr<CataLogueEmptyView> emptyContentView_;
  std::weak_ptr<BookNoteListViewDelegate> delegate_;
  int reloads_ = 0;
};
