/*
 * Turns the place of a dragged row into a scroll direction and a per-frame callback.
 * decideAutoScroll compares the row's frame with the visible edges, sets the direction and starts
 * the display link, or stops both when the row is in neither band. Each frame only runs fired_;
 * the step comes from stepFor, which relies on the direction set before.
 */
#include "app/shelf/screens/mycollectionview/DragAutoScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/UIScrollView.h"

DragAutoScroll::~DragAutoScroll() { stopDisplayLink(); }

void DragAutoScroll::decideAutoScroll(const UIScrollView& s, CGRect f, CGFloat groupBand) {
  const CGFloat o = s.contentOffset().y;
  const CGFloat h = s.bounds().size.height;
  if (CGRectGetMaxY(f) >= o + h - kScrollTrigger - kScrollPadding - groupBand) {
    // Rounding up makes a fractional offset such as 399.5 count as the end when the maximum is
    // 400.
    if (std::ceil(o) < s.contentSize().height - h) {
      scrollDirection_ = kDown;
      startDisplayLink();
    }
  } else if (CGRectGetMinY(f) <= o + kScrollTrigger + kScrollPadding) {
    if (o > -s.contentInset().top) {
      scrollDirection_ = kUp;
      startDisplayLink();
    }
  } else {
    stop();
  }
}

CGFloat DragAutoScroll::stepFor(CGRect f, CGFloat o, CGFloat visible) const {
  // With offset 100, 600 points visible and the row's bottom at 675, the step is (575 - 550) / 50
  // * 10 = 5.
  if (scrollDirection_ == kDown)
    return std::min(kMaxScrollStep, (CGRectGetMaxY(f) - o - (visible - kScrollTrigger - kScrollPadding)) / kScrollTrigger * 10);
  if (scrollDirection_ == kUp) return std::max(-kMaxScrollStep, (1 - (CGRectGetMinY(f) - o - kScrollPadding) / kScrollTrigger) * -10);
  return 0;
}

void DragAutoScroll::startDisplayLink() {
  // Repeated calls during one drag keep the running link, so frames are not reported twice.
  if (displayLink_) return;
  // The link is this part's own and goes with it, so its target outlives no owner.
  displayLink_ = CADisplayLink::displayLinkWithTarget([this](CADisplayLink&) {
    if (fired_) fired_();
  });
  displayLink_->addToRunLoop(RunLoop::main(), NSRunLoopCommonModes);
}

void DragAutoScroll::stopDisplayLink() {
  if (!displayLink_) return;
  // The run loop holds the link too, so dropping the pointer alone would not end the callbacks.
  displayLink_->invalidate();
  displayLink_.reset();
}

void DragAutoScroll::stop() {
  scrollDirection_ = kNone;
  stopDisplayLink();
}
