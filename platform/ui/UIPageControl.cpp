/*
 * Lays out and draws a centred row of page dots and steps the current page by one on a tap. Two
 * indices carry the state: the selected page and the page drawn as selected, which differ only
 * while a tap's display is deferred. Setters keep the selection inside the page range and ask for
 * a redraw.
 */
#include "platform/ui/UIPageControl.h"

#include <algorithm>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

UIPageControl::UIPageControl(CGRect frame) : UIControl(frame) { setBackgroundColor(UIColor::clearColor()); }

void UIPageControl::setNumberOfPages(int64_t pages) {
  pages_ = std::max<int64_t>(0, pages);
  // Clamps the selection again to the new count: page 4 with the count cut to 3 becomes page 2,
  // and a count of 0 gives page 0.
  setCurrentPage(current_);
  applyHidden();
}

void UIPageControl::setCurrentPage(int64_t page) {
  current_ = std::clamp<int64_t>(page, 0, std::max<int64_t>(0, pages_ - 1));
  displayed_ = current_;
  setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool on) {
  hidesForSinglePage_ = on;
  applyHidden();
}

void UIPageControl::updateCurrentPageDisplay() {
  displayed_ = current_;
  setNeedsDisplay();
}

void UIPageControl::setPageIndicatorTintColor(std::optional<UIColor> color) {
  dotTint_ = color;
  setNeedsDisplay();
}

void UIPageControl::setCurrentPageIndicatorTintColor(std::optional<UIColor> color) {
  currentTint_ = color;
  setNeedsDisplay();
}

void UIPageControl::applyHidden() {
  // Only the single-page rule decides here; a holder hiding the control itself is
  // left alone while there are several pages.
  if (hidesForSinglePage_ && pages_ <= 1) setHidden(true);
  else if (hidesForSinglePage_) setHidden(false);
}

CGSize UIPageControl::sizeForNumberOfPages(int64_t pages) const {
  if (pages <= 0) return {0, kHeight};
  // Three pages take 3 * 7 + 2 * 9 = 39 points; there is no gap after the last dot.
  return {pages * kDotDiameter + (pages - 1) * kDotSpacing, kHeight};
}

CGRect UIPageControl::dotRect(int64_t page) const {
  CGRect b = bounds();
  CGFloat width = sizeForNumberOfPages(pages_).width;
  // In bounds 100 wide, three dots start at 30.5, 46.5 and 62.5.
  CGFloat x = b.origin.x + (b.size.width - width) / 2 + page * (kDotDiameter + kDotSpacing);
  return CGRectMake(x, b.origin.y + (b.size.height - kDotDiameter) / 2, kDotDiameter, kDotDiameter);
}

void UIPageControl::drawRect(CGRect) {
  CGContext* cg = UIGraphicsGetCurrentContext();
  if (!cg) return;
  UIColor dot = dotTint_.value_or(UIColor::colorWithWhite(1, 0.35));
  UIColor current = currentTint_.value_or(UIColor::whiteColor());
  for (int64_t i = 0; i < pages_; ++i) {
    cg->setFillColor(i == displayed_ ? current : dot);
    cg->fillEllipseInRect(dotRect(i));
  }
}

void UIPageControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside() || pages_ == 0) return;
  CGFloat x = touch->locationInView(this).x;
  CGFloat currentMid = CGRectGetMidX(dotRect(current_));
  // A touch exactly on the current dot's middle counts as a step back.
  int64_t next = x > currentMid ? current_ + 1 : current_ - 1;
  // At either end the tap changes nothing and sends no event.
  if (next < 0 || next >= pages_) return;
  current_ = next;
  if (!defers_) displayed_ = current_;
  setNeedsDisplay();
  sendActionsForControlEvents(UIControlEventValueChanged);
}
