/*
 * Drives the shelf's list and the open group's area with one set of data-source, tap and drag
 * methods; a view's tag picks the entries, and isOpenGroup_ picks the view that taps and drags act
 * on. A long press hides the real row and floats a copy in the list. Each move then asks the
 * delegate to reorder, moves the row and updates recordIndexPath_, so the drop itself has no order
 * left to write. While the copy is near an edge, autoScroll_ calls displayLinkFired, which scrolls
 * and repeats the same reorder step. Pulling the copy above the group area closes the group in the
 * middle of the drag and carries on in the list, so coordinates, recordIndexPath_ and groupItem_
 * must be adjusted together there.
 */
#include "app/shelf/screens/mycollectionview/MyCollectionViewController.h"

#include <algorithm>
#include <cmath>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/downloadController.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

// Seconds for the short slide that ends an auto-scroll at the top or bottom.
constexpr double kMcvAutoScrollAnimation = 0.07;

NSIndexPath mcvPath(int64_t item) { return NSIndexPath::indexPathForItem(item, 0); }

// Both states count as running, so a tap on such a book pauses it.
bool mcvIsDownloading(const book_info& book) { return book.m_n_status == 2 || book.m_n_status == 5; }

}  // namespace

std::shared_ptr<MyCollectionViewController> MyCollectionViewController::create(
    std::shared_ptr<MyCollectionViewLayout> layout) {
  auto controller = std::make_shared<MyCollectionViewController>(std::move(layout));
  return controller;
}

// The callback may hold a plain this because autoScroll_ is a member of the controller.
MyCollectionViewController::MyCollectionViewController(std::shared_ptr<MyCollectionViewLayout> layout)
    : UICollectionViewController(std::move(layout)),
      downloads_(std::make_shared<ShelfListDownloads>()),
      autoScroll_([this] { displayLinkFired(); }) {}

MyCollectionViewController::~MyCollectionViewController() = default;

// The download role gets the same delegate, since the list's delegate type extends the downloads'
// one.
void MyCollectionViewController::setDelegate(std::weak_ptr<MyCollectionViewControllerDelegate> delegate) {
  delegate_ = delegate;
  downloads_->setDelegate(delegate);
}

// Rows take the id in makeCell, so rows already on screen keep the old one until they are dequeued
// again.
void MyCollectionViewController::setUserUUID(std::string uuid) {
  userUUID_ = std::move(uuid);
  downloads_->setUserUUID(userUUID_);
}

UICollectionView* MyCollectionViewController::list() { return collectionView(); }

UICollectionView& MyCollectionViewController::activeView() {
  return isOpenGroup_ && groupView() ? *groupView() : *list();
}

// Gives null when groupItem_ no longer names an entry. The result points into dataSource_ and must
// not be kept across a change of the entries. groupItem_ stays set after a close, so the group's
// rows can still be looked up while the area slides away.
const MyCollectionViewController::BookList* MyCollectionViewController::entriesOf(const UICollectionView& view) const {
  if (view.tag() != kGroupTag) return &dataSource_;
  if (groupItem_ < 0 || static_cast<size_t>(groupItem_) >= dataSource_.size() || !dataSource_[groupItem_]) return nullptr;
  return &dataSource_[groupItem_]->subData;
}

// Null covers a path that has outlived its entry, so callers must test the result.
std::shared_ptr<book_info> MyCollectionViewController::entryAt(const UICollectionView& view, int64_t item) const {
  const BookList* entries = entriesOf(view);
  if (!entries || item < 0 || static_cast<size_t>(item) >= entries->size()) return nullptr;
  return (*entries)[item];
}

// --- Loading and showing ------------------------------------------------------------

void MyCollectionViewController::viewDidLoad() {
  UICollectionView* view = list();
  view->setAlwaysBounceVertical(true);
  view->setBackgroundColor(UIColor::whiteColor());
  view->registerClassForCellWithReuseIdentifier<MyCollectionViewCell>(kCellIdentifier);
  view->setTag(kListTag);

  // The controller owns the recognisers and the group area, so strong captures in their callbacks
  // would form a cycle and keep it alive.
  std::weak_ptr<MyCollectionViewController> weak =
      std::static_pointer_cast<MyCollectionViewController>(sharedController());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto self = weak.lock()) self->longPressed(r);
  });
  longPress_->setDelegate(weak);
  view->addGestureRecognizer(longPress_);
  tap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto self = weak.lock()) self->tapGesture();
  });
  tap_->setDelegate(weak);
  // Without this the recogniser would cancel the touch in the view below once it recognises a tap.
  tap_->setCancelsTouchesInView(false);
  view->addGestureRecognizer(tap_);
  ShelfGroupArea::Host host{kGroupTag, kCellIdentifier, weak, weak, weak, [weak] {
                              if (auto self = weak.lock()) self->hideGroupCollectionView();
                            }};
  groupArea_ = std::make_unique<ShelfGroupArea>(std::move(host));
}

void MyCollectionViewController::viewWillAppear(bool animated) {
  UICollectionViewController::viewWillAppear(animated);
  // The list goes back to the offset that belongs to the open group, so that the area and its row
  // line up again.
  if (isOpenGroup_ && groupView()) {
    list()->setContentOffset(groupArea_->afterOffset());
    groupView()->reloadData();
  }
  downloads_->InitDownloader(dataSource_);
}

void MyCollectionViewController::viewWillDisappear(bool animated) {
  UICollectionViewController::viewWillDisappear(animated);
  closeAllCellDelete();
}

void MyCollectionViewController::viewReload() {
  // Cleared before the reload, because cellForItemAtIndexPath registers the rows again as they are
  // made.
  downloads_->showCellDictionary.clear();
  list()->reloadData();
  if (isOpenGroup_ && groupView()) groupView()->reloadData();
}

// Searches the list before the group area and stops at the first hit. The answer lets a tap
// handler treat the tap as used up.
bool MyCollectionViewController::closeAllCellDelete() {
  for (UICollectionView* view : {list(), groupView()}) {
    if (!view) continue;
    for (const auto& visible : view->visibleCells()) {
      auto* cell = dynamic_cast<MyCollectionViewCell*>(visible.get());
      if (cell && cell->isScrollLeft()) {
        cell->scrollRightAnimation(true);
        return true;
      }
    }
  }
  return false;
}

// --- Rows -----------------------------------------------------------------------------

int64_t MyCollectionViewController::numberOfItemsInSection(UICollectionView& view, int64_t) {
  const BookList* entries = entriesOf(view);
  return entries ? static_cast<int64_t>(entries->size()) : 0;
}

// Dequeued cells are reused, so whatever depends on the position or the view is set anew here.
// Passing longPress_ makes the row's tap wait until a drag is ruled out.
std::shared_ptr<MyCollectionViewCell> MyCollectionViewController::makeCell(UICollectionView& view,
                                                                           const NSIndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<MyCollectionViewCell>(kCellIdentifier, indexPath);
  if (!cell) return nullptr;
  cell->setIndexPath(indexPath);
  cell->setUserUUID(userUUID_);
  cell->setGestureRecognizer(longPress_);
  cell->setDelegate(std::static_pointer_cast<MyCollectionViewController>(sharedController()));
  cell->setCollectionViewTag(static_cast<int>(view.tag()));
  return cell;
}

std::shared_ptr<UICollectionViewCell> MyCollectionViewController::cellForItemAtIndexPath(
    UICollectionView& view, const NSIndexPath& indexPath) {
  auto cell = makeCell(view, indexPath);
  if (!cell) return nullptr;
  if (auto entry = entryAt(view, indexPath.item())) {
    cell->reDrawWithDatasource(entry, false);
    // The hidden state belongs to the cell, not the entry. When the dragged book scrolls out and
    // back in it may get another cell, which must be hidden too and remembered for endDrag.
    if (isLongPress_ && entry->m_fvid == movingFvid_) {
      cell->setDragHidden(true);
      hiddenCell_ = cell;
    }
    // Keyed by book, not by position, so a download can find its row after a reorder.
    downloads_->showCellDictionary[entry->m_fvid] = cell;
  }
  return cell;
}

void MyCollectionViewController::didEndDisplayingCell(UICollectionView& view, UICollectionViewCell&,
                                                      const NSIndexPath& indexPath) {
  auto& rows = downloads_->showCellDictionary;
  const int64_t p = indexPath.item();
  if (p < 1 || p >= static_cast<int64_t>(rows.size())) return;
  auto entry = entryAt(view, p);
  if (!entry) return;
  const auto it = rows.find(entry->m_fvid);
  if (it == rows.end()) return;
  // The cell is leaving the screen and may be reused, so it closes without animation and is then
  // unregistered from download notices.
  if (auto row = std::dynamic_pointer_cast<MyCollectionViewCell>(it->second.lock())) row->scrollRightAnimation(false);
  rows.erase(it);
}

// --- Taps -------------------------------------------------------------------------------

void MyCollectionViewController::doClickCellForIndexPath(const NSIndexPath& indexPath) {
  // With a delete button showing, the first tap only closes it; a second tap is needed to act on
  // the row.
  if (closeAllCellDelete()) return;
  UICollectionView& view = activeView();
  auto entry = entryAt(view, indexPath.item());
  if (!entry) return;
  if (entry->type == book_info::kTypeGroup) {
    // A group entry inside an open group is ignored, so groups do not nest on screen.
    if (!isOpenGroup_) OpenGroupWithDataSourceIndex(static_cast<int>(indexPath.item()));
    return;
  }
  if (entry->type != 0) return;
  const int32_t status = entry->m_n_status;
  if (status == -1 || status == 1) {
    if (auto d = delegate()) d->openBook(*list(), entry);
  } else if (mcvIsDownloading(*entry)) {
    if (auto controller = downloads_->controllerFor(entry->m_fvid)) controller->pauseDownload();
  } else if (status == 0) {
    // Starts or resumes the download, then shows the mask and the last known progress at once if
    // the row is registered.
    downloads_->toggleDownload(entry);
    const auto it = downloads_->showCellDictionary.find(entry->m_fvid);
    if (it != downloads_->showCellDictionary.end()) {
      if (auto row = it->second.lock()) {
        row->setMaskViewByState(1);
        row->setProgressBar(entry->m_f_progress, false);
      }
    }
    // Marks the book as running, so the next tap takes the pause branch above.
    entry->m_n_status = 2;
  }
}

void MyCollectionViewController::doClickDeleteBtn(const NSIndexPath& indexPath) {
  deleteItemByIndexPath(indexPath, kDeleteTypeRow);
}

void MyCollectionViewController::deleteItemByIndexPath(const NSIndexPath& indexPath, int deleteType) {
  if (deleteType == 0) return;
  UICollectionView& view = activeView();
  auto entry = entryAt(view, indexPath.item());
  if (!entry) return;
  // The download controller goes first, while the entry still gives its id; the delegate then
  // removes the book from the shelf.
  downloads_->removeController(entry->m_fvid);
  if (auto d = delegate()) d->deleteItemFormIndexPath(view, indexPath, delegateGroupItem(), deleteType);
  viewReload();
}

void MyCollectionViewController::tapGesture() {
  // Resigning leads to textFieldDidEndEditing, which clears isEditing_.
  if (isEditing_ && titleField()) titleField()->resignFirstResponder();
  closeAllCellDelete();
}

// --- The group area ----------------------------------------------------------------------

void MyCollectionViewController::OpenGroupWithDataSourceIndex(int group) {
  UICollectionView* view = list();
  auto attributes = view->layoutAttributesForItemAtIndexPath(mcvPath(group));
  if (!attributes || group < 0 || static_cast<size_t>(group) >= dataSource_.size() || !groupArea_) return;
  // Set before the area opens, because the group view's rows are looked up through groupItem_.
  groupItem_ = group;
  isOpenGroup_ = true;
  groupArea_->open(*view, attributes->frame(), dataSource_[group]->m_book_name);
  view->setScrollEnabled(false);
}

void MyCollectionViewController::hideGroupCollectionView() { closeGroup(false); }

void MyCollectionViewController::closeGroup(bool dragging) {
  if (!isOpenGroup_) return;
  // While the title is being edited, a close request only ends the editing; the group stays open
  // until the next request.
  if (isEditing_) {
    if (titleField()) titleField()->resignFirstResponder();
    isEditing_ = false;
    return;
  }
  // From here activeView() is the list, so the remaining drag steps work in list coordinates.
  isOpenGroup_ = false;
  UICollectionView* view = list();
  bool groupRemoved = false;
  if (dragging) {
    auto d = delegate();
    const NSIndexPath member = recordIndexPath_;
    // The delegate's change and the new first row go in one batch, so the list does not compare
    // its row count with the entries halfway.
    view->performBatchUpdates([&] {
      if (d && groupView()) groupRemoved = d->moveOutItemFormIndexPath(*groupView(), member, groupItem_);
      view->insertItemsAtIndexPaths({mcvPath(0)});
    });
    recordIndexPath_ = mcvPath(0);
    // The book now sits in front of the group: a group at index 2 is at 3. A removed group has no
    // index, and its title is not written either.
    if (!groupRemoved) ++groupItem_;
  }
  if (!groupRemoved) {
    if (auto d = delegate()) d->setGroupTitle(*view, titleField() ? titleField()->text() : "", groupItem_);
  }
  // During a drag the list stays locked; endDrag unlocks it.
  view->setScrollEnabled(!isLongPress_);
  // The copy lies in the list's content, so it must move with the offset to stay under the finger.
  // With offsets 240 after and 100 before opening, the shift is 140 and a centre at 400 becomes
  // 260, still 160 below the visible top.
  const CGFloat shift = groupArea_->afterOffset().y - groupArea_->beforeOffset().y;
  if (dragging) moveCellCenter_.y -= shift;
  std::weak_ptr<MyCollectionViewController> weak =
      std::static_pointer_cast<MyCollectionViewController>(sharedController());
  groupArea_->slideBack(*view, [weak](bool) {
    // Another group may have been opened during the slide; its views must not be removed by this
    // late callback.
    if (auto self = weak.lock(); self && !self->isOpenGroup_) self->groupArea_->removeGroupViews();
  });
  if (dragging && moveCell_) setMoveCellCenterFromPan();
  view->reloadData();
}

void MyCollectionViewController::textFieldDidBeginEditing(UITextField&) { isEditing_ = true; }

void MyCollectionViewController::textFieldDidEndEditing(UITextField&) { isEditing_ = false; }

bool MyCollectionViewController::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}

// --- The drag ----------------------------------------------------------------------------

bool MyCollectionViewController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  // Only the long press is restricted: it may not begin once the list's own pan has started
  // scrolling.
  if (&recognizer != longPress_.get()) return true;
  const UIGestureRecognizerState scrolling = list()->panGestureRecognizer().state();
  return scrolling == UIGestureRecognizerStatePossible || scrolling == UIGestureRecognizerStateFailed;
}

bool MyCollectionViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&,
                                                                                    UIGestureRecognizer&) {
  return true;
}

void MyCollectionViewController::longPressed(UIGestureRecognizer& recognizer) {
  switch (recognizer.state()) {
    case UIGestureRecognizerStateBegan:
      beginDrag(recognizer);
      break;
    case UIGestureRecognizerStateChanged:
      // Stays false when beginDrag turned the drag down, so the rest of that press is ignored.
      if (isLongPress_) moveDrag(recognizer);
      break;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
      if (isLongPress_) endDrag();
      break;
    default:
      break;
  }
}

CGFloat MyCollectionViewController::groupShift() {
  // With the list at 300 and the group view at 40 the shift is 440: a member row at y 100 lies at
  // 540 in the list, 240 below its visible top.
  return list()->contentOffset().y + kGroupDragTop - (groupView() ? groupView()->contentOffset().y : 0);
}

void MyCollectionViewController::beginDrag(UIGestureRecognizer& recognizer) {
  UICollectionView& view = activeView();
  const auto p = view.indexPathForItemAtPoint(recognizer.locationInView(&view));
  if (!p) return;
  auto d = delegate();
  if (d) {
    // Only an explicit no stops the drag; no answer counts as yes. No drag state is set until the
    // checks down to the entry have passed.
    if (const auto may = d->canMoveItemAtIndexPath(view, *p, delegateGroupItem()); may && !*may) return;
  }
  auto* cell = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(*p));
  if (!cell) return;
  auto entry = d ? d->GetDatasourceAtmyCollectionView(view, *p, delegateGroupItem()) : entryAt(view, p->item());
  if (!entry) return;
  isLongPress_ = true;
  cell->setDragHidden(true);
  hiddenCell_ = std::static_pointer_cast<MyCollectionViewCell>(cell->sharedView());
  recordIndexPath_ = *p;
  movingFvid_ = entry->m_fvid;
  // The copy carries the list's tag even when it comes from a group, because it floats in the
  // list.
  moveCell_ = cell->cloneCellForDataSource(entry, kListTag);
  if (isOpenGroup_) {
    CGRect frame = moveCell_->frame();
    // The clone has the row's frame in group coordinates; it is added to the list, so it is
    // converted first.
    frame.origin.y += groupShift();
    moveCell_->setFrame(frame);
    if (groupView()) groupView()->setScrollEnabled(false);
  }
  moveCellCenter_ = moveCell_->center();
  moveCell_->longPressStyleState(true);
  list()->addSubview(moveCell_);
  list()->setScrollEnabled(false);
  // Measured in window coordinates, so scrolling the list under a still finger does not count as
  // movement.
  panStart_ = recognizer.locationInView(nullptr);
  panTranslation_ = CGPointZero;
  closeAllCellDelete();
}

void MyCollectionViewController::setMoveCellCenterFromPan() {
  // Only y follows the finger. The base takes up scrolling and the translation takes up the
  // finger: base 300 with a pan of -40 gives 260.
  moveCell_->setCenter(CGPointMake(moveCellCenter_.x, moveCellCenter_.y + panTranslation_.y));
}

void MyCollectionViewController::moveDrag(UIGestureRecognizer& recognizer) {
  const CGPoint now = recognizer.locationInView(nullptr);
  panTranslation_ = CGPointMake(now.x - panStart_.x, now.y - panStart_.y);
  // Tests the centre left by the previous event. After the close this event ends, and the next one
  // goes on in the list.
  if (isOpenGroup_ && moveCell_->center().y < list()->contentOffset().y + kGroupDragTop) {
    closeGroup(true);
    return;
  }
  setMoveCellCenterFromPan();
  moveItemIfNeeded();
  CGRect f = moveCell_->frame();
  // The scroll decision needs the frame in the coordinates of the view that would scroll.
  if (isOpenGroup_) f.origin.y -= groupShift();
  autoScroll_.decideAutoScroll(activeView(), f, isOpenGroup_ ? kGroupDragTop : 0);
}

// Serves a drop and a cancelled press alike: moves already made stay, and only the drag's own
// state is undone.
void MyCollectionViewController::endDrag() {
  isLongPress_ = false;
  autoScroll_.stop();
  if (moveCell_) moveCell_->removeFromSuperview();
  moveCell_.reset();
  if (auto hidden = hiddenCell_.lock()) hidden->setDragHidden(false);
  hiddenCell_.reset();
  movingFvid_.clear();
  // An open group keeps the list locked, also after the drop.
  list()->setScrollEnabled(!isOpenGroup_);
  if (groupView()) groupView()->setScrollEnabled(true);
  if (auto d = delegate()) d->longPressCancell();
}

void MyCollectionViewController::moveItemIfNeeded() {
  if (!moveCell_) return;
  UICollectionView& view = activeView();
  CGPoint point = moveCell_->center();
  if (isOpenGroup_) point.y -= groupShift();
  const auto q = view.indexPathForItemAtPoint(point);
  if (!q || *q == recordIndexPath_ || q->item() == recordIndexPath_.item()) return;
  auto d = delegate();
  if (d) {
    // As at the start of a drag, only an explicit no blocks the move.
    if (const auto may = d->canMoveItemFromIndexPath(view, recordIndexPath_, *q, delegateGroupItem()); may && !*may) {
      return;
    }
  }
  auto* target = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(*q));
  if (!target) return;
  auto* moving = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(recordIndexPath_));
  // The two cells are not redrawn here, so their stored paths are exchanged by hand; taps and
  // delete buttons report those paths. Dragging row 2 onto row 3 gives the target 2 and the moving
  // row 3.
  target->setIndexPath(recordIndexPath_);
  if (moving) moving->setIndexPath(*q);
  // The delegate reorders the entries before the view moves the row, so that cells made during the
  // move read the new order.
  if (d) d->didMovewItemFormIndexPath(view, recordIndexPath_, *q, delegateGroupItem());
  view.moveItemAtIndexPath(recordIndexPath_, *q);
  // The next step measures from here; with the old path the same move would be asked for again.
  recordIndexPath_ = *q;
}

void MyCollectionViewController::displayLinkFired() {
  // A tick can arrive after the drag has ended; it only stops the link.
  if (!moveCell_ || !isLongPress_) {
    autoScroll_.stopDisplayLink();
    return;
  }
  UICollectionView& s = activeView();
  const CGFloat o = s.contentOffset().y;
  const CGFloat h = s.bounds().size.height;
  const CGFloat hv = isOpenGroup_ ? groupArea_->groupMinY() - list()->contentOffset().y : h;
  CGRect f = moveCell_->frame();
  if (isOpenGroup_) f.origin.y -= groupShift();
  const CGFloat step = autoScroll_.stepFor(f, o, hv);
  const UIEdgeInsets inset = s.contentInset();
  const CGFloat top = -inset.top;
  // The largest offset: content of 1200 in a view of 600 with no inset gives 600.
  const CGFloat bottom = s.contentSize().height - h - inset.bottom;
  const auto settle = [&](CGFloat target) {
    UICollectionView* view = &s;
    UIView::animateWithDuration(kMcvAutoScrollAnimation, 0, UIViewAnimationOptionCurveEaseOut,
                                [view, target] { view->setContentOffset(CGPointMake(view->contentOffset().x, target)); },
                                {});
    moveCellCenter_.y += target - o;
    setMoveCellCenterFromPan();
    autoScroll_.stopDisplayLink();
  };
  if (o + step <= top) {
    settle(top);
  } else if (o + step >= bottom) {
    // Content shorter than the view gives a bottom above the top limit; the larger value then
    // keeps the content at its top.
    settle(std::max(top, bottom));
  } else {
    // Scrolling the list carries the copy along, so its base moves by the same step to hold it
    // under the finger. Scrolling the group view leaves the list still, and the copy needs no
    // correction.
    if (!isOpenGroup_) {
      moveCellCenter_.y += step;
      setMoveCellCenterFromPan();
    }
    s.setContentOffset(CGPointMake(s.contentOffset().x, o + step));
    // The finger may be resting, with no move events, while new rows pass under the copy, so the
    // reorder check runs here too.
    moveItemIfNeeded();
  }
}
