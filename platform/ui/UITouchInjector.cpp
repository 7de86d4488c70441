/*
 * Keeps a table of the fingers that are down and turns presses, moves, lifts and cancels into
 * events for the application. The down, move and up calls first update the touches in that table
 * and then call send, which builds one event per window and afterwards drops finished fingers and
 * marks the rest stationary. Each lift also leaves its time, place and tap count behind for the
 * next press to compare with.
 */
#include "platform/ui/UITouchInjector.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

UITouchInjector& UITouchInjector::shared() {
  static UITouchInjector* injector = new UITouchInjector();
  return *injector;
}

// Only the frame's origin is subtracted: screen point (110, 70) in a window at (100, 50) becomes
// (10, 20). If the window is gone, the point comes back unchanged.
CGPoint UITouchInjector::toWindow(const Finger& f, CGPoint p) const {
  auto w = f.window.lock();
  if (!w) return p;
  CGRect frame = w->frame();
  return {p.x - frame.origin.x, p.y - frame.origin.y};
}

void UITouchInjector::send(const std::vector<int>& changed) {
  (void)changed;
  // One event per window with every finger on it.
  std::map<UIWindow*, UITouchSet> byWindow;
  // Holds the windows strongly, so the raw pointers used as keys stay valid while handlers run.
  std::map<UIWindow*, std::shared_ptr<UIWindow>> windows;
  for (auto& [id, f] : active_) {
    if (auto w = f.window.lock()) {
      byWindow[w.get()].push_back(f.touch);
      windows[w.get()] = w;
    }
  }
  double now = Clock::nowSeconds();
  for (auto& [w, touches] : byWindow) {
    UIEvent event(touches, now);
    UIApplication::sharedApplication().sendEvent(event);
  }
  // Lifted fingers leave; the others stand still until they move again.
  for (auto it = active_.begin(); it != active_.end();) {
    // Read after dispatch, so handlers have seen the final phase before the finger leaves the
    // table.
    auto phase = it->second.touch->phase();
    if (phase == UITouchPhaseEnded || phase == UITouchPhaseCancelled) {
      it = active_.erase(it);
    } else {
      it->second.touch->update(UITouchPhaseStationary, it->second.touch->windowLocation(), now);
      ++it;
    }
  }
}

std::vector<int> UITouchInjector::touchesDown(const std::vector<CGPoint>& points) {
  std::vector<int> ids;
  double now = Clock::nowSeconds();
  for (CGPoint p : points) {
    UIWindow* window = UIApplication::sharedApplication().windowForTouchAtPoint(p.x, p.y);
    if (!window) {
      // Keeps one result per point, in the same order, even for points that hit no window.
      ids.push_back(-1);
      continue;
    }
    Finger f;
    f.window = std::static_pointer_cast<UIWindow>(window->sharedView());
    f.touch = std::make_shared<UITouch>();
    f.touch->setWindow(f.window.lock());
    f.touch->update(UITouchPhaseBegan, toWindow(f, p), now);
    // After a lift at 10.0 s with count 1, a press nearby at 10.3 s gets count 2, but one at 10.4
    // s starts again at 1.
    bool again = now - lastTapTime_ <= kMultiTapInterval &&
                 std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= kMultiTapDistance;
    f.touch->setTapCount(again ? lastTapCount_ + 1 : 1);
    int id = nextId_++;
    active_[id] = f;
    ids.push_back(id);
  }
  send(ids);
  return ids;
}

void UITouchInjector::touchesMove(const std::vector<int>& ids, const std::vector<CGPoint>& points) {
  double now = Clock::nowSeconds();
  for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
    auto it = active_.find(ids[i]);
    if (it != active_.end()) it->second.touch->update(UITouchPhaseMoved, toWindow(it->second, points[i]), now);
  }
  send(ids);
}

void UITouchInjector::touchesUp(const std::vector<int>& ids, const std::vector<CGPoint>& points) {
  double now = Clock::nowSeconds();
  for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
    auto it = active_.find(ids[i]);
    if (it == active_.end()) continue;
    it->second.touch->update(UITouchPhaseEnded, toWindow(it->second, points[i]), now);
    // Recorded at the lift, so the interval runs from lift to next press; a cancelled touch leaves
    // these values alone.
    lastTapTime_ = now;
    lastTapPoint_ = points[i];
    lastTapCount_ = it->second.touch->tapCount();
  }
  send(ids);
}

int UITouchInjector::touchDown(CGPoint p) { return touchesDown({p}).front(); }
void UITouchInjector::touchMove(int id, CGPoint p) { touchesMove({id}, {p}); }
void UITouchInjector::touchUp(int id, CGPoint p) { touchesUp({id}, {p}); }

void UITouchInjector::touchCancel(int id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second.touch->update(UITouchPhaseCancelled, it->second.touch->windowLocation(), Clock::nowSeconds());
  send({id});
}

void UITouchInjector::reset() {
  active_.clear();
  // Far enough back that the next press counts as a first tap. Ids are not restarted, so an old id
  // cannot match a new finger.
  lastTapTime_ = -1e9;
  lastTapCount_ = 0;
}
