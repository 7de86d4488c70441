#include "tests/support/UIDriver.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"

UIDriver::UIDriver(const DeviceProfile& profile) {
  Clock::useVirtual();
  RunLoop::main().reset();
  UIApplication::sharedApplication().reset();
  UITouchInjector::shared().reset();
  DeviceProfile::setCurrent(profile);
  window_ = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
  window_->setBackgroundColor(UIColor::whiteColor());
  window_->makeKeyAndVisible();
}

UIDriver::~UIDriver() {
  UITouchInjector::shared().reset();
  UIApplication::sharedApplication().reset();
  RunLoop::main().reset();
  window_.reset();
  RunLoop::main().reset();
  DeviceProfile::reset();
  Clock::useReal();
}

void UIDriver::driveWindow(std::shared_ptr<UIWindow> window) {
  if (!window || window == window_) return;
  window_->setHidden(true);
  window_ = std::move(window);
}

void UIDriver::advance(double seconds) { RunLoop::main().runFor(seconds); }

CGPoint UIDriver::screenCenterOf(const UIView& view) {
  CGRect b = view.bounds();
  CGPoint p = view.convertPointToView(CGRectGetCenter(b), nullptr);
  if (UIWindow* w = view.window()) {
    CGRect f = w->frame();
    p.x += f.origin.x;
    p.y += f.origin.y;
  }
  return p;
}

void UIDriver::tap(CGPoint p) {
  auto& in = UITouchInjector::shared();
  int id = in.touchDown(p);
  advance(0.05);
  in.touchUp(id, p);
}

void UIDriver::tap(const UIView& view) { tap(screenCenterOf(view)); }

void UIDriver::doubleTap(CGPoint p) {
  tap(p);
  advance(0.1);
  tap(p);
}

void UIDriver::doubleTap(const UIView& view) { doubleTap(screenCenterOf(view)); }

void UIDriver::longPress(CGPoint p, double duration) {
  auto& in = UITouchInjector::shared();
  int id = in.touchDown(p);
  advance(duration);
  in.touchUp(id, p);
}

void UIDriver::longPress(const UIView& view, double duration) { longPress(screenCenterOf(view), duration); }

void UIDriver::drag(const UIView& view, CGFloat dx, CGFloat dy, double duration, int steps) {
  CGPoint c = screenCenterOf(view);
  drag(c, {c.x + dx, c.y + dy}, duration, steps);
}

void UIDriver::pinch(const UIView& view, CGFloat d0, CGFloat d1, double duration, int steps) {
  pinch(screenCenterOf(view), d0, d1, duration, steps);
}

void UIDriver::drag(CGPoint from, CGPoint to, double duration, int steps) {
  auto& in = UITouchInjector::shared();
  steps = std::max(1, steps);
  int id = in.touchDown(from);
  for (int i = 1; i <= steps; ++i) {
    advance(duration / steps);
    double t = double(i) / steps;
    in.touchMove(id, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  in.touchUp(id, to);
}

void UIDriver::pinch(CGPoint c, CGFloat d0, CGFloat d1, double duration, int steps) {
  auto& in = UITouchInjector::shared();
  steps = std::max(1, steps);
  auto points = [&](CGFloat d) { return std::vector<CGPoint>{{c.x - d / 2, c.y}, {c.x + d / 2, c.y}}; };
  auto ids = in.touchesDown(points(d0));
  for (int i = 1; i <= steps; ++i) {
    advance(duration / steps);
    in.touchesMove(ids, points(d0 + (d1 - d0) * i / steps));
  }
  in.touchesUp(ids, points(d1));
}

namespace {
void walk(UIView& v, const std::function<void(UIView&)>& f) {
  f(v);
  for (auto& s : v.subviews()) walk(*s, f);
}
}  // namespace

std::vector<UIView*> UIDriver::findViewsByText(const std::string& text) const {
  std::vector<UIView*> out;
  walk(*window_, [&](UIView& v) {
    if (v.displayedText() == text) out.push_back(&v);
  });
  return out;
}

std::vector<UIView*> UIDriver::findViewsByClass(const std::string& name) const {
  std::vector<UIView*> out;
  walk(*window_, [&](UIView& v) {
    if (v.className() == name) out.push_back(&v);
  });
  return out;
}

std::vector<UIView*> UIDriver::findViewsByTag(long tag) const {
  std::vector<UIView*> out;
  walk(*window_, [&](UIView& v) {
    if (v.tag() == tag) out.push_back(&v);
  });
  return out;
}

UIView* UIDriver::findView(const std::string& text) const {
  auto all = findViewsByText(text);
  return all.empty() ? nullptr : all.front();
}

std::string UIDriver::dumpTree(const UIView* root) const {
  std::ostringstream out;
  std::function<void(const UIView&, int)> dump = [&](const UIView& v, int depth) {
    CGRect f = v.frame();
    char frame[96];
    std::snprintf(frame, sizeof frame, "(%g %g; %g %g)", f.origin.x, f.origin.y, f.size.width, f.size.height);
    out << std::string(depth * 2, ' ') << v.className() << ' ' << frame;
    if (v.tag() != 0) out << " tag=" << v.tag();
    std::string text = v.displayedText();
    if (!text.empty()) out << " text=\"" << text << '"';
    if (v.alpha() != 1) out << " alpha=" << v.alpha();
    if (v.isHidden()) out << " hidden";
    out << '\n';
    for (auto& s : v.subviews()) dump(*s, depth + 1);
  };
  dump(root ? *root : *window_, 0);
  return out.str();
}

bool UIDriver::screenshot(const std::string& path, UIView* view) {
  return UIViewWriteSnapshotPNG(view ? *view : *window_, path);
}
