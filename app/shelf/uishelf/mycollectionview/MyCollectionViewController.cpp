/*
 * Runs a shelf list of books and groups, opens a group in place below its row, and lets a long
 * press drag books to new positions. One controller serves both collection views: a view's tag
 * decides which entries it shows, while activeView decides which view taps and drags act on.
 * Opening a group cuts a screenshot in two at the row and slides the lower half away to uncover
 * the group view; closing reverses this. A drag moves a clone of the cell inside the list's
 * content, and recordIndexPath_ follows the slot it currently holds. Finger moves and auto-scroll
 * ticks both end in moveItemIfNeeded, which has the delegate update the data before the view moves
 * the row.
 */
#include "app/shelf/uishelf/mycollectionview/MyCollectionViewController.h"

#include <algorithm>
#include <cmath>

#include "app/pagebook/records/book_info.h"
#include "app/shelf/download/downloadController.h"
#include "app/shelf/uishelf/mycollectionview/MyCollectionViewLayout.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

// Seconds for the last short scroll onto the end of the range in displayLinkFired.
constexpr double kMcvAutoScrollAnimation = 0.07;

NSIndexPath mcvPath(int64_t item) { return NSIndexPath::indexPathForItem(item, 0); }

// Both states make a tap pause the download; doClickCellForIndexPath sets 2 itself when it starts
// one.
bool mcvIsDownloading(const book_info& book) { return book.m_n_status == 2 || book.m_n_status == 5; }

// The part of `image` between two heights, as its own picture.
std::shared_ptr<UIImage> mcvSlice(const UIImage& image, CGFloat top, CGFloat height) {
  const CGSize size = image.size();
  // An empty band gives null, which leaves the image view without a picture.
  if (height <= 0 || size.width <= 0) return nullptr;
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(size.width, height), true, image.scale());
  // The whole image is drawn shifted up, and the context clips the rest. With top 300 and height
  // 200, source rows 300 to 500 land at 0 to 200.
  if (CGContext* c = UIGraphicsGetCurrentContext()) c->drawImage(CGRectMake(0, -top, size.width, size.height), image);
  auto slice = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return slice;
}

}  // namespace

std::shared_ptr<MyCollectionViewController> MyCollectionViewController::create(
    std::shared_ptr<MyCollectionViewLayout> layout) {
  auto controller = std::make_shared<MyCollectionViewController>(std::move(layout));
  return controller;
}

// The auto scroller's callback holds a plain this, so it must not fire once the controller is
// gone.
MyCollectionViewController::MyCollectionViewController(std::shared_ptr<MyCollectionViewLayout> layout)
    : UICollectionViewController(std::move(layout)),
      downloads_(std::make_shared<ShelfListDownloads>()),
      autoScroll_([this] { displayLinkFired(); }) {}

MyCollectionViewController::~MyCollectionViewController() = default;

// The download helper gets the same delegate, so both must be changed together through this
// setter.
void MyCollectionViewController::setDelegate(std::weak_ptr<MyCollectionViewControllerDelegate> delegate) {
  delegate_ = delegate;
  downloads_->setDelegate(delegate);
}

void MyCollectionViewController::setUserUUID(std::string uuid) {
  userUUID_ = std::move(uuid);
  downloads_->setUserUUID(userUUID_);
}

UICollectionView* MyCollectionViewController::list() { return collectionView(); }

// Needs the flag as well as the view: while a closing group still animates, groupView_ exists but
// taps and drags already belong to the list.
UICollectionView& MyCollectionViewController::activeView() {
  return isOpenGroup_ && groupView_ ? *groupView_ : *list();
}

// Chooses by tag and not by isOpenGroup_, so a group view that is sliding shut still finds its own
// books. Returns null when groupItem_ no longer points at an entry.
const MyCollectionViewController::BookList* MyCollectionViewController::entriesOf(const UICollectionView& view) const {
  if (view.tag() != kGroupTag) return &dataSource_;
  if (groupItem_ < 0 || static_cast<size_t>(groupItem_) >= dataSource_.size() || !dataSource_[groupItem_]) return nullptr;
  return &dataSource_[groupItem_]->subData;
}

// Returns null for an index outside the entries, so a caller must check before using the result.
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

  // The recognizers belong to the controller, so their handlers hold it weakly; a strong pointer
  // would form a cycle and keep it alive for good.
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
  // Without this the recognizer would cancel the touch, and the cells below would not receive the
  // tap.
  tap_->setCancelsTouchesInView(false);
  view->addGestureRecognizer(tap_);
}

void MyCollectionViewController::viewWillAppear(bool animated) {
  UICollectionViewController::viewWillAppear(animated);
  if (isOpenGroup_ && groupView_) {
    // An open group relies on its row sitting at the top, so that offset is put back before the
    // group is shown again.
    list()->setContentOffset(afterOffset_);
    groupView_->reloadData();
  }
  downloads_->InitDownloader(dataSource_);
}

void MyCollectionViewController::viewWillDisappear(bool animated) {
  UICollectionViewController::viewWillDisappear(animated);
  closeAllCellDelete();
}

void MyCollectionViewController::viewReload() {
  // Cells register themselves again as they are dequeued; clearing first drops entries for books
  // that are no longer shown.
  downloads_->showCellDictionary.clear();
  list()->reloadData();
  if (isOpenGroup_ && groupView_) groupView_->reloadData();
}

// Slides back the first open cell it finds, looking in the list before the group, and stops there.
// The result tells the caller that the tap has been used up.
bool MyCollectionViewController::closeAllCellDelete() {
  for (UICollectionView* view : {list(), groupView_.get()}) {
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

std::shared_ptr<MyCollectionViewCell> MyCollectionViewController::makeCell(UICollectionView& view,
                                                                           const NSIndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<MyCollectionViewCell>(kCellIdentifier, indexPath);
  if (!cell) return nullptr;
  // The cell keeps its own copy of its position, so moveItemIfNeeded has to update it when rows
  // change places.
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
    // A reload or scroll can bring up a different cell for the book being dragged. It must be
    // hidden too, since the clone stands for it, and remembered so that endDrag shows the right
    // one.
    if (isLongPress_ && entry->m_fvid == movingFvid_) {
      cell->setDragHidden(true);
      hiddenCell_ = cell;
    }
    // The cell is held weakly and keyed by book, so a progress update can find the row without
    // knowing its position.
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
  if (auto row = std::dynamic_pointer_cast<MyCollectionViewCell>(it->second.lock())) row->scrollRightAnimation(false);
  rows.erase(it);
}

// --- Taps -------------------------------------------------------------------------------

void MyCollectionViewController::doClickCellForIndexPath(const NSIndexPath& indexPath) {
  // With a row slid open, a tap only closes it and does nothing else.
  if (closeAllCellDelete()) return;
  UICollectionView& view = activeView();
  auto entry = entryAt(view, indexPath.item());
  if (!entry) return;
  // A group opens only from the list; with one already open, tapping a group entry has no effect.
  if (entry->type == book_info::kTypeGroup) {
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
    // The first tap on status 0 starts the download and sets 2 below, so a second tap takes the
    // pause branch above. The row may be off screen, so it is updated only if its weak pointer
    // still locks.
    downloads_->toggleDownload(entry);
    const auto it = downloads_->showCellDictionary.find(entry->m_fvid);
    if (it != downloads_->showCellDictionary.end()) {
      if (auto row = it->second.lock()) {
        row->setMaskViewByState(1);
        row->setProgressBar(entry->m_f_progress, false);
      }
    }
    entry->m_n_status = 2;
  }
}

void MyCollectionViewController::doClickDeleteBtn(const NSIndexPath& indexPath) {
  deleteItemByIndexPath(indexPath, kDeleteTypeRow);
}

void MyCollectionViewController::deleteItemByIndexPath(const NSIndexPath& indexPath, int deleteType) {
  // Type 0 means no deletion, so nothing is touched.
  if (deleteType == 0) return;
  UICollectionView& view = activeView();
  auto entry = entryAt(view, indexPath.item());
  if (!entry) return;
  // The controller is dropped before the delegate deletes the book; entry is a shared pointer, so
  // its id stays readable throughout.
  downloads_->removeController(entry->m_fvid);
  if (auto d = delegate()) d->deleteItemFormIndexPath(view, indexPath, delegateGroupItem(), deleteType);
  viewReload();
}

void MyCollectionViewController::tapGesture() {
  if (isEditing_ && titleField_) titleField_->resignFirstResponder();
  closeAllCellDelete();
}

// --- The group area ----------------------------------------------------------------------

void MyCollectionViewController::takeSnapshots(CGRect rowFrame) {
  // Captures the superview where there is one, then splits the picture at the bottom edge of the
  // row. The pieces are laid exactly over what they show, so the switch to images can't be seen.
  UICollectionView* view = list();
  UIView* parent = view->superview() ? view->superview() : view;
  const CGFloat scale = UIScreen::mainScreen().scale();
  UIGraphicsBeginImageContextWithOptions(parent->bounds().size, true, scale);
  if (CGContext* c = UIGraphicsGetCurrentContext()) parent->layer().renderInContext(*c);
  auto screen = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();

  const CGFloat offsetY = view->contentOffset().y;
  const CGFloat rowBottom = CGRectGetMaxY(rowFrame);
  const CGFloat listTop = parent == view ? 0 : view->frame().origin.y;
  // Row bottom in screenshot coordinates. With the list at y 64, scrolled by 200, and a row bottom
  // of 450, the cut is 64 + 450 - 200 = 314, and the upper piece runs from 64 to 314.
  const CGFloat cut = listTop + rowBottom - offsetY;
  const CGFloat width = view->bounds().size.width;
  const CGFloat height = view->bounds().size.height;
  // Built once and reused for later groups; removeGroupViews only hides them.
  if (!upperImage_) {
    upperImage_ = std::make_shared<UIImageView>(CGRectZero);
    lowerImage_ = std::make_shared<UIImageView>(CGRectZero);
    maskView_ = std::make_shared<UIView>(CGRectZero);
    maskView_->setBackgroundColor(UIColor::blackColor());
    lowerImage_->addSubview(maskView_);
  }
  upperImage_->setImage(screen ? mcvSlice(*screen, listTop, rowBottom - offsetY) : nullptr);
  lowerImage_->setImage(screen ? mcvSlice(*screen, cut, parent->bounds().size.height - cut) : nullptr);
  // Frames are in the list's content coordinates, hence the start at offsetY. In the example above
  // the upper piece covers 200 to 450 and the lower one starts at 450.
  upperImage_->setFrame(CGRectMake(0, offsetY, width, rowBottom - offsetY));
  lowerImage_->setFrame(CGRectMake(0, rowBottom, width, height - (rowBottom - offsetY)));
  maskView_->setFrame(lowerImage_->bounds());
  maskView_->setAlpha(0);
  upperImage_->setHidden(false);
  lowerImage_->setHidden(false);
  // closeGroup slides the lower piece back to this position.
  lowerImageTop_ = rowBottom;
}

void MyCollectionViewController::OpenGroupWithDataSourceIndex(int group) {
  UICollectionView* view = list();
  auto attributes = view->layoutAttributesForItemAtIndexPath(mcvPath(group));
  // Leaves before any state changes if the row has no layout or no entry.
  if (!attributes || group < 0 || static_cast<size_t>(group) >= dataSource_.size()) return;
  const CGRect row = attributes->frame();
  beforeOffset_ = view->contentOffset();
  // Must come before the scroll and before the group's views are added, or they would appear in
  // the pictures.
  takeSnapshots(row);
  // Set before the group view exists, because entriesOf needs it to answer that view's first data
  // requests.
  groupItem_ = group;
  isOpenGroup_ = true;
  auto& layout = dynamic_cast<MyCollectionViewLayout&>(view->collectionViewLayout());
  // Scrolls the row to just below the top inset: a row at y 280 with an inset of 10 gives an
  // offset of 270.
  afterOffset_ = CGPointMake(beforeOffset_.x, row.origin.y - layout.sectionInset().top);
  const CGFloat width = view->bounds().size.width;
  const CGFloat height = view->bounds().size.height;
  const CGFloat rowBottom = CGRectGetMaxY(row);

  std::weak_ptr<MyCollectionViewController> weak =
      std::static_pointer_cast<MyCollectionViewController>(sharedController());
  // Reaches down to the bottom of the visible area after the scroll. A tap on it closes the group.
  dimmingButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, width, afterOffset_.y + height));
  dimmingButton_->setBackgroundColor(UIColor::blackColor());
  dimmingButton_->setAlpha(0);
  dimmingButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->hideGroupCollectionView();
      },
      UIControlEventTouchUpInside);

  titleField_ = std::make_shared<UITextField>(CGRectMake(50, rowBottom - 25, width - 100, 20));
  titleField_->setBorderStyle(UITextBorderStyleRoundedRect);
  titleField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  titleField_->setText(dataSource_[group]->m_book_name);
  titleField_->setDelegate(weak);
  titleField_->setAlpha(0);

  auto groupLayout = std::make_shared<MyCollectionViewLayout>();
  groupLayout->setItemSize(CGSizeMake(94, 170));
  groupLayout->setMinimumLineSpacing(2);
  groupLayout->setMinimumInteritemSpacing(8);
  groupLayout->setSectionInset(UIEdgeInsetsMake(10, 5, 10, 5));
  groupLayout->setFlag(true);
  groupView_ = std::make_shared<UICollectionView>(CGRectMake(0, rowBottom, width, height), groupLayout);
  // Without this tag entriesOf would hand the group view the list's own entries.
  groupView_->setTag(kGroupTag);
  groupView_->setBackgroundColor(UIColor::whiteColor());
  groupView_->registerClassForCellWithReuseIdentifier<MyCollectionViewCell>(kCellIdentifier);
  groupView_->setDataSource(weak);
  groupView_->setDelegate(weak);
  groupMinY_ = rowBottom;

  // Later subviews lie on top. The lower picture goes last so that it covers the group view until
  // it slides away.
  view->addSubview(upperImage_);
  view->addSubview(dimmingButton_);
  view->addSubview(titleField_);
  view->addSubview(groupView_);
  view->addSubview(lowerImage_);

  // Carries the lower picture just past the visible bottom. With height 600, offset 200 moving to
  // 270 and row bottom 450, the piece is 350 high and slides 420, from 450 to 870, which is 270 +
  // 600.
  const CGFloat slide = lowerImage_->frame().size.height + afterOffset_.y - beforeOffset_.y;
  // These copies keep the views alive for the animation even if the members are reset meanwhile.
  auto lower = lowerImage_;
  auto title = titleField_;
  auto mask = maskView_;
  auto dimming = dimmingButton_;
  const CGPoint after = afterOffset_;
  UIView::animateWithDuration(kGroupAnimation, [view, after, title, lower, slide, mask, dimming] {
    view->setContentOffset(after);
    title->setAlpha(1);
    CGRect frame = lower->frame();
    frame.origin.y += slide;
    lower->setFrame(frame);
    mask->setAlpha(0.7);
    dimming->setAlpha(0.7);
  });
  // The list must hold still under the open group; closeGroup or endDrag turns scrolling on again.
  view->setScrollEnabled(false);
}

void MyCollectionViewController::hideGroupCollectionView() { closeGroup(false); }

// Closes the group, either on a tap or, with dragging true, because a book was pulled out over its
// top. In the second case the drag carries on in the list.
void MyCollectionViewController::closeGroup(bool dragging) {
  if (!isOpenGroup_) return;
  // While the title is being edited the first call only ends the edit; the group stays open until
  // the next call.
  if (isEditing_) {
    if (titleField_) titleField_->resignFirstResponder();
    isEditing_ = false;
    return;
  }
  // Cleared first, so activeView already returns the list for everything that follows.
  isOpenGroup_ = false;
  UICollectionView* view = list();
  bool groupRemoved = false;
  if (dragging) {
    auto d = delegate();
    const NSIndexPath member = recordIndexPath_;
    // The delegate's data change and the new row 0 share one batch, so the list compares its row
    // count before and after both.
    view->performBatchUpdates([&] {
      if (d && groupView_) groupRemoved = d->moveOutItemFormIndexPath(*groupView_, member, groupItem_);
      view->insertItemsAtIndexPaths({mcvPath(0)});
    });
    // The pulled-out book now sits at the head of the list, and later moves start from there.
    recordIndexPath_ = mcvPath(0);
    // The new row pushes the group down by one, for instance from 3 to 4. The title below must be
    // stored under the new index, unless the delegate reported the group as removed.
    if (!groupRemoved) ++groupItem_;
  }
  if (!groupRemoved) {
    if (auto d = delegate()) d->setGroupTitle(*view, titleField_ ? titleField_->text() : "", groupItem_);
  }
  // During a drag the list stays locked; endDrag releases it.
  view->setScrollEnabled(!isLongPress_);
  const CGFloat shift = afterOffset_.y - beforeOffset_.y;
  // The clone lives in the list's content, so it has to follow the offset change to stay under the
  // finger. Going from 270 back to 200, a centre at 500 becomes 430, still 230 below the visible
  // top.
  if (dragging) moveCellCenter_.y -= shift;
  auto lower = lowerImage_;
  auto title = titleField_;
  auto mask = maskView_;
  auto dimming = dimmingButton_;
  const CGPoint before = beforeOffset_;
  const CGFloat lowerTop = lowerImageTop_;
  std::weak_ptr<MyCollectionViewController> weak =
      std::static_pointer_cast<MyCollectionViewController>(sharedController());
  UIView::animateWithDuration(
      kGroupAnimation,
      [view, before, lower, lowerTop, title, mask, dimming] {
        view->setContentOffset(before);
        CGRect frame = lower->frame();
        frame.origin.y = lowerTop;
        lower->setFrame(frame);
        if (title) title->setAlpha(0);
        mask->setAlpha(0);
        if (dimming) dimming->setAlpha(0);
      },
      [weak](bool) {
        // Another group may have been opened while this one was sliding shut; its views must not
        // be removed here.
        if (auto self = weak.lock(); self && !self->isOpenGroup_) self->removeGroupViews();
      });
  if (dragging && moveCell_) setMoveCellCenterFromPan();
  view->reloadData();
}

void MyCollectionViewController::removeGroupViews() {
  // The pictures are kept for the next group, while the other views are dropped because opening
  // builds them anew.
  if (upperImage_) upperImage_->setHidden(true);
  if (lowerImage_) lowerImage_->setHidden(true);
  for (auto* part : {static_cast<UIView*>(groupView_.get()), static_cast<UIView*>(dimmingButton_.get()),
                     static_cast<UIView*>(titleField_.get())}) {
    if (part) part->removeFromSuperview();
  }
  groupView_.reset();
  dimmingButton_.reset();
  titleField_.reset();
}

// closeGroup reads this flag to decide whether to end the edit or close.
void MyCollectionViewController::textFieldDidBeginEditing(UITextField&) { isEditing_ = true; }

void MyCollectionViewController::textFieldDidEndEditing(UITextField&) { isEditing_ = false; }

bool MyCollectionViewController::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}

// --- The drag ----------------------------------------------------------------------------

bool MyCollectionViewController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  if (&recognizer != longPress_.get()) return true;
  // A long press may not start a drag once the list's own pan is under way.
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
      // If beginDrag turned the press down, isLongPress_ is still false and the rest of the
      // gesture is ignored.
      if (isLongPress_) moveDrag(recognizer);
      break;
    case UIGestureRecognizerStateEnded:
    // Cancelling ends the drag like lifting the finger: rows were already moved along the way, so
    // there is nothing to undo or commit here.
    case UIGestureRecognizerStateCancelled:
      if (isLongPress_) endDrag();
      break;
    default:
      break;
  }
}

// Offset to add to a y in the group's content to get the list's content, taking the group's top as
// kGroupDragTop below the list's visible top. With offsets of 270 and 40 it is 230 +
// kGroupDragTop.
CGFloat MyCollectionViewController::groupShift() {
  return list()->contentOffset().y + kGroupDragTop - (groupView_ ? groupView_->contentOffset().y : 0);
}

void MyCollectionViewController::beginDrag(UIGestureRecognizer& recognizer) {
  UICollectionView& view = activeView();
  const auto p = view.indexPathForItemAtPoint(recognizer.locationInView(&view));
  if (!p) return;
  auto d = delegate();
  if (d) {
    // No answer from the delegate counts as permission; only an explicit false stops the drag.
    if (const auto may = d->canMoveItemAtIndexPath(view, *p, delegateGroupItem()); may && !*may) return;
  }
  auto* cell = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(*p));
  if (!cell) return;
  auto entry = d ? d->GetDatasourceAtmyCollectionView(view, *p, delegateGroupItem()) : entryAt(view, p->item());
  if (!entry) return;
  // Set only after every check has passed, so a refused press leaves no drag state behind.
  isLongPress_ = true;
  cell->setDragHidden(true);
  hiddenCell_ = std::static_pointer_cast<MyCollectionViewCell>(cell->sharedView());
  recordIndexPath_ = *p;
  movingFvid_ = entry->m_fvid;
  moveCell_ = cell->cloneCellForDataSource(entry, kListTag);
  if (isOpenGroup_) {
    CGRect frame = moveCell_->frame();
    // The clone is added to the list even when it comes from the group, so its frame must be
    // converted first.
    frame.origin.y += groupShift();
    moveCell_->setFrame(frame);
    if (groupView_) groupView_->setScrollEnabled(false);
  }
  moveCellCenter_ = moveCell_->center();
  moveCell_->longPressStyleState(true);
  list()->addSubview(moveCell_);
  list()->setScrollEnabled(false);
  // Window coordinates, so that scrolling the content does not count as finger movement.
  panStart_ = recognizer.locationInView(nullptr);
  panTranslation_ = CGPointZero;
  closeAllCellDelete();
}

// The clone follows the finger only vertically. moveCellCenter_ is the base, which scrolling may
// shift, and the pan is added on top: 400 with a pan of 35 gives 435.
void MyCollectionViewController::setMoveCellCenterFromPan() {
  moveCell_->setCenter(CGPointMake(moveCellCenter_.x, moveCellCenter_.y + panTranslation_.y));
}

void MyCollectionViewController::moveDrag(UIGestureRecognizer& recognizer) {
  const CGPoint now = recognizer.locationInView(nullptr);
  panTranslation_ = CGPointMake(now.x - panStart_.x, now.y - panStart_.y);
  // The clone has been pulled above the group's top edge. closeGroup changes the coordinates, so
  // this event ends here and the next one continues in the list.
  if (isOpenGroup_ && moveCell_->center().y < list()->contentOffset().y + kGroupDragTop) {
    closeGroup(true);
    return;
  }
  setMoveCellCenterFromPan();
  moveItemIfNeeded();
  CGRect f = moveCell_->frame();
  // The scroller works on the active view, so the frame goes back into the group's coordinates.
  if (isOpenGroup_) f.origin.y -= groupShift();
  autoScroll_.decideAutoScroll(activeView(), f, isOpenGroup_ ? kGroupDragTop : 0);
}

void MyCollectionViewController::endDrag() {
  isLongPress_ = false;
  autoScroll_.stop();
  if (moveCell_) moveCell_->removeFromSuperview();
  moveCell_.reset();
  // The cell may have been released during the drag, hence the weak pointer.
  if (auto hidden = hiddenCell_.lock()) hidden->setDragHidden(false);
  hiddenCell_.reset();
  movingFvid_.clear();
  // A drag that ends inside an open group must leave the list locked.
  list()->setScrollEnabled(!isOpenGroup_);
  if (groupView_) groupView_->setScrollEnabled(true);
  if (auto d = delegate()) d->longPressCancell();
}

void MyCollectionViewController::moveItemIfNeeded() {
  if (!moveCell_) return;
  UICollectionView& view = activeView();
  CGPoint point = moveCell_->center();
  if (isOpenGroup_) point.y -= groupShift();
  const auto q = view.indexPathForItemAtPoint(point);
  // Nothing to do over a gap or while the clone is still over its own slot.
  if (!q || *q == recordIndexPath_ || q->item() == recordIndexPath_.item()) return;
  auto d = delegate();
  if (d) {
    if (const auto may = d->canMoveItemFromIndexPath(view, recordIndexPath_, *q, delegateGroupItem()); may && !*may) {
      return;
    }
  }
  auto* target = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(*q));
  if (!target) return;
  auto* moving = dynamic_cast<MyCollectionViewCell*>(view.cellForItemAtIndexPath(recordIndexPath_));
  // Both cells learn their new positions before the rows move: dragging row 2 onto row 3 gives the
  // target 2 and the dragged cell 3.
  target->setIndexPath(recordIndexPath_);
  if (moving) moving->setIndexPath(*q);
  // The data must change before the view moves the row, or the view could load cells from the old
  // order.
  if (d) d->didMovewItemFormIndexPath(view, recordIndexPath_, *q, delegateGroupItem());
  view.moveItemAtIndexPath(recordIndexPath_, *q);
  // The next comparison starts from the new slot; otherwise the same move would be repeated on
  // every event.
  recordIndexPath_ = *q;
}

void MyCollectionViewController::displayLinkFired() {
  // A tick can still arrive after the drag has ended; the display link then stops itself.
  if (!moveCell_ || !isLongPress_) {
    autoScroll_.stopDisplayLink();
    return;
  }
  UICollectionView& s = activeView();
  const CGFloat o = s.contentOffset().y;
  const CGFloat h = s.bounds().size.height;
  const CGFloat hv = isOpenGroup_ ? groupMinY_ - list()->contentOffset().y : h;
  CGRect f = moveCell_->frame();
  if (isOpenGroup_) f.origin.y -= groupShift();
  const CGFloat step = autoScroll_.stepFor(f, o, hv);
  const UIEdgeInsets inset = s.contentInset();
  const CGFloat top = -inset.top;
  const CGFloat bottom = s.contentSize().height - h - inset.bottom;
  // Finishes on the end of the range by the distance left, not the full step. In a list at offset
  // 15 with step -20 and top 0, the clone's base moves by -15.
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
    // Content shorter than the view puts bottom above top; max then keeps the list at its top.
    settle(std::max(top, bottom));
  } else {
    // When the list scrolls, the clone must move with it to stay under the finger. When the group
    // scrolls, the list's offset stays the same, and so does the clone.
    if (!isOpenGroup_) {
      moveCellCenter_.y += step;
      setMoveCellCenterFromPan();
    }
    s.setContentOffset(CGPointMake(s.contentOffset().x, o + step));
    // Scrolling brings new rows under a finger that isn't moving, so the target is checked on each
    // such tick as well.
    moveItemIfNeeded();
  }
}
