/*
 * Shows the reader's note pages in a table by working directly on the note_info object the
 * delegate hands over, not on a copy. Entering a window wires the table once and then reloads: the
 * notes are fetched, stripped of null pages and sorted, and only then does the table ask for
 * counts and cells. Taps and deletions go back through the weakly held delegate, which is locked
 * again for each operation.
 */
#include "app/pagenotes/screens/catalogue/BookNoteListView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagenotes/screens/catalogue/CataLogueEmptyView.h"
#include "app/pagenotes/screens/catalogue/CatalogueListLook.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/data/transPageNum.h"
#include "platform/core/Format.h"
#include "platform/ui/UILabel.h"

// The table gets no data source here, because handing it one needs a shared_ptr to this view,
// which does not exist until construction is over. The empty view is built but not added as a
// subview; numberOfRowsInSection passes it to showEmptyView.
BookNoteListView::BookNoteListView(CGRect frame, std::shared_ptr<book_info> book)
    : UIView(frame), bookInfo_(std::move(book)) {
  setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  noteTableView_ = std::make_shared<UITableView>(bounds(), UITableViewStylePlain);
  noteTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  CatalogueListLook::styleTable(*noteTableView_, UIColor::whiteColor(), CatalogueListLook::grey(179));
  addSubview(noteTableView_);
  emptyContentView_ = std::make_shared<CataLogueEmptyView>(bounds(), CataLogueEmptyView::kTypeNotes);
  emptyContentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  emptyContentView_->setBackgroundColor(UIColor::whiteColor());
}

// Zero also covers a missing note_info, so a row below this count is proof that noteInfo_ may be
// dereferenced.
size_t BookNoteListView::itemCount() const { return noteInfo_ ? noteInfo_->m_note_page_array.size() : 0; }

void BookNoteListView::didMoveToWindow() {
  // Leaving a window also lands here, with a null window, and must not trigger a reload.
  if (!window()) return;
  if (!wired_) {
    auto self = std::static_pointer_cast<BookNoteListView>(sharedView());
    noteTableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    noteTableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    wired_ = true;
  }
  reloadNoteList();
}

void BookNoteListView::reloadNoteList() {
  initNoteInfo();
  noteTableView_->reloadData();
}

// Null pages have to go before the sort, since its comparator dereferences both elements. Erasing
// and sorting change the array inside the shared note_info, so other holders of that object see
// the new order too.
void BookNoteListView::initNoteInfo() {
  auto target = delegate();
  noteInfo_ = target ? target->noteInfoForBook() : nullptr;
  if (!noteInfo_) return;
  auto& pages = noteInfo_->m_note_page_array;
  pages.erase(std::remove(pages.begin(), pages.end(), nullptr), pages.end());
  std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a->m_page_num < b->m_page_num; });
}

// An empty list still reports one row: 0 items give 1, 3 items give 3. Row handlers therefore have
// to check the index against itemCount().
int64_t BookNoteListView::numberOfRowsInSection(UITableView&, int64_t) {
  const size_t items = itemCount();
  CatalogueListLook::showEmptyView(*this, emptyContentView_, items > 0);
  return static_cast<int64_t>(std::max<size_t>(items, 1));
}

std::shared_ptr<UITableViewCell> BookNoteListView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<CatalogueTableViewCell>(UITableViewCellStyleDefault, CatalogueTableViewCell::kTypeTitle,
                                                    kCellIdentifier);
    cell->setBackgroundColor(std::nullopt);
    cell->titleLabel()->setFont(getDefaultFontWithSize(15));
    cell->subTitleLabel()->setFont(getDefaultFontWithSize(12));
    cell->titleLabel()->setTextColor(CatalogueListLook::grey(51));
    cell->subTitleLabel()->setTextColor(CatalogueListLook::grey(51));
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
  }
  const auto row = static_cast<size_t>(path.row);
  // The filler row of an empty list ends here; its labels are cleared because a reused cell may
  // still carry another page's text.
  if (row >= itemCount() || !bookInfo_) {
    cell->titleLabel()->setText("");
    cell->subTitleLabel()->setText("");
    return cell;
  }
  const note_page& page = *noteInfo_->m_note_page_array[row];
  // m_page_num is 0-based while the lookup is 1-based, so a stored 4 asks for page 5. If nothing
  // is found, type 0 and number 0 are shown.
  const auto info = transPageNum().getPageinfo(page.m_page_num + 1, *bookInfo_);
  cell->titleLabel()->setText(transPageNum::getPageTypeTitle(info ? info->currentPageType : 0));
  cell->subTitleLabel()->setText(stringWithFormat("第%i页", static_cast<int>(info ? info->currentNo : 0)));
  return cell;
}

void BookNoteListView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  auto target = delegate();
  if (!target) return;
  const auto row = static_cast<size_t>(path.row);
  // The page is opened before the exit call. A tap on the filler row skips the opening and only
  // exits.
  if (row < itemCount()) target->openBookWithNotePageNumber(noteInfo_->m_note_page_array[row]->m_page_num);
  target->PDGNoteDidExit();
}

UITableViewCellEditingStyle BookNoteListView::editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return itemCount() > 0 ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

void BookNoteListView::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                          const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (style != UITableViewCellEditingStyleDelete || row >= itemCount()) return;
  auto target = delegate();
  auto& pages = noteInfo_->m_note_page_array;
  // This shared_ptr copy is passed to the delegate while the page is still in the array. The
  // closing PDGNoteDidChanged runs after the erase, so the notes it receives no longer contain the
  // page.
  const auto page = pages[row];
  if (target) target->PDGNoteNeedReloadCurrentPage(page);
  pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(row));
  table.reloadData();
  if (target) target->PDGNoteDidChanged(noteInfo_);
}
