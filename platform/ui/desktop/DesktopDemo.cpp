/*
 * Builds a two-level navigation stack under one window and lays an alert over it. A single screen
 * class serves both levels: a flag given to its constructor decides whether the loaded view gets a
 * button that pushes a further screen. The window and the alert sit in function statics, so they
 * outlive the call that shows them.
 */
#include "platform/ui/desktop/DesktopDemo.h"

#include <memory>

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

// A screen with a line of text and, optionally, a button that pushes the next one.
class DemoScreen : public UIViewController {
 public:
  DemoScreen(std::string title, std::string text, bool offersNext)
      : text_(std::move(text)), offersNext_(offersNext) {
    setTitle(title);
  }

  void viewDidLoad() override {
    view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
    auto label = std::make_shared<UILabel>(CGRectMake(20, 90, view()->bounds().size.width - 40, 60));
    label->setText(text_);
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setBackgroundColor(UIColor::clearColor());
    view()->addSubview(label);
    // The pushed screen is made with false and stops here, so the chain ends after one push.
    if (!offersNext_) return;
    auto button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->setTitle("打开下一页", UIControlStateNormal);
    button->setFrame(CGRectMake(20, 170, 120, 44));
    // The button lives in this screen's view, so its handler holds the screen weakly; a strong
    // pointer would let the screen keep itself alive through its own button.
    std::weak_ptr<UIViewController> weak = sharedController();
    button->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto self = weak.lock();
          if (!self || !self->navigationController()) return;
          self->navigationController()->pushViewController(
              std::make_shared<DemoScreen>("详情", "这是推入的第二个页面。", false), true);
        },
        UIControlEventTouchUpInside);
    view()->addSubview(button);
  }

 private:
  std::string text_;
  bool offersNext_;
};

}  // namespace

void showDesktopDemo() {
  static std::shared_ptr<UIWindow> window;
  // A second call replaces the window held from the first one.
  window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
  window->setBackgroundColor(UIColor::whiteColor());
  auto nav = UINavigationController::withRootViewController(
      std::make_shared<DemoScreen>("首页", "欢迎使用。点按按钮打开下一页。", true));
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  // Pushed without animation, on top of the root screen set above.
  nav->pushViewController(std::make_shared<DemoScreen>("详情", "这是推入的第二个页面。", false), false);
  static std::shared_ptr<UIAlertView> alert;
  alert = UIAlertView::create("提示", "导航控制器已推入一个页面。", {}, "取消", {"确定"});
  alert->show();
}
