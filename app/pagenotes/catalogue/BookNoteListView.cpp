/*
 * Fills the note tab with an empty view that resizes with it, and counts a reload whenever the tab
 * enters a window.
 */
#include "app/pagenotes/catalogue/BookNoteListView.h"

#include "app/pagenotes/catalogue/CataLogueEmptyView.h"
#include "platform/ui/UIColor.h"

BookNoteListView::BookNoteListView(CGRect frame, std::shared_ptr<book_info> book)
    : UIView(frame), bookInfo_(std::move(book)) {
  emptyContentView_ = std::make_shared<CataLogueEmptyView>(bounds(), CataLogueEmptyView::kTypeNotes);
  emptyContentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  emptyContentView_->setBackgroundColor(UIColor::whiteColor());
  addSubview(emptyContentView_);
}

void BookNoteListView::didMoveToWindow() {
  // The window is null when the view is being taken out, so leaving the screen does not count as a
  // reload.
  if (window()) reloadNoteList();
}

void BookNoteListView::reloadNoteList() { ++reloads_; }
