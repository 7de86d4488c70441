/*
 * Keeps two separate row lists, one for page-image books and one for EPUB-style books, and lets
 * isEpub() decide which of them every count, cell, tap and deletion uses. Entering a window wires
 * the table once and rebuilds the list from the bookmark store, with the delegate supplying page
 * numbers and absent chapter titles for EPUB marks. Page-image marks hold a 0-based page as text,
 * which is raised by one for lookup and opening but passed on unchanged for deletion.
 */
#include "app/pagenotes/screens/catalogue/BookmarkListView.h"

#include <algorithm>
#include <cstdlib>

#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagenotes/screens/catalogue/BookCatalogListView.h"
#include "app/pagenotes/screens/catalogue/CataLogueEmptyView.h"
#include "app/pagenotes/screens/catalogue/CatalogueListLook.h"
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"
#include "app/pagenotes/data/transPageNum.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
// The result is the 0-based page index: "12" gives 12, which is opened as page 13. Text that does
// not start with a number gives 0, the first page.
int bookmarkListPage(const BookMarkCells& mark) { return std::atoi(mark.bk_pages.c_str()); }
}  // namespace

BookmarkListView::BookmarkListView(CGRect frame, std::shared_ptr<book_info> book)
    : UIView(frame), bookInfo_(std::move(book)) {
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  markTableView_ = std::make_shared<UITableView>(bounds(), UITableViewStylePlain);
  markTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(markTableView_);
  emptyContentView_ = std::make_shared<CataLogueEmptyView>(bounds(), CataLogueEmptyView::kTypeBookmarks);
  emptyContentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Comes last because it styles both the table and the empty view, so both must already exist.
  setNightModeEnable(false);
}

// A null book counts as page-image. Its list stays empty, because initBookmarkInfo returns before
// loading, so the row code that dereferences bookInfo_ is not reached.
bool BookmarkListView::isEpub() const { return bookInfo_ && BookCatalogListView::isEpubBook(*bookInfo_); }

size_t BookmarkListView::itemCount() const { return isEpub() ? epubMarks_.size() : pageMarks_.size(); }

// The reload at the end makes visible cells be configured again, since text colours and icons are
// chosen in cellForRowAtIndexPath.
void BookmarkListView::setNightModeEnable(bool night) {
  isNightMode_ = night;
  CatalogueListLook::styleTable(*markTableView_,
                                night ? UIColor::colorWithRed(0.2, 0.2, 0.2) : UIColor::whiteColor(),
                                CatalogueListLook::grey(night ? 76 : 179));
  emptyContentView_->setBackgroundColor(night ? UIColor::colorWithRed(0.2, 0.2, 0.2) : UIColor::whiteColor());
  markTableView_->reloadData();
}

void BookmarkListView::didMoveToWindow() {
  if (!window()) return;
  // Wiring waits until here because the constructor cannot yet obtain a shared_ptr to this view;
  // the flag keeps later window changes from repeating it.
  if (!wired_) {
    auto self = std::static_pointer_cast<BookmarkListView>(sharedView());
    markTableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    markTableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    wired_ = true;
  }
  reloadMarkList();
}

void BookmarkListView::reloadMarkList() {
  initBookmarkInfo();
  markTableView_->reloadData();
}

// Both lists are cleared first, so a null book or a store that returns nothing leaves the list
// empty instead of showing old rows.
void BookmarkListView::initBookmarkInfo() {
  pageMarks_.clear();
  epubMarks_.clear();
  if (!bookInfo_) return;
  if (!isEpub()) {
    if (auto marks = bookMark().getAllBookMarkOfBook(bookInfo_->m_fvid)) pageMarks_ = *marks;
    // The stable sort keeps marks with equal bk_order in the sequence the store returned them.
    std::stable_sort(pageMarks_.begin(), pageMarks_.end(),
                     [](const auto& a, const auto& b) { return a->bk_order < b->bk_order; });
    return;
  }
  auto marks = epubBookmarkController().getAllEpubBookmark(bookInfo_->m_fvid);
  if (!marks) return;
  auto target = delegate();
  for (epubBookmarkInfo& mark : *marks) {
    if (!target) break;
    // The page number is asked for on every load and must be set before the sort below, which uses
    // it as key. A stored chapter title is kept; the delegate is asked only when it is empty.
    // Without a delegate the marks keep their loaded values.
    mark.pageNum = target->getPageNumOfEpubBookmark(mark);
    if (mark.chapterTitle.empty()) {
      if (auto title = target->getChapterTitleOfEpubBookmark(mark)) mark.chapterTitle = *title;
    }
  }
  epubMarks_ = std::move(*marks);
  std::stable_sort(epubMarks_.begin(), epubMarks_.end(),
                   [](const epubBookmarkInfo& a, const epubBookmarkInfo& b) { return a.pageNum < b.pageNum; });
}

int64_t BookmarkListView::numberOfRowsInSection(UITableView&, int64_t) {
  const size_t items = itemCount();
  // Each count request also updates the empty view, so reloading after the last deletion is enough
  // to bring it up. The count itself never drops below 1.
  CatalogueListLook::showEmptyView(*this, emptyContentView_, items > 0);
  return static_cast<int64_t>(std::max<size_t>(items, 1));
}

std::optional<CGFloat> BookmarkListView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return isEpub() ? 65 : 44;
}

std::shared_ptr<UITableViewCell> BookmarkListView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const bool epub = isEpub();
  auto cell = std::dynamic_pointer_cast<CatalogueTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    // The cell kind is fixed at creation. The detail kind has the excerpt label and left image
    // that the EPUB branch uses unchecked, while code shared by both kinds tests those parts for
    // null.
    cell = std::make_shared<CatalogueTableViewCell>(
        UITableViewCellStyleValue1, epub ? CatalogueTableViewCell::kTypeDetail : CatalogueTableViewCell::kTypeTitle,
        kCellIdentifier);
    cell->setBackgroundColor(std::nullopt);
    cell->titleLabel()->setFont(getDefaultFontWithSize(15));
    cell->subTitleLabel()->setFont(getDefaultFontWithSize(12));
    if (cell->detailLabel()) cell->detailLabel()->setFont(getDefaultFontWithSize(12));
  }
  cell->setAccessoryType(UITableViewCellAccessoryNone);
  // Drops the dark selection view a reused cell may have received in night mode; the night branch
  // below installs a new one.
  cell->setSelectedBackgroundView(nullptr);
  const auto row = static_cast<size_t>(path.row);
  // Filler row of an empty list: everything a reused cell might still show is blanked, and
  // selection highlighting is turned off.
  if (row >= itemCount()) {
    cell->titleLabel()->setText("");
    cell->subTitleLabel()->setText("");
    if (cell->detailLabel()) cell->detailLabel()->setText("");
    if (cell->leftImageView()) cell->leftImageView()->setImage(nullptr);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    return cell;
  }
  if (!epub) {
    const BookMarkCells& mark = *pageMarks_[row];
    // A mark stored as "7" looks up page 8, because getPageinfo counts from 1. Without a result
    // the title falls back to type 0 and number 0.
    const auto page = transPageNum().getPageinfo(bookmarkListPage(mark) + 1, *bookInfo_);
    const int type = page ? page->currentPageType : 0;
    const auto number = static_cast<int>(page ? page->currentNo : 0);
    cell->titleLabel()->setText(
        stringWithFormat("%s 第%d页", transPageNum::getPageTypeTitle(type).c_str(), number));
    cell->subTitleLabel()->setText(mark.bk_date);
    cell->titleLabel()->setTextColor(CatalogueListLook::grey(51));
    cell->subTitleLabel()->setTextColor(CatalogueListLook::grey(51));
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    return cell;
  }
  const epubBookmarkInfo& mark = epubMarks_[row];
  // kBodyTitle appears when neither the store nor the delegate supplied a chapter title.
  cell->titleLabel()->setText(mark.chapterTitle.empty() ? kBodyTitle : mark.chapterTitle);
  cell->subTitleLabel()->setText(stringWithFormat("第%d页", mark.pageNum));
  cell->detailLabel()->setText(mark.abstractWords.empty() ? "" : stringWithFormat("%s...", mark.abstractWords.c_str()));
  if (isNightMode_) {
    cell->titleLabel()->setTextColor(UIColor::colorWithWhite(0.4));
    cell->subTitleLabel()->setTextColor(UIColor::colorWithWhite(0.4));
    cell->detailLabel()->setTextColor(CatalogueListLook::grey(77));
    cell->leftImageView()->setImage(UIImage::imageNamed("Folivant.bundle/epub_bookmark_logo_night.png"));
    auto selected = std::make_shared<UIView>(cell->bounds());
    selected->setBackgroundColor(CatalogueListLook::grey(26));
    cell->setSelectedBackgroundView(selected);
  } else {
    cell->titleLabel()->setTextColor(UIColor::blackColor());
    cell->subTitleLabel()->setTextColor(UIColor::colorWithWhite(0.6));
    cell->detailLabel()->setTextColor(CatalogueListLook::grey(178));
    cell->leftImageView()->setImage(UIImage::imageNamed("Folivant.bundle/epub_bookmark_logo.png"));
  }
  cell->setSelectionStyle(UITableViewCellSelectionStyleDefault);
  return cell;
}

void BookmarkListView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  const auto row = static_cast<size_t>(path.row);
  // A tap on the filler row does nothing, so the panel stays open.
  if (row >= itemCount()) return;
  auto target = delegate();
  if (target) target->BookmarkDidExit();
  if (isEpub()) {
    std::weak_ptr<BookmarkListView> weak = std::static_pointer_cast<BookmarkListView>(sharedView());
    // The jump runs 0.35 seconds after the exit call. The mark is captured by value, so a reload
    // in between cannot invalidate it, and the weak pointer drops the jump if this view is gone by
    // then.
    DispatchQueue::main().asyncAfter(kEpubSelectionDelay, [weak, mark = epubMarks_[row]] {
      if (auto self = weak.lock()) self->didSelectEpubBookmarkInfo(mark);
    });
    return;
  }
  if (target) target->didOpenPageWithPageNumber(bookmarkListPage(*pageMarks_[row]) + 1);
}

// Locks the delegate afresh, because it may have disappeared during the delay before this call.
void BookmarkListView::didSelectEpubBookmarkInfo(const epubBookmarkInfo& bookmark) {
  if (auto target = delegate()) target->gotoPageOfEpubBookmark(bookmark);
}

UITableViewCellEditingStyle BookmarkListView::editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return itemCount() > 0 ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

// The stored bookmark is deleted first, then the matching row is erased, and the table reloads
// last so that its count agrees with the list. For page-image books the delegate receives the
// 0-based page, without the +1 used when opening.
void BookmarkListView::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                          const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (style != UITableViewCellEditingStyleDelete || row >= itemCount() || !bookInfo_) return;
  if (isEpub()) {
    epubBookmarkController().deleteBookmark(epubMarks_[row], bookInfo_->m_fvid);
    epubMarks_.erase(epubMarks_.begin() + static_cast<std::ptrdiff_t>(row));
  } else {
    const auto mark = pageMarks_[row];
    const int page = bookmarkListPage(*mark);
    bookMark().deleteBookMarkByNameAndPage(mark->bk_name, page);
    if (auto target = delegate()) target->PDGBookmarkDidRemovedWithPage(page);
    pageMarks_.erase(pageMarks_.begin() + static_cast<std::ptrdiff_t>(row));
  }
  table.reloadData();
}
