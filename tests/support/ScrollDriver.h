#pragma once

#include "platform/core/CGGeometry.h"

class UIScrollView;
class UITableView;
class UIView;
struct NSIndexPath;

// Drives a scroll view (and a table view) with fingers on the virtual clock, the
// way a person would: touches go through UITouchInjector and the window, one move
// per frame of 1/60 s. The view must be in a visible window.
//
// Distances are those the content moves: the finger also travels the pan's start
// hysteresis, which the content does not follow.
class ScrollDriver {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr double kHold = 0.2;  // a still finger before lifting: no flick

  explicit ScrollDriver(UIScrollView& view) : view_(view) {}

  // Moves the content by `distance` (positive y: the finger moves down, the offset
  // decreases) over `duration`, then holds still and lifts: no velocity.
  void drag(CGPoint distance, double duration = 0.5);
  // The same, lifting while moving: the content decelerates.
  void flick(CGPoint distance, double duration = 0.1);
  // Puts a finger down, drags the content `distance` points past its top edge
  // (the offset reaches exactly -top inset - distance) and holds still.
  void pullPastTop(CGFloat distance, double duration = 0.5);
  // The same past the bottom edge.
  void pullPastBottom(CGFloat distance, double duration = 0.5);
  // Lifts the finger of a pull.
  void release();
  // Runs the clock until the view rests (no deceleration or animation), at most `limit`.
  void settle(double limit = 5);

 protected:
  CGPoint startPoint() const;  // screen point of the finger
  void down(CGPoint screen);
  void moveTo(CGPoint screen, double duration);
  void up(bool hold);

  UIScrollView& view_;
  int finger_ = -1;
  CGPoint at_;
};

// Rows of a table: tap, swipe to delete, and the reorder handle.
class TableDriver : public ScrollDriver {
 public:
  explicit TableDriver(UITableView& table);
  // Touch down and up on the middle of the row (held `hold` seconds).
  void tapRow(const NSIndexPath& indexPath, double hold = 0.05);
  // A swipe from right to left across the row.
  void swipeRow(const NSIndexPath& indexPath);
  // A swipe from left to right across the row (closes an open one).
  void swipeRowBack(const NSIndexPath& indexPath);
  // A tap on the middle of `view`, a view inside the table (a row's button).
  void tapView(const UIView& view, double hold = 0.05);
  // In editing mode: drags the row's reorder handle by `dy` points and lifts.
  void dragReorderHandle(const NSIndexPath& indexPath, CGFloat dy, double duration = 0.5);
  // A tap on a point of the table (its own coordinates).
  void tapPoint(CGPoint point, double hold = 0.05);

 private:
  CGPoint screenPoint(CGPoint inTable) const;
  UITableView& table_;
};
