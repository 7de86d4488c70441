/*
 * Maps between page numbers, places in the scroll content and scroll offsets. A page is turned
 * into a position and then a frame, and currentPage runs the same mapping backwards. With a
 * window, positions count from the window's first page, so both directions shift by startPage -
 * pageRange and must stay in step.
 */
#include "app/pagebook/screens/content/ReaderPageGeometry.h"

#include <cmath>
#include <cstdlib>

CGSize ReaderPageGeometry::pageSize() const {
  if (!isLandscape()) return view_;
  // A base of 600 x 900 in a view 480 wide gives 480 * 900 / 600 = 720.
  const double height = base_.height > 0 ? view_.width * base_.height / base_.width : view_.width * kDefaultAspect;
  return CGSizeMake(view_.width, static_cast<float>(height));
}

int64_t ReaderPageGeometry::positions() const { return section_ ? 2 * section_->pageRange() + 1 : pages_; }

CGSize ReaderPageGeometry::contentSize() const {
  const auto n = static_cast<CGFloat>(positions());
  if (!isLandscape()) return CGSizeMake(view_.width * n, view_.height);
  return CGSizeMake(view_.width, n * (pageSize().height + kLandscapeGap));
}

int64_t ReaderPageGeometry::positionOfPage(int64_t page) const {
  if (!section_ || std::llabs(section_->startPage() - page) > section_->pageRange()) return page;
  // With startPage 10 and range 2 the window is pages 8 to 12, so page 9 gets position 9 + 2 - 10
  // = 1.
  return page + section_->pageRange() - section_->startPage();
}

CGRect ReaderPageGeometry::frameAtPosition(int64_t position) const {
  const auto q = static_cast<CGFloat>(position);
  if (!isLandscape()) return CGRectMake(view_.width * q, 0, view_.width, view_.height);
  const CGSize page = pageSize();
  return CGRectMake(0, (page.height + kLandscapeGap) * q, view_.width, page.height);
}

int64_t ReaderPageGeometry::currentPage(CGPoint offset) const {
  int64_t p = 0;
  if (!isLandscape()) {
    if (view_.width <= 0) return -1;
    // At width 320, offset 150 gives floor(-0.03) + 1 = 0, while offset 160 gives 0 + 1 = 1.
    p = static_cast<int64_t>(std::floor((offset.x - view_.width / 2) / view_.width)) + 1;
  } else {
    const CGFloat step = pageSize().height + kLandscapeGap;
    p = static_cast<int64_t>(std::floor((offset.y - step / 2) / step)) + 1;
  }
  if (section_) p += section_->startPage() - section_->pageRange();
  return p >= 0 && p < pages_ ? p : -1;
}

// For 100 pages and range 5, centre 98 moves to 94 and centre 2 moves to 5. For 7 pages the 11
// places don't fit, so range and centre both become 3, covering pages 0 to 6.
SectionRange ReaderPageGeometry::clampedWindow(int64_t centre, int64_t range, int64_t pages) {
  const bool fits = pages >= 2 * range + 1;
  if (centre + range > pages - 1 && fits) {
    centre = pages - range - 1;
  } else if (centre < range && fits) {
    centre = range;
  } else if (!fits) {
    range = pages / 2;
    centre = range;
  }
  return SectionRange(centre, range);
}
