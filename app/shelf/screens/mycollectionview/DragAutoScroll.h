#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class CADisplayLink;
class UIScrollView;

// The shelf list's scrolling under a dragged row: a row dragged near the bottom
// edge scrolls the list down, near the top edge up, each display frame by a step
// that grows with the row's depth in the edge band, at most kMaxScrollStep points.
class DragAutoScroll {
 public:
  static constexpr CGFloat kScrollTrigger = 50;
  static constexpr CGFloat kScrollPadding = 0;
  static constexpr CGFloat kMaxScrollStep = 10;
  static constexpr int kNone = 0;
  static constexpr int kUp = 1;
  static constexpr int kDown = 2;

  // `fired` runs on every display frame while the list scrolls.
  explicit DragAutoScroll(std::function<void()> fired) : fired_(std::move(fired)) {}
  ~DragAutoScroll();
  DragAutoScroll(const DragAutoScroll&) = delete;
  DragAutoScroll& operator=(const DragAutoScroll&) = delete;

  // Starts or stops the scrolling for the dragged row's frame `f` in `view`'s
  // content; `groupBand` is the open group's band kept off the bottom edge.
  void decideAutoScroll(const UIScrollView& view, CGRect f, CGFloat groupBand);
  // The step of one frame for the row's frame `f` in a view at offset `o` that
  // shows `visible` points (negative: up).
  CGFloat stepFor(CGRect f, CGFloat o, CGFloat visible) const;
  void stopDisplayLink();
  // Stops, and forgets the direction.
  void stop();
  int scrollDirection() const { return scrollDirection_; }

 private:
  void startDisplayLink();

  std::function<void()> fired_;
  int scrollDirection_ = kNone;
  std::shared_ptr<CADisplayLink> displayLink_;
};
