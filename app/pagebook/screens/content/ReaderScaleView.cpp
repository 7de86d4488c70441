/*
 * Shows one page by asking the delegate for the page view, the decoded image, a version fitted to
 * the display size and the note layer. showPreviewPage has to come first, because it obtains the
 * page view that showPage and the redraws need. Image work may run on a background queue, with
 * view changes passed to the main queue. The delegate is held weakly and locked for each use, so a
 * vanished delegate turns these calls into no-ops.
 */
#include "app/pagebook/screens/content/ReaderScaleView.h"

#include <utility>

#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagenotes/screens/note_view.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIImage.h"

// The view is its own scroll delegate and also the refresh panel's. Both need a shared pointer to
// it, which doesn't exist until construction has finished, so views should be made here and not
// through the constructor alone.
std::shared_ptr<ReaderScaleView> ReaderScaleView::create(CGRect frame) {
  auto view = std::make_shared<ReaderScaleView>(frame);
  view->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(view));
  view->refreshView_->setDelegate(std::static_pointer_cast<FVRefreshViewDelegate>(view));
  return view;
}

ReaderScaleView::ReaderScaleView(CGRect frame) : UIScrollView(frame) {
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setBounces(false);
  setBouncesZoom(false);
  setDecelerationRate(UIScrollViewDecelerationRateFast);
  setMinimumZoomScale(kMinimumZoom);
  setMaximumZoomScale(kMaximumZoom);
  setDirectionalLockEnabled(true);
  setBackgroundColor(UIColor::blueColor());
  const CGFloat w = frame.size.width, h = frame.size.height;
  // Centred by halving the leftover space; the flexible margins set below keep it centred when the
  // view is resized.
  refreshView_ = FVRefreshView::create(
      CGRectMake((w - FVRefreshView::kWidth) / 2, (h - FVRefreshView::kHeight) / 2, FVRefreshView::kWidth,
                 FVRefreshView::kHeight));
  refreshView_->setBackgroundColor(UIColor::clearColor());
  refreshView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  refreshView_->setHidden(true);
  addSubview(refreshView_);
}

void ReaderScaleView::showPreviewPage() {
  auto delegate = rsvdelegate();
  if (!delegate) return;
  pageView_ = delegate->viewForReaderScaler(*this, index_);
  if (!pageView_) return;
  pageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(pageView_);
  // The page view was just added on top, so the panel is raised again to remain visible when it is
  // shown.
  bringSubviewToFront(refreshView_.get());
  pageView_->showPreviewPage();
}

CGRect ReaderScaleView::displayRectOnMain(const std::shared_ptr<UIImage>& image) const {
  CGRect rect = CGRectZero;
  // Capturing by reference is fine because sync returns after the block has run. It also means
  // this must be called off the main thread, as waiting on the main queue from itself would
  // deadlock.
  DispatchQueue::main().sync([&] { rect = pageView_->displayRect(image); });
  return rect;
}

// Measures the display area, has the delegate fit the image to it, and puts the result on the
// page. If no fitted image comes back, the page keeps its current picture. The note layer is
// attached before the final showPage, so it is in place when the page is drawn.
bool ReaderScaleView::showFitted(ReaderScaleViewDelegate& delegate, const std::shared_ptr<UIImage>& image,
                                 bool withNotes) {
  const CGRect rect = displayRectOnMain(image);
  auto fitted = delegate.imageForBestSizeReaderScaler(*this, index_, rect.size, 1, image);
  if (!fitted) return false;
  pageView_->setImage(fitted);
  std::weak_ptr<ReaderScaleView> weak = std::static_pointer_cast<ReaderScaleView>(sharedView());
  DispatchQueue::main().sync(
      [weak, withNotes] {
        auto self = weak.lock();
        if (!self) return;
        // A redraw after rotation passes false and so keeps the note layer already attached.
        if (withNotes) {
          auto d = self->rsvdelegate();
          self->annotationView_ = d ? d->noteViewForPageContent(*self, self->index_, false) : nullptr;
          self->pageView_->setNoteView(self->annotationView_);
        }
        self->pageView_->setNeedsLayout();
      });
  pageView_->showPage();
  return true;
}

// Handles three answers: no value leaves the page untouched, a null image brings up the reload
// panel, and a real image is fitted and shown with its notes.
void ReaderScaleView::showPage() {
  auto delegate = rsvdelegate();
  if (!delegate || !pageView_) return;
  const ReaderPageImage answer = delegate->imageForReaderScaler(*this, index_);
  if (!answer) return;
  if (!*answer) {
    std::weak_ptr<ReaderScaleView> weak = std::static_pointer_cast<ReaderScaleView>(sharedView());
    DispatchQueue::main().sync(
        [weak] {
          if (auto self = weak.lock()) {
            self->showRefreshView();
            // No image will arrive to end the waiting animation, so it is stopped here.
            self->pageView_->stopActivityAnimation();
          }
        });
    return;
  }
  showFitted(*delegate, *answer, true);
}

void ReaderScaleView::showRefreshView() {
  bringSubviewToFront(refreshView_.get());
  refreshView_->setHidden(false);
}

// The panel is hidden before the delegate is asked to reload, so that another failure can show it
// again.
void ReaderScaleView::refreshPage() {
  refreshView_->setHidden(true);
  if (auto delegate = rsvdelegate(); delegate && pageView_) delegate->ContentPageDidRefreshPage(*pageView_, index_);
}

void ReaderScaleView::zoomToScale(double scale) { setZoomScale(scale, true); }

// The size argument is not used; showFitted measures the display area itself. The weak pointer
// lets the view go away while the job is still queued.
void ReaderScaleView::updateImageForSize(CGSize) {
  std::weak_ptr<ReaderScaleView> weak = std::static_pointer_cast<ReaderScaleView>(sharedView());
  using Held = std::pair<std::shared_ptr<ReaderScaleView>, std::shared_ptr<ReaderScaleViewDelegate>>;
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak]() -> Held {
        auto self = weak.lock();
        // The locked view is returned even when there is nothing to do, so a last reference isn't
        // dropped on the background queue.
        if (!self || !self->pageView_) return {self, nullptr};
        auto delegate = self->rsvdelegate();
        if (!delegate) return {self, nullptr};
        const ReaderPageImage answer = delegate->imageForReaderScaler(*self, self->index_);
        // A missing or failed image leaves the old picture up, without the reload panel.
        if (answer && *answer) self->showFitted(*delegate, *answer, false);
        return {self, delegate};
      },
      // Views end on the main thread: what the work held is let go here.
      [](Held) {});
}

// Like the other note calls below, this does nothing until a note layer has been attached.
void ReaderScaleView::clearAnnotationPage() {
  if (annotationView_) annotationView_->clearAllNote();
}

bool ReaderScaleView::annotationTagShow() const {
  return annotationView_ && annotationView_->stickyNotes().annotationTagShow();
}

void ReaderScaleView::drawAnnotation() {
  if (annotationView_) annotationView_->setNeedsDisplay();
}

void ReaderScaleView::changeAnnotationType(const std::shared_ptr<note_types>& tool) {
  if (annotationView_) annotationView_->setAnnotationType(tool);
}

void ReaderScaleView::changeAnnotationMode(bool enabled) {
  if (annotationView_) annotationView_->setM_bNote_enabled(enabled);
}

// Fetches the note layer again, this time with needDisplay set to true, and replaces the one held,
// even with null.
void ReaderScaleView::setAnnotationViewDisplay() {
  auto delegate = rsvdelegate();
  if (!delegate || !pageView_) return;
  annotationView_ = delegate->noteViewForPageContent(*this, index_, true);
  pageView_->setNoteView(annotationView_);
  pageView_->showPage();
}

// Zooming applies to the page view alone, so the reload panel keeps its size.
UIView* ReaderScaleView::viewForZoomingInScrollView(UIScrollView&) { return pageView_.get(); }

// Asks for an image suited to the new zoom, using the picture now on the page as the source, so no
// fresh decode is requested from here.
void ReaderScaleView::scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat scale) {
  auto delegate = rsvdelegate();
  if (!delegate || !pageView_) return;
  auto current = pageView_->image();
  auto sharper = delegate->imageForBestSizeReaderScaler(*this, index_, pageView_->displayRect(current).size,
                                                        static_cast<float>(scale), current);
  if (!sharper) return;  // the page keeps what it shows
  pageView_->setImage(sharper);
  pageView_->showPage();
}
