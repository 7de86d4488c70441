#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/player/screens/movie/PopPushDelegate.h"
#include "platform/ui/UIViewController.h"

class ToolbarWithTitle;
class UIButton;

// The container of the open-class catalogue: a tab bar along the bottom edge that
// switches between the child screens, one shown at a time above it. The children
// reach the navigation stack through it. Portrait only; main thread only.
class OpenClassRootController : public UIViewController, public PopPushDelegate {
 public:
  static constexpr const char* kScreenName = OpenClassRootRequest::kScreen;
  static constexpr CGFloat kTabBarHeight = 44;

  OpenClassRootController(std::vector<std::shared_ptr<UIViewController>> controllers, std::vector<std::string> titles);
  static std::shared_ptr<OpenClassRootController> initWithControllers(
      std::vector<std::shared_ptr<UIViewController>> controllers, std::vector<std::string> titles);

  // Image file names per child; set before the view loads.
  void setImagesNormal(std::vector<std::string> names) { imagesNormal_ = std::move(names); }
  void setImagesSelected(std::vector<std::string> names) { imagesSelected_ = std::move(names); }
  const std::vector<std::string>& titles() const { return titles_; }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  void popFromRootViewController() override;
  void pushFromRootViewController(const std::shared_ptr<UIViewController>& screen) override;

  void showController(UIButton& button);
  void showSubController(const std::shared_ptr<UIViewController>& child);

  ToolbarWithTitle* tabBar() const { return tabBar_.get(); }
  const std::vector<std::shared_ptr<UIButton>>& tabButtons() const { return tabButtons_; }
  UIButton* currentSelectedButton() const { return currentButton_; }
  UIViewController* currentController() const { return currentController_; }

 protected:
  std::vector<std::shared_ptr<UIViewController>> appearanceChildren() const override;

 private:
  void buildTabBar();
  void layoutTabButtons();

  std::vector<std::shared_ptr<UIViewController>> pendingChildren_;
  std::vector<std::string> titles_;
  std::vector<std::string> imagesNormal_;
  std::vector<std::string> imagesSelected_;
  UIButton* currentButton_ = nullptr;
  UIViewController* currentController_ = nullptr;
  std::shared_ptr<ToolbarWithTitle> tabBar_;
  std::vector<std::shared_ptr<UIButton>> tabButtons_;
};
