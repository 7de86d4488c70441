#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIView.h"

class UINavigationController;
class UITabBarController;
class UIViewControllerTransitionCoordinator;

// How a presented screen arrives and leaves: sliding up from the bottom edge, turning
// over around the vertical axis, or fading in place.
enum UIModalTransitionStyle {
  UIModalTransitionStyleCoverVertical = 0,
  UIModalTransitionStyleFlipHorizontal = 1,
  UIModalTransitionStyleCrossDissolve = 2,
};
// Full screen covers the window: the presenter disappears, and the presented screen
// decides the interface orientation while it is up. Over the current context lays
// the presented view over the presenter's, which stays visible and keeps deciding.
enum UIModalPresentationStyle {
  UIModalPresentationFullScreen = 0,
  UIModalPresentationOverCurrentContext = 6,
};

enum UIRectEdge : unsigned { UIRectEdgeNone = 0, UIRectEdgeTop = 1, UIRectEdgeLeft = 2, UIRectEdgeBottom = 4,
                             UIRectEdgeRight = 8, UIRectEdgeAll = 15 };

// The controller of one screen: it makes its view on first access (loadView, then
// viewDidLoad) and is told when the view appears and disappears, in the platform's
// order: the leaving screen's will-disappear, the arriving screen's will-appear, the
// transition on the clock, then the leaving screen's did-disappear and the arriving
// screen's did-appear. Containers (navigation, tab bar) forward the calls to the
// children whose views they show. Controllers are made with std::make_shared.
class UIViewController : public UIResponder, public UIViewLayoutOwner {
 public:
  using Completion = std::function<void()>;
  static constexpr double kPresentationDuration = 0.3;
  static constexpr const char* kDidReceiveMemoryWarningNotification =
      "UIApplicationDidReceiveMemoryWarningNotification";

  UIViewController();
  ~UIViewController() override;

  std::shared_ptr<UIViewController> sharedController() {
    return std::static_pointer_cast<UIViewController>(shared_from_this());
  }

  // The view, loaded on first access.
  UIView* view();
  std::shared_ptr<UIView> sharedViewHandle();
  void setView(std::shared_ptr<UIView> view);
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Makes the view (the default: a white view of the screen's size).
  virtual void loadView();
  virtual void viewDidLoad() {}

  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // Tells the appearance calls; containers use these for their children.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();
  // Will-appear was told and did-disappear not yet.
  bool isVisible() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }
  bool isMovingToParentViewController() const { return movingTo_; }
  bool isMovingFromParentViewController() const { return movingFrom_; }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  // Orientation answers. The window turns to a new device orientation when the
  // screen on top (the top full-screen presented one, else the root; containers
  // answer for their shown child) autorotates and supports it.
  virtual bool shouldAutorotate() const { return true; }
  virtual unsigned supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskPortrait; }
  virtual UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return UIInterfaceOrientationPortrait;
  }
  virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const {
    return UIInterfaceOrientationMaskContains(supportedInterfaceOrientations(), o);
  }
  // The orientation of the window showing the view (else the status bar's).
  UIInterfaceOrientation interfaceOrientation() const;
  // Asks every visible window to turn to the device's orientation, for screens
  // whose answers above have changed.
  static void attemptRotationToDeviceOrientation();

  // Told while the window turns, in this order: will-rotate, will-transition to the
  // new size, the layout pass (inside the turn's animation), did-rotate when the turn
  // has ended. Containers pass the calls on to the children they show unless
  // shouldAutomaticallyForwardRotationMethods() answers false.
  virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation o, double duration) {
    (void)o;
    (void)duration;
  }
  virtual void viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator) {
    (void)size;
    (void)coordinator;
  }
  virtual void didRotateFromInterfaceOrientation(UIInterfaceOrientation from) { (void)from; }
  virtual bool shouldAutomaticallyForwardRotationMethods() const { return true; }

  virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyleDefault; }
  virtual bool prefersStatusBarHidden() const { return false; }
  // The child whose answers stand for this controller's (containers: the shown child).
  virtual UIViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
  // Applies the status bar answers of the screen on top of the key window.
  void setNeedsStatusBarAppearanceUpdate();

  // Title and bar items.
  const std::string& title() const { return title_; }
  virtual void setTitle(const std::string& title);
  UINavigationItem& navigationItem() { return navigationItem_; }
  const std::shared_ptr<UITabBarItem>& tabBarItem();
  void setTabBarItem(std::shared_ptr<UITabBarItem> item);
  virtual bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
  virtual void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }
  unsigned edgesForExtendedLayout() const { return edges_; }
  void setEdgesForExtendedLayout(unsigned edges) { edges_ = edges; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool on) { adjustsInsets_ = on; }
  CGSize preferredContentSize() const { return preferredContentSize_; }
  void setPreferredContentSize(CGSize size) { preferredContentSize_ = size; }

  // Children.
  UIViewController* parentViewController() const { return parent_.lock().get(); }
  const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(const std::shared_ptr<UIViewController>& child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(UIViewController* parent) { (void)parent; }
  virtual void didMoveToParentViewController(UIViewController* parent) { (void)parent; }
  // The nearest container of that kind among this controller and its ancestors.
  UINavigationController* navigationController() const;
  UITabBarController* tabBarController() const;

  // Modal presentation in the style of the presented controller; the completion runs
  // when the transition has ended (at once without animation). A full-screen screen
  // whose orientations exclude the window's turns the window at once to one it
  // supports (the device's, else its preferred one) before it arrives; when it is
  // dismissed the window turns
  // back to one the screens below support, and they are told, before they reappear.
  // presentedViewController() names the presented screen from the start, so a screen
  // sees a presentation that is still arriving (isBeingPresented()).
  void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                             Completion completion = {});
  // Dismisses what this controller presents or, when it presents nothing, itself.
  void dismissViewControllerAnimated(bool animated, Completion completion = {});
  UIViewController* presentedViewController() const;
  UIViewController* presentingViewController() const;
  UIModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(UIModalTransitionStyle style) { transitionStyle_ = style; }
  UIModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(UIModalPresentationStyle style) { presentationStyle_ = style; }

  UIResponder* nextResponder() const override;

  // Sends didReceiveMemoryWarning to every live controller and posts the notification.
  static void simulateMemoryWarning();

  // Values that extensions of the controller classes attach to a controller; they
  // live as long as the controller. An empty value removes the key.
  void setAssociatedValue(const std::string& key, std::any value);
  const std::any* associatedValue(const std::string& key) const;

  void ownedViewWillLayoutSubviews() override { viewWillLayoutSubviews(); }
  void ownedViewDidLayoutSubviews() override { viewDidLayoutSubviews(); }

 protected:
  // The children whose views are shown now and so share this controller's appearance.
  virtual std::vector<std::shared_ptr<UIViewController>> appearanceChildren() const;
  void setMovingToParent(bool moving) { movingTo_ = moving; }
  void setMovingFromParent(bool moving) { movingFrom_ = moving; }
  bool isAppearingOrAppeared() const { return isVisible(); }

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  friend class UINavigationController;
  friend class UITabBarController;
  friend class UIWindow;
  UIViewController* rootAncestor();
  // Calls `tell` on this controller and, while forwarding is on, on the shown children.
  void tellRotation(const std::function<void(UIViewController&)>& tell);
  UIWindow* presentationWindow();
  void finishDismissal(const std::shared_ptr<UIViewController>& presented, Completion completion);

  std::shared_ptr<UIView> view_;
  std::weak_ptr<UIViewController> parent_;
  std::vector<std::shared_ptr<UIViewController>> children_;
  std::vector<std::weak_ptr<UIViewController>> forwarded_;  // children told with this controller
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  std::string title_;
  UINavigationItem navigationItem_;
  std::shared_ptr<UITabBarItem> tabBarItem_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  bool loading_ = false;
  bool hidesBottomBar_ = false;
  bool movingTo_ = false;
  bool movingFrom_ = false;
  std::map<std::string, std::any> associated_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  UIModalTransitionStyle transitionStyle_ = UIModalTransitionStyleCoverVertical;
  UIModalPresentationStyle presentationStyle_ = UIModalPresentationFullScreen;
  bool adjustsInsets_ = true;
  unsigned edges_ = UIRectEdgeAll;
  CGSize preferredContentSize_;
};
