#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewControllerTransitionCoordinator.h"
#include "platform/ui/internal/GestureArena.h"

UIWindow::UIWindow() : UIWindow(CGRectZero) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame) { UIView::setHidden(true); }

UIResponder* UIWindow::nextResponder() const { return &UIApplication::sharedApplication(); }

void UIWindow::setWindowLevel(UIWindowLevel level) {
  level_ = level;
  if (!isHidden()) UIApplication::sharedApplication().windowDidChangeVisibility(*this);
}

void UIWindow::setHidden(bool hidden) {
  if (hidden == isHidden()) return;
  auto root = rootViewController_;
  if (root) root->beginAppearanceTransition(!hidden, false);
  UIView::setHidden(hidden);
  UIApplication::sharedApplication().windowDidChangeVisibility(*this);
  if (root) root->endAppearanceTransition();
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  if (controller == rootViewController_) return;
  const bool visible = !isHidden();
  if (auto old = std::move(rootViewController_)) {
    if (visible) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (visible) old->endAppearanceTransition();
  }
  rootViewController_ = std::move(controller);
  if (!rootViewController_) return;
  auto view = rootViewController_->sharedViewHandle();
  view->setFrame(bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  if (visible) rootViewController_->beginAppearanceTransition(true, false);
  insertSubview(view, 0);
  if (visible) rootViewController_->endAppearanceTransition();
  rotateToSupportedOrientation();
}

UIViewController* UIWindow::orientationController() const {
  UIViewController* decider = rootViewController_.get();
  for (UIViewController* c = decider; c; c = c->presentedViewController()) {
    if (c->isBeingDismissed()) break;
    if (c->modalPresentationStyle() == UIModalPresentationFullScreen) decider = c;
  }
  return decider;
}

std::vector<std::shared_ptr<UIViewController>> UIWindow::shownControllers() const {
  std::vector<std::shared_ptr<UIViewController>> shown;
  for (UIViewController* c = rootViewController_.get(); c; c = c->presentedViewController()) {
    if (c->isBeingDismissed()) break;
    if (c->isViewLoaded() && c->view()->window() == this) shown.push_back(c->sharedController());
  }
  return shown;
}

void UIWindow::setInterfaceOrientation(UIInterfaceOrientation orientation, double duration) {
  if (orientation == orientation_ || orientation == UIInterfaceOrientationUnknown) return;
  auto keep = sharedView();
  const UIInterfaceOrientation from = orientation_;
  const auto shown = shownControllers();
  for (auto& c : shown) {
    c->tellRotation([&](UIViewController& r) { r.willRotateToInterfaceOrientation(orientation, duration); });
  }
  orientation_ = orientation;
  UIApplication::sharedApplication().setStatusBarOrientation(orientation);
  CGRect turned = frame();
  if (UIInterfaceOrientationIsLandscape(from) != UIInterfaceOrientationIsLandscape(orientation)) {
    std::swap(turned.size.width, turned.size.height);
  }
  auto coordinator = std::make_shared<UIViewControllerTransitionCoordinator>(duration);
  for (auto& c : shown) {
    c->tellRotation([&](UIViewController& r) { r.viewWillTransitionToSize(turned.size, *coordinator); });
  }
  auto turn = [this, turned, coordinator] {
    setFrame(turned);
    layoutIfNeeded();
    coordinator->runAnimations();
  };
  std::vector<std::weak_ptr<UIViewController>> told(shown.begin(), shown.end());
  auto finish = [told, from, coordinator](bool) {
    for (auto& weak : told) {
      auto c = weak.lock();
      if (c) c->tellRotation([from](UIViewController& r) { r.didRotateFromInterfaceOrientation(from); });
    }
    coordinator->runCompletions();
  };
  if (duration <= 0) {
    UIView::performWithoutAnimation(turn);
    finish(true);
    return;
  }
  UIView::animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut, turn, finish);
}

void UIWindow::attemptRotationToDeviceOrientation() {
  UIViewController* decider = orientationController();
  const auto wanted = UIInterfaceOrientationForDeviceOrientation(UIDevice::currentDevice().orientation());
  if (!decider || wanted == UIInterfaceOrientationUnknown || wanted == orientation_) return;
  if (!decider->shouldAutorotate() ||
      !UIInterfaceOrientationMaskContains(decider->supportedInterfaceOrientations(), wanted)) {
    return;
  }
  const bool halfTurn = UIInterfaceOrientationIsLandscape(wanted) == UIInterfaceOrientationIsLandscape(orientation_);
  setInterfaceOrientation(wanted, halfTurn ? 2 * kRotationDuration : kRotationDuration);
}

void UIWindow::rotateToSupportedOrientation() {
  UIViewController* decider = orientationController();
  if (!decider) return;
  const unsigned mask = decider->supportedInterfaceOrientations();
  if (mask == 0 || UIInterfaceOrientationMaskContains(mask, orientation_)) return;
  UIInterfaceOrientation target =
      UIInterfaceOrientationForDeviceOrientation(UIDevice::currentDevice().orientation());
  if (!UIInterfaceOrientationMaskContains(mask, target)) target = decider->preferredInterfaceOrientationForPresentation();
  if (!UIInterfaceOrientationMaskContains(mask, target)) {
    for (auto o : {UIInterfaceOrientationPortrait, UIInterfaceOrientationLandscapeRight,
                   UIInterfaceOrientationLandscapeLeft, UIInterfaceOrientationPortraitUpsideDown}) {
      if (UIInterfaceOrientationMaskContains(mask, o)) {
        target = o;
        break;
      }
    }
  }
  setInterfaceOrientation(target, 0);
}

void UIWindow::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void UIWindow::makeKeyWindow() { UIApplication::sharedApplication().setKeyWindow(*this); }

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication().keyWindow() == this; }

namespace {

// Who gets a new touch: the recognizers of the hit view and of its ancestors.
void collectRecognizers(UITouch& touch, UIView* hit) {
  auto& list = touch.mutableRecognizers();
  list.clear();
  for (UIView* v = hit; v; v = v->superview()) {
    for (auto& r : v->gestureRecognizers()) {
      if (!r->isEnabled()) continue;
      auto d = r->delegate();
      if (d && !d->shouldReceiveTouch(*r, touch)) continue;
      list.push_back(r);
    }
  }
}

bool touchesAnotherExclusiveView(const UITouch& touch, const UIEvent& event) {
  UIView* view = touch.view();
  for (auto& other : event.allTouches()) {
    if (other.get() == &touch || other->phase() == UITouchPhaseEnded || other->phase() == UITouchPhaseCancelled) continue;
    UIView* ov = other->view();
    if (ov != view && ((view && view->isExclusiveTouch()) || (ov && ov->isExclusiveTouch()))) return true;
  }
  return false;
}

}  // namespace

void UIWindow::sendEvent(UIEvent& event) {
  assert(RunLoop::isMainThread());
  auto keep = sharedView();
  auto& arena = ui_internal::GestureArena::shared();
  UITouchSet changed;
  for (auto& t : event.allTouches()) {
    if (t->phase() == UITouchPhaseStationary) continue;
    if (t->phase() == UITouchPhaseBegan) {
      UIView* hit = hitTest(t->windowLocation(), &event);
      t->setView(hit ? hit->sharedView() : nullptr);
      t->setWindow(std::static_pointer_cast<UIWindow>(keep));
      if (hit && touchesAnotherExclusiveView(*t, event)) {
        t->setView(nullptr);
        t->deliveryCancelled = true;
      }
      if (t->view()) collectRecognizers(*t, t->view());
    }
    if (t->view()) changed.push_back(t);
  }

  for (UITouchPhase phase : {UITouchPhaseBegan, UITouchPhaseMoved, UITouchPhaseEnded, UITouchPhaseCancelled}) {
    // Recognizers first, each with its own touches of this phase.
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers;
    std::map<UIGestureRecognizer*, UITouchSet> byRecognizer;
    for (auto& t : changed) {
      if (t->phase() != phase) continue;
      for (auto& w : t->gestureRecognizers()) {
        auto r = w.lock();
        if (!r) continue;
        if (!byRecognizer.count(r.get())) recognizers.push_back(r);
        byRecognizer[r.get()].push_back(t);
      }
    }
    for (auto& r : recognizers) r->dispatchTouches(phase, byRecognizer[r.get()], &event);
    // Then the views, unless a recognizer holds the delivery back or took the touch.
    for (auto& t : changed) {
      if (t->phase() != phase || t->deliveryCancelled) continue;
      // Held deliveries keep their order: later ones queue behind them.
      if (ui_internal::GestureArena::deliveryDelayed(*t) || arena.isHolding(*t)) arena.hold(t, phase);
      else ui_internal::GestureArena::deliverToView(t, phase);
    }
  }
  arena.settle();
}
