/*
 * Loads the shelf's cells, lays them out in slots and runs press, long press, drag and autoscroll.
 * m_allBookCells_ keeps the loaded cells in shelf order; m_currentClassCells_ is the shown part of
 * it, where a cell's index is its slot. reload fills the first list, derives the second and places
 * the cells. A touch starts a timer, a long enough hold sets m_bMoving_, and moves then reorder
 * both lists until touchesEnded saves the order. Cell events go on to the view delegate.
 */
#include "app/shelf/screens/gridsview/VCGridView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/foundation/SqliteSession.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/screens/gridsview/VCGridCell.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"

namespace vc_grid_view {

constexpr double kMoveSeconds = 0.3;
constexpr CGFloat kDragScale = 1.2;

}  // namespace vc_grid_view

VCGridView::VCGridView(CGRect frame) : UIView(frame) {}

VCGridView::~VCGridView() {
  // Both timers repeat and hold the page only weakly, so they would go on firing after it is gone.
  if (touchTimer_) touchTimer_->invalidate();
  if (autoScrollTimer_) autoScrollTimer_->invalidate();
}

// Works only on a page owned by a shared pointer, so not from the constructor.
std::shared_ptr<VCGridView> VCGridView::self() { return std::static_pointer_cast<VCGridView>(shared_from_this()); }

// --- Geometry -----------------------------------------------------------------

CGRect VCGridView::frameForCellWithBookInfo(const book_info& book) const {
  // The search covers shown cells only, since the index found has to be a slot; a book that is
  // filtered out gives CGRectZero.
  for (size_t i = 0; i < m_currentClassCells_.size(); ++i) {
    const auto& cellBook = m_currentClassCells_[i]->m_bookinfo();
    if (!cellBook || !cellBook->isEqual(&book)) continue;
    const VCGridSlots grid = slots();
    const CGPoint origin = grid.getOriginPointWithIndex(static_cast<int64_t>(i));
    return CGRectMake(origin.x, origin.y, grid.phoneCellWidth(), VCGridSlots::kPhoneRowPitch);
  }
  return CGRectZero;
}

// --- Loading ------------------------------------------------------------------

bool VCGridView::checkFile(const book_info& book) {
  // Only status 1 requires a folder on disk. Books still to be downloaded stay visible without
  // one.
  if (book.m_n_status != 1) return true;
  const std::optional<std::string> folder = SafePath::component(book.m_fvid);
  // With an error code the check does not throw; a folder that cannot be examined counts as
  // missing.
  std::error_code error;
  return folder && std::filesystem::is_directory(BookFileManager::privateFolder() + "/" + *folder, error);
}

// Reuses cells by position: index i gets the existing cell i to refill, and only indices beyond
// the list ask for a new one. Does nothing unless both source and delegate are alive.
void VCGridView::reload() {
  const auto source = dataSource();
  if (!source || !viewDelegate()) return;
  rowCount_ = source->gridViewNumberOfAllRows(this);
  columnCount_ = source->gridViewNumberOfVisibleColumns(this);
  const int64_t count = source->gridViewNumberOfCells(this);
  for (int64_t i = 0; i < count; ++i) {
    if (i < static_cast<int64_t>(m_allBookCells_.size())) {
      source->visibleCell(this, m_allBookCells_[static_cast<size_t>(i)], i, 1);
    } else if (auto cell = source->visibleCell(this, nullptr, i, 1)) {
      // New cells report to this page, which keeps the link for as long as the cell is reused.
      cell->setViewDelegate(std::static_pointer_cast<VCCellDelegate>(self()));
      m_allBookCells_.push_back(std::move(cell));
    }
  }
  clearView();
  // With 12 cells and a count of 9, the last 3 go. clearView has already taken them off the page,
  // so none stays on screen.
  if (count >= 0 && static_cast<int64_t>(m_allBookCells_.size()) > count) m_allBookCells_.resize(static_cast<size_t>(count));
  rebuildCurrentCell();
  layoutItemViews();
}

void VCGridView::clearView() {
  for (const auto& cell : m_allBookCells_) cell->removeFromSuperview();
}

// Class 1 shows every class. A cell without a book, such as the add tile, skips the file check.
// Tags are slots, not positions in the full list: if the third of five cells is hidden, the fourth
// gets tag 2.
void VCGridView::rebuildCurrentCell() {
  for (const auto& cell : m_currentClassCells_) cell->removeFromSuperview();
  m_currentClassCells_.clear();
  for (const auto& cell : m_allBookCells_) {
    const auto& book = cell->m_bookinfo();
    const bool inClass = m_nCurrentClass_ == 1 || cell->classID() == m_nCurrentClass_;
    const bool shown = inClass && (!book || checkFile(*book));
    cell->setShow(shown);
    if (!shown) continue;
    cell->setTag(static_cast<long>(m_currentClassCells_.size()));
    m_currentClassCells_.push_back(cell);
  }
}

void VCGridView::layoutItemViews() {
  // The first layout is never animated, so the cells do not slide in from their initial position.
  if (!bFirst_) {
    bAnimated_ = false;
    bFirst_ = true;
  }
  const auto selected = currentSelectedView_.lock();
  for (size_t i = 0; i < m_currentClassCells_.size(); ++i) {
    const auto& cell = m_currentClassCells_[i];
    const CGPoint centre = slots().getCenterPointWithIndex(static_cast<int64_t>(i));
    // Read before addSubview, which would make it true. After a reload no cell is placed, so even
    // the selected one is centred again.
    const bool placed = cell->superview() != nullptr;
    if (!placed) addSubview(cell);
    if (cell == selected && placed) continue;  // stays under the finger
    if (bAnimated_) {
      UIView::animateWithDuration(vc_grid_view::kMoveSeconds, 0,
                                  UIViewAnimationOptionBeginFromCurrentState | UIViewAnimationOptionCurveLinear,
                                  [cell, centre] { cell->setCenter(centre); }, nullptr);
    } else {
      cell->setCenter(centre);
    }
  }
}

// Changes the full list only; the shown list and the slots follow at the next rebuildCurrentCell.
// An index out of range is ignored.
void VCGridView::removeCellsArray(int64_t index, int32_t) {
  if (index < 0 || index >= static_cast<int64_t>(m_allBookCells_.size())) return;
  m_allBookCells_[static_cast<size_t>(index)]->removeFromSuperview();
  m_allBookCells_.erase(m_allBookCells_.begin() + index);
}

// Compares addresses, not books, and like removeCellsArray leaves the shown list to the next
// rebuild.
void VCGridView::removeCell(const VCGridCell& cell) {
  const auto it = std::find_if(m_allBookCells_.begin(), m_allBookCells_.end(),
                               [&](const auto& c) { return c.get() == &cell; });
  if (it == m_allBookCells_.end()) return;
  (*it)->removeFromSuperview();
  m_allBookCells_.erase(it);
}

void VCGridView::resetEditStatus(bool editing) {
  for (const auto& cell : m_allBookCells_) cell->setEditStatus(editing);
}

// Class 1 moves the cell to the very front; another class moves it to where that class begins.
// With classes 2, 3, 2, 3 and class 3 current, the last cell goes to index 1. The new positions
// are not drawn until the next reload, nor written to the database here.
void VCGridView::moveCellToFirst(const book_info& book) {
  const auto shown = std::find_if(m_currentClassCells_.begin(), m_currentClassCells_.end(), [&](const auto& c) {
    return c->m_bookinfo() && c->m_bookinfo()->isEqual(&book);
  });
  if (shown == m_currentClassCells_.end()) return;
  // This copy keeps the cell alive and reachable while erase shifts the list.
  const std::shared_ptr<VCGridCell> cell = *shown;
  size_t insertAt = 0;
  if (m_nCurrentClass_ != 1) {
    const auto first = std::find_if(m_allBookCells_.begin(), m_allBookCells_.end(),
                                    [&](const auto& c) { return c->classID() == m_nCurrentClass_; });
    if (first != m_allBookCells_.end()) insertAt = static_cast<size_t>(first - m_allBookCells_.begin());
  }
  m_allBookCells_.erase(std::find(m_allBookCells_.begin(), m_allBookCells_.end(), cell));
  insertAt = std::min(insertAt, m_allBookCells_.size());
  m_allBookCells_.insert(m_allBookCells_.begin() + static_cast<long>(insertAt), cell);
  // Positions before insertAt did not change, so numbering starts there.
  for (size_t i = insertAt; i < m_allBookCells_.size(); ++i)
    if (const auto& b = m_allBookCells_[i]->m_bookinfo()) b->m_n_order_tag = static_cast<int32_t>(i);
}

void VCGridView::setbackGroundImage() {
  const int64_t count = static_cast<int64_t>(m_allBookCells_.size());
  const bool pad = VCGridSlots::isPad();
  const CGFloat width = pad ? 768 : bounds().size.width;
  // Grows by 200 for each full five cells: 23 cells on a phone give 4 * 200 + 960 = 1760.
  const CGFloat height = static_cast<CGFloat>(count / 5) * 200 + (pad ? 2048 : 960);
  if (!backGroundView_) backGroundView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  backGroundView_->setFrame(CGRectMake(0, 0, width, height));
  if (pad) {
    // Five columns stand for portrait. columnCount_ comes from reload, so that has to run first.
    const bool portrait = columnCount_ == 5;
    const auto board = UIImage::imageNamed(portrait ? "Folivant.bundle/shelf_lv.png" : "Folivant.bundle/shelf_lv_landscape.png");
    if (board) backGroundView_->setBackgroundColor(UIColor::colorWithPatternImage(board));
  } else {
    backGroundView_->setBackgroundColor(UIColor::clearColor());
  }
  backGroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  // Index 0 puts the background beneath the cells.
  if (!backGroundView_->superview()) insertSubview(backGroundView_, 0);
}

// --- Touches ------------------------------------------------------------------

VCGridCell* VCGridView::cellOfTouch(const UITouch& touch) {
  // Walks up from the touched view, so a touch on a cover or label inside a cell still finds the
  // cell.
  for (UIView* view = touch.view(); view; view = view->superview())
    if (auto* cell = dynamic_cast<VCGridCell*>(view)) return cell;
  return nullptr;
}

CGPoint VCGridView::pointInScrollView(const UITouch& touch) const {
  // Scroll view coordinates include the scroll offset, so a resting finger's point changes as the
  // content scrolls; autoscrollTimerFired accounts for that.
  return touch.locationInView(scrollView_ ? static_cast<const UIView*>(scrollView_) : this);
}

int64_t VCGridView::shownIndexOf(const VCGridCell& cell) const {
  const auto it = std::find_if(m_currentClassCells_.begin(), m_currentClassCells_.end(),
                               [&](const auto& c) { return c.get() == &cell; });
  return it == m_currentClassCells_.end() ? -1 : it - m_currentClassCells_.begin();
}

// Prepares a press and starts the long-press timer. What the touch turns into is decided later, by
// checkTouchTime, gridCellMoved or touchesEnded.
void VCGridView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  const UITouch& touch = *touches.front();
  isTouching_ = true;
  // A selection can still be here after a cancelled touch; its cell glides back to its slot before
  // a new one is chosen.
  if (const auto previous = currentSelectedView_.lock()) {
    const int64_t index = shownIndexOf(*previous);
    if (index >= 0) {
      const CGPoint centre = slots().getCenterPointWithIndex(index);
      UIView::animateWithDuration(vc_grid_view::kMoveSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
                                  [previous, centre] { previous->setCenter(centre); }, nullptr);
    }
  }
  VCGridCell* cell = cellOfTouch(touch);
  if (!cell) {
    if (m_bMoving_) cancelDeleteAnimation();
    return;
  }
  cell->setTouchLocation(touch.locationInView(cell));
  touchStartPoint_ = lastTouchPoint_ = pointInScrollView(touch);
  // The add tile is never selected, shaded or dragged; touchesEnded presses it.
  if (!cell->canBeEditor()) return;
  currentSelectedView_ = std::static_pointer_cast<VCGridCell>(cell->shared_from_this());
  // Keeps the cell above its neighbours while it is dragged over them.
  bringSubviewToFront(cell);
  pressShade_.addAlphaLayerInView(cell->layer(), cell->cover().coverView() ? cell->cover().coverView()->frame() : cell->bounds());
  cell->setTransform(CGAffineTransformIdentity);
  // A touch that arrives in move mode ends that mode instead of starting another long press.
  if (m_bMoving_) {
    cancelDeleteAnimation();
    return;
  }
  touchStartTime_ = Clock::nowSeconds();
  if (!touchTimer_) startTimerThead();
}

// The long-press check runs on the main loop: what it starts happens there anyway.
void VCGridView::startTimerThead() {
  // A weak pointer, so that the repeating timer does not keep the page alive.
  const std::weak_ptr<VCGridView> weak = self();
  touchTimer_ = NSTimer::scheduledTimerWithTimeInterval(kLongPressCheckInterval, true, [weak](NSTimer&) {
    if (const auto page = weak.lock()) page->checkTouchTime();
  });
}

void VCGridView::stopTouchTimer() {
  if (touchTimer_) touchTimer_->invalidate();
  touchTimer_.reset();
}

// Polled by the timer until the finger lifts, the view scrolls or the hold exceeds
// kLongPressSeconds. The last case switches to move mode.
void VCGridView::checkTouchTime() {
  if ((scrollView_ && scrollView_->isDragging()) || !isTouching_) {
    stopTouchTimer();
    return;
  }
  if (m_bMoving_ || Clock::nowSeconds() - touchStartTime_ <= kLongPressSeconds) return;
  stopTouchTimer();
  pressShade_.removeAlphaLayer();
  if (!m_currentClassCells_.empty()) m_currentClassCells_.back()->setHidden(true);  // the add tile
  if (const auto cell = currentSelectedView_.lock()) {
    UIView::animateWithDuration(vc_grid_view::kMoveSeconds, 0, UIViewAnimationOptionBeginFromCurrentState, [cell] {
      cell->setTransform(CGAffineTransformMakeScale(vc_grid_view::kDragScale, vc_grid_view::kDragScale));
    }, nullptr);
  }
  m_bMoving_ = true;
  sendNotificationForMoveBook(kBeginMoveBook);
  // With scrolling off, the finger drags the cell and not the whole shelf.
  if (scrollView_) scrollView_->setScrollEnabled(false);
  // Lets the neighbours slide to their new slots on each exchange.
  bAnimated_ = true;
}

void VCGridView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  const UITouch& touch = *touches.front();
  VCGridCell* cell = cellOfTouch(touch);
  if (!cell || !cell->canBeEditor()) return;
  cell->setTouchLocation(touch.locationInView(cell));
  gridCellMoved(*cell, pointInScrollView(touch));
  // Comes after gridCellMoved, which in move mode updates the lastTouchPoint_ used here to pick
  // the scroll direction.
  maybeAutoscrollForGridCell(*cell);
}

void VCGridView::gridCellMoved(VCGridCell& cell, CGPoint point) {
  if (!m_bMoving_) {
    // Before the long press, leaving the tap range on either axis cancels it, so the gesture can
    // no longer become a drag.
    if (std::fabs(point.x - touchStartPoint_.x) > kTapSlop || std::fabs(point.y - touchStartPoint_.y) > kTapSlop) {
      stopTouchTimer();
      cancelDeleteAnimation();
    }
    return;
  }
  const CGPoint last = lastTouchPoint_;
  lastTouchPoint_ = point;
  // During autoscroll the timer has already shifted the cell by the scrolled distance; adding the
  // difference here would move it twice.
  if (autoScrollDistance_ == 0) {
    const CGPoint centre = cell.center();
    cell.setCenter(CGPointMake(centre.x + point.x - last.x, centre.y + point.y - last.y));
  }
  exchangeViewsPosition(cell);
}

// Measures how far the cell lies from its slot and, if moveTargetFor names another, reorders both
// lists. The slot changes with it, so the next move is measured from the new place.
void VCGridView::exchangeViewsPosition(VCGridCell& cell) {
  const int64_t index = shownIndexOf(cell);
  if (index < 0) return;
  const CGPoint slot = slots().getOriginPointWithIndex(index);
  const std::optional<int64_t> target =
      slots().moveTargetFor(index, static_cast<int64_t>(m_currentClassCells_.size()), cell.frame().origin.x - slot.x,
                            cell.frame().origin.y - slot.y);
  if (!target) return;
  const std::shared_ptr<VCGridCell> dragged = m_currentClassCells_[static_cast<size_t>(index)];
  const std::shared_ptr<VCGridCell> displaced = m_currentClassCells_[static_cast<size_t>(*target)];
  m_currentClassCells_.erase(m_currentClassCells_.begin() + index);
  // The cells in between close up; this is no swap. In A B C D and the add tile, A moved to index
  // 3 gives B C D A and the add tile.
  m_currentClassCells_.insert(m_currentClassCells_.begin() + *target, dragged);
  for (size_t i = 0; i < m_currentClassCells_.size(); ++i) m_currentClassCells_[i]->setTag(static_cast<long>(i));
  exchangeAllCells(*dragged, *displaced);
  if (const auto& book = dragged->m_bookinfo()) book->m_n_order_tag = static_cast<int32_t>(*target);
  // Tells touchesEnded that there is a new order to save.
  m_bExchage_ = true;
  layoutItemViews();
}

// Repeats the move in the full list, where hidden cells may lie in between. With A x B C and x
// hidden, A dragged onto B goes to index 2, giving x B A C.
void VCGridView::exchangeAllCells(VCGridCell& dragged, VCGridCell& displaced) {
  auto find = [&](const VCGridCell& c) {
    return std::find_if(m_allBookCells_.begin(), m_allBookCells_.end(), [&](const auto& x) { return x.get() == &c; });
  };
  for (size_t i = 0; i < m_allBookCells_.size(); ++i)
    if (const auto& book = m_allBookCells_[i]->m_bookinfo()) book->m_n_order_tag = static_cast<int32_t>(i);
  const auto from = find(dragged), to = find(displaced);
  if (from == m_allBookCells_.end() || to == m_allBookCells_.end()) return;
  // Taken as a number before the erase, which invalidates the iterators.
  const long target = to - m_allBookCells_.begin();
  const std::shared_ptr<VCGridCell> moving = *from;
  m_allBookCells_.erase(from);
  m_allBookCells_.insert(m_allBookCells_.begin() + target, moving);
  for (size_t i = 0; i < m_allBookCells_.size(); ++i)
    if (const auto& book = m_allBookCells_[i]->m_bookinfo()) book->m_n_order_tag = static_cast<int32_t>(i);
}

// Finishes the gesture as a tap or a drop, then clears the touch state. An order change is saved
// only here, once per drag, however many exchanges it made.
void VCGridView::touchesEnded(const UITouchSet& touches, UIEvent*) {
  isTouching_ = false;
  VCGridCell* cell = touches.empty() ? nullptr : cellOfTouch(*touches.front());
  if (!cell) {
    pressShade_.removeAlphaLayer();
    return;
  }
  if (!cell->canBeEditor()) {
    cell->cellPressed();
    return;
  }
  pressShade_.removeAlphaLayer();
  const CGPoint end = pointInScrollView(*touches.front());
  if (m_bMoving_) {
    VAVirOdezEd().logEventWithAppid("", "bssort", "手动排序");
    if (const int64_t index = shownIndexOf(*cell); index >= 0) {
      const CGPoint centre = slots().getCenterPointWithIndex(index);
      const auto shared = std::static_pointer_cast<VCGridCell>(cell->shared_from_this());
      UIView::animateWithDuration(vc_grid_view::kMoveSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
                                  [shared, centre] { shared->setCenter(centre); }, nullptr);
    }
  } else if (std::fabs(end.x - touchStartPoint_.x) < kTapSlop && std::fabs(end.y - touchStartPoint_.y) < kTapSlop) {
    // Reached only without a long press and with the finger inside kTapSlop on both axes, so a
    // scroll or a drag does not open a book.
    cell->cellPressed();
  }
  stopTouchTimer();
  // Cleared before cancelDeleteAnimation, which would otherwise animate the same cell to its slot
  // a second time.
  currentSelectedView_.reset();
  cancelDeleteAnimation();
  // Goes out after a plain tap on a book cell too, so observers may receive it without a
  // kBeginMoveBook before it.
  sendNotificationForMoveBook(kFinishMoveBook);
  if (m_bExchage_) {
    m_bExchage_ = false;
    updateOrders();
  }
  stopAutoscroll();
  pressShade_.removeAlphaLayer();
}

void VCGridView::touchesCancelled(const UITouchSet&, UIEvent*) {
  // Move mode and selection stay set. The autoscroll timer stops once it sees this flag, and the
  // next touch on a book cell sends the old cell back and ends the move.
  isTouching_ = false;
  stopTouchTimer();
}

// Ends move mode: cells return to normal size, scrolling is on again, the add tile reappears
// unless it has to stay hidden, and a cell still selected glides to its slot. It also runs when no
// move was under way.
void VCGridView::cancelDeleteAnimation() {
  for (const auto& cell : m_currentClassCells_) {
    UIView::animateWithDuration(vc_grid_view::kMoveSeconds, 0, UIViewAnimationOptionCurveLinear,
                                [cell] { cell->setTransform(CGAffineTransformIdentity); }, nullptr);
  }
  m_bMoving_ = false;
  if (scrollView_) scrollView_->setScrollEnabled(true);
  if (!m_currentClassCells_.empty()) {
    const auto& addTile = m_currentClassCells_.back();
    if (!addTile->canBeEditor() && !addTile->hasToHide()) addTile->setHidden(false);
  }
  if (const auto selected = currentSelectedView_.lock(); selected && shownIndexOf(*selected) >= 0) {
    const CGPoint centre = slots().getCenterPointWithIndex(shownIndexOf(*selected));
    UIView::animateWithDuration(vc_grid_view::kMoveSeconds, [selected, centre] { selected->setCenter(centre); });
  }
}

void VCGridView::updateOrders() {
  fvBookSQLite store;
  {
    // The orders are written even when the file does not open (each write then does nothing).
    SqliteSession session(store);
    // Writes the order tags already set in the records, so exchangeAllCells must have numbered
    // them first. Cells without a book have nothing to store.
    for (const auto& cell : m_allBookCells_)
      if (const auto& book = cell->m_bookinfo()) store.updateOrderTag(*book);
  }
  // Called after the session's scope has closed.
  if (const auto delegate = viewDelegate()) delegate->didExchageCellOrder();
}

void VCGridView::sendNotificationForMoveBook(const char* name) {
  NSNotificationCenter::defaultCenter().postNotificationName(name);
}

// --- Autoscroll ---------------------------------------------------------------

CGFloat VCGridView::autoscrollDistanceForProximityToEdge(CGPoint point) const {
  if (!scrollView_) return 0;
  const CGRect visible = scrollView_->bounds();
  // The bounds' origin is the scroll offset, so point and edges share one coordinate system: with
  // the view scrolled to 300, a finger at y 310 is 10 from the top edge.
  if (point.y - visible.origin.y < kAutoscrollEdge) return -kAutoscrollStep;
  if (CGRectGetMaxY(visible) - point.y < kAutoscrollEdge) return kAutoscrollStep;
  return 0;
}

void VCGridView::maybeAutoscrollForGridCell(VCGridCell& cell) {
  if (!scrollView_) return;
  // The cell's frame is in page coordinates, so the visible area is converted before the two are
  // compared. A cell wholly outside it does not scroll the view.
  const CGRect visibleInPage = convertRectFromView(scrollView_->bounds(), scrollView_);
  autoScrollDistance_ =
      CGRectIntersectsRect(cell.frame(), visibleInPage) ? autoscrollDistanceForProximityToEdge(lastTouchPoint_) : 0;
  if (autoScrollDistance_ == 0) {
    stopAutoscroll();
    return;
  }
  // One timer is enough: it reads autoScrollDistance_ on each tick, so a change of direction
  // reaches it without a restart.
  if (autoScrollTimer_) return;
  const std::weak_ptr<VCGridView> weak = self();
  autoScrollTimer_ = NSTimer::scheduledTimerWithTimeInterval(1.0 / 60, true, [weak](NSTimer&) {
    if (const auto page = weak.lock()) page->autoscrollTimerFired();
  });
}

void VCGridView::autoscrollTimerFired() {
  const auto cell = currentSelectedView_.lock();
  if (!scrollView_ || !cell || !isTouching_ || autoScrollDistance_ == 0) {
    stopAutoscroll();
    return;
  }
  const CGPoint offset = scrollView_->contentOffset();
  const CGFloat low = -offset.y;
  const CGFloat high = scrollView_->contentSize().height - (scrollView_->bounds().size.height + offset.y);
  // Limits the step to what is left to scroll. With content 1200, view 480 and offset 715, at most
  // 5 points remain downwards. Content shorter than the view can make low exceed high, which
  // std::clamp does not allow, hence the 0.
  const CGFloat distance = low > high ? 0 : std::clamp(autoScrollDistance_, low, high);
  scrollView_->setContentOffset(CGPointMake(offset.x, offset.y + distance));
  const CGPoint centre = cell->center();
  // Moves the cell with the content, so that it stays under the finger.
  cell->setCenter(CGPointMake(centre.x, centre.y + distance));
  // The finger may be at rest, yet its point in the content has moved on; passing it lets the cell
  // change places with the slots scrolling by.
  gridCellMoved(*cell, CGPointMake(lastTouchPoint_.x, lastTouchPoint_.y + distance));
}

void VCGridView::stopAutoscroll() {
  // At 0, gridCellMoved lets the cell follow the finger again.
  autoScrollDistance_ = 0;
  if (autoScrollTimer_) autoScrollTimer_->invalidate();
  autoScrollTimer_.reset();
}

// --- Cell events, passed on ---------------------------------------------------

void VCGridView::cellSelected(bool selected, VCGridCell& cell) {
  // The page is the delegate reload gave its cells. This and the following methods hand the event
  // on unchanged and drop it if the view delegate is gone.
  if (auto d = viewDelegate()) d->gridSelected(selected, cell);
}
void VCGridView::openBook(const Book& book, VCGridCell& cell) {
  if (auto d = viewDelegate()) d->openBook(book, cell);
}
void VCGridView::getEbookOnLine() {
  if (auto d = viewDelegate()) d->browserEbookOnLine();
}
void VCGridView::putDownloadStatus(const Book& book, bool downloading, const std::string& errorMsg,
                                   const std::string& extraInfo) {
  if (auto d = viewDelegate()) d->putDownloadStatus(book, downloading, errorMsg, extraInfo);
}
void VCGridView::moveProgressBar(const Book& book, float rate) {
  if (auto d = viewDelegate()) d->moveProgressBar(book, rate);
}
void VCGridView::didStartDownloadBook(const Book& book) {
  if (auto d = viewDelegate()) d->didStartDownloadBook(book);
}
void VCGridView::didDownloaded(const Book& book) {
  if (auto d = viewDelegate()) d->didDownloaded(book);
}
void VCGridView::showNeedLoginMessageWithBookTitle(const std::string& title) {
  if (auto d = viewDelegate()) d->showNeedLoginMessageWithBookTitle(title);
}
void VCGridView::coverLockOn() {
  if (auto d = viewDelegate()) d->coverParserLockOn();
}
void VCGridView::coverLockOff() {
  if (auto d = viewDelegate()) d->coverParserLockOff();
}
