/*
 * Fills the bookmark tab with an empty view, colours it for day or night, and counts a reload
 * whenever the tab enters a window.
 */
#include "app/pagenotes/catalogue/BookmarkListView.h"

#include "app/pagenotes/catalogue/CataLogueEmptyView.h"
#include "platform/ui/UIColor.h"

BookmarkListView::BookmarkListView(CGRect frame, std::shared_ptr<book_info> book)
    : UIView(frame), bookInfo_(std::move(book)) {
  emptyContentView_ = std::make_shared<CataLogueEmptyView>(bounds(), CataLogueEmptyView::kTypeBookmarks);
  emptyContentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(emptyContentView_);
  // Sets the first background colour, so it has to come after emptyContentView_ is created.
  setNightModeEnable(false);
}

void BookmarkListView::setNightModeEnable(bool night) {
  isNightMode_ = night;
  emptyContentView_->setBackgroundColor(night ? UIColor::colorWithRed(0.2, 0.2, 0.2) : UIColor::whiteColor());
}

void BookmarkListView::didMoveToWindow() {
  // Removal also calls this, with a null window, and must not reload.
  if (window()) reloadMarkList();
}

void BookmarkListView::reloadMarkList() { ++reloads_; }
