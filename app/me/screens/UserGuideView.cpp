/*
 * Builds a paged strip of image views and fills each with its picture only when scrolling brings
 * the user near it. Scroll callbacks pass the old and new offsets to pageToPrepare, and loadPage
 * reads the chosen file once. A tap on the last page and a long enough pull both end in enterInto,
 * which slides the view out and removes it.
 */
#include "app/me/screens/UserGuideView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"

// Setup runs after construction because it asks sharedView() for the owning pointer, which doesn't
// exist while the constructor runs.
std::shared_ptr<UserGuideView> UserGuideView::create(CGRect frame) {
  auto guide = std::make_shared<UserGuideView>(frame);
  guide->setup();
  return guide;
}

UserGuideView::UserGuideView(CGRect frame) : UIView(frame) {}

UserGuideView::~UserGuideView() = default;

// The page shown is the one nearest the offset. With width 320, offset 200 gives floor(40 / 320) +
// 1 = 1, so a forward move prepares page 2 and a backward one page 0. An unchanged offset counts
// as backward, and the results are clamped to the first and last page. The width check also keeps
// the division from a zero divisor.
int UserGuideView::pageToPrepare(double offset, double lastOffset, double width, int pageCount) {
  if (offset < 0 || width <= 0) return -1;
  const int shown = static_cast<int>(std::floor((offset - width / 2) / width)) + 1;
  return offset > lastOffset ? std::min(shown + 1, pageCount - 1) : std::max(shown - 1, 0);
}

UIImagePtr UserGuideView::guidePicture(const std::string& name) {
  const std::string path = NSBundle::mainBundle().pathForResource(name, "png", "images");
  return path.empty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}

void UserGuideView::setup() {
  const CGSize size = bounds().size;
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_ = std::make_shared<UIScrollView>(bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setContentSize(CGSizeMake(size.width * kPageCount, size.height));
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(
      std::static_pointer_cast<UserGuideView>(sharedView())));
  for (int i = 0; i < kPageCount; ++i) {
    auto page = std::make_shared<UIImageView>(CGRectMake(size.width * i, 0, size.width, size.height));
    page->setContentMode(UIViewContentModeScaleAspectFill);
    page->setClipsToBounds(true);
    page->setUserInteractionEnabled(i == kPageCount - 1);
    scrollView_->addSubview(page);
    pages_.push_back(page);
  }
  // The page owns the recognizer and the guide owns the page, so a strong capture would form a
  // cycle and keep the guide alive.
  std::weak_ptr<UserGuideView> weak = std::static_pointer_cast<UserGuideView>(sharedView());
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto guide = weak.lock()) guide->enterInto();
  });
  pages_.back()->addGestureRecognizer(tap);
  addSubview(scrollView_);
  // Scrolling prepares only neighbours, so the opening page is loaded here.
  loadPage(0);
}

// Does no range check; loadPage tests the range before calling it.
bool UserGuideView::isPageLoaded(int page) const { return pages_[static_cast<size_t>(page)]->image() != nullptr; }

// Accepts the -1 of pageToPrepare and ignores it. A picture that could not be read leaves the page
// empty, so the next call tries again.
void UserGuideView::loadPage(int page) {
  if (page < 0 || page >= kPageCount || isPageLoaded(page)) return;
  pages_[static_cast<size_t>(page)]->setImage(guidePicture(stringWithFormat("userguide_0%d@2x", page + 1)));
}

void UserGuideView::layoutSubviews() {
  UIView::layoutSubviews();
  const double width = scrollView_->bounds().size.width;
  // Loads the page nearest the current offset: at 500 with width 320, floor(660 / 320) = 2.
  if (width > 0) loadPage(static_cast<int>(std::floor((scrollView_->contentOffset().x + width / 2) / width)));
}

void UserGuideView::scrollViewDidScroll(UIScrollView& scroll) {
  const double offset = scroll.contentOffset().x;
  // Pulled past the first page: a light backdrop shows behind it.
  scroll.setBackgroundColor(offset < 0 ? UIColor::colorWithRed(0.894, 0.922, 0.949) : UIColor::clearColor());
  if (offset >= 0) loadPage(pageToPrepare(offset, lastOffset_, scroll.bounds().size.width, kPageCount));
  // Recorded for negative offsets too, so coming back from -30 to 0 counts as forward and prepares
  // page 1.
  lastOffset_ = offset;
}

void UserGuideView::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  // With width 320 the last page starts at 1280, so letting go at 1320 or beyond leaves the guide.
  const double lastPage = scroll.bounds().size.width * (kPageCount - 1);
  if (scroll.contentOffset().x >= lastPage + kLeaveDistance) enterInto();
}

void UserGuideView::animate() {
  // The jump to the last page comes first, so the animation has the whole strip to run back over.
  reSetContentOffsetLastPage();
  auto scroll = scrollView_;
  UIView::animateWithDuration(1.0, 0, UIViewAnimationOptionCurveEaseInOut,
                              [scroll] { scroll->setContentOffset(CGPointMake(0, 0)); }, {});
}

void UserGuideView::reSetContentOffsetLastPage() {
  loadPage(kPageCount - 1);
  scrollView_->setContentOffset(CGPointMake(scrollView_->bounds().size.width * (kPageCount - 1), 0));
}

void UserGuideView::enterInto() {
  // A tap and a drag can both arrive here; a second run would move the frame by another width.
  if (leaving_) return;
  leaving_ = true;
  auto self = std::static_pointer_cast<UserGuideView>(sharedView());
  UIView::animateWithDuration(
      0.4, 0, 0,
      [self] {
        CGRect frame = self->frame();
        frame.origin.x -= frame.size.width;
        self->setFrame(frame);
      },
      [self](bool) { self->removeFromSuperview(); });
}
