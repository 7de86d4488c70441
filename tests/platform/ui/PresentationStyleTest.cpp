// How presented screens arrive and leave, and what the presented chain answers
// while they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace {

using Log = std::vector<std::string>;

class StyledScreen : public UIViewController {
 public:
  StyledScreen(std::string name, Log& log) : name_(std::move(name)), log_(&log) {}
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }

 private:
  void note(const std::string& what) { log_->push_back(name_ + "." + what); }
  std::string name_;
  Log* log_;
};

class PresentationStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    root = std::make_shared<StyledScreen>("root", log);
    nav = UINavigationController::withRootViewController(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    log.clear();
  }
  void TearDown() override {
    window->setRootViewController(nullptr);
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  static CALayer::Values shown(UIView& view) { return view.layer().presentation(); }

  Log log;
  std::shared_ptr<UIWindow> window;
  std::shared_ptr<StyledScreen> root;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(PresentationStyleTest, CrossDissolveFadesInPlaceAndTheChainNamesTheScreenFromTheStart) {
  auto page = std::make_shared<StyledScreen>("page", log);
  page->setModalTransitionStyle(UIModalTransitionStyleCrossDissolve);
  root->presentViewController(page, true);
  EXPECT_EQ(root->presentedViewController(), page.get());  // asked of a child of the presenter
  EXPECT_EQ(nav->presentedViewController(), page.get());
  EXPECT_TRUE(page->isBeingPresented());

  RunLoop::main().runFor(UIViewController::kPresentationDuration / 2);
  auto half = shown(*page->view());
  EXPECT_EQ(page->view()->frame(), window->bounds());
  EXPECT_EQ(half.position, CGPointMake(160, 284));  // in place, not sliding
  EXPECT_GT(half.opacity, 0.2);
  EXPECT_LT(half.opacity, 0.8);
  RunLoop::main().runFor(UIViewController::kPresentationDuration);
  EXPECT_FALSE(page->isBeingPresented());
  EXPECT_DOUBLE_EQ(shown(*page->view()).opacity, 1);
  EXPECT_EQ(log, (Log{"root.willDisappear", "page.willAppear", "root.didDisappear", "page.didAppear"}));

  page->dismissViewControllerAnimated(true);
  RunLoop::main().runFor(UIViewController::kPresentationDuration / 2);
  EXPECT_LT(shown(*page->view()).opacity, 0.8);
  RunLoop::main().runFor(UIViewController::kPresentationDuration);
  EXPECT_EQ(page->view()->superview(), nullptr);
  EXPECT_DOUBLE_EQ(page->view()->alpha(), 1);  // ready to be shown again
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PresentationStyleTest, AScreenSeesThatThePageItWouldPresentIsAlreadyArriving) {
  auto player = std::make_shared<StyledScreen>("player", log);
  root->presentViewController(player, false);
  auto captcha = std::make_shared<StyledScreen>("captcha", log);
  player->presentViewController(captcha, true);
  // Still arriving, yet already named; a second page is refused.
  ASSERT_EQ(player->presentedViewController(), captcha.get());
  EXPECT_TRUE(player->presentedViewController()->isBeingPresented());
  auto second = std::make_shared<StyledScreen>("second", log);
  player->presentViewController(second, true);
  EXPECT_EQ(player->presentedViewController(), captcha.get());
  EXPECT_EQ(second->presentingViewController(), nullptr);
  RunLoop::main().runFor(1);
  EXPECT_EQ(captcha->presentingViewController(), player.get());

  // Dismissing the player takes the page with it.
  nav->dismissViewControllerAnimated(false);
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(captcha->view()->superview(), nullptr);
}

TEST_F(PresentationStyleTest, FlipTurnsThePresenterAwayThenThePresentedScreenIn) {
  auto back = std::make_shared<StyledScreen>("back", log);
  back->setModalTransitionStyle(UIModalTransitionStyleFlipHorizontal);
  root->presentViewController(back, true);
  RunLoop::main().runFor(UIViewController::kPresentationDuration / 4);
  // First half: the screen below narrows, the new one is edge-on.
  EXPECT_LT(shown(*nav->view()).transform.a, 0.9);
  EXPECT_LT(shown(*back->view()).transform.a, 0.01);
  RunLoop::main().runFor(UIViewController::kPresentationDuration / 2);
  EXPECT_GT(shown(*back->view()).transform.a, 0.1);
  RunLoop::main().runFor(UIViewController::kPresentationDuration);
  EXPECT_TRUE(CGAffineTransformIsIdentity(nav->view()->transform()));
  EXPECT_TRUE(CGAffineTransformIsIdentity(back->view()->transform()));
  EXPECT_EQ(back->view()->frame(), window->bounds());

  back->dismissViewControllerAnimated(true);
  RunLoop::main().runFor(1);
  EXPECT_TRUE(CGAffineTransformIsIdentity(nav->view()->transform()));
  EXPECT_EQ(back->view()->superview(), nullptr);
}

TEST_F(PresentationStyleTest, OverTheCurrentContextTheScreenBelowStaysShown) {
  auto menu = std::make_shared<StyledScreen>("menu", log);
  menu->setModalPresentationStyle(UIModalPresentationOverCurrentContext);
  menu->loadViewIfNeeded();
  menu->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  root->presentViewController(menu, true);
  RunLoop::main().runFor(1);
  EXPECT_EQ(log, (Log{"menu.willAppear", "menu.didAppear"}));
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ(menu->view()->frame(), nav->view()->frame());
  EXPECT_EQ(window->orientationController(), nav.get());  // the screen below still decides

  log.clear();
  menu->dismissViewControllerAnimated(true);
  RunLoop::main().runFor(1);
  EXPECT_EQ(log, (Log{"menu.willDisappear", "menu.didDisappear"}));
  EXPECT_EQ(window->orientationController(), nav.get());
}

}  // namespace
