#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIViewController.h"

class UINavigationController;
class UITabBar;
class UITabBarController;

// Every operation is optional.
class UITabBarControllerDelegate {
 public:
  virtual ~UITabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(UITabBarController&, UIViewController&) { return true; }
  virtual void didSelectViewController(UITabBarController&, UIViewController&) {}
};

// Screens side by side behind a bar of tabs. A tap on a tab asks the delegate, then
// selects the tab and tells the delegate; selecting in code asks no one. The bar
// hides while the selected tab is a navigation stack holding, above its root, a
// screen that asks for it (hidesBottomBarWhenPushed), evaluated whenever that
// stack's top changes or the tab changes.
class UITabBarController : public UIViewController {
 public:
  static constexpr long kNotFound = -1;

  UITabBarController();

  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated = false);
  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return controllers_; }
  long selectedIndex() const { return selected_; }
  void setSelectedIndex(long index);
  UIViewController* selectedViewController() const;
  void setSelectedViewController(const UIViewController* controller);
  UITabBar* tabBar() const { return bar_.get(); }

  std::shared_ptr<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UITabBarControllerDelegate> d) { delegate_ = std::move(d); }

  // What a tap on tab `index` does.
  void userDidSelectTab(size_t index);
  // Hooks of the children.
  void navigationStackDidChange(UINavigationController& nav);
  void tabBarItemsDidChange();

  void loadView() override;
  UIViewController* childViewControllerForStatusBarStyle() const override { return selectedViewController(); }
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override;
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

 private:
  void show(long index);
  void updateTabBarVisibility();
  CGRect childFrame() const;

  std::vector<std::shared_ptr<UIViewController>> controllers_;
  std::shared_ptr<UITabBar> bar_;
  std::shared_ptr<UIView> content_;
  std::weak_ptr<UITabBarControllerDelegate> delegate_;
  long selected_ = kNotFound;
  long shown_ = kNotFound;
};
