#include "platform/ui/UIApplication.h"

#include <algorithm>

#include "platform/ui/UIDevice.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/GestureArena.h"

UIApplication& UIApplication::sharedApplication() {
  // Never destroyed: windows may outlive static destruction order.
  static UIApplication* app = [] {
    auto* a = new UIApplication();
    static std::shared_ptr<UIApplication> holder(a, [](UIApplication*) {});
    return a;
  }();
  return *app;
}

UIWindow* UIApplication::keyWindow() const { return keyWindow_.lock().get(); }

void UIApplication::setKeyWindow(UIWindow& window) {
  auto old = keyWindow_.lock();
  if (old.get() == &window) return;
  if (old) old->resignKeyWindow();
  keyWindow_ = std::static_pointer_cast<UIWindow>(window.sharedView());
  window.becomeKeyWindow();
}

void UIApplication::windowDidChangeVisibility(UIWindow& window) {
  auto shared = std::static_pointer_cast<UIWindow>(window.sharedView());
  if (!shared) return;  // still being constructed
  windows_.erase(std::remove(windows_.begin(), windows_.end(), shared), windows_.end());
  if (!window.isHidden()) {
    auto at = std::upper_bound(windows_.begin(), windows_.end(), window.windowLevel(),
                               [](double level, const auto& w) { return level < w->windowLevel(); });
    windows_.insert(at, shared);
  } else if (keyWindow() == &window) {
    keyWindow_.reset();
    if (!windows_.empty()) setKeyWindow(*windows_.back());
  }
}

UIWindow* UIApplication::windowForTouchAtPoint(double x, double y) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    CGRect f = (*it)->frame();
    CGPoint p{x - f.origin.x, y - f.origin.y};
    if ((*it)->hitTest(p, nullptr)) return it->get();
  }
  return nullptr;
}

void UIApplication::sendEvent(UIEvent& event) {
  if (isIgnoringInteractionEvents()) return;
  UIWindow* target = nullptr;
  for (auto& t : event.allTouches()) {
    if (t->window()) {
      target = t->window();
      break;
    }
  }
  if (target) target->sendEvent(event);
}

bool UIApplication::canOpenURL(const std::string& url) const {
  if (urlHandler_) return urlHandler_(url);
  auto colon = url.find(':');
  return colon != std::string::npos && colon > 0;
}

bool UIApplication::openURL(const std::string& url) {
  opened_.push_back(url);
  return canOpenURL(url);
}

void UIApplication::reset() {
  auto windows = windows_;
  windows_.clear();
  keyWindow_.reset();
  for (auto& w : windows) w->setHidden(true);
  windows_.clear();
  UIKeyboard::shared().reset();
  opened_.clear();
  urlHandler_ = nullptr;
  badge_ = 0;
  networkActivity_ = false;
  statusBarStyle_ = UIStatusBarStyleDefault;
  statusBarHidden_ = false;
  statusBarOrientation_ = UIInterfaceOrientationPortrait;
  UIDevice::currentDevice().reset();
  idleTimerDisabled_ = false;
  ignoring_ = 0;
  state_ = UIApplicationStateActive;
  delegate_.reset();
  ui_internal::GestureArena::shared().clear();
}
