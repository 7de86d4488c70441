#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/CGGeometry.h"

class UITouch;
class UIWindow;

// The source of touches: fingers going down, moving and lifting at screen points,
// turned into events for the window under them. The desktop window feeds it from the
// mouse; tests through the UI driver. Time stamps come from the clock.
class UITouchInjector {
 public:
  static UITouchInjector& shared();
  static constexpr double kMultiTapInterval = 0.35;  // a new touch this soon after a tap counts on
  static constexpr CGFloat kMultiTapDistance = 20;

  // Returns the finger's id (or -1 when no window takes the touch).
  int touchDown(CGPoint screenPoint);
  void touchMove(int id, CGPoint screenPoint);
  void touchUp(int id, CGPoint screenPoint);
  void touchCancel(int id);
  // Several fingers in one event.
  std::vector<int> touchesDown(const std::vector<CGPoint>& points);
  void touchesMove(const std::vector<int>& ids, const std::vector<CGPoint>& points);
  void touchesUp(const std::vector<int>& ids, const std::vector<CGPoint>& points);

  bool hasActiveTouches() const { return !active_.empty(); }
  void reset();

 private:
  struct Finger {
    std::shared_ptr<UITouch> touch;
    std::weak_ptr<UIWindow> window;
  };
  void send(const std::vector<int>& changed);
  CGPoint toWindow(const Finger& f, CGPoint screenPoint) const;

  std::map<int, Finger> active_;
  int nextId_ = 1;
  double lastTapTime_ = -1e9;
  CGPoint lastTapPoint_;
  int lastTapCount_ = 0;
};
