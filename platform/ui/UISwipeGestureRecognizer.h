/*
 * Holds the permitted directions and finger count of a swipe, together with the start point and
 * time that each move is measured against.
 */
#pragma once

#include "platform/ui/UIGestureRecognizer.h"

// One bit each, so that several directions can be permitted at once: Right | Left is 3, and a
// stroke either way is then recognized.
enum UISwipeGestureRecognizerDirection {
  UISwipeGestureRecognizerDirectionRight = 1 << 0,
  UISwipeGestureRecognizerDirectionLeft = 1 << 1,
  UISwipeGestureRecognizerDirectionUp = 1 << 2,
  UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

// Recognizes a quick stroke of `kMinimumDistance` points in one of the permitted
// directions, mostly straight, within `kMaximumDuration` seconds.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;
  static constexpr CGFloat kMinimumDistance = 30;
  static constexpr double kMaximumDuration = 0.5;

  int direction() const { return direction_; }
  void setDirection(int d) { direction_ = d; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  // Counts below 1 become 1, since a swipe needs a finger.
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  bool isDiscrete() const override { return true; }

 private:
  int direction_ = UISwipeGestureRecognizerDirectionRight;
  int touchesRequired_ = 1;
  CGPoint start_;
  // In seconds, from the touch's own timestamp, as kMaximumDuration is compared with the
  // difference.
  double startTime_ = 0;
};
