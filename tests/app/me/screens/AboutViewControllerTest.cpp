/*
 * Drives the about screen, whose description and store address come from the configuration passed
 * to open(). Its rows are addressed by index: 0 opens the guide, 1 goes to the store for a rating,
 * 2 shows the QR code. The tests send control events straight to the rows and then look at the
 * alert, the recorded addresses, the navigation stack or the layout. Time moves through the
 * driver, which is how highlights and transitions get to finish.
 */
#include <gtest/gtest.h>

#include "app/me/screens/AboutViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

class AboutViewControllerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The opener is shared by the process, so the record-only mode and the addresses kept here
    // must not reach a later test.
    SystemOpener::shared().reset();
    // Screens go first, then the driver with its window, then the home.
    nav.reset();
    screen.reset();
    ui.reset();
    home.reset();
  }
  // The home is created here and not with the fixture because each test brings its own
  // configuration, which has to be in place before the screen is built.
  void open(const Json& about) {
    home.emplace(Json{{"appAbout", about}});
    ASSERT_TRUE(home->ok());
    ui.emplace();
    RecordingScreenStub::clearRecords();
    // Addresses are noted down instead of being handed to the system, so the tests can compare
    // them and nothing leaves the process.
    SystemOpener::shared().setRecordOnly(true);
    nav = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
    screen = std::make_shared<AboutViewController>();
    nav->pushViewController(screen, false);
    ui->advance(0.1);
  }

  std::optional<MeTestHome> home;
  std::optional<UIDriver> ui;
  std::shared_ptr<UINavigationViewController> nav;
  std::shared_ptr<AboutViewController> screen;
};

TEST_F(AboutViewControllerTest, WithoutAStoreAddressTheRatingRowSaysSoAndItsHighlightGoesAfterAMoment) {
  open({{"appAbstract", "移动学习与图书馆客户端。"}, {"appItunesURL", ""}});
  UIControl& score = screen->row(1);
  // Touch down alone lights the row; the action follows on touch up inside.
  score.sendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_EQ(score.backgroundColor(), UIColor::colorWithWhite(0.851));
  score.sendActionsForControlEvents(UIControlEventTouchUpInside);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "此版本尚未上线，敬请期待！");
  EXPECT_TRUE(SystemOpener::shared().recordedAddresses().empty());
  // Two steps of 0.2 s straddle the 0.3 s delay: at 0.2 the row is still lit, at 0.4 it is due to
  // be white.
  ui->advance(0.2);
  EXPECT_EQ(score.backgroundColor(), UIColor::colorWithWhite(0.851)) << "still lit before 0.3 s";
  ui->advance(0.2);
  // Allows up to 2 more seconds for the colour to change, so the check does not hang on exact
  // timing.
  RunLoop::main().runUntil([&] { return score.backgroundColor() == UIColor::whiteColor(); }, 2);
  EXPECT_EQ(score.backgroundColor(), UIColor::whiteColor());
}

TEST_F(AboutViewControllerTest, TheRowsOpenTheGuideAndTheStoreAndTheQRCodeCoversTheTitleBar) {
  open({{"appAbstract", "移动学习与图书馆客户端：阅读、订阅、小组、笔记与课程。"}, {"appItunesURL", "http://downloads.client.test/app/rate"}});
  EXPECT_EQ(screen->toolbar().title(), "关于我们");
  ui->advance(0.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("about-screen.png")));

  screen->row(1).sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(), std::vector<std::string>{"http://downloads.client.test/app/rate"});
  screen->row(0).sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui->advance(0.5);
  EXPECT_EQ(screenStubsNamed("UserGuideViewController").size(), 1u);
  // Goes back so that the QR code is shown on the about screen and not beneath the guide.
  nav->popViewControllerAnimated(false);
  ui->advance(0.5);

  screen->row(2).sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui->advance(0.8);
  EXPECT_FALSE(screen->qrBackdrop().isHidden());
  EXPECT_EQ(screen->qrBackdrop().frame(), screen->view()->bounds()) << "the whole screen";
  // The last subview is drawn on top, so being last means the backdrop covers the toolbar as well.
  const auto& children = screen->view()->subviews();
  EXPECT_EQ(children.back().get(), &screen->qrBackdrop()) << "above the title bar";
  EXPECT_TRUE(ui->screenshot(screenshotPath("about-qrcode.png")));
  screen->qrBackdrop().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui->advance(0.8);
  // A tap on the backdrop hides it; the test still reaches it through the screen afterwards.
  EXPECT_TRUE(screen->qrBackdrop().isHidden());
}

TEST_F(AboutViewControllerTest, ALongDescriptionPushesTheRowsDownAndThePageEndsThirtyPointsBelowThem) {
  std::string text;
  // Forty repeats make the text taller than the screen, which the scrolling checks below need.
  for (int i = 0; i < 40; ++i) text += "阅读、订阅、小组、笔记与课程。";
  open({{"appAbstract", text}});
  const CGFloat cardBottom = CGRectGetMaxY(screen->rowsCard().frame());
  EXPECT_GE(screen->rowsCard().frame().origin.y, CGRectGetMaxY(screen->descriptionView().frame()));
  // The content height follows the card: if its lower edge were at 900, the page would end at 930.
  EXPECT_EQ(screen->scrollView().contentSize().height, cardBottom + 30);
  EXPECT_GT(screen->scrollView().contentSize().height, screen->scrollView().bounds().size.height) << "the page scrolls";
  // Scrolling clears a pressed row.
  screen->row(0).sendActionsForControlEvents(UIControlEventTouchDown);
  // The row was pressed and not released, so the scroll is the one thing that can turn it white
  // again.
  screen->scrollView().setContentOffset(CGPointMake(0, 40));
  EXPECT_EQ(screen->row(0).backgroundColor(), UIColor::whiteColor());
}

}  // namespace
