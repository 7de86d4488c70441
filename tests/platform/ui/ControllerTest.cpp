/*
 * Checks that view controllers get their lifecycle calls in the right order while navigation,
 * presentation and tab containers move them about. Screens and the navigation delegate write into
 * one shared log, so a single comparison covers the order across several objects. The fixture runs
 * on a virtual clock: a test starts a transition, checks the state in mid-flight, then runs the
 * main loop past its duration and checks the end. Shared singletons are reset after each test,
 * which keeps one test's touches and windows out of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace {

using Log = std::vector<std::string>;

// Logs each callback as name, dot, event, with a plus sign when it was animated: "A.willAppear+".
// The log is held by raw pointer and must outlive the screen. Layout passes are counted apart,
// because their number is not fixed and would spoil exact log comparisons.
class Screen : public UIViewController {
 public:
  Screen(std::string name, Log& log) : name_(std::move(name)), log_(&log) {}
  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool a) override { note(a ? "willAppear+" : "willAppear"); }
  void viewDidAppear(bool a) override { note(a ? "didAppear+" : "didAppear"); }
  void viewWillDisappear(bool a) override { note(a ? "willDisappear+" : "willDisappear"); }
  void viewDidDisappear(bool a) override { note(a ? "didDisappear+" : "didDisappear"); }
  void viewDidLayoutSubviews() override { ++layouts; }
  void didReceiveMemoryWarning() override { note("memory"); }
  void didMoveToParentViewController(UIViewController* p) override { note(p ? "moved" : "removed"); }
  int layouts = 0;

 private:
  void note(const std::string& what) { log_->push_back(name_ + "." + what); }
  std::string name_;
  Log* log_;
};

// Writes to the screens' log, so its calls can be placed among theirs. It identifies a controller
// by title, which works because the fixture's screen() sets the title to the screen's name.
class NavDelegate : public UINavigationControllerDelegate {
 public:
  explicit NavDelegate(Log& log) : log_(&log) {}
  void willShowViewController(UINavigationController&, UIViewController& c, bool) override {
    log_->push_back("willShow " + c.title());
  }
  void didShowViewController(UINavigationController&, UIViewController& c, bool) override {
    log_->push_back("didShow " + c.title());
  }

 private:
  Log* log_;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  }
  void TearDown() override {
    // The root goes first, while the clock is still virtual and the singletons are intact, since
    // taking it down can still send callbacks to its screens.
    window->setRootViewController(nullptr);
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  std::shared_ptr<Screen> screen(const std::string& name) {
    auto s = std::make_shared<Screen>(name, log);
    s->setTitle(name);
    return s;
  }
  // Clears the log last, so the load and appearance entries of the root are gone and a test's
  // expected log starts with its own first action.
  void show(const std::shared_ptr<UIViewController>& root) {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    log.clear();
  }
  void tap(CGPoint p) {
    auto& fingers = UITouchInjector::shared();
    int id = fingers.touchDown(p);
    fingers.touchUp(id, p);
    // Gives whatever the tap started, such as an animated pop, time to run before the caller looks
    // at the result.
    RunLoop::main().runFor(0.5);
  }

  // Declared before the window and so destroyed after it: controllers the window still holds may
  // write here through their raw pointer.
  Log log;
  std::shared_ptr<UIWindow> window;
};

TEST_F(ControllerTest, RootAppearsWithItsWindowAndLoadsOnce) {
  auto a = screen("A");
  window->setRootViewController(a);
  // Setting the root loads its view, but the window is not visible yet, so no appearance call is
  // due. They follow once the window is shown.
  EXPECT_EQ(log, (Log{"A.load"}));
  window->makeKeyAndVisible();
  EXPECT_EQ(log, (Log{"A.load", "A.willAppear", "A.didAppear"}));
  EXPECT_EQ(a->view()->superview(), window.get());
  // Layout is done in the display pass, not at the moment the window is shown, so the pass has to
  // run before the counter is read.
  UIViewRunDisplayPass();
  EXPECT_GE(a->layouts, 1);
  EXPECT_EQ(a->view()->nextResponder(), a.get());
}

TEST_F(ControllerTest, PushThenPopTellsBothScreensInPlatformOrder) {
  auto a = screen("A");
  auto b = screen("B");
  auto nav = UINavigationController::withRootViewController(a);
  auto delegate = std::make_shared<NavDelegate>(log);
  nav->setDelegate(delegate);
  show(nav);

  nav->pushViewController(b, true);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_TRUE(nav->isTransitioning());
  // Before any time has passed the "will" calls are out, the leaving screen's first, and the
  // delegate comes after both. The "did" calls wait for the end of the transition.
  EXPECT_EQ(log, (Log{"B.load", "A.willDisappear+", "B.willAppear+", "willShow B"}));
  // The extra 0.05 s carries the loop clearly past the end of the animation, so the closing calls
  // have been made.
  RunLoop::main().runFor(UINavigationController::kTransitionDuration + 0.05);
  EXPECT_EQ(log, (Log{"B.load", "A.willDisappear+", "B.willAppear+", "willShow B", "A.didDisappear+",
                      "B.didAppear+", "B.moved", "didShow B"}));
  // The covered screen stays on the stack, but its view leaves the hierarchy.
  EXPECT_EQ(a->view()->superview(), nullptr);
  EXPECT_EQ(nav->navigationBar()->topItem()->title(), "B");
  EXPECT_FALSE(nav->navigationBar()->backButton()->isHidden());

  log.clear();
  EXPECT_EQ(nav->popViewControllerAnimated(true), b);
  EXPECT_EQ(log, (Log{"B.willDisappear+", "A.willAppear+", "willShow A"}));
  RunLoop::main().runFor(UINavigationController::kTransitionDuration + 0.05);
  EXPECT_EQ(log, (Log{"B.willDisappear+", "A.willAppear+", "willShow A", "B.didDisappear+", "A.didAppear+",
                      "B.removed", "didShow A"}));
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // the root stays
}

TEST_F(ControllerTest, StackOperations) {
  auto a = screen("A"), b = screen("B"), c = screen("C"), d = screen("D");
  auto nav = UINavigationController::withRootViewController(a);
  show(nav);
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  nav->pushViewController(c, false);  // already there
  nav->pushViewController(d, false);
  ASSERT_EQ(nav->viewControllers().size(), 4u);
  EXPECT_EQ(b->navigationController(), nav.get());

  auto popped = nav->popToViewController(b.get(), false);
  // The removed controllers come back in stack order, bottom first, not in the order they would be
  // popped.
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<UIViewController>>{c, d}));
  EXPECT_EQ(nav->topViewController(), b.get());
  EXPECT_TRUE(nav->popToViewController(d.get(), false).empty());  // not on the stack

  log.clear();
  // The stack goes from A, B to A, C. A is covered before and after, so it hears nothing, and C
  // loads no view because its earlier push already did.
  nav->setViewControllers({a, c}, false);
  EXPECT_EQ(log, (Log{"B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear", "B.removed", "C.moved"}));
  EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (std::vector<std::shared_ptr<UIViewController>>{c}));
  EXPECT_EQ(nav->visibleViewController(), a.get());
}

TEST_F(ControllerTest, PushesDuringATransitionEndOnTheLastTop) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto nav = UINavigationController::withRootViewController(a);
  show(nav);
  nav->pushViewController(b, true);
  // Arrives while B is still sliding in. The stack shows C on top at once; the views catch up when
  // the loop runs, and touches must not stay blocked afterwards.
  nav->pushViewController(c, true);
  EXPECT_EQ(nav->topViewController(), c.get());
  RunLoop::main().runFor(1);
  EXPECT_EQ(nav->visibleViewController(), c.get());
  EXPECT_EQ(c->view()->superview() != nullptr, true);
  EXPECT_EQ(b->view()->superview(), nullptr);
  EXPECT_FALSE(UIApplication::sharedApplication().isIgnoringInteractionEvents());
}

TEST_F(ControllerTest, BackButtonAndHiddenBar) {
  auto a = screen("A"), b = screen("B");
  auto nav = UINavigationController::withRootViewController(a);
  show(nav);
  nav->pushViewController(b, false);
  // The bar must be laid out before the button's position is read. Converting to a null view gives
  // window coordinates, which serve as the touch point.
  UIViewRunDisplayPass();
  CGRect back = nav->navigationBar()->backButton()->convertRectToView(nav->navigationBar()->backButton()->bounds(), nullptr);
  tap(CGPointMake(CGRectGetMidX(back), CGRectGetMidY(back)));
  EXPECT_EQ(nav->topViewController(), a.get());
  nav->setNavigationBarHidden(true);
  EXPECT_TRUE(nav->navigationBar()->isHidden());
}

// Answers the recognizer's question whether it may begin, so a test can veto the back swipe.
class SwipeGate : public UIGestureRecognizerDelegate {
 public:
  bool allow = true;
  bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return allow; }
};

TEST_F(ControllerTest, BackSwipeFromTheLeftEdgePopsUnlessTheGateRefuses) {
  auto a = screen("A"), b = screen("B");
  auto nav = UINavigationController::withRootViewController(a);
  auto gate = std::make_shared<SwipeGate>();
  nav->interactivePopGestureRecognizer()->setDelegate(gate);
  show(nav);
  nav->pushViewController(b, false);
  // Ten moves of 20 points, 0.02 s apart: from x = 5 the finger reaches 205 of the window's 320
  // points in 0.2 s. The last second lets the pop, or the slide back, finish.
  auto swipe = [&](CGFloat startX) {
    auto& fingers = UITouchInjector::shared();
    int id = fingers.touchDown(CGPointMake(startX, 300));
    for (int i = 1; i <= 10; ++i) {
      RunLoop::main().runFor(0.02);
      fingers.touchMove(id, CGPointMake(startX + 20 * i, 300));
    }
    fingers.touchUp(id, CGPointMake(startX + 200, 300));
    RunLoop::main().runFor(1);
  };
  // The refused swipe comes first because a successful one pops B and leaves nothing to swipe
  // away.
  gate->allow = false;
  swipe(5);
  EXPECT_EQ(nav->topViewController(), b.get());
  gate->allow = true;
  swipe(150);  // not from the edge
  EXPECT_EQ(nav->topViewController(), b.get());
  swipe(5);
  EXPECT_EQ(nav->topViewController(), a.get());
}

TEST_F(ControllerTest, PresentAndDismissWithCompletions) {
  auto a = screen("A"), m = screen("M");
  auto nav = UINavigationController::withRootViewController(a);
  show(nav);
  bool presented = false;
  a->presentViewController(m, true, [&] { presented = true; });
  EXPECT_EQ(a->presentedViewController(), m.get());
  // A asked for the presentation, but the navigation controller that contains it becomes the
  // presenter. Both report M as presented.
  EXPECT_EQ(m->presentingViewController(), nav.get());
  EXPECT_TRUE(m->isBeingPresented());
  EXPECT_FALSE(presented);
  RunLoop::main().runFor(UIViewController::kPresentationDuration + 0.05);
  EXPECT_TRUE(presented);
  // The presented screen's "did" call comes after that of the screen it covers, and dismissal
  // below mirrors the order.
  EXPECT_EQ(log, (Log{"M.load", "A.willDisappear+", "M.willAppear+", "A.didDisappear+", "M.didAppear+"}));
  EXPECT_EQ(m->view()->superview(), window.get());

  auto other = screen("O");
  // The second request is ignored while M is up, and M stays the presented controller.
  a->presentViewController(other, false);  // one presentation at a time
  EXPECT_EQ(nav->presentedViewController(), m.get());

  log.clear();
  bool dismissed = false;
  m->dismissViewControllerAnimated(true, [&] { dismissed = true; });
  RunLoop::main().runFor(UIViewController::kPresentationDuration + 0.05);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(log, (Log{"M.willDisappear+", "A.willAppear+", "M.didDisappear+", "A.didAppear+"}));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(m->view()->superview(), nullptr);
}

// Can refuse a tab choice and records the accepted ones. The raw pointers are kept to compare
// identities and do not keep the controllers alive.
class TabGate : public UITabBarControllerDelegate {
 public:
  bool allow = true;
  std::vector<UIViewController*> selected;
  bool shouldSelectViewController(UITabBarController&, UIViewController&) override { return allow; }
  void didSelectViewController(UITabBarController&, UIViewController& c) override { selected.push_back(&c); }
};

TEST_F(ControllerTest, TabsSelectBadgeAndHideTheBarForPushedScreens) {
  auto home = screen("home"), mine = screen("mine"), detail = screen("detail");
  auto nav = UINavigationController::withRootViewController(home);
  nav->setTabBarItem(std::make_shared<UITabBarItem>("首页", nullptr, nullptr));
  mine->tabBarItem()->setBadgeValue("3");
  auto tabs = std::make_shared<UITabBarController>();
  auto gate = std::make_shared<TabGate>();
  tabs->setDelegate(gate);
  tabs->setViewControllers({nav, mine});
  show(tabs);
  EXPECT_EQ(tabs->selectedIndex(), 0);
  EXPECT_EQ(tabs->tabBar()->badgeTextAtIndex(1), "3");
  EXPECT_EQ(tabs->tabBar()->badgeTextAtIndex(0), std::nullopt);

  gate->allow = false;
  // Takes the path of a user's tap, which asks the delegate first; a refusal leaves the index and
  // the list of selected controllers as they were.
  tabs->userDidSelectTab(1);
  EXPECT_EQ(tabs->selectedIndex(), 0);
  gate->allow = true;
  tabs->userDidSelectTab(1);
  EXPECT_EQ(tabs->selectedIndex(), 1);
  // The log was emptied after the tabs were shown, so "mine.load" here proves that a tab's view is
  // loaded on its first selection. "home" is told through its navigation controller.
  EXPECT_EQ(log, (Log{"mine.load", "home.willDisappear", "mine.willAppear", "home.didDisappear", "mine.didAppear"}));
  EXPECT_EQ(gate->selected, (std::vector<UIViewController*>{mine.get()}));
  // With two tabs the valid indexes are 0 and 1; any other leaves the selection alone.
  tabs->setSelectedIndex(7);  // out of range
  EXPECT_EQ(tabs->selectedIndex(), 1);

  tabs->setSelectedIndex(0);
  // Set before the push, which is when the flag decides whether the tab bar goes.
  detail->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(detail, true);
  RunLoop::main().runFor(1);
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  nav->popViewControllerAnimated(false);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(ControllerTest, MemoryWarningReachesLiveControllers) {
  auto a = screen("A");
  // The controller is in no window and its view was never loaded, as the missing "A.load" shows;
  // being alive is enough to get the warning.
  UIViewController::simulateMemoryWarning();
  EXPECT_EQ(log, (Log{"A.memory"}));
}

}  // namespace
