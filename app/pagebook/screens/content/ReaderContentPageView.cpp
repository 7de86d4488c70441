/*
 * Fits one page image into the view, keeps a note layer on the same rectangle and turns a spinner
 * while the page loads. The image and the note layer are stored under a mutex by the thread that
 * loads them, and showPage then moves to the main thread to put them on screen. Both addNoteView
 * and layoutSubviews take their geometry from displayRect, so strokes stay aligned with the
 * picture. The image has to be stored before it is shown, because layout reads the stored one.
 */
#include "app/pagebook/screens/content/ReaderContentPageView.h"

#include "app/pagenotes/screens/note_view.h"
#include "app/widgets/DOVezuruZevoduvIred.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

ReaderContentPageView::ReaderContentPageView(CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width, h = frame.size.height;
  contentView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, w, h));
  contentView_->setContentMode(UIViewContentModeScaleAspectFill);
  contentView_->setBackgroundColor(UIColor::clearColor());
  addSubview(contentView_);
  activityView_ = std::make_shared<DOVezuruZevoduvIred>(CGRectMake((w - kSpinnerSide) / 2, h / 2, kSpinnerSide, kSpinnerSide));
  activityView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                     UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  addSubview(activityView_);
  setBackgroundColor(UIColor::whiteColor());
}

std::shared_ptr<UIImage> ReaderContentPageView::image() const {
  std::lock_guard lock(mutex_);
  return image_;
}

void ReaderContentPageView::setImage(std::shared_ptr<UIImage> image) {
  std::lock_guard lock(mutex_);
  image_ = std::move(image);
}

std::shared_ptr<note_view> ReaderContentPageView::noteView() const {
  std::lock_guard lock(mutex_);
  return noteView_;
}

void ReaderContentPageView::setNoteView(std::shared_ptr<note_view> view) {
  std::lock_guard lock(mutex_);
  noteView_ = std::move(view);
}

void ReaderContentPageView::showPreviewPage() { startActivityAnimation(); }

void ReaderContentPageView::showPage() {
  std::weak_ptr<ReaderContentPageView> weak = std::static_pointer_cast<ReaderContentPageView>(sharedView());
  // Two synchronous steps, in this order: the image is in place before the note layer goes over
  // it, and both are done when showPage returns.
  DispatchQueue::main().sync(
      [weak] {
        if (auto self = weak.lock()) self->displayImage(self->image());
      });
  DispatchQueue::main().sync(
      [weak] {
        if (auto self = weak.lock()) self->addNoteView();
      });
}

// Compares proportions: a 600 by 800 page (0.75) in a 400 by 500 view (0.8) is relatively taller,
// so it fits the height. A wide reader area forces fit to width.
int32_t ReaderContentPageView::displayModeFor(const std::shared_ptr<UIImage>& image) const {
  if (!image) return kFitWidth;
  auto source = dataSource_.lock();
  if (source && source->screenModeForPageContent() == 1) return kFitWidth;
  const CGSize size = image->size();
  const CGRect b = bounds();
  // Keeps the two divisions below from dividing by zero before the view or image has a size.
  if (size.height <= 0 || b.size.height <= 0) return kFitWidth;
  return size.width / size.height < b.size.width / b.size.height ? kFitHeight : kFitWidth;
}

int32_t ReaderContentPageView::displayMode() const { return displayModeFor(image()); }

CGRect ReaderContentPageView::displayRect(const std::shared_ptr<UIImage>& image) const {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  if (displayModeFor(image) == kFitHeight) {
    // For a 600 by 800 page in a 400 by 500 view the width is 500 * 600 / 800 = 375, centred at x
    // = 12.5.
    const CGFloat width = caculateWidth(h, image);
    return CGRectMake((w - width) / 2, 0, width, h);
  }
  const CGFloat height = caculateHeight(w, image);
  return CGRectMake(0, (h - height) / 2, w, height);
}

CGFloat ReaderContentPageView::caculateHeight(CGFloat width, const std::shared_ptr<UIImage>& image) const {
  if (!image || image->size().width <= 0) return 0;
  // A width of 0 stands for the view's own width; a missing image has already given height 0.
  if (width == 0) width = bounds().size.width;
  return width * image->size().height / image->size().width;
}

CGFloat ReaderContentPageView::caculateWidth(CGFloat height, const std::shared_ptr<UIImage>& image) const {
  if (!image || image->size().height <= 0) return 0;
  if (height == 0) height = bounds().size.height;
  return height * image->size().width / image->size().height;
}

void ReaderContentPageView::displayImage(const std::shared_ptr<UIImage>& image) {
  contentView_->setImage(image);
  // The fitted rectangle depends on the image's proportions, so a new image needs a new layout
  // pass.
  setNeedsLayout();
  stopActivityAnimation();
}

void ReaderContentPageView::addNoteView() {
  auto note = noteView();
  if (!note) return;
  // Calling this again for a layer already in place only raises it; its frame then follows
  // layoutSubviews.
  if (!note->superview()) {
    note->setFrame(displayRect(image()));
    addSubview(note);
    note->setNeedsDisplay();
  }
  bringSubviewToFront(note.get());
}

void ReaderContentPageView::startActivityAnimation() {
  bringSubviewToFront(activityView_.get());
  activityView_->setHidden(false);
  activityView_->startAnimating();
}

void ReaderContentPageView::stopActivityAnimation() {
  activityView_->stopAnimating();
  activityView_->setHidden(true);
}

void ReaderContentPageView::layoutSubviews() {
  contentView_->setFrame(displayRect(image()));
  if (auto note = noteView()) note->setFrame(contentView_->frame());
}
