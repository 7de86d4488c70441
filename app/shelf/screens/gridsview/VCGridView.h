#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/screens/gridsview/CoverShade.h"
#include "app/shelf/screens/gridsview/VCCellDelegate.h"
#include "app/shelf/screens/gridsview/VCGridSlots.h"
#include "platform/ui/UIView.h"

class NSTimer;
class UIScrollView;
class VCGridCell;
class VCGridView;

// Supplies the grid's cells (the shelf). The scroll view asks with no grid.
class VCGridViewDataSource {
 public:
  virtual ~VCGridViewDataSource() = default;
  virtual int64_t gridViewNumberOfCells(VCGridView* grid) = 0;
  virtual int64_t gridViewNumberOfAllRows(VCGridView* grid) = 0;
  virtual int64_t gridViewNumberOfVisibleColumns(VCGridView* grid) = 0;
  virtual CGSize gridSize(VCGridView* grid) = 0;
  // Fills `cell` (or makes one when none is given) for the item at `index`; type 1
  // the whole shelf, 0 the recent list.
  virtual std::shared_ptr<VCGridCell> visibleCell(VCGridView* grid, std::shared_ptr<VCGridCell> cell, int64_t index,
                                                  int32_t type) = 0;
};

// Hears the grid's events (the shelf). Every operation is optional.
class VCGridViewDelegate {
 public:
  using Book = std::shared_ptr<book_info>;
  virtual ~VCGridViewDelegate() = default;
  virtual void didSelectIndex(VCGridView& grid, int64_t index) { (void)grid, (void)index; }
  virtual void gridSelected(bool selected, VCGridCell& cell) { (void)selected, (void)cell; }
  virtual void moveProgressBar(const Book& book, float rate) { (void)book, (void)rate; }
  virtual void didStartDownloadBook(const Book& book) { (void)book; }
  virtual void didDownloaded(const Book& book) { (void)book; }
  virtual void putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                                 const std::string& extraInfo) {
    (void)book, (void)downloading, (void)errorMsg, (void)extraInfo;
  }
  virtual void openBook(const Book& book, VCGridCell& cell) { (void)book, (void)cell; }
  virtual void browserEbookOnLine() {}
  virtual void showNeedLoginMessageWithBookTitle(const std::string& title) { (void)title; }
  virtual void didExchageCellOrder() {}
  virtual void coverParserLockOn() {}
  virtual void coverParserLockOff() {}
};

// The page of the shelf grid: every cell in shelf order (the add tile last), the
// cells shown now, their layout in rows and columns, and the touches: tap, long
// press, drag with autoscroll and the reordering it stores. The page is the
// delegate of its cells and passes their events on. Main thread.
class VCGridView : public UIView, public VCCellDelegate {
 public:
  static constexpr const char* kBeginMoveBook = "beginMoveBook";
  static constexpr const char* kFinishMoveBook = "finishMoveBook";
  static constexpr double kLongPressSeconds = 0.5;
  static constexpr double kLongPressCheckInterval = 0.1;
  static constexpr CGFloat kTapSlop = 15;
  static constexpr CGFloat kAutoscrollEdge = 50;
  static constexpr CGFloat kAutoscrollStep = 20;

  explicit VCGridView(CGRect frame);
  ~VCGridView() override;

  void setDataSource(std::weak_ptr<VCGridViewDataSource> source) { m_dataSource_ = std::move(source); }
  void setViewDelegate(std::weak_ptr<VCGridViewDelegate> delegate) { m_viewDelegate_ = std::move(delegate); }
  void setScrollView(UIScrollView* scrollView) { scrollView_ = scrollView; }
  void setStyle(int32_t style) { m_style_ = style; }
  void setCurrentClass(int32_t classification) { m_nCurrentClass_ = classification; }
  void setAnimated(bool animated) { bAnimated_ = animated; }
  void setContentBackgroundColor(const UIColor& color) { contentBackgroundColor_ = color; }

  void reload();
  void clearView();
  void removeCellsArray(int64_t index, int32_t type);
  void removeCell(const VCGridCell& cell);
  void resetEditStatus(bool editing);
  void moveCellToFirst(const book_info& book);
  // The slot of the first shown cell of the book; the zero rectangle without one.
  CGRect frameForCellWithBookInfo(const book_info& book) const;
  void setbackGroundImage();
  // A downloaded book counts only while its folder is there.
  static bool checkFile(const book_info& book);

  // The slots of the grid's width and column count.
  VCGridSlots slots() const { return VCGridSlots(bounds().size.width, columnCount_); }

  const std::vector<std::shared_ptr<VCGridCell>>& allBookCells() const { return m_allBookCells_; }
  const std::vector<std::shared_ptr<VCGridCell>>& currentClassCells() const { return m_currentClassCells_; }
  bool isMoving() const { return m_bMoving_; }
  bool isTouching() const { return isTouching_; }
  // The shade over the pressed cell's cover.
  CoverShade& pressShade() { return pressShade_; }
  bool hasPressHighlight() const { return pressShade_.shown(); }

  // The touches (a cell passes its own on to the page).
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  // VCCellDelegate: passed on to the view delegate.
  void cellSelected(bool selected, VCGridCell& cell) override;
  void openBook(const Book& book, VCGridCell& cell) override;
  void getEbookOnLine() override;
  void putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                         const std::string& extraInfo) override;
  void moveProgressBar(const Book& book, float rate) override;
  void didStartDownloadBook(const Book& book) override;
  void didDownloaded(const Book& book) override;
  void showNeedLoginMessageWithBookTitle(const std::string& title) override;
  void coverLockOn() override;
  void coverLockOff() override;

 private:
  std::shared_ptr<VCGridView> self();
  std::shared_ptr<VCGridViewDataSource> dataSource() const { return m_dataSource_.lock(); }
  std::shared_ptr<VCGridViewDelegate> viewDelegate() const { return m_viewDelegate_.lock(); }
  void rebuildCurrentCell();
  void layoutItemViews();
  void startTimerThead();
  void stopTouchTimer();
  void checkTouchTime();
  void cancelDeleteAnimation();
  void exchangeViewsPosition(VCGridCell& cell);
  void exchangeAllCells(VCGridCell& dragged, VCGridCell& displaced);
  void updateOrders();
  void gridCellMoved(VCGridCell& cell, CGPoint point);
  void maybeAutoscrollForGridCell(VCGridCell& cell);
  CGFloat autoscrollDistanceForProximityToEdge(CGPoint point) const;
  void autoscrollTimerFired();
  void stopAutoscroll();
  void sendNotificationForMoveBook(const char* name);
  CGPoint pointInScrollView(const UITouch& touch) const;
  static VCGridCell* cellOfTouch(const UITouch& touch);
  int64_t shownIndexOf(const VCGridCell& cell) const;

  std::vector<std::shared_ptr<VCGridCell>> m_allBookCells_;
  std::vector<std::shared_ptr<VCGridCell>> m_currentClassCells_;
  int32_t m_nCurrentClass_ = 1;
  std::shared_ptr<UIView> backGroundView_;
  int32_t m_style_ = 0;
  std::weak_ptr<VCGridViewDelegate> m_viewDelegate_;
  std::weak_ptr<VCGridViewDataSource> m_dataSource_;
  bool bAnimated_ = false;
  bool bFirst_ = false;
  CGPoint touchStartPoint_{};
  CGPoint lastTouchPoint_{};
  std::weak_ptr<VCGridCell> currentSelectedView_;
  CoverShade pressShade_{0.5};
  bool m_bMoving_ = false;
  bool isTouching_ = false;
  double touchStartTime_ = 0;
  std::shared_ptr<NSTimer> touchTimer_;
  int64_t rowCount_ = 0;
  int64_t columnCount_ = 0;
  bool m_bExchage_ = false;
  UIScrollView* scrollView_ = nullptr;  // the container, which owns this page
  CGFloat autoScrollDistance_ = 0;
  std::shared_ptr<NSTimer> autoScrollTimer_;
  UIColor contentBackgroundColor_ = UIColor::clearColor();
};
