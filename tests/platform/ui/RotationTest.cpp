// Device orientation, windows that turn with it, and screens that turn the window
// while they are presented.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIViewControllerTransitionCoordinator.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

using Log = std::vector<std::string>;

// The casts cut off any fraction instead of rounding it, so 568.0 by 320.0 reads "568x320" and a
// side of 319.6 would read "319".
std::string sizeText(CGSize s) {
  return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

// A controller of any kind that writes down its rotation, layout and appearance calls.
template <class Base>
class Recording : public Base {
 public:
  // No orientations: the base class's answer.
  Recording(std::string name, Log& log, unsigned orientations = 0)
      : name_(std::move(name)), log_(&log), orientations_(orientations) {}

  // Zero works as "not set" here, since a mask of no orientations has no use in these tests.
  // Containers are built with zero, so their own base class code answers for them.
  unsigned supportedInterfaceOrientations() const override {
    return orientations_ ? orientations_ : Base::supportedInterfaceOrientations();
  }
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override { return preferred; }
  bool shouldAutomaticallyForwardRotationMethods() const override { return forwards; }

  // std::to_string writes six decimals, so 0.4 becomes "0.400000" and the first three characters
  // leave "0.4". The text is cut, not rounded: 0.35 would be logged as "0.3".
  void willRotateToInterfaceOrientation(UIInterfaceOrientation o, double duration) override {
    note("willRotate " + std::to_string(o) + " " + std::to_string(duration).substr(0, 3));
  }
  // Neither this nor the rotation overrides call Base. The container tests still expect entries
  // from child screens, so passing a turn on to children must not depend on these overrides
  // running the base version.
  void viewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator&) override {
    note("willTransition " + sizeText(size));
  }
  // A layout entry appears only when a layout pass really runs, which makes it a sign that the
  // bounds changed. Tests about call order switch it off through logsLayout.
  void viewDidLayoutSubviews() override {
    if (logsLayout) note("layout " + sizeText(this->view()->bounds().size));
  }
  void didRotateFromInterfaceOrientation(UIInterfaceOrientation from) override {
    note("didRotate " + std::to_string(from));
  }
  // The size is read at the moment of the call, so the entry also proves whether the window had
  // turned before the screen was told it would appear.
  void viewWillAppear(bool) override { note("willAppear " + sizeText(this->view()->bounds().size)); }
  void viewWillDisappear(bool) override { note("willDisappear"); }

  UIInterfaceOrientation preferred = UIInterfaceOrientationPortrait;
  bool forwards = true;
  bool logsLayout = true;

 private:
  // Recorders in one test append to the same log, so the order of entries is the order of calls
  // across controllers, not just within one.
  void note(const std::string& what) { log_->push_back(name_ + " " + what); }
  std::string name_;
  // Not owned. The log must outlive each recorder that points to it.
  Log* log_;
  unsigned orientations_;
};

using TurningScreen = Recording<UIViewController>;

// Clock, run loop, application, notification center and touch injector are shared by the whole
// process, so the fixture puts them in a known state before a test and clears up after it. Turns
// and presentations then move forward when a test runs the loop.
class RotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    UIApplication::sharedApplication().reset();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    // The block captures the fixture itself, so the token has to be kept and the observer removed
    // before the fixture goes away; TearDown does that first.
    notices = NSNotificationCenter::defaultCenter().addObserverForName(
        UIDevice::kOrientationDidChangeNotification, nullptr, [this](const NSNotification&) { ++noticeCount; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(notices);
    window->setRootViewController(nullptr);
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  // The display pass gets the first layout over with, and clearing the log afterwards drops the
  // entries of the first appearance. Expected logs in the tests therefore start with the first
  // thing done after this call.
  void show(const std::shared_ptr<UIViewController>& root) {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    UIViewRunDisplayPass();
    log.clear();
  }
  CGSize windowSize() const { return window->bounds().size; }
  UIInterfaceOrientation statusBar() const { return UIApplication::sharedApplication().statusBarOrientation(); }

  // Declared before the window so that it is destroyed after it: controllers released with the
  // window can still write here.
  Log log;
  std::shared_ptr<UIWindow> window;
  NSNotificationCenter::ObserverToken notices;
  int noticeCount = 0;
};

TEST_F(RotationTest, TheDeviceTurnsTheWindowWhenTheScreenOnTopSupportsTheOrientation) {
  auto screen = std::make_shared<TurningScreen>("S", log, UIInterfaceOrientationMaskAllButUpsideDown);
  show(screen);
  auto& device = UIDevice::currentDevice();
  EXPECT_EQ(device.orientation(), UIDeviceOrientationPortrait);

  // Device and interface name the landscapes from opposite sides. A device in landscape left gives
  // an interface in landscape right, logged as 3.
  device.setOrientation(UIDeviceOrientationLandscapeLeft);
  // The bounds change at once; did-rotate comes when the turn's animation has ended.
  EXPECT_EQ(log, (Log{"S willRotate 3 0.4", "S willTransition 568x320", "S layout 568x320"}));
  EXPECT_EQ(sizeText(windowSize()), "568x320");
  EXPECT_EQ(screen->interfaceOrientation(), UIInterfaceOrientationLandscapeRight);
  EXPECT_EQ(statusBar(), UIInterfaceOrientationLandscapeRight);
  EXPECT_EQ(noticeCount, 1);
  // The extra 0.05 seconds carries the loop past the end of the animation, so that did-rotate has
  // been sent. Its number is the orientation left behind, 1 for portrait.
  RunLoop::main().runFor(UIWindow::kRotationDuration + 0.05);
  EXPECT_EQ(log, (Log{"S willRotate 3 0.4", "S willTransition 568x320", "S layout 568x320", "S didRotate 1"}));

  // Face up says nothing about the interface: only the device value and the notice.
  log.clear();
  device.setOrientation(UIDeviceOrientationFaceUp);
  RunLoop::main().runFor(1);
  EXPECT_EQ(device.orientation(), UIDeviceOrientationFaceUp);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(sizeText(windowSize()), "568x320");
  EXPECT_EQ(noticeCount, 2);

  // Unsupported upside down is ignored; the other landscape is a half turn.
  device.setOrientation(UIDeviceOrientationPortraitUpsideDown);
  // The screen's mask leaves out upside down, so the interface keeps its last orientation although
  // the device value has moved on. The log compared below holds no entry for this step.
  EXPECT_EQ(screen->interfaceOrientation(), UIInterfaceOrientationLandscapeRight);
  device.setOrientation(UIDeviceOrientationLandscapeRight);
  RunLoop::main().runFor(1);
  // The interface goes from 3 to 4, a half turn that takes twice the 0.4 seconds of a quarter
  // turn. The size stays 568x320, so the transition is announced but no layout entry follows.
  EXPECT_EQ(log, (Log{"S willRotate 4 0.8", "S willTransition 568x320", "S didRotate 3"}));
  EXPECT_EQ(statusBar(), UIInterfaceOrientationLandscapeLeft);
}

TEST_F(RotationTest, APortraitOnlyScreenOrOneThatDoesNotAutorotateStaysUpright) {
  struct Fixed : TurningScreen {
    using TurningScreen::TurningScreen;
    bool shouldAutorotate() const override { return false; }
  };
  // Two separate reasons to stay upright: the first pass uses the base class's default
  // orientations, the second allows every orientation but refuses to autorotate.
  for (bool portraitOnly : {true, false}) {
    std::shared_ptr<TurningScreen> screen = portraitOnly ? std::make_shared<TurningScreen>("S", log)
                                                  : std::make_shared<Fixed>("S", log, UIInterfaceOrientationMaskAll);
    show(screen);
    UIDevice::currentDevice().setOrientation(UIDeviceOrientationLandscapeLeft);
    RunLoop::main().runFor(1);
    EXPECT_TRUE(log.empty()) << portraitOnly;
    EXPECT_EQ(sizeText(windowSize()), "320x568");
    EXPECT_EQ(statusBar(), UIInterfaceOrientationPortrait);
    // Back to the starting orientation, so that landscape left is a real change in the second pass
    // too. Setting an orientation the device already has does nothing, and the second case would
    // pass without testing anything.
    UIDevice::currentDevice().reset();
  }
}

TEST_F(RotationTest, ContainersPassTheTurnToTheScreenTheyShow) {
  auto top = std::make_shared<TurningScreen>("top", log, UIInterfaceOrientationMaskAll);
  auto nav = std::make_shared<Recording<UINavigationController>>("nav", log);
  // The covered root screen records as well. It has no entry in the expected log, which shows that
  // a turn goes to the top screen and not to the whole stack.
  nav->setViewControllers({std::make_shared<TurningScreen>("root", log), top});
  nav->logsLayout = top->logsLayout = false;
  show(nav);
  // Each stage reaches the container first and its child next, and all of one stage is done before
  // the next begins.
  UIDevice::currentDevice().setOrientation(UIDeviceOrientationLandscapeRight);
  RunLoop::main().runFor(1);
  // The navigation controller answers with its top screen's orientations.
  EXPECT_EQ(log, (Log{"nav willRotate 4 0.4", "top willRotate 4 0.4", "nav willTransition 568x320",
                      "top willTransition 568x320", "nav didRotate 1", "top didRotate 1"}));
  EXPECT_EQ(sizeText(top->view()->bounds().size), "568x320");
}

// A tab screen that stays portrait presents a player that stands in landscape right
// only: the window turns for as long as the player is up.
class LandscapeModalTest : public RotationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LandscapeModalTest, TurnsTheWindowWhileUpAndBackForTheScreensBelow) {
  const bool forwards = GetParam();
  auto home = std::make_shared<TurningScreen>("home", log);
  auto tabs = std::make_shared<Recording<UITabBarController>>("tabs", log);
  // This is the answer to shouldAutomaticallyForwardRotationMethods. When it is false, home gets
  // none of the three turn calls, the size transition included, but it still gets its appearance
  // calls.
  tabs->forwards = forwards;
  tabs->logsLayout = home->logsLayout = false;
  tabs->setViewControllers({home});
  show(tabs);
  auto player = std::make_shared<TurningScreen>("player", log, UIInterfaceOrientationMaskLandscapeRight);
  player->preferred = UIInterfaceOrientationLandscapeRight;
  player->logsLayout = false;

  // The log is compared before the run loop has run. The turn for a presentation has a duration of
  // 0.0, so did-rotate is already there, unlike a turn of the device.
  home->presentViewController(player, true);
  // Turned before the player arrives; the screens below are told, the player is not.
  EXPECT_EQ(sizeText(windowSize()), "568x320");
  EXPECT_EQ(statusBar(), UIInterfaceOrientationLandscapeRight);
  Log turned = {"tabs willRotate 3 0.0", "tabs willTransition 568x320", "tabs didRotate 1"};
  if (forwards) {
    turned = {"tabs willRotate 3 0.0", "home willRotate 3 0.0", "tabs willTransition 568x320",
              "home willTransition 568x320", "tabs didRotate 1", "home didRotate 1"};
  }
  Log expected = turned;
  for (const char* entry : {"tabs willDisappear", "home willDisappear", "player willAppear 568x320"}) {
    expected.push_back(entry);
  }
  EXPECT_EQ(log, expected);
  RunLoop::main().runFor(UIViewController::kPresentationDuration + 0.05);
  EXPECT_EQ(player->view()->frame(), CGRectMake(0, 0, 568, 320));
  EXPECT_EQ(player->interfaceOrientation(), UIInterfaceOrientationLandscapeRight);

  // The device turning to portrait does not move the player.
  UIDevice::currentDevice().setOrientation(UIDeviceOrientationLandscapeRight);
  // The device began in portrait, so it first has to leave it for this to count as a change. The
  // step before, device landscape right, asks for interface landscape left, which the player's
  // mask excludes too. The device is left in portrait for the dismissal.
  UIDevice::currentDevice().setOrientation(UIDeviceOrientationPortrait);
  EXPECT_EQ(sizeText(windowSize()), "568x320");

  log.clear();
  player->dismissViewControllerAnimated(true);
  // Checked before the run loop runs: the window is upright as soon as the dismissal starts, not
  // when its animation ends.
  EXPECT_EQ(sizeText(windowSize()), "320x568");
  EXPECT_EQ(statusBar(), UIInterfaceOrientationPortrait);
  RunLoop::main().runFor(UIViewController::kPresentationDuration + 0.05);
  Log back = {"tabs willRotate 1 0.0", "tabs willTransition 320x568", "tabs didRotate 3"};
  if (forwards) {
    back = {"tabs willRotate 1 0.0", "home willRotate 1 0.0", "tabs willTransition 320x568",
            "home willTransition 320x568", "tabs didRotate 3", "home didRotate 3"};
  }
  expected = back;
  // The turn back comes before these entries, so both screens appear at their portrait sizes. Home
  // is 49 points shorter than the tab controller's view, 568 - 49 = 519, the height the tab bar
  // takes.
  for (const char* entry : {"player willDisappear", "tabs willAppear 320x568", "home willAppear 320x519"}) {
    expected.push_back(entry);
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(tabs->presentedViewController(), nullptr);
  EXPECT_EQ(home->view()->bounds().size, CGSizeMake(320, 519));
}

// Bool() runs the test with false and then true; the lambda turns these into the name endings Off
// and On.
INSTANTIATE_TEST_SUITE_P(Forwarding, LandscapeModalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(RotationTest, AScreenTurnsTheWindowAgainWhenItsAnswersChange) {
  struct Switchable : TurningScreen {
    using TurningScreen::TurningScreen;
    // Replaces the recorder's fixed mask with one that can change while the screen is shown.
    unsigned supportedInterfaceOrientations() const override { return mask; }
    unsigned mask = UIInterfaceOrientationMaskPortrait;
  };
  auto screen = std::make_shared<Switchable>("S", log);
  screen->logsLayout = false;
  show(screen);
  UIDevice::currentDevice().setOrientation(UIDeviceOrientationLandscapeLeft);
  EXPECT_EQ(sizeText(windowSize()), "320x568");
  screen->mask = UIInterfaceOrientationMaskAllButUpsideDown;
  // The device is still in landscape left from the refused turn, and this call makes the window
  // compare that value with the new mask. The log was not cleared in between, so it also proves
  // that the refused turn left no entries.
  UIViewController::attemptRotationToDeviceOrientation();
  RunLoop::main().runFor(1);
  EXPECT_EQ(sizeText(windowSize()), "568x320");
  EXPECT_EQ(log, (Log{"S willRotate 3 0.4", "S willTransition 568x320", "S didRotate 1"}));
}

TEST_F(RotationTest, NoticesFollowTheDeviceAndItsGenerationRequests) {
  auto& device = UIDevice::currentDevice();
  // Requests are counted. The count starts at one, the pair below takes it to two and back to one,
  // and notices still go out.
  EXPECT_TRUE(device.isGeneratingDeviceOrientationNotifications());  // the interface's own request
  device.beginGeneratingDeviceOrientationNotifications();
  device.endGeneratingDeviceOrientationNotifications();
  device.setOrientation(UIDeviceOrientationFaceDown);
  device.setOrientation(UIDeviceOrientationFaceDown);  // no change, no notice
  EXPECT_EQ(noticeCount, 1);
  device.endGeneratingDeviceOrientationNotifications();
  // The count stops at zero. Had it gone to minus one, the single begin below would only bring it
  // back to zero, and the portrait notice that makes the count 2 would be missing.
  device.endGeneratingDeviceOrientationNotifications();  // never below none
  device.setOrientation(UIDeviceOrientationUnknown);
  EXPECT_EQ(noticeCount, 1);
  device.beginGeneratingDeviceOrientationNotifications();
  device.setOrientation(UIDeviceOrientationPortrait);
  EXPECT_EQ(noticeCount, 2);

  // Quarter turns as the desktop window's keys make them.
  UIDeviceOrientation o = UIDeviceOrientationPortrait;
  std::vector<UIDeviceOrientation> left;
  // The start value is not stored, so the four entries are the results of four turns, the last of
  // them back at portrait.
  for (int i = 0; i < 4; ++i) left.push_back(o = UIDevice::turnedLeft(o));
  EXPECT_EQ(left, (std::vector<UIDeviceOrientation>{UIDeviceOrientationLandscapeLeft,
                                                    UIDeviceOrientationPortraitUpsideDown,
                                                    UIDeviceOrientationLandscapeRight, UIDeviceOrientationPortrait}));
  // Face up has no side to turn from and is treated like portrait, whose right turn is landscape
  // right.
  EXPECT_EQ(UIDevice::turnedRight(UIDeviceOrientationFaceUp), UIDeviceOrientationLandscapeRight);
  EXPECT_EQ(UIDevice::turnedRight(UIDeviceOrientationLandscapeRight), UIDeviceOrientationPortraitUpsideDown);
}

// The picture for the docs: a player screen with a bar and a poster, standing in
// landscape over a portrait tab screen.
UIImagePtr posterImage(CGSize size) {
  // Scale 2 makes a 400x225 point poster 800x450 pixels. The context stays current until the End
  // call, so the image has to be taken before that, and the context pointer not used after it.
  UIGraphicsBeginImageContextWithOptions(size, true, 2);
  CGContext* c = UIGraphicsGetCurrentContext();
  CGGradient sky{{UIColor::colorWithRGB255(38, 92, 170), UIColor::colorWithRGB255(246, 180, 110)}, {0, 1}};
  c->drawLinearGradient(sky, CGPointMake(0, 0), CGPointMake(0, size.height));
  c->setFillColor(UIColor::colorWithRGB255(255, 236, 170));
  c->fillEllipseInRect(CGRectMake(size.width * 0.68, size.height * 0.25, 48, 48));
  c->setFillColor(UIColor::colorWithRGB255(40, 70, 60));
  // The ground covers the bottom 28 percent: for a height of 225 it starts at 162 and is 63 high,
  // ending exactly at the lower edge.
  c->fillRect(CGRectMake(0, size.height * 0.72, size.width, size.height * 0.28));
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

class PlayerScreen : public UIViewController {
 public:
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskLandscapeRight; }
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return UIInterfaceOrientationLandscapeRight;
  }
  void viewDidLoad() override {
    UIView* v = view();
    v->setBackgroundColor(UIColor::blackColor());
    // The width here is just a starting value, as the view may load at another size than it is
    // shown at. The layout method sets the final frames.
    bar = std::make_shared<UINavigationBar>(CGRectMake(0, 0, v->bounds().size.width, 44));
    bar->setBarTintColor(UIColor::colorWithRGB255(20, 20, 24));
    bar->setTitleTextAttributes(NSAttributes{{NSForegroundColorAttributeName, UIColor::whiteColor()}});
    navigationItem().setTitle("第3集");
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem::withTitle("‹ 返回", UIBarButtonItemStylePlain, [](UIBarButtonItem&) {}));
    // The bar receives the address of the controller's own navigation item, so the title and the
    // back button are filled in first.
    bar->setItems({&navigationItem()});
    v->addSubview(bar);
    poster = std::make_shared<UIImageView>(posterImage(CGSizeMake(400, 225)));
    v->addSubview(poster);
  }
  // Frames are worked out from the current bounds on each layout, so they follow a turn. At
  // 568x320 the poster is at x = (568 - 400) / 2 = 84 and y = 44 + (320 - 44 - 225) / 2 = 69.5,
  // centred in the space below the bar.
  void viewWillLayoutSubviews() override {
    const CGSize size = view()->bounds().size;
    bar->setFrame(CGRectMake(0, 0, size.width, 44));
    poster->setFrame(CGRectMake((size.width - 400) / 2, 44 + (size.height - 44 - 225) / 2, 400, 225));
  }

  std::shared_ptr<UINavigationBar> bar;
  std::shared_ptr<UIImageView> poster;
};

TEST(LandscapeModalScreenshot, PlayerOverAPortraitTabScreen) {
  UIDriver ui;
  auto home = std::make_shared<UIViewController>();
  home->setTitle("首页");
  auto tabs = std::make_shared<UITabBarController>();
  tabs->setViewControllers({UINavigationController::withRootViewController(home)});
  ui.window().setRootViewController(tabs);
  UIViewRunDisplayPass();
  auto player = std::make_shared<PlayerScreen>();
  home->presentViewController(player, true);
  ui.advance(1);
  // An assertion that ends the test, since the pixel positions below mean nothing unless the
  // window is in landscape.
  ASSERT_EQ(ui.window().bounds().size, CGSizeMake(568, 320));

  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "ui_screenshots";
  // Does nothing if the folder exists, and throws if it cannot be created.
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "landscape-modal.png").string();
  ASSERT_TRUE(ui.screenshot(path));
  // The saved file is read back, so the checks cover what was written to disk. It has two pixels
  // per point, 568 x 2 = 1136 across, which is why the positions below are written as 2 times a
  // point.
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->pixelWidth(), 1136);
  EXPECT_EQ(shot->pixelHeight(), 640);
  EXPECT_LT(shot->pixelAt(2 * 10, 2 * 22).r, 40);  // the dark bar across the top
  // Point y = 70 lies just inside the poster, whose top edge is at 69.5, where the gradient is
  // still close to its first colour with blue 170. Point x = 20 in the next check is left of the
  // poster's edge at 84.
  EXPECT_GT(shot->pixelAt(2 * 284, 2 * 70).b, 120);  // the poster's sky, centred
  EXPECT_LT(shot->pixelAt(2 * 20, 2 * 200).r, 10);   // black beside it

  // Without animation the window is back in portrait when the call returns, with no time advanced.
  player->dismissViewControllerAnimated(false);
  EXPECT_EQ(ui.window().bounds().size, CGSizeMake(320, 568));
}

}  // namespace
