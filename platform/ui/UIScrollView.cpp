/*
 * Scrolls by moving the origin of the view's bounds, driven by a finger or by a repeating timer.
 * handlePan() turns the finger's translation into an offset with dragOffset(), and on release
 * endDrag() picks a target and starts a deceleration. Each timed movement is one MotionState:
 * startMotion() replaces the one before, tick() advances it by the clock, and finishMotion()
 * clears it and tells the delegate. Delegate calls may drop the last outside reference to the
 * view, so handlers such as tick() and handlePan() hold a shared pointer while they run.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIPinchGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/AnimationContext.h"

// The scroll view's own pan: it also tells the view when a finger goes down and up,
// which is when tracking starts and ends (before any drag begins).
class ScrollViewPanRecognizer : public UIPanGestureRecognizer {
 public:
  explicit ScrollViewPanRecognizer(UIScrollView* owner) : owner_(owner) {}
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override {
    UIPanGestureRecognizer::touchesBegan(touches, event);
    if (owner_) owner_->beginTracking();
  }
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override {
    UIPanGestureRecognizer::touchesEnded(touches, event);
    // With two fingers down, lifting one leaves tracking on. The count is read after the base
    // class has handled the lift.
    if (owner_ && numberOfTouches() == 0) owner_->endTracking();
  }
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override {
    UIPanGestureRecognizer::touchesCancelled(touches, event);
    if (owner_) owner_->endTracking();
  }
  // A pan that failed (a drag this view does not follow) hears no more touches; the
  // tracking ends when the recognizer is reset after the last finger lifted.
  void reset() override {
    UIPanGestureRecognizer::reset();
    if (owner_) owner_->endTracking();
  }
  void detach() { owner_ = nullptr; }

 private:
  // Not owned. The scroll view's destructor clears it through detach(), since a recognizer held
  // elsewhere can outlive the view.
  UIScrollView* owner_;
};

namespace {

CGFloat snapToGrid(CGFloat v) { return std::round(v * UIScrollView::kOffsetGrid) / UIScrollView::kOffsetGrid; }

// Quadratic ease: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875. The clamp makes a frame
// that comes after the end give exactly 1.
CGFloat easeInOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

CGPoint lerpPoint(CGPoint a, CGPoint b, CGFloat t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The nearest offset on the screen's pixels.
CGPoint onScreenPixels(CGPoint p) {
  // At scale 2, for example, 10.3 becomes 20.6 pixels, rounds to 21 and comes back as 10.5.
  const CGFloat scale = UIScreen::mainScreen().scale();
  if (scale <= 0) return p;
  return {std::round(p.x * scale) / scale, std::round(p.y * scale) / scale};
}

// Compares each axis on its own, so both must be closer than d.
bool near(CGPoint a, CGPoint b, CGFloat d) { return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d; }

}  // namespace

UIScrollView::UIScrollView() : UIScrollView(CGRectZero) {}

UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { setUp(); }

UIScrollView::~UIScrollView() {
  if (timer_) timer_->invalidate();
  // The cast holds because setUp() stores a ScrollViewPanRecognizer in pan_; another type there
  // would make it undefined behaviour.
  static_cast<ScrollViewPanRecognizer&>(*pan_).detach();
}

void UIScrollView::setUp() {
  setClipsToBounds(true);
  auto pan = std::make_shared<ScrollViewPanRecognizer>(this);
  pan->addTarget([this](UIGestureRecognizer&) { handlePan(); }, this);
  pan_ = pan;
  addGestureRecognizer(pan_);
  pinch_ = std::make_shared<UIPinchGestureRecognizer>();
  pinch_->addTarget([this](UIGestureRecognizer&) { handlePinch(); }, this);
  addGestureRecognizer(pinch_);
}

void UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

void UIScrollView::didMoveToWindow() {
  if (window()) return;
  // Off the screen nothing moves on.
  stopMotion();
  // stopMotion() leaves the tracking mode on while dragging_ is set, so a view removed in mid-drag
  // has to end it here.
  trackingMode_.end();
  tracking_ = dragging_ = decelerating_ = zooming_ = false;
}

// ---- Offset, size and insets ----

void UIScrollView::setContentOffset(CGPoint offset) {
  // An unchanged offset causes no layout and no did-scroll. This overload leaves a running motion
  // alone, which is why tick() can use it for its frames; the overload with `animated` false stops
  // the motion first.
  if (offset == contentOffset()) return;
  CGRect b = bounds();
  b.origin = offset;
  // Keeps a surrounding animation block from animating the change of bounds.
  UIView::performWithoutAnimation([&] { setBounds(b); });
  setNeedsLayout();
  contentOffsetDidChange();
  sendDidScroll();
}

void UIScrollView::sendDidScroll() {
  auto keep = sharedView();
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
  if (!animated) {
    stopMotion();
    setContentOffset(offset);
    return;
  }
  // The target is taken as given, not clamped into the range. Even when it equals the present
  // offset the timer runs its 0.3 s, and did-end-scrolling-animation follows.
  MotionState m;
  m.kind = Motion::Animating;
  m.from = contentOffset();
  m.to = offset;
  startMotion(m);
}

void UIScrollView::setContentSize(CGSize size) {
  if (size == contentSize_) return;
  const bool shrank = size.width < contentSize_.width || size.height < contentSize_.height;
  contentSize_ = size;
  setNeedsLayout();
  // At rest, content that shrank under the offset brings the offset back to its new
  // end (a list reloaded with fewer rows while scrolled down shows its last rows,
  // not empty room below them).
  if (!shrank || tracking_ || dragging_ || decelerating_ || motion_.kind != Motion::None) return;
  // In a view 480 high without insets, content cut from 2000 to 1000 moves an offset of 1520 to
  // 520. Only the far end is checked, so an offset before the start stays.
  const CGPoint hi = maximumContentOffset(), offset = contentOffset();
  if (offset.x > hi.x || offset.y > hi.y) setContentOffset({std::min(offset.x, hi.x), std::min(offset.y, hi.y)});
}

void UIScrollView::setContentInset(UIEdgeInsets insets) {
  if (insets == contentInset_) return;
  contentInset_ = insets;
  setNeedsLayout();
  // At rest, an offset the new insets leave out of range moves back into it: at once,
  // or over the duration of the animation block this change is made in.
  if (tracking_ || dragging_ || decelerating_ || motion_.kind != Motion::None) return;
  CGPoint target = clampedOffset(contentOffset());
  if (target == contentOffset()) return;
  auto* context = ui_internal::currentAnimationContext();
  if (!context || context->duration <= 0) {
    setContentOffset(target);
    return;
  }
  // Settling differs from Animating in two ways: tick() clamps its target again on each frame, and
  // no delegate call marks its end.
  MotionState m;
  m.kind = Motion::Settling;
  m.from = contentOffset();
  m.to = target;
  m.duration = context->duration;
  startMotion(m);
}

void UIScrollView::scrollRectToVisible(CGRect rect, bool animated) {
  CGRect b = bounds();
  CGPoint o = b.origin;
  // The far edge is handled first and the near edge last, so the near edge wins when the rectangle
  // is larger than the view. In a view 100 high at offset 0, a rectangle from 150 to 200 gives
  // 100; one from 50 to 250 gives 150 first, then 50.
  if (CGRectGetMaxX(rect) > o.x + b.size.width) o.x = CGRectGetMaxX(rect) - b.size.width;
  if (rect.origin.x < o.x) o.x = rect.origin.x;
  if (CGRectGetMaxY(rect) > o.y + b.size.height) o.y = CGRectGetMaxY(rect) - b.size.height;
  if (rect.origin.y < o.y) o.y = rect.origin.y;
  o = clampedOffset(o);
  if (o != contentOffset()) setContentOffset(o, animated);
}

void UIScrollView::setScrollEnabled(bool on) {
  scrollEnabled_ = on;
  pan_->setEnabled(on);
}

void UIScrollView::setCanCancelContentTouches(bool on) {
  canCancelContentTouches_ = on;
  pan_->setCancelsTouchesInView(on);
}

CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

CGPoint UIScrollView::maximumContentOffset() const {
  CGPoint lo = minimumContentOffset();
  // The upper end never falls below the lower one, which std::clamp needs in clampedOffset(). With
  // a top inset of 64, content 200 high in a view of 480 would end at -280; it becomes -64, so
  // short content has a single resting offset.
  CGSize b = bounds().size;
  return {std::max(lo.x, contentSize_.width + contentInset_.right - b.width),
          std::max(lo.y, contentSize_.height + contentInset_.bottom - b.height)};
}

CGPoint UIScrollView::clampedOffset(CGPoint o) const {
  CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
  return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

bool UIScrollView::scrollsVertically() const {
  // Content that fits has no range to move in, so such an axis follows a finger only when it is
  // set to bounce always.
  return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool UIScrollView::scrollsHorizontally() const {
  return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

// The result grows ever more slowly and stays below the dimension. In a view 480 high, a pull of
// 100 points past the edge moves the content about 49. The overshoot is a distance, so callers
// pass it without a sign.
CGFloat UIScrollView::rubberBandDistance(CGFloat overshoot, CGFloat dimension) {
  if (dimension <= 0) return 0;
  return (1 - 1 / (overshoot * kRubberBandCoefficient / dimension + 1)) * dimension;
}

CGFloat UIScrollView::overshootForRubberBandDistance(CGFloat distance, CGFloat dimension) {
  // The band never stretches as far as the whole dimension, so no finite pull matches such a
  // distance. Returning here also avoids dividing by zero when the two are equal.
  if (dimension <= 0 || distance >= dimension) return INFINITY;
  return dimension / kRubberBandCoefficient * distance / (dimension - distance);
}

// ---- Dragging ----

void UIScrollView::beginTracking() {
  tracking_ = true;
  // A finger alone stops only a deceleration; an animated offset, a settling or a zoom runs on
  // until a drag or pinch begins.
  if (decelerating_ || motion_.kind == Motion::Decelerating) {
    // A finger stops the content where it is.
    stopMotion();
    decelerating_ = false;
  }
}

void UIScrollView::endTracking() { tracking_ = false; }

CGPoint UIScrollView::dragOffset(CGPoint translation) const {
  // The offset moves against the finger. Subtracting the translation at the drag's start keeps the
  // content from jumping by the distance it took to recognize the pan: from offset 100 with a base
  // of -10, a translation of -30 gives 120.
  CGPoint raw{dragStartOffset_.x - (translation.x - dragBaseTranslation_.x),
              dragStartOffset_.y - (translation.y - dragBaseTranslation_.y)};
  CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
  CGSize size = bounds().size;
  auto axis = [&](CGFloat v, CGFloat min, CGFloat max, CGFloat dim) {
    if (v < min) return bounces_ ? min - rubberBandDistance(min - v, dim) : min;
    if (v > max) return bounces_ ? max + rubberBandDistance(v - max, dim) : max;
    return v;
  };
  // Starting from the present offset leaves an axis that does not scroll, or is locked out, where
  // it is.
  CGPoint o = contentOffset();
  if (scrollsHorizontally() && lockedAxis_ != 2) o.x = axis(raw.x, lo.x, hi.x, size.width);
  if (scrollsVertically() && lockedAxis_ != 1) o.y = axis(raw.y, lo.y, hi.y, size.height);
  return {snapToGrid(o.x), snapToGrid(o.y)};
}

void UIScrollView::handlePan() {
  auto keep = sharedView();
  auto& pan = *pan_;
  switch (pan.state()) {
    case UIGestureRecognizerStateBegan: {
      // Must come before the new tracking mode is entered below: dragging_ is still false here, so
      // this call ends the mode left from an earlier deceleration.
      stopMotion();
      decelerating_ = false;
      dragStartOffset_ = contentOffset();
      dragBaseTranslation_ = pan.translationInView(this);
      lockedAxis_ = 0;
      if (directionalLock_) {
        CGPoint t = dragBaseTranslation_;
        // Equal movement on both axes locks to vertical.
        lockedAxis_ = std::fabs(t.x) > std::fabs(t.y) ? 1 : 2;
      }
      dragging_ = true;
      trackingMode_ = RunLoop::main().enterMode(UITrackingRunLoopMode);
      if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
      if (keyboardDismissMode_ == UIScrollViewKeyboardDismissModeOnDrag) UIKeyboard::shared().dismiss();
      break;
    }
    case UIGestureRecognizerStateChanged:
      setContentOffset(dragOffset(pan.translationInView(this)));
      dragKeyboard(false);
      break;
    case UIGestureRecognizerStateEnded:
      // The last movement is applied before endDrag(), which works out the resting place from the
      // offset it finds.
      setContentOffset(dragOffset(pan.translationInView(this)));
      dragKeyboard(true);
      endDrag();
      break;
    case UIGestureRecognizerStateCancelled:
      // A cancelled pan takes no last movement, yet still ends as a release, so content pulled
      // past an edge springs back.
      dragKeyboard(true);
      endDrag();
      break;
    default:
      break;
  }
}

void UIScrollView::dragKeyboard(bool released) {
  if (keyboardDismissMode_ != UIScrollViewKeyboardDismissModeInteractive) return;
  auto& keyboard = UIKeyboard::shared();
  if (released) {
    // Only a lifted finger that was moving down sends the keyboard away; a cancelled pan passes
    // false whatever its speed.
    const bool down = pan_->state() == UIGestureRecognizerStateEnded && pan_->velocityInView(this).y > 0;
    keyboard.endDrag(down);
    return;
  }
  const UIWindow* w = window();
  const CGPoint finger = pan_->locationInView(nullptr);
  // The window's own origin is added because the window need not start at the top of the screen.
  keyboard.followDrag(finger.y + (w ? w->frame().origin.y : 0));
}

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  if (&recognizer != pan_.get()) return UIView::gestureRecognizerShouldBegin(recognizer);
  if (!scrollEnabled_) return false;
  // A drag that this view cannot follow is left to the views around it.
  CGPoint t = pan_->translationInView(this);
  // An exact diagonal counts as vertical.
  bool horizontal = std::fabs(t.x) > std::fabs(t.y);
  return horizontal ? scrollsHorizontally() : scrollsVertically();
}

CGPoint UIScrollView::releaseTarget(CGPoint velocity) const {
  CGPoint o = contentOffset();
  if (pagingEnabled_) {
    CGSize page = bounds().size;
    auto settle = [&](CGFloat offset, CGFloat start, CGFloat v, CGFloat size, CGFloat max) {
      if (size <= 0) return offset;
      // A quick release turns one page from where the drag began, however far it went; a slow one
      // takes the nearest page. With pages 320 wide and a drag from 320 to 400, a slow release
      // returns to 320 and one at 0.5 points per ms goes to 640.
      CGFloat startPage = std::round(start / size);
      CGFloat p = std::round(offset / size);
      if (v > kPagingVelocity) p = startPage + 1;
      else if (v < -kPagingVelocity) p = startPage - 1;
      // A remainder of at least half a page counts as a page of its own. With pages of 320, a
      // maximum of 1120 gives last page 4, at 1280, which clampedOffset() then brings back to
      // 1120.
      CGFloat last = std::floor((max + size / 2) / size);
      return std::clamp(p, 0.0, std::max(0.0, last)) * size;
    };
    CGPoint hi = maximumContentOffset();
    o.x = settle(o.x, dragStartOffset_.x, velocity.x, page.width, hi.x);
    o.y = settle(o.y, dragStartOffset_.y, velocity.y, page.height, hi.y);
    return clampedOffset(o);
  }
  // Exponential decay: the content travels v / (1000 ln(1/rate)) points.
  CGFloat k = 1 / (-std::log(decelerationRate_));
  CGPoint lo = minimumContentOffset(), hi = maximumContentOffset();
  auto within = [](CGFloat v, CGFloat a, CGFloat b) { return v >= a && v <= b; };
  // At the normal rate of 0.998, k is about 500, so 1 point per ms carries the content about 500
  // points. An axis already out of range gets no travel and only springs back. The rate must lie
  // between 0 and 1, as the logarithm of 1 would make k a division by zero.
  if (within(o.x, lo.x, hi.x)) o.x += velocity.x * k;
  if (within(o.y, lo.y, hi.y)) o.y += velocity.y * k;
  return o;
}

void UIScrollView::endDrag() {
  auto keep = sharedView();
  CGPoint v = pan_->velocityInView(this);
  // The pan reports points per second of the finger; the delegate and releaseTarget() take points
  // per millisecond of the offset, hence the sign and the 1000. A finger moving up at 1200 gives
  // 1.2.
  CGPoint velocity{scrollsHorizontally() && lockedAxis_ != 2 ? -v.x / 1000 : 0,
                   scrollsVertically() && lockedAxis_ != 1 ? -v.y / 1000 : 0};
  // Without paging the resting place follows the range, which may change (insets set
  // on release) while the content moves.
  CGPoint aim = releaseTarget(velocity);
  CGPoint target = clampedOffset(aim);
  // Kept for comparison after the delegate call, to tell whether the delegate chose another
  // target.
  CGPoint requested = target;
  if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, &target);
  bool willDecelerate = !near(target, contentOffset(), 0.01);
  if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
  // Cleared only after the two delegate calls, so isDragging() still answers true within them.
  dragging_ = false;
  if (!willDecelerate) {
    trackingMode_.end();
    return;
  }
  if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  decelerating_ = true;
  MotionState m;
  m.kind = Motion::Decelerating;
  m.from = contentOffset();
  // With paging or a target of the delegate's, the content goes to exactly that offset. Otherwise
  // the motion keeps the unclamped aim, and tick() clamps it to whatever the range is by then.
  m.reclamp = !pagingEnabled_ && target == requested;
  m.to = m.reclamp ? aim : target;
  bool outside = clampedOffset(contentOffset()) != contentOffset();
  m.rate = outside || pagingEnabled_ ? kBounceRate : decelerationRate_;
  if (m.reclamp && !outside && bounces_ && aim != target) {
    // Released inside the range towards an edge it cannot stop before: it runs past
    // the edge by the rubber band of the rest of the way, then springs back.
    CGSize dim = bounds().size;
    auto peak = [](CGFloat aimed, CGFloat edge, CGFloat d) {
      CGFloat excess = aimed - edge;
      // An axis that stays in range has its aim as its edge, so its peak is simply its target. On
      // one aimed at 1500 with the edge at 1000 in a view of 480, the excess of 500 becomes about
      // 175 and the peak about 1175.
      if (excess == 0) return edge;
      return edge + std::copysign(rubberBandDistance(std::fabs(excess), d), excess);
    };
    m.overshoot = true;
    m.peak = {peak(aim.x, target.x, dim.width), peak(aim.y, target.y, dim.height)};
  }
  startMotion(m);
}

// ---- Motion on the clock ----

void UIScrollView::startMotion(MotionState state) {
  // A motion that is replaced ends without its did-end call, since only finishMotion() sends
  // those.
  stopTimer();
  // Only a release's deceleration carries the drag's tracking mode on.
  if (state.kind != Motion::Decelerating && !dragging_) trackingMode_.end();
  if (state.kind == Motion::Decelerating) decelerating_ = true;
  motion_ = state;
  motion_.start = motion_.last = Clock::nowSeconds();
  motion_.at = contentOffset();
  // The timer's block holds the view weakly, so a running motion does not keep it alive.
  std::weak_ptr<UIView> weak = sharedView();
  timer_ = NSTimer::timerWithTimeInterval(kFrameInterval, true, [weak](NSTimer&) {
    if (auto self = weak.lock()) static_cast<UIScrollView&>(*self).tick();
  });
  // The common modes include the tracking mode, so frames keep coming while trackingMode_ is held
  // during a deceleration.
  RunLoop::main().addTimer(timer_, NSRunLoopCommonModes);
}

void UIScrollView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void UIScrollView::stopMotion() {
  stopTimer();
  motion_.kind = Motion::None;
  // During a drag the mode belongs to the drag and stays on until its release is dealt with.
  if (!dragging_) trackingMode_.end();
}

void UIScrollView::tick() {
  auto keep = sharedView();
  double now = Clock::nowSeconds();
  switch (motion_.kind) {
    case Motion::Decelerating: {
      CGPoint to = motion_.reclamp ? clampedOffset(motion_.to) : motion_.to;
      // A motion with overshoot has two phases: first towards the peak past the edge, then, once
      // `returning` is set, back to the clamped target.
      bool running = motion_.overshoot && !motion_.returning;
      CGPoint goal = running ? motion_.peak : to;
      double dt = now - motion_.last;
      motion_.last = now;
      // Moved from elsewhere meanwhile: on from there.
      if (contentOffset() != onScreenPixels(motion_.at)) motion_.at = contentOffset();
      CGPoint o = motion_.at;
      // The rate applies to each millisecond, so a late frame simply covers more of the way. Over
      // 1/60 s, 0.998 keeps about 0.967 of the remaining distance and 0.99 about 0.846. The goal
      // itself is only approached, which is why kRestDistance decides when it is reached.
      CGFloat keepPart = std::pow(motion_.overshoot && motion_.returning ? kBounceRate : motion_.rate, dt * 1000);
      CGPoint next{goal.x - (goal.x - o.x) * keepPart, goal.y - (goal.y - o.y) * keepPart};
      if (running) {
        // The peak is where the content, past the edge, has all but stopped.
        bool outside = clampedOffset(next) != next;
        // A step under half a point turns the content back only when it is past the edge; inside
        // the range it must go on, or it would turn before reaching the edge.
        if (near(next, goal, kRestDistance) || (outside && near(next, o, kRestDistance))) motion_.returning = true;
        motion_.at = next;
        setContentOffset(onScreenPixels(next));
        break;
      }
      if (near(next, to, kRestDistance)) {
        // The exact target is set before the motion finishes, so the last did-scroll comes before
        // did-end-decelerating.
        setContentOffset(to);
        finishMotion();
      } else {
        motion_.at = next;
        setContentOffset(onScreenPixels(next));
      }
      break;
    }
    case Motion::Animating:
    case Motion::Settling: {
      double t = (now - motion_.start) / motion_.duration;
      if (motion_.kind == Motion::Settling) motion_.to = clampedOffset(motion_.to);
      if (t >= 1) {
        // The eased value is 1 here, so the content lands on the target itself, not rounded to
        // pixels as on the frames before.
        setContentOffset(lerpPoint(motion_.from, motion_.to, easeInOut(t)));
        finishMotion();
      } else {
        setContentOffset(onScreenPixels(lerpPoint(motion_.from, motion_.to, easeInOut(t))));
      }
      break;
    }
    case Motion::Zooming: {
      double t = (now - motion_.start) / motion_.duration;
      // Scale and offset share one eased fraction, so they arrive together.
      CGFloat e = easeInOut(t);
      applyZoom(motion_.fromScale + (motion_.toScale - motion_.fromScale) * e, lerpPoint(motion_.from, motion_.to, e));
      if (t >= 1) finishMotion();
      break;
    }
    case Motion::None:
      stopMotion();
      break;
  }
}

void UIScrollView::finishMotion() {
  // Read first, because stopMotion() resets the kind. Stopping before the delegate is called lets
  // it start a new motion from its did-end call without losing it.
  Motion kind = motion_.kind;
  stopMotion();
  auto d = delegate();
  switch (kind) {
    case Motion::Decelerating:
      decelerating_ = false;
      if (d) d->scrollViewDidEndDecelerating(*this);
      break;
    case Motion::Animating:
      if (d) d->scrollViewDidEndScrollingAnimation(*this);
      break;
    case Motion::Zooming:
      zooming_ = false;
      if (d) d->scrollViewDidEndZooming(*this, zoomingView(), zoomScale_);
      break;
    default:
      break;
  }
}

// ---- Zooming ----

UIView* UIScrollView::zoomingView() {
  auto d = delegate();
  // Without a delegate, or a view from it, there is nothing to zoom, and the callers return early
  // on null.
  return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

void UIScrollView::applyZoom(CGFloat scale, CGPoint offset) {
  UIView* view = zoomingView();
  if (!view) return;
  zoomScale_ = scale;
  // The bounds do not change with the transform, so this is the unscaled size. Centring at half
  // the scaled size keeps the view's corner at the content's origin: 300 x 200 at scale 2 has its
  // centre at (300, 200).
  CGSize size = view->bounds().size;
  UIView::performWithoutAnimation([&] {
    view->setTransform(CGAffineTransformMakeScale(scale, scale));
    view->setCenter({size.width * scale / 2, size.height * scale / 2});
  });
  contentSize_ = {size.width * scale, size.height * scale};
  setNeedsLayout();
  if (auto d = delegate()) d->scrollViewDidZoom(*this);
  // Comes after contentSize_ is updated, because the clamp reads the range from it.
  setContentOffset(clampedOffset(offset));
}

void UIScrollView::setZoomScale(CGFloat scale) { setZoomScale(scale, false); }

void UIScrollView::setZoomScale(CGFloat scale, bool animated) {
  UIView* view = zoomingView();
  if (!view) return;
  scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
  // Keep the middle of the visible area where it is on the zoomed content.
  CGSize b = bounds().size;
  // Dividing by the old scale gives the middle in the zooming view's own coordinates. In a view
  // 100 wide at offset 50 and scale 1 the middle is 100; for scale 2 the rectangle runs from 75 to
  // 125, and zoomToRect() arrives at offset 150.
  CGPoint mid{(contentOffset().x + b.width / 2) / zoomScale_, (contentOffset().y + b.height / 2) / zoomScale_};
  CGRect rect{{mid.x - b.width / scale / 2, mid.y - b.height / scale / 2}, {b.width / scale, b.height / scale}};
  zoomToRect(rect, animated);
}

void UIScrollView::zoomToRect(CGRect rect, bool animated) {
  UIView* view = zoomingView();
  if (!view || rect.size.width <= 0 || rect.size.height <= 0) return;
  CGSize b = bounds().size;
  // The smaller ratio lets the whole rectangle fit: 100 x 200 in a view of 300 x 400 gives 2, not
  // 3.
  CGFloat scale = std::min(b.width / rect.size.width, b.height / rect.size.height);
  scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
  CGSize zoomed{view->bounds().size.width * scale, view->bounds().size.height * scale};
  CGPoint offset{CGRectGetMidX(rect) * scale - b.width / 2, CGRectGetMidY(rect) * scale - b.height / 2};
  CGPoint lo = minimumContentOffset();
  // The range is worked out from the zoomed size because contentSize_ still has the old one. The
  // inner max keeps the clamp's bounds in order when the zoomed content is smaller than the view.
  offset.x = std::clamp(offset.x, lo.x, std::max(lo.x, zoomed.width + contentInset_.right - b.width));
  offset.y = std::clamp(offset.y, lo.y, std::max(lo.y, zoomed.height + contentInset_.bottom - b.height));
  if (auto d = delegate()) d->scrollViewWillBeginZooming(*this, view);
  if (!animated) {
    stopMotion();
    applyZoom(scale, offset);
    if (auto d = delegate()) d->scrollViewDidEndZooming(*this, view, zoomScale_);
    return;
  }
  // Stays set until finishMotion() clears it and sends did-end-zooming.
  zooming_ = true;
  MotionState m;
  m.kind = Motion::Zooming;
  m.from = contentOffset();
  m.to = offset;
  m.fromScale = zoomScale_;
  m.toScale = scale;
  startMotion(m);
}

void UIScrollView::handlePinch() {
  auto keep = sharedView();
  UIView* view = zoomingView();
  // Equal limits, as at the start with 1 and 1, leave pinching without effect.
  if (!view || maximumZoomScale_ <= minimumZoomScale_) return;
  auto& pinch = *pinch_;
  switch (pinch.state()) {
    case UIGestureRecognizerStateBegan:
      stopMotion();
      zooming_ = true;
      pinchStartScale_ = zoomScale_;
      if (auto d = delegate()) d->scrollViewWillBeginZooming(*this, view);
      break;
    case UIGestureRecognizerStateChanged: {
      // The pinch's scale counts from its start, so it multiplies the scale kept then: from 2, a
      // pinch of 1.5 asks for 3, and a maximum of 2.5 holds it there.
      CGFloat scale = std::clamp(pinchStartScale_ * pinch.scale(), minimumZoomScale_, maximumZoomScale_);
      // The point under the fingers stays under them.
      CGPoint at = pinch.locationInView(this);
      // Locations in this view include the offset, since that is its bounds origin. At scale 1 and
      // offset 100, fingers at 150 are 50 into the view; scale 2 then needs offset 150 * 2 - 50 =
      // 250. Near an edge the clamp in applyZoom() takes precedence.
      CGPoint onContent{at.x / zoomScale_, at.y / zoomScale_};
      CGPoint inView{at.x - contentOffset().x, at.y - contentOffset().y};
      applyZoom(scale, {onContent.x * scale - inView.x, onContent.y * scale - inView.y});
      break;
    }
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
      zooming_ = false;
      if (auto d = delegate()) d->scrollViewDidEndZooming(*this, view, zoomScale_);
      break;
    default:
      break;
  }
}

bool UIScrollView::scrollToTopFromStatusBar() {
  if (!scrollsToTop_) return false;
  auto d = delegate();
  if (d && !d->scrollViewShouldScrollToTop(*this)) return false;
  // The top is minus the top inset, so -64 for an inset of 64; the horizontal offset stays.
  setContentOffset({contentOffset().x, minimumContentOffset().y}, true);
  if (d) d->scrollViewDidScrollToTop(*this);
  return true;
}
