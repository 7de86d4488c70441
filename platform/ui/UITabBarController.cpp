/*
 * Shows one of several child controllers above a tab bar and keeps bar, selection and content in
 * step. selected_ is the chosen tab and may be set before the view exists; shown_ is the child
 * whose view stands in content_, and show brings the second in line with the first. Taps come from
 * the bar through userDidSelectTab, code goes through setSelectedIndex, and both end in show.
 */
#include "platform/ui/UITabBarController.h"

#include <algorithm>

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"

// The bar exists from construction on, so items and selection can be set before the view is
// loaded.
UITabBarController::UITabBarController() { bar_ = std::make_shared<UITabBar>(); }

void UITabBarController::loadView() {
  CGRect frame = UIScreen::mainScreen().bounds();
  auto root = std::make_shared<UIView>(frame);
  root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->setBackgroundColor(UIColor::whiteColor());
  content_ = std::make_shared<UIView>(root->bounds());
  content_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root->addSubview(content_);
  bar_->setFrame(CGRectMake(0, frame.size.height - UITabBar::kHeight, frame.size.width, UITabBar::kHeight));
  std::weak_ptr<UIResponder> weak = weak_from_this();
  // The controller owns the bar and the bar owns this handler, so a strong capture would keep both
  // alive for good.
  bar_->setSelectionHandler([weak](size_t index) {
    if (auto self = weak.lock()) static_cast<UITabBarController*>(self.get())->userDidSelectTab(index);
  });
  root->addSubview(bar_);
  setView(root);
  // Brings in a child that was selected before the view existed.
  show(selected_);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool) {
  // The old view comes down while controllers_ still holds the old children, since shown_ is an
  // index into that list.
  if (isViewLoaded() && shown_ != kNotFound) {
    auto old = controllers_[shown_];
    const bool onScreen = isVisible();
    if (onScreen) old->beginAppearanceTransition(false, false);
    old->view()->removeFromSuperview();
    if (onScreen) old->endAppearanceTransition();
  }
  // Without this reset, show would take an equal index for the child already on screen and leave
  // the new one out.
  shown_ = kNotFound;
  for (auto& c : controllers_) {
    c->willMoveToParentViewController(nullptr);
    c->removeFromParentViewController();
  }
  controllers_.clear();
  for (auto& c : controllers) {
    // Null entries and repeats are dropped, so positions can differ from the argument: {a, a, b}
    // becomes {a, b}, with b at 1.
    if (!c || std::find(controllers_.begin(), controllers_.end(), c) != controllers_.end()) continue;
    addChildViewController(c);
    controllers_.push_back(c);
    c->didMoveToParentViewController(this);
  }
  tabBarItemsDidChange();
  // The clamp turns kNotFound (-1) into 0, so a first list selects its first tab; index 4 with
  // three children becomes 2.
  selected_ = controllers_.empty() ? kNotFound : std::clamp<long>(selected_, 0, static_cast<long>(controllers_.size()) - 1);
  show(selected_);
}

void UITabBarController::tabBarItemsDidChange() {
  std::vector<std::shared_ptr<UITabBarItem>> items;
  for (auto& c : controllers_) items.push_back(c->tabBarItem());
  bar_->setItems(std::move(items));
  if (auto* selected = selectedViewController()) bar_->setSelectedItem(selected->tabBarItem().get());
}

UIViewController* UITabBarController::selectedViewController() const {
  return selected_ == kNotFound ? nullptr : controllers_[selected_].get();
}

void UITabBarController::setSelectedIndex(long index) {
  if (index < 0 || index >= static_cast<long>(controllers_.size())) return;
  selected_ = index;
  show(index);
}

void UITabBarController::setSelectedViewController(const UIViewController* controller) {
  for (size_t i = 0; i < controllers_.size(); ++i) {
    if (controllers_[i].get() == controller) setSelectedIndex(static_cast<long>(i));
  }
}

void UITabBarController::userDidSelectTab(size_t index) {
  if (index >= controllers_.size()) return;
  // The delegate may let go of this controller or replace its children, so both are held until the
  // last call. A tap on the tab already selected takes this path too, and the delegate hears of
  // it.
  auto keep = sharedController();
  auto target = controllers_[index];
  auto d = delegate();
  if (d && !d->shouldSelectViewController(*this, *target)) return;
  setSelectedIndex(static_cast<long>(index));
  if (d) d->didSelectViewController(*this, *target);
}

// Reads the bar's hidden flag, so that flag must be up to date first. Content 568 high leaves 519
// beside a shown bar.
CGRect UITabBarController::childFrame() const {
  CGRect frame = content_ ? content_->bounds() : UIScreen::mainScreen().bounds();
  if (!bar_->isHidden()) frame.size.height -= UITabBar::kHeight;
  return frame;
}

void UITabBarController::show(long index) {
  if (index != kNotFound) bar_->setSelectedItem(controllers_[index]->tabBarItem().get());
  if (!isViewLoaded() || !content_ || index == shown_) {
    updateTabBarVisibility();
    return;
  }
  const bool onScreen = isVisible();
  std::shared_ptr<UIViewController> from = shown_ == kNotFound ? nullptr : controllers_[shown_];
  std::shared_ptr<UIViewController> to = index == kNotFound ? nullptr : controllers_[index];
  if (to) to->loadViewIfNeeded();
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, false);
    if (to) to->beginAppearanceTransition(true, false);
  }
  if (from) from->view()->removeFromSuperview();
  // Set before the visibility update, which resizes the view of the child at shown_; the old child
  // is already out.
  shown_ = index;
  updateTabBarVisibility();
  if (to) {
    to->view()->setFrame(childFrame());
    to->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    content_->addSubview(to->sharedViewHandle());
  }
  if (onScreen) {
    if (from) from->endAppearanceTransition();
    if (to) to->endAppearanceTransition();
  }
}

void UITabBarController::navigationStackDidChange(UINavigationController& nav) {
  // A change in a tab that is not selected can wait: show evaluates the stack when that tab is
  // chosen.
  if (selectedViewController() == &nav) updateTabBarVisibility();
}

void UITabBarController::updateTabBarVisibility() {
  bool hide = false;
  if (auto* nav = dynamic_cast<UINavigationController*>(selectedViewController())) {
    const auto& stack = nav->viewControllers();
    // The root at index 0 does not count, and the screen that asks need not be the top one: it
    // keeps the bar hidden for those pushed above it. An empty stack must not step past its end,
    // hence the 0.
    hide = std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                       [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
  }
  bar_->setHidden(hide);
  if (shown_ != kNotFound && controllers_[shown_]->isViewLoaded()) controllers_[shown_]->view()->setFrame(childFrame());
}

// The selected child decides about rotation here and in the two methods below; with no child the
// base class answers.
unsigned UITabBarController::supportedInterfaceOrientations() const {
  auto* selected = selectedViewController();
  return selected ? selected->supportedInterfaceOrientations() : UIViewController::supportedInterfaceOrientations();
}

bool UITabBarController::shouldAutorotate() const {
  auto* selected = selectedViewController();
  return selected ? selected->shouldAutorotate() : UIViewController::shouldAutorotate();
}

UIInterfaceOrientation UITabBarController::preferredInterfaceOrientationForPresentation() const {
  auto* selected = selectedViewController();
  return selected ? selected->preferredInterfaceOrientationForPresentation()
                  : UIViewController::preferredInterfaceOrientationForPresentation();
}
