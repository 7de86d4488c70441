#pragma once

#include <memory>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

class NSTimer;
class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;
class UIScrollView;

// Every operation is optional. The calls come in the platform's order: will-begin-
// dragging, did-scroll on every change of the offset (also programmatic and animated
// ones), will-end-dragging with the target offset, did-end-dragging, will-begin-
// decelerating, did-end-decelerating; an animated offset ends with did-end-scrolling-
// animation, a zoom with did-end-zooming.
class UIScrollViewDelegate {
 public:
  virtual ~UIScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(UIScrollView&) {}
  virtual void scrollViewWillBeginDragging(UIScrollView&) {}
  // `velocity` in points per millisecond; the delegate may move `targetContentOffset`.
  virtual void scrollViewWillEndDragging(UIScrollView&, CGPoint velocity, CGPoint* targetContentOffset) {
    (void)velocity;
    (void)targetContentOffset;
  }
  virtual void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) { (void)willDecelerate; }
  virtual void scrollViewWillBeginDecelerating(UIScrollView&) {}
  virtual void scrollViewDidEndDecelerating(UIScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(UIScrollView&) {}
  virtual UIView* viewForZoomingInScrollView(UIScrollView&) { return nullptr; }
  virtual void scrollViewWillBeginZooming(UIScrollView&, UIView*) {}
  virtual void scrollViewDidZoom(UIScrollView&) {}
  virtual void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat scale) { (void)scale; }
  virtual bool scrollViewShouldScrollToTop(UIScrollView&) { return true; }
  virtual void scrollViewDidScrollToTop(UIScrollView&) {}
};

// Deceleration rates: the part of the velocity kept per millisecond.
// What a drag of the content does to the keyboard: nothing, dismiss it as the drag
// begins, or let the finger pull it down (released moving down, it goes).
enum UIScrollViewKeyboardDismissMode {
  UIScrollViewKeyboardDismissModeNone,
  UIScrollViewKeyboardDismissModeOnDrag,
  UIScrollViewKeyboardDismissModeInteractive,
};

inline constexpr CGFloat UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr CGFloat UIScrollViewDecelerationRateFast = 0.99;

// A view whose bounds origin (the content offset) moves over a larger content.
// A pan drags the content; past an edge the content follows the finger with rubber-
// band resistance; on release it decelerates on the clock (frames of 1/60 s) to a
// resting offset, springs back into range or settles on a page. The offset may be
// negative while the content is pulled past its top.
//
// While dragging, offsets are kept on a grid of 1/4096 point, so that an offset the
// finger was meant to reach (say 54 points past the top) is reached exactly.
class UIScrollView : public UIView {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr double kAnimationDuration = 0.3;   // animated offsets and zooms
  static constexpr CGFloat kRubberBandCoefficient = 0.55;
  static constexpr CGFloat kOffsetGrid = 4096;       // steps per point while dragging
  static constexpr CGFloat kPagingVelocity = 0.3;    // points per ms that turn a page
  static constexpr CGFloat kBounceRate = 0.99;       // decay per ms when springing back
  static constexpr CGFloat kRestDistance = 0.5;      // points from the target that count as there

  UIScrollView();
  explicit UIScrollView(CGRect frame);
  ~UIScrollView() override;

  std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate);

  CGPoint contentOffset() const { return bounds().origin; }
  void setContentOffset(CGPoint offset);
  void setContentOffset(CGPoint offset, bool animated);
  CGSize contentSize() const { return contentSize_; }
  virtual void setContentSize(CGSize size);
  UIEdgeInsets contentInset() const { return contentInset_; }
  // Inside an animation block the offset follows into range over the block's duration.
  void setContentInset(UIEdgeInsets insets);
  UIEdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(UIEdgeInsets insets) { indicatorInsets_ = insets; }
  // Scrolls just enough to show the rectangle (content coordinates).
  void scrollRectToVisible(CGRect rect, bool animated);

  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool on) { pagingEnabled_ = on; }
  bool isDirectionalLockEnabled() const { return directionalLock_; }
  void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on);
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool on) { scrollsToTop_ = on; }
  UIScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
  void setKeyboardDismissMode(UIScrollViewKeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
  bool delaysContentTouches() const { return delaysContentTouches_; }
  void setDelaysContentTouches(bool on) { delaysContentTouches_ = on; }
  bool canCancelContentTouches() const { return canCancelContentTouches_; }
  void setCanCancelContentTouches(bool on);
  CGFloat decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(CGFloat rate) { decelerationRate_ = rate; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }

  // A finger is down on the content (it may not have moved yet).
  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  // The offset moves on the clock by itself: decelerating, an animated offset or zoom, or
  // settling back into range; still once it has come to rest.
  bool isMoving() const { return motion_.kind != Motion::None; }

  // Zooming: the delegate's view for zooming is scaled between the two scales.
  CGFloat minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(CGFloat s) { minimumZoomScale_ = s; }
  CGFloat maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(CGFloat s) { maximumZoomScale_ = s; }
  CGFloat zoomScale() const { return zoomScale_; }
  void setZoomScale(CGFloat scale);
  void setZoomScale(CGFloat scale, bool animated);
  // Zooms so that the rectangle (in the zooming view's coordinates) fills the view.
  void zoomToRect(CGRect rect, bool animated);
  bool bouncesZoom() const { return bouncesZoom_; }
  void setBouncesZoom(bool on) { bouncesZoom_ = on; }
  bool isZooming() const { return zooming_; }

  // The tap on the status bar: scrolls to the top, animated, when allowed.
  bool scrollToTopFromStatusBar();

  UIPanGestureRecognizer& panGestureRecognizer() const { return *pan_; }
  UIPinchGestureRecognizer& pinchGestureRecognizer() const { return *pinch_; }

  // The range the offset rests in: (-left inset, -top inset) up to the content's end.
  CGPoint minimumContentOffset() const;
  CGPoint maximumContentOffset() const;
  // The rubber band: how far content pulled `overshoot` points past an edge moves, and
  // the inverse (how far a finger must pull to move it `distance` points).
  static CGFloat rubberBandDistance(CGFloat overshoot, CGFloat dimension);
  static CGFloat overshootForRubberBandDistance(CGFloat distance, CGFloat dimension);

  void didMoveToWindow() override;
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

 protected:
  // The offset changed (before the delegate hears of it); subclasses lay out here.
  virtual void contentOffsetDidChange() {}

 private:
  enum class Motion { None, Decelerating, Animating, Settling, Zooming };
  struct MotionState {
    Motion kind = Motion::None;
    CGPoint from, to;
    CGFloat fromScale = 1, toScale = 1;
    double start = 0, last = 0;
    CGFloat rate = UIScrollViewDecelerationRateNormal;
    bool reclamp = false;  // the target follows the range (insets may change meanwhile)
    // A flick past an edge runs on to `peak` beyond it, then springs back.
    bool overshoot = false;
    bool returning = false;
    CGPoint peak;
    double duration = kAnimationDuration;
    // Where a deceleration has brought the content; the offset shown is that on the
    // screen's pixels, so a moving scroll can be shown by moving pixels.
    CGPoint at;
  };
  void setUp();
  void handlePan();
  void dragKeyboard(bool released);
  void handlePinch();
  void beginTracking();
  void endTracking();
  void endDrag();
  CGPoint dragOffset(CGPoint translation) const;
  // Where a release sends the content: the page, or the projected offset (not clamped).
  CGPoint releaseTarget(CGPoint velocity) const;
  CGPoint clampedOffset(CGPoint offset) const;
  bool scrollsVertically() const;
  bool scrollsHorizontally() const;
  void startMotion(MotionState state);
  void stopMotion();
  void stopTimer();
  void tick();
  void finishMotion();
  void applyZoom(CGFloat scale, CGPoint offset);
  UIView* zoomingView();
  void sendDidScroll();

  friend class ScrollViewPanRecognizer;

  std::weak_ptr<UIScrollViewDelegate> delegate_;
  std::shared_ptr<UIPanGestureRecognizer> pan_;
  std::shared_ptr<UIPinchGestureRecognizer> pinch_;
  std::shared_ptr<NSTimer> timer_;  // motion frames, in the common modes
  // The main loop runs in tracking mode from the start of a drag to the end of its
  // deceleration or bounce.
  RunLoop::ModeScope trackingMode_;
  MotionState motion_;
  CGSize contentSize_;
  UIEdgeInsets contentInset_;
  UIEdgeInsets indicatorInsets_;
  CGPoint dragStartOffset_;
  CGPoint dragBaseTranslation_;
  int lockedAxis_ = 0;  // 0 none, 1 horizontal, 2 vertical
  CGFloat decelerationRate_ = UIScrollViewDecelerationRateNormal;
  CGFloat minimumZoomScale_ = 1;
  CGFloat maximumZoomScale_ = 1;
  CGFloat zoomScale_ = 1;
  CGFloat pinchStartScale_ = 1;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool pagingEnabled_ = false;
  bool directionalLock_ = false;
  bool scrollEnabled_ = true;
  bool scrollsToTop_ = true;
  UIScrollViewKeyboardDismissMode keyboardDismissMode_ = UIScrollViewKeyboardDismissModeNone;
  bool delaysContentTouches_ = true;
  bool canCancelContentTouches_ = true;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool bouncesZoom_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool zooming_ = false;
};
