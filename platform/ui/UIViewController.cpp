#include "platform/ui/UIViewController.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/ModalTransition.h"

namespace {

// Every live controller, for memory warnings (main thread only). Never destroyed:
// a controller held by a process-wide holder (the global shelf of the app state)
// leaves the list during static destruction, after a list of static lifetime
// would be gone.
std::vector<UIViewController*>& liveControllers() {
  static auto* list = new std::vector<UIViewController*>;
  return *list;
}

}  // namespace

UIViewController::UIViewController() { liveControllers().push_back(this); }

UIViewController::~UIViewController() {
  auto& list = liveControllers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (view_) view_->setOwningResponder({});
}

UIView* UIViewController::view() { return sharedViewHandle().get(); }

std::shared_ptr<UIView> UIViewController::sharedViewHandle() {
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    if (!view_) UIViewController::loadView();
    loading_ = false;
    viewDidLoad();
  }
  return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
  if (view_) view_->setOwningResponder({});
  view_ = std::move(view);
  if (view_) view_->setOwningResponder(weak_from_this());
}

void UIViewController::loadView() {
  auto v = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
  v->setBackgroundColor(UIColor::whiteColor());
  v->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setView(v);
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::appearanceChildren() const {
  std::vector<std::shared_ptr<UIViewController>> shown;
  if (!view_) return shown;
  for (auto& c : children_) {
    if (c->isViewLoaded() && c->view_->isDescendantOfView(view_.get())) shown.push_back(c);
  }
  return shown;
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  if (isAppearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)) return;
  if (!isAppearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)) return;
  auto keep = shared_from_this();
  appearanceAnimated_ = animated;
  appearance_ = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
  if (isAppearing) {
    loadViewIfNeeded();
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  forwarded_.clear();
  for (auto& child : appearanceChildren()) {
    forwarded_.push_back(child);
    child->beginAppearanceTransition(isAppearing, animated);
  }
}

void UIViewController::endAppearanceTransition() {
  auto keep = shared_from_this();
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    return;
  }
  auto forwarded = std::move(forwarded_);
  forwarded_.clear();
  for (auto& w : forwarded) {
    if (auto child = w.lock()) child->endAppearanceTransition();
  }
}

void UIViewController::setTitle(const std::string& title) {
  title_ = title;
  navigationItem_.setTitle(title);
  if (tabBarItem_ && !tabBarItem_->title()) tabBarItem_->setTitle(title);
}

const std::shared_ptr<UITabBarItem>& UIViewController::tabBarItem() {
  if (!tabBarItem_) {
    tabBarItem_ = std::make_shared<UITabBarItem>();
    if (!title_.empty()) tabBarItem_->setTitle(title_);
  }
  return tabBarItem_;
}

void UIViewController::setTabBarItem(std::shared_ptr<UITabBarItem> item) {
  tabBarItem_ = std::move(item);
  if (auto* tabs = tabBarController()) tabs->tabBarItemsDidChange();
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
  if (!child || child.get() == this) return;
  if (auto* old = child->parentViewController()) {
    if (old == this) return;
    child->removeFromParentViewController();
  }
  child->willMoveToParentViewController(this);
  children_.push_back(child);
  child->parent_ = sharedController();
}

void UIViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  if (!parent) return;
  auto keep = sharedController();
  auto& siblings = parent->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
  parent_.reset();
  didMoveToParentViewController(nullptr);
}

UINavigationController* UIViewController::navigationController() const {
  for (auto* c = parentViewController(); c; c = c->parentViewController()) {
    if (auto* nav = dynamic_cast<UINavigationController*>(c)) return nav;
  }
  return nullptr;
}

UITabBarController* UIViewController::tabBarController() const {
  for (auto* c = parentViewController(); c; c = c->parentViewController()) {
    if (auto* tabs = dynamic_cast<UITabBarController*>(c)) return tabs;
  }
  return nullptr;
}

UIViewController* UIViewController::rootAncestor() {
  UIViewController* c = this;
  while (c->parentViewController()) c = c->parentViewController();
  return c;
}

UIViewController* UIViewController::presentedViewController() const {
  for (const UIViewController* c = this; c; c = c->parentViewController()) {
    if (c->presented_) return c->presented_.get();
  }
  return nullptr;
}

UIViewController* UIViewController::presentingViewController() const {
  for (const UIViewController* c = this; c; c = c->parentViewController()) {
    if (auto p = c->presenting_.lock()) return p.get();
  }
  return nullptr;
}

UIWindow* UIViewController::presentationWindow() {
  if (view_ && view_->window()) return view_->window();
  return UIApplication::sharedApplication().keyWindow();
}

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                                             Completion completion) {
  if (!controller || controller->presenting_.lock() || controller->parentViewController()) return;
  auto presenter = rootAncestor()->sharedController();
  if (presenter->presented_) {
    Log::warning("UIViewController: " + presenter->presented_->view()->className() +
                 " is already presented; a second presentation is refused");
    return;
  }
  UIWindow* window = presenter->presentationWindow();
  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  if (!window) {
    if (completion) completion();
    return;
  }
  auto keepWindow = std::static_pointer_cast<UIWindow>(window->sharedView());
  const bool covers = controller->presentationStyle_ == UIModalPresentationFullScreen;
  // The window stands the way the arriving screen wants before it loads and appears.
  if (covers) window->rotateToSupportedOrientation();
  auto presentedView = controller->sharedViewHandle();
  UIView* presenterView = presenter->isViewLoaded() && presenter->view_->window() == window ? presenter->view_.get()
                                                                                           : nullptr;
  CGRect frame = window->bounds();
  if (!covers && presenterView) frame = presenterView->convertRectToView(presenterView->bounds(), window);
  presentedView->setFrame(frame);
  presentedView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  controller->beingPresented_ = true;
  const bool hidesPresenter = covers && presenter->isVisible();
  if (hidesPresenter) presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  window->addSubview(presentedView);
  auto finish = [weakPresenter = std::weak_ptr<UIViewController>(presenter),
                 weakController = std::weak_ptr<UIViewController>(controller), hidesPresenter, completion](bool) {
    UIApplication::sharedApplication().endIgnoringInteractionEvents();
    auto presenter = weakPresenter.lock();
    auto controller = weakController.lock();
    if (!presenter || !controller) return;
    controller->beingPresented_ = false;
    if (hidesPresenter) presenter->endAppearanceTransition();
    controller->endAppearanceTransition();
    if (completion) completion();
  };
  UIApplication::sharedApplication().beginIgnoringInteractionEvents();
  if (!animated) {
    finish(true);
    return;
  }
  ui_internal::ModalTransition::present(controller->transitionStyle_, *presentedView, presenterView,
                                        kPresentationDuration, finish);
}

void UIViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
  UIViewController* owner = this;
  while (owner && !owner->presented_) owner = owner->parentViewController();
  if (!owner) {
    if (auto* presenting = presentingViewController()) presenting->dismissViewControllerAnimated(animated, completion);
    return;
  }
  auto presenter = owner->sharedController();
  auto presented = presenter->presented_;
  if (presented->beingDismissed_) return;
  // Whatever the presented controller presents goes first, without animation.
  if (presented->presented_) presented->dismissViewControllerAnimated(false);
  auto presentedView = presented->view_;
  UIWindow* window = presentedView ? presentedView->window() : nullptr;
  if (!window) {
    finishDismissal(presented, completion);
    return;
  }
  auto keepWindow = std::static_pointer_cast<UIWindow>(window->sharedView());
  presented->beingDismissed_ = true;
  const bool covered = presented->presentationStyle_ == UIModalPresentationFullScreen;
  UIView* presenterView = presenter->isViewLoaded() && presenter->view_->window() == window ? presenter->view_.get()
                                                                                           : nullptr;
  if (covered) {
    // The screens below get their orientation back before they reappear; the
    // leaving view keeps its own frame while it goes.
    presentedView->setAutoresizingMask(UIViewAutoresizingNone);
    window->rotateToSupportedOrientation();
  }
  const bool presenterReturns = covered && presenterView;
  presented->beginAppearanceTransition(false, animated);
  if (presenterReturns) presenter->beginAppearanceTransition(true, animated);
  auto finish = [weakPresenter = std::weak_ptr<UIViewController>(presenter),
                 weakPresented = std::weak_ptr<UIViewController>(presented), presenterReturns, completion](bool) {
    UIApplication::sharedApplication().endIgnoringInteractionEvents();
    auto presenter = weakPresenter.lock();
    auto presented = weakPresented.lock();
    if (!presenter || !presented) return;
    presented->beingDismissed_ = false;
    if (presented->view_) presented->view_->removeFromSuperview();
    presented->endAppearanceTransition();
    if (presenterReturns) presenter->endAppearanceTransition();
    presenter->finishDismissal(presented, completion);
  };
  UIApplication::sharedApplication().beginIgnoringInteractionEvents();
  if (!animated) {
    finish(true);
    return;
  }
  ui_internal::ModalTransition::dismiss(presented->transitionStyle_, *presentedView, presenterView,
                                        kPresentationDuration, finish);
}

void UIViewController::finishDismissal(const std::shared_ptr<UIViewController>& presented, Completion completion) {
  UIViewController* owner = presented->presenting_.lock().get();
  if (owner && owner->presented_ == presented) owner->presented_.reset();
  presented->presenting_.reset();
  if (completion) completion();
}

UIResponder* UIViewController::nextResponder() const {
  if (view_ && view_->superview()) return view_->superview();
  if (auto parent = parent_.lock()) return parent.get();
  if (auto presenting = presenting_.lock()) return presenting.get();
  return nullptr;
}

UIInterfaceOrientation UIViewController::interfaceOrientation() const {
  if (view_ && view_->window()) return view_->window()->interfaceOrientation();
  return UIApplication::sharedApplication().statusBarOrientation();
}

void UIViewController::attemptRotationToDeviceOrientation() {
  auto windows = UIApplication::sharedApplication().windows();
  for (auto& window : windows) window->attemptRotationToDeviceOrientation();
}

void UIViewController::tellRotation(const std::function<void(UIViewController&)>& tell) {
  auto keep = shared_from_this();
  tell(*this);
  if (!shouldAutomaticallyForwardRotationMethods()) return;
  for (auto& child : appearanceChildren()) child->tellRotation(tell);
}

void UIViewController::setNeedsStatusBarAppearanceUpdate() {
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  UIViewController* top = window ? window->rootViewController().get() : nullptr;
  if (!top) top = this;
  while (true) {
    if (auto* presented = top->presentedViewController()) top = presented;
    else if (auto* child = top->childViewControllerForStatusBarStyle()) top = child;
    else break;
  }
  auto& app = UIApplication::sharedApplication();
  app.setStatusBarStyle(top->preferredStatusBarStyle());
  app.setStatusBarHidden(top->prefersStatusBarHidden());
}

void UIViewController::simulateMemoryWarning() {
  auto list = liveControllers();
  for (auto* c : list) {
    if (std::find(liveControllers().begin(), liveControllers().end(), c) != liveControllers().end()) {
      c->didReceiveMemoryWarning();
    }
  }
  NSNotificationCenter::defaultCenter().postNotificationName(kDidReceiveMemoryWarningNotification);
}

void UIViewController::setAssociatedValue(const std::string& key, std::any value) {
  if (value.has_value()) associated_[key] = std::move(value);
  else associated_.erase(key);
}

const std::any* UIViewController::associatedValue(const std::string& key) const {
  auto it = associated_.find(key);
  return it == associated_.end() ? nullptr : &it->second;
}
