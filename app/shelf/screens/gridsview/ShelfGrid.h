#pragma once

#include <memory>
#include <mutex>

#include "app/shelf/screens/gridsview/ShelfRecentReadView.h"
#include "app/shelf/screens/gridsview/VCGridScrollView.h"

class fvShelf;

// The shelf's grid as the shelf builds it: the scroll view below the title bar
// (style 1, the recently read strip as its top view) whose data source and delegates
// answer from the shelf's lists and pass the grid's events to the shelf. Its cells
// take their download controllers from the shelf list. The shelf keeps it in its
// grid slot and never shows it. Main thread.
class ShelfGrid : public VCGridScrollView,
                  public VCGridViewDataSource,
                  public VCGridViewDelegate,
                  public ShelfRecentReadViewDataSource,
                  public ShelfRecentReadViewDelegate {
 public:
  static constexpr CGFloat kRecentStripHeight = 150;
  static constexpr int64_t kRecentItems = 4;

  // The grid for `shelf` (whose view is loaded), framed below its title bar.
  static std::shared_ptr<ShelfGrid> make(const std::shared_ptr<fvShelf>& shelf);
  ShelfGrid(CGRect frame, std::weak_ptr<fvShelf> shelf);

  // When false the add tile is hidden.
  void setCanAddBookOnline(bool can) { canAddBookOnline_ = can; }
  ShelfRecentReadView* recentStrip() const { return recent_.get(); }

  // The data source.
  int64_t gridViewNumberOfCells(VCGridView* grid) override;
  int64_t gridViewNumberOfAllRows(VCGridView* grid) override;
  int64_t gridViewNumberOfVisibleColumns(VCGridView* grid) override;
  CGSize gridSize(VCGridView* grid) override;
  std::shared_ptr<VCGridCell> visibleCell(VCGridView* grid, std::shared_ptr<VCGridCell> cell, int64_t index,
                                          int32_t type) override;

  // The grid's events, passed to the shelf.
  void didStartDownloadBook(const Book& book) override;
  void didDownloaded(const Book& book) override;
  void putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                         const std::string& extraInfo) override;
  void openBook(const Book& book, VCGridCell& cell) override;
  void browserEbookOnLine() override;
  void showNeedLoginMessageWithBookTitle(const std::string& title) override;
  void didExchageCellOrder() override;
  void coverParserLockOn() override { cellCoverLock_.lock(); }
  void coverParserLockOff() override { cellCoverLock_.unlock(); }

  // The recently read strip: the recent list read again, four places, a tap opens.
  std::vector<std::shared_ptr<book_info>> itemInfo() override;
  int64_t itemRowCount() override { return kRecentItems; }
  void didSelectIndex(ShelfRecentReadView& view, int64_t index) override;
  using VCGridViewDelegate::didSelectIndex;

 private:
  std::shared_ptr<ShelfGrid> self();

  std::weak_ptr<fvShelf> shelf_;
  std::shared_ptr<ShelfRecentReadView> recent_;
  std::shared_ptr<VCGridCell> defaultAddCell_;
  bool canAddBookOnline_ = true;
  std::mutex cellCoverLock_;
};
