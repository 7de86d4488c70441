/*
 * Keeps a stack of child controllers and brings the views into line with it afterwards. The stack
 * operations edit stack_, note newcomers in arriving_ and departures in leaving_, then call
 * showTop(), which compares the top of the stack with visible_ and swaps the views, with or
 * without a slide. Each change settles in finishTransition(), which updates visible_ and tells the
 * children about their parent. While a slide runs, transitioning_ holds back further swaps, and
 * changes made meanwhile are caught up at its end. The back swipe ends in an ordinary pop.
 */
#include "platform/ui/UINavigationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"

namespace {

constexpr double kSwipeSettleDuration = 0.2;
// Lifting the finger at a rightward speed above this pops the screen, however short the drag was.
constexpr CGFloat kFlickVelocity = 500;
constexpr CGFloat kUnderlapFraction = 0.3;  // how far the screen below moves while covered

// The navigation controller's own view: asks it before its back swipe begins.
class NavigationContainerView : public UIView {
 public:
  NavigationContainerView(CGRect frame, UINavigationController& owner) : UIView(frame), owner_(&owner) {}
  // Only recognizers attached to this very view are put to the owner; others, and all of them once
  // the owner is gone, may begin.
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override {
    return !owner_ || recognizer.view() != this || owner_->backSwipeShouldBegin(recognizer);
  }
  // The view can outlive its controller, whose destructor calls this so that owner_ is not
  // followed afterwards.
  void forget() { owner_ = nullptr; }

 private:
  UINavigationController* owner_;
};

bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const UIViewController* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& e) { return e.get() == c; });
}

}  // namespace

UINavigationController::UINavigationController() {
  bar_ = std::make_shared<UINavigationBar>();
  backSwipe_ = std::make_shared<UIPanGestureRecognizer>();
  backSwipe_->addTarget([this](UIGestureRecognizer& r) { handleBackSwipe(r); }, this);
}

UINavigationController::~UINavigationController() {
  backSwipe_->removeTarget(this);
  if (isViewLoaded()) {
    if (auto* container = dynamic_cast<NavigationContainerView*>(view())) container->forget();
  }
}

std::shared_ptr<UINavigationController> UINavigationController::withRootViewController(
    std::shared_ptr<UIViewController> root) {
  // The controller must be held by a shared_ptr before its stack changes, because
  // finishTransition() calls shared_from_this(). That is why the root is set here and not in a
  // constructor.
  auto nav = std::make_shared<UINavigationController>();
  if (root) nav->setViewControllers({std::move(root)}, false);
  return nav;
}

void UINavigationController::loadView() {
  CGRect frame = UIScreen::mainScreen().bounds();
  auto container = std::make_shared<NavigationContainerView>(frame, *this);
  container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  container->setBackgroundColor(UIColor::whiteColor());
  content_ = std::make_shared<UIView>(container->bounds());
  content_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  container->addSubview(content_);
  bar_->setFrame(CGRectMake(0, kStatusBarHeight, frame.size.width, UINavigationBar::kHeight));
  bar_->setHidden(barHidden_);
  std::weak_ptr<UINavigationController> weak = std::static_pointer_cast<UINavigationController>(shared_from_this());
  bar_->setBackAction([weak] {
    if (auto self = weak.lock()) self->popViewControllerAnimated(true);
  });
  container->addSubview(bar_);
  container->addGestureRecognizer(backSwipe_);
  // showTop() does its view work only once the view is loaded and content_ exists, so it comes
  // after setView(). It puts in the top screen of a stack that was filled before loading.
  setView(container);
  showTop(false);
}

UINavigationBar* UINavigationController::navigationBar() { return bar_.get(); }

UIPanGestureRecognizer* UINavigationController::interactivePopGestureRecognizer() { return backSwipe_.get(); }

// visible_ changes only in finishTransition(), so during a slide this is still the old screen, and
// before the view has loaded it is nullptr.
UIViewController* UINavigationController::visibleViewController() const {
  if (auto* presented = presentedViewController()) return presented;
  return visible_.lock().get();
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == barHidden_) return;
  barHidden_ = hidden;
  if (!animated) {
    bar_->setHidden(hidden);
    return;
  }
  // The bar has to be unhidden for either fade to be seen. The completion sets alpha back to 1, so
  // that a later unanimated show does not bring up a transparent bar.
  bar_->setHidden(false);
  bar_->setAlpha(hidden ? 1 : 0);
  std::weak_ptr<UINavigationBar> weakBar = bar_;
  UIView::animateWithDuration(
      UINavigationController::kTransitionDuration, 0, 0, [weakBar, hidden] {
        if (auto b = weakBar.lock()) b->setAlpha(hidden ? 0 : 1);
      },
      [weakBar, hidden](bool) {
        if (auto b = weakBar.lock()) {
          b->setHidden(hidden);
          b->setAlpha(1);
        }
      });
}

void UINavigationController::adopt(const std::shared_ptr<UIViewController>& controller) {
  addChildViewController(controller);
  controller->setMovingToParent(true);
  arriving_.push_back(controller);
}

// Only announces the departure. leaving_ keeps the controllers alive while their views slide out,
// even if the caller drops the returned pointers; finishTransition() removes them from their
// parent.
void UINavigationController::release(std::vector<std::shared_ptr<UIViewController>> controllers) {
  for (auto& c : controllers) {
    c->willMoveToParentViewController(nullptr);
    c->setMovingFromParent(true);
    leaving_.push_back(c);
  }
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) {
  if (!controller || contains(stack_, controller.get())) return;
  if (dynamic_cast<UINavigationController*>(controller.get())) {
    Log::warning("UINavigationController: a navigation controller cannot be pushed");
    return;
  }
  adopt(controller);
  stack_.push_back(controller);
  showTop(animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  release({popped});
  showTop(animated);
  return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const UIViewController* controller, bool animated) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [controller](const auto& c) { return c.get() == controller; });
  // Nothing is popped when the controller is already on top. For [A, B, C, D] and B, the result is
  // [C, D], lowest first.
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack_.end());
  stack_.erase(it + 1, stack_.end());
  release(popped);
  showTop(animated);
  return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front().get(), animated);
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
  std::vector<std::shared_ptr<UIViewController>> unique;
  for (auto& c : controllers) {
    if (c && !contains(unique, c.get()) && !dynamic_cast<UINavigationController*>(c.get())) unique.push_back(c);
  }
  std::vector<std::shared_ptr<UIViewController>> removed;
  for (auto& c : stack_) {
    if (!contains(unique, c.get())) removed.push_back(c);
  }
  // Newcomers are judged against the old stack, so this must run before stack_ is replaced. Going
  // from [A, B] to [B, C] adopts C, releases A and leaves B untouched.
  for (auto& c : unique) {
    if (!contains(stack_, c.get())) adopt(c);
  }
  stack_ = std::move(unique);
  release(removed);
  showTop(animated);
}

CGRect UINavigationController::contentFrame() const { return content_ ? content_->bounds() : CGRectZero; }

// The bar still follows its previous item pointers inside setItems(), so popped controllers must
// live until this has run; leaving_ sees to that.
void UINavigationController::refreshBar() {
  std::vector<UINavigationItem*> items;
  for (auto& c : stack_) items.push_back(&c->navigationItem());
  bar_->setItems(std::move(items));
}

void UINavigationController::showTop(bool animated) {
  refreshBar();
  if (!isViewLoaded() || !content_) {
    // Nothing is shown yet: the children settle at once.
    finishTransition(nullptr, nullptr, false, false);
    return;
  }
  // Further changes only set a flag, so several of them during one slide lead to a single
  // unanimated update to whatever is on top at its end.
  if (transitioning_) {
    pendingUpdate_ = true;
    return;
  }
  auto to = stack_.empty() ? nullptr : stack_.back();
  auto from = visible_.lock();
  // The top can stay the same when only lower screens changed; the children added or removed still
  // have to be settled.
  if (to == from) {
    finishTransition(from, to, false, false);
    return;
  }
  const bool onScreen = isVisible();
  // The direction follows from whether the old screen is still on the stack. From [A, B], pushing
  // C leaves B there, so it is a push; popping B does not, so it is a pop. Replacing [A] by [C]
  // also slides as a pop.
  const bool push = from && contains(stack_, from.get());
  animated = animated && onScreen && from && to;
  if (to) to->loadViewIfNeeded();
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) to->beginAppearanceTransition(true, animated);
    if (auto d = delegate(); d && to) d->willShowViewController(*this, *to, animated);
  }
  const CGRect frame = contentFrame();
  if (to) {
    UIView* toView = to->view();
    toView->setFrame(frame);
    toView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    if (push || !from) content_->addSubview(to->sharedViewHandle());
    else content_->insertSubviewBelow(to->sharedViewHandle(), from->view());
  }
  if (!animated) {
    finishTransition(from, to, false, onScreen);
    return;
  }
  transitioning_ = true;
  UIApplication::sharedApplication().beginIgnoringInteractionEvents();
  const CGFloat w = frame.size.width;
  auto toView = to->sharedViewHandle();
  auto fromView = from->sharedViewHandle();
  // At a width of 320, a push moves the new screen from x = 320 to 0 and the old one to -96; a pop
  // moves the lower screen from -96 to 0 and the old one to 320. The old view starts from its
  // current frame, so a released back swipe carries on from where the finger left it.
  toView->setFrame(CGRectOffset(frame, push ? w : -w * kUnderlapFraction, 0));
  CGRect fromEnd = CGRectOffset(frame, push ? -w * kUnderlapFraction : w, 0);
  std::weak_ptr<UINavigationController> weakSelf =
      std::static_pointer_cast<UINavigationController>(shared_from_this());
  UIView::animateWithDuration(
      kTransitionDuration, 0, UIViewAnimationOptionCurveEaseInOut,
      [&toView, &fromView, frame, fromEnd] {
        toView->setFrame(frame);
        fromView->setFrame(fromEnd);
      },
      [weakSelf, weakFrom = std::weak_ptr<UIViewController>(from), weakTo = std::weak_ptr<UIViewController>(to),
       onScreen](bool) {
        // Balances the begin call above, and so comes before the check whether the controller
        // still exists.
        UIApplication::sharedApplication().endIgnoringInteractionEvents();
        if (auto self = weakSelf.lock()) self->finishTransition(weakFrom.lock(), weakTo.lock(), true, onScreen);
      });
}

void UINavigationController::finishTransition(const std::shared_ptr<UIViewController>& from,
                                              const std::shared_ptr<UIViewController>& to, bool animated,
                                              bool onScreen) {
  // The callbacks below may drop the last outside reference to this controller.
  auto keep = shared_from_this();
  transitioning_ = false;
  if (from && from != to && from->isViewLoaded() && from->view()->superview() == content_.get()) {
    from->view()->removeFromSuperview();
    from->view()->setFrame(contentFrame());
  }
  if (content_) visible_ = to;
  if (onScreen) {
    if (from && from != to) from->endAppearanceTransition();
    if (to && from != to) to->endAppearanceTransition();
  }
  // Both lists are emptied into locals before their callbacks run, since a callback may push or
  // pop and so add to the members. Departures go first: a screen pushed and popped within one
  // slide has lost its parent by the time the arrivals are told, and is skipped.
  auto leaving = std::move(leaving_);
  leaving_.clear();
  for (auto& c : leaving) {
    if (contains(stack_, c.get())) continue;  // pushed back before the transition ended
    c->removeFromParentViewController();
    c->setMovingFromParent(false);
  }
  auto arriving = std::move(arriving_);
  arriving_.clear();
  for (auto& w : arriving) {
    if (auto c = w.lock(); c && c->parentViewController() == this) {
      c->didMoveToParentViewController(this);
      c->setMovingToParent(false);
    }
  }
  if (onScreen && to && from != to) {
    if (auto d = delegate()) d->didShowViewController(*this, *to, animated);
  }
  if (auto* tabs = tabBarController()) tabs->navigationStackDidChange(*this);
  if (pendingUpdate_) {
    // Cleared before the call, because showTop(false) comes back into this method and would
    // otherwise repeat without end.
    pendingUpdate_ = false;
    showTop(false);
  }
}

bool UINavigationController::backSwipeShouldBegin(UIGestureRecognizer& recognizer) {
  if (&recognizer != backSwipe_.get() || stack_.size() < 2 || transitioning_ || !isViewLoaded()) return false;
  CGPoint location = backSwipe_->locationInView(view());
  CGPoint moved = backSwipe_->translationInView(view());
  // Position minus movement gives where the finger went down: at x = 45 after moving 20 it started
  // at 25, within the 30-point edge; at 60 after 20 it started at 40 and is refused. The movement
  // must also be rightward and more horizontal than vertical.
  return location.x - moved.x <= kBackSwipeEdge && moved.x > 0 && std::fabs(moved.x) > std::fabs(moved.y);
}

void UINavigationController::handleBackSwipe(UIGestureRecognizer& recognizer) {
  auto top = visible_.lock();
  if (!top || !top->isViewLoaded() || transitioning_) return;
  auto topView = top->sharedViewHandle();
  const CGRect frame = contentFrame();
  // Clamped at 0, so the screen cannot be dragged to the left of its place.
  const CGFloat moved = std::max<CGFloat>(0, backSwipe_->translationInView(view()).x);
  switch (recognizer.state()) {
    case UIGestureRecognizerStateBegan:
    case UIGestureRecognizerStateChanged:
      topView->setFrame(CGRectOffset(frame, moved, 0));
      break;
    case UIGestureRecognizerStateEnded:
      // At a width of 320 the drag has to exceed about 106.7 points unless the flick is fast
      // enough.
      if (moved > frame.size.width / 3 || backSwipe_->velocityInView(view()).x > kFlickVelocity) {
        popViewControllerAnimated(true);
        break;
      }
      [[fallthrough]];
    // Reached by a drag that was too short and by the remaining states, such as a cancelled swipe:
    // the screen slides back into place.
    default:
      UIView::animateWithDuration(kSwipeSettleDuration, [topView, frame] { topView->setFrame(frame); });
      break;
  }
}

// Orientation questions go to the top screen, even while a slide is still showing the one before;
// an empty stack gives the base class's answer.
unsigned UINavigationController::supportedInterfaceOrientations() const {
  auto* top = topViewController();
  return top ? top->supportedInterfaceOrientations() : UIViewController::supportedInterfaceOrientations();
}

bool UINavigationController::shouldAutorotate() const {
  auto* top = topViewController();
  return top ? top->shouldAutorotate() : true;
}

UIInterfaceOrientation UINavigationController::preferredInterfaceOrientationForPresentation() const {
  auto* top = topViewController();
  return top ? top->preferredInterfaceOrientationForPresentation()
             : UIViewController::preferredInterfaceOrientationForPresentation();
}
