#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

class UINavigationBar;
class UINavigationController;
class UIPanGestureRecognizer;

// Every operation is optional.
class UINavigationControllerDelegate {
 public:
  virtual ~UINavigationControllerDelegate() = default;
  virtual void willShowViewController(UINavigationController&, UIViewController&, bool animated) { (void)animated; }
  virtual void didShowViewController(UINavigationController&, UIViewController&, bool animated) { (void)animated; }
};

// A stack of screens with a navigation bar. The stack changes at once; the views
// follow in a transition of kTransitionDuration on the clock (a push slides the new
// screen in from the right, a pop slides the top one out). Pushed children are told
// didMoveToParentViewController when their transition has ended.
//
// The interactive back swipe starts within kBackSwipeEdge points of the left edge,
// when more than one screen is on the stack and no transition runs; the
// recognizer's delegate may refuse it (gestureRecognizerShouldBegin). Lifting the
// finger past a third of the width (or flicking right) pops the top screen.
class UINavigationController : public UIViewController {
 public:
  static constexpr double kTransitionDuration = 0.35;
  static constexpr CGFloat kBackSwipeEdge = 30;
  static constexpr CGFloat kStatusBarHeight = 20;

  UINavigationController();
  ~UINavigationController() override;
  static std::shared_ptr<UINavigationController> withRootViewController(std::shared_ptr<UIViewController> root);

  void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
  // The popped screen, or nullptr when only the root is left.
  std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
  // The popped screens (none when `controller` is not on the stack).
  std::vector<std::shared_ptr<UIViewController>> popToViewController(const UIViewController* controller,
                                                                     bool animated);
  std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated = false);
  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
  UIViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // The screen whose view is shown (the top one once no transition runs).
  UIViewController* visibleViewController() const;

  UINavigationBar* navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  UIPanGestureRecognizer* interactivePopGestureRecognizer();

  std::shared_ptr<UINavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UINavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isTransitioning() const { return transitioning_; }

  void loadView() override;
  UIViewController* childViewControllerForStatusBarStyle() const override { return topViewController(); }
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override;
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

  // For the container view: may the back swipe begin now?
  bool backSwipeShouldBegin(UIGestureRecognizer& recognizer);

 private:
  void adopt(const std::shared_ptr<UIViewController>& controller);
  void release(std::vector<std::shared_ptr<UIViewController>> controllers);
  void showTop(bool animated);
  void finishTransition(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to,
                        bool animated, bool onScreen);
  void refreshBar();
  CGRect contentFrame() const;
  void handleBackSwipe(UIGestureRecognizer& recognizer);

  std::vector<std::shared_ptr<UIViewController>> stack_;
  std::vector<std::shared_ptr<UIViewController>> leaving_;   // popped, their views still shown
  std::vector<std::weak_ptr<UIViewController>> arriving_;    // pushed, didMove not told yet
  std::weak_ptr<UIViewController> visible_;
  std::shared_ptr<UINavigationBar> bar_;
  std::shared_ptr<UIView> content_;
  std::shared_ptr<UIPanGestureRecognizer> backSwipe_;
  std::weak_ptr<UINavigationControllerDelegate> delegate_;
  bool barHidden_ = false;
  bool transitioning_ = false;
  bool pendingUpdate_ = false;
};
