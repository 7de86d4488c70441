/*
 * Joins the grid to the shelf: the grid asks here for counts, sizes and filled cells, and the
 * events of its cells go on to the shelf. make() builds and wires the grid, reloads it and fills
 * its page. From then on visibleCell picks one of the shelf's two book lists by type and puts one
 * extra tile after the last book of the full list. The shelf is held weakly and locked anew in
 * each call that needs it, so once it is gone there are no cells and events are dropped.
 */
#include "app/shelf/screens/gridsview/ShelfGrid.h"

#include "app/foundation/Device.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/screens/ShelfCovers.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "app/shelf/screens/gridsview/VCGridView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UICollectionView.h"

// The wiring happens here and not in the constructor because the delegates are handed over as
// shared pointers to the grid, which exist only after make_shared returns. The data source has to
// be set before reload() so that the first reload finds the cells.
std::shared_ptr<ShelfGrid> ShelfGrid::make(const std::shared_ptr<fvShelf>& shelf) {
  const CGRect bounds = shelf->view()->bounds();
  auto grid = std::make_shared<ShelfGrid>(
      CGRectMake(0, fvShelf::kBarHeight, bounds.size.width, bounds.size.height - fvShelf::kBarHeight), shelf);
  grid->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(grid));
  grid->setStyle(1);
  grid->setContentColor(UIColor::colorWithRed(0.902, 0.914, 0.929, 1));
  grid->setDataSource(std::static_pointer_cast<VCGridViewDataSource>(grid));
  grid->setViewDelegate(std::static_pointer_cast<VCGridViewDelegate>(grid));
  grid->recent_->setDataSource(std::static_pointer_cast<ShelfRecentReadViewDataSource>(grid));
  grid->recent_->setDelegate(std::static_pointer_cast<ShelfRecentReadViewDelegate>(grid));
  grid->setTopView(grid->recent_);
  // Not in a window, so no layout pass fills the page: the first reload makes it,
  // then the page is filled at once.
  grid->reload(false);
  if (VCGridView* page = grid->VisiblePage()) page->reload();
  return grid;
}

ShelfGrid::ShelfGrid(CGRect frame, std::weak_ptr<fvShelf> shelf)
    : VCGridScrollView(frame),
      shelf_(std::move(shelf)),
      recent_(std::make_shared<ShelfRecentReadView>(CGRectMake(0, 0, frame.size.width, kRecentStripHeight))) {}

std::shared_ptr<ShelfGrid> ShelfGrid::self() { return std::static_pointer_cast<ShelfGrid>(shared_from_this()); }

int64_t ShelfGrid::gridViewNumberOfCells(VCGridView*) {
  // One more than the books, for the add tile: 7 books give 8 cells, and an empty shelf still
  // gives 1.
  const auto shelf = shelf_.lock();
  return shelf ? static_cast<int64_t>(shelf->controller_all().size()) + 1 : 0;
}

int64_t ShelfGrid::gridViewNumberOfVisibleColumns(VCGridView*) { return DeviceProfile::current().isPad() ? 5 : 3; }

int64_t ShelfGrid::gridViewNumberOfAllRows(VCGridView* grid) {
  // Rounds up so that a part-filled last row counts: 8 cells in 3 columns give 2 full rows plus 1,
  // so 3.
  const int64_t cells = gridViewNumberOfCells(grid), columns = gridViewNumberOfVisibleColumns(grid);
  return cells / columns + (cells % columns != 0 ? 1 : 0);
}

CGSize ShelfGrid::gridSize(VCGridView*) {
  if (DeviceProfile::current().isPad()) return CGSizeMake(146, 167);
  const auto shelf = shelf_.lock();
  // The grid's own width stands in while the shelf is gone or its view is not loaded; asking for
  // the view only after isViewLoaded() keeps a size query from loading it. A 320 point width
  // without the iPhone 6 margin gives (320 - 18) / 3, about 100.7 points a cell.
  const CGFloat width = shelf && shelf->isViewLoaded() ? shelf->view()->bounds().size.width : bounds().size.width;
  return CGSizeMake((width - (Device::isIphone6() ? 40 : 18)) / 3, 185);
}

std::shared_ptr<VCGridCell> ShelfGrid::visibleCell(VCGridView* grid, std::shared_ptr<VCGridCell> cell, int64_t index,
                                                   int32_t type) {
  const auto shelf = shelf_.lock();
  if (!shelf) return cell;
  const auto& books = type == 1 ? shelf->controller_all() : shelf->controller_recent();
  // Only type 1 has a tile past its books: with 7 books, index 7 becomes the add tile, while the
  // recent list answers null for an index outside it.
  const bool past = index < 0 || index >= static_cast<int64_t>(books.size());
  if (type != 1 && past) return nullptr;
  // Delegate, user and controller source are set once, when the cell is made; a cell passed in for
  // reuse keeps them. The lambda holds the shelf weakly, so a cell that lives on does not keep the
  // shelf alive and gets a null controller after it is gone.
  if (!cell) {
    cell = std::make_shared<VCGridCell>();
    // The page hears the cell from its first set-up on (a download it pauses there).
    if (grid) cell->setViewDelegate(std::static_pointer_cast<VCGridView>(grid->shared_from_this()));
    cell->setUserUUID(shelf->userUUID());
    std::weak_ptr<fvShelf> weak = shelf;
    cell->setControllerSource([weak](const std::string& fvid) -> std::shared_ptr<downloadController> {
      const auto owner = weak.lock();
      return owner ? owner->collection().downloads().controllerFor(fvid) : nullptr;
    });
  }
  const CGSize size = gridSize(grid);
  cell->setBounds(CGRectMake(0, 0, size.width, size.height));
  cell->setType(type);
  // A reused cell may still carry a book, so book, cover and title are cleared before setCellView.
  // The tile is hidden during editing and when adding books online is turned off.
  if (past) {
    cell->setBookinfo(nullptr);
    cell->setLocalCoverName("");
    cell->setTitle("");
    cell->setCanBeEditor(false);
    cell->setHasToHide(!canAddBookOnline_ || isEditing());
    cell->setCellView();
    cell->setHidden(cell->hasToHide());
    defaultAddCell_ = cell;
    return cell;
  }
  const auto& book = books[static_cast<size_t>(index)];
  // Undoes what the add tile branch may have left on a reused cell (hidden, not editable).
  // setCellView comes last because the values it shows have to be in place first.
  cell->setShow(true);
  cell->setCanBeEditor(true);
  cell->setHasToHide(false);
  cell->setHidden(false);
  cell->setLocalCoverName(ShelfCovers::coverFileOf(*book));
  cell->setTitle(book->m_book_name);
  cell->setBookinfo(book);
  cell->setEditMode(isEditing());
  cell->setClassID(1);
  cell->setCellView();
  return cell;
}

void ShelfGrid::didStartDownloadBook(const Book& book) {
  if (const auto shelf = shelf_.lock(); shelf && book) shelf->didStartDownloadBook(*book);
}

void ShelfGrid::didDownloaded(const Book& book) {
  if (const auto shelf = shelf_.lock(); shelf && book) shelf->didDownloaded(*book);
}

void ShelfGrid::putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                                  const std::string& extraInfo) {
  if (const auto shelf = shelf_.lock(); shelf && book) shelf->putDownloadStatus(*book, downloading, errorMsg, extraInfo);
}

// Opening goes through the shelf's collection view, so without one the tap does nothing.
void ShelfGrid::openBook(const Book& book, VCGridCell&) {
  const auto shelf = shelf_.lock();
  if (!shelf || !book) return;
  if (UICollectionView* list = shelf->collection().collectionView()) shelf->openBook(*list, book);
}

void ShelfGrid::browserEbookOnLine() {
  if (const auto shelf = shelf_.lock()) shelf->browserEbookOnLine();
}

void ShelfGrid::showNeedLoginMessageWithBookTitle(const std::string& title) {
  if (const auto shelf = shelf_.lock()) shelf->showNeedLoginMessageWithBookTitle(title);
}

void ShelfGrid::didExchageCellOrder() {
  if (const auto shelf = shelf_.lock()) shelf->initSqlite();
}

std::vector<std::shared_ptr<book_info>> ShelfGrid::itemInfo() {
  const auto shelf = shelf_.lock();
  if (!shelf) return {};
  // Refreshes the shelf's lists before the recent one is copied out, so the strip holds its own
  // copy that later shelf changes do not touch.
  shelf->initSqlite();
  return shelf->controller_recent();
}

void ShelfGrid::didSelectIndex(ShelfRecentReadView&, int64_t index) {
  const auto shelf = shelf_.lock();
  if (!shelf) return;
  // Editing ends before the book opens. The list is fetched after that and the index checked
  // against it, since the shelf's list may have become shorter than the copy the strip shows.
  resetEditStatus(false);
  const auto& recent = shelf->controller_recent();
  if (index >= 0 && index < static_cast<int64_t>(recent.size())) shelf->openBook(recent[static_cast<size_t>(index)]);
}
