/*
 * Drives the flower pop-up through its two forms, the counts of a person and those of a resource,
 * from the texts of its rows to the screens its rows open. Row taps go to the table's delegate
 * method, while background and button taps go through the UI driver, whose clock is advanced to
 * run animations. Friendship checks travel over the real contacts call to a fake service, so a
 * test can set the answer and count the requests. Screens opened from a row are recorded by stubs
 * and looked up by name. Login state, the flower configuration and the stub records are shared
 * between tests, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/data/records/PetalResultRequest.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/screens/PetalScreens.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace petal_popup_test {

// Used both to set the fake answer and to count requests, so the two must name the same path.
constexpr const char* kFriendPath = "/apis/friend/isFriend2C";

// The counts all differ, so a title or value taken from the wrong field shows up in the
// comparison. The uid is not that of the user in logIn, which makes this another person's flower.
std::shared_ptr<PetalInfo> person() {
  auto info = std::make_shared<PetalInfo>();
  info->uid = "80007";
  info->userName = "王小明";
  info->visitCount = 12;
  info->note_topic_count = 3;
  info->friendCount = 9;
  info->subCount = 4;
  info->readDuration = 135;
  return info;
}

class PetalPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset();
    BaseAppConfigInfo::setFlowerConfig(nullptr);
    // The stubs' records outlive a test; without this the exact screen counts below would include
    // screens opened earlier.
    RecordingScreenStub::clearRecords();
    // Puts the real check in place, so that a question about friendship reaches the fake service
    // and can be counted.
    PetalResultView::setFriendCheck(ContactsAPI::isFriend);
    home_ = std::make_shared<UIViewController>();
    nav_ = std::make_shared<UINavigationController>();
    nav_->pushViewController(home_, false);
    ui.window().setRootViewController(nav_);
    ui.advance(0.1);
  }
  void TearDown() override {
    // AppState is shared by the whole process, so a login left here would turn the logged-out case
    // of another test into a logged-in one.
    AppState::shared().updateUserInfor([](User_Infor& user) { user = User_Infor(); });
    RunLoop::main().reset();
  }

  void logIn() {
    AppState::shared().updateUserInfor([](User_Infor& user) {
      user.bLogin = true;
      user.uuid = "80001";
      user.name = "demo";
    });
  }

  // An empty userInfo leaves friendship and rights unknown. The pop-up is returned after 0.3 s on
  // the driver's clock, when it is up and ready for taps.
  std::shared_ptr<PetalResultView> personal(const Json& userInfo, std::shared_ptr<PetalInfo> info = person()) {
    auto view = PetalButtonHelper::showPetalResultView(info, userInfo, home_);
    ui.advance(0.3);
    return view;
  }

  // Taps counter row `row` of a personal pop-up.
  void tapCounter(PetalResultView& view, int64_t row) {
    // Section 1 holds the counters and section 0 the name row. Calling the delegate directly also
    // means that pop-ups stacked by one test do not catch each other's taps.
    view.didSelectRowAtIndexPath(view.tableView(), NSIndexPath::indexPathForRow(row, 1));
  }

  // Returns at once if a hint is already there, so it proves something only on a pop-up that has
  // not shown one yet. False means the limit of 20 ran out.
  bool waitForHint(PetalResultView& view) {
    return RunLoop::main().runUntil([&] { return !view.lastHint().empty(); }, 20);
  }

  StoreTestHome storeHome;
  // Members are built in the order they are declared: the service must exist before settings reads
  // its base URL, and the settings are in place before the driver starts.
  FakeService service;
  // The pictures come along for the screenshots.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  UIDriver ui;
  std::shared_ptr<UIViewController> home_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(PetalPopupTest, PersonRowsTellTheCountsWithTheReadingTimeInHoursOrMinutes) {
  auto info = person();
  // 135 minutes is 2 × 60 + 15, written out in the title, while the data list carries the same
  // time as 135 / 60 = 2.25 hours.
  EXPECT_EQ(PetalButtonHelper::getDefaultCellTitleWithPetalInfo(info.get()),
            (std::vector<std::string>{"使用: 12", "笔记: 3", "好友: 9", "订阅: 4", "阅读: 2小时15分钟"}));
  EXPECT_EQ(PetalButtonHelper::getDefaultCellDataWithPetalInfo(info.get()), (std::vector<double>{12, 3, 9, 4, 2.25}));
  info->readDuration = 45;
  EXPECT_EQ(PetalButtonHelper::getDefaultCellTitleWithPetalInfo(info.get()).back(), "阅读: 45分钟");
  const auto none = PetalButtonHelper::getDefaultCellTitleWithPetalInfo(nullptr);
  // Without a person the five rows remain and the reading time is a bare 0 with no unit.
  EXPECT_EQ(none, (std::vector<std::string>{"使用: 0", "笔记: 0", "好友: 0", "订阅: 0", "阅读: 0"}));
  EXPECT_EQ(PetalButtonHelper::getDefaultCellDataWithPetalInfo(nullptr), std::vector<double>(5, 0));
  // A negative count is left out.
  info->friendCount = -1;
  // The count is -1, so its row disappears and four titles remain; a count of 0 would keep its
  // row.
  EXPECT_EQ(PetalButtonHelper::getDefaultCellTitleWithPetalInfo(info.get()).size(), 4u);
}

TEST_F(PetalPopupTest, TheResourceFormListsFourCountsTurnedQuarterByQuarter) {
  auto info = std::make_shared<PetalInfo>();
  info->subCount = 3;
  info->praiseCount = 0;
  info->topicCount = 12;
  info->readCount = 7;
  auto view = PetalResultView::initWithParentView(ui.sharedWindow().get());
  view->headerTitle = "星河日报";
  view->petalInfo = info;
  view->show();
  ui.advance(0.3);
  EXPECT_EQ(view->superview(), static_cast<UIView*>(&ui.window()));
  // The rows run subscriptions, praise, comments, reads. The praise count is 0 and still gets a
  // row.
  ASSERT_EQ(view->rows().size(), 4u);
  const char* texts[] = {"3人订阅", "0人点赞", "12人评论", "7人阅读"};
  for (int64_t i = 0; i < 4; ++i) {
    auto cell = std::dynamic_pointer_cast<ResultTableViewCell>(
        view->cellForRowAtIndexPath(view->tableView(), NSIndexPath::indexPathForRow(i, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), texts[i]);
    // No flower configuration is loaded, so every stage falls back to green, whatever the count.
    EXPECT_EQ(cell->flowerImageView().image(), UIImage::imageNamed("petal_green_fill.png"));
    // Guards the line above, which would also hold if the picture could not be loaded and both
    // sides were null.
    EXPECT_NE(cell->flowerImageView().image(), nullptr);
    const CGAffineTransform t = cell->flowerImageView().transform();
    // The fourth row is turned by 270 degrees, which atan2 reports as -90.
    EXPECT_NEAR(std::atan2(t.b, t.a) * 180 / M_PI, i < 3 ? 90.0 * i : -90.0, 1e-9) << i;
  }
  // 4 × 44 + 34 for the header.
  EXPECT_EQ(view->tableView().frame().size.height, 210);
  EXPECT_EQ(view->tableView().frame().size.width, 240);
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-resource-popup.png")));

  // A tap outside the list closes the pop-up.
  ui.tap(CGPointMake(10, 10));
  ui.advance(0.6);
  EXPECT_EQ(view->superview(), nullptr);
}

TEST_F(PetalPopupTest, ThePersonalListGrowsWithItsStarsAndScrollsOnASmallScreen) {
  auto plain = personal(Json::object());
  EXPECT_EQ(plain->tableView().frame().size.height, 274);
  EXPECT_EQ(plain->numberOfRowsInSection(plain->tableView(), 0), 1);
  auto info = person();
  info->starCount = 2.5;
  info->mySpecialCount = 3;
  auto starred = personal(Json::object(), info);
  // The star row in section 0 adds 60 points, 334 against 274. The list still fits this screen, so
  // it does not scroll.
  EXPECT_EQ(starred->tableView().frame().size.height, 334);
  EXPECT_EQ(starred->numberOfRowsInSection(starred->tableView(), 0), 2);
  EXPECT_FALSE(starred->tableView().isScrollEnabled());
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-person-popup.png")));
}

TEST_F(PetalPopupTest, TheAccessRuleShowsEachRefusalAndAsksTheServerOnce) {
  // Logged out: every counter row says so.
  auto out = personal(Json{{"uid", "80007"}, {"isFriend", 1}});
  // Row 3 is the subscriptions counter. The hint can be read straight after the tap because a
  // logged-out user is refused without asking the server, even with isFriend set.
  tapCounter(*out, 3);
  EXPECT_EQ(out->lastHint(), "您还没有登录，请登录后再试试吧");
  EXPECT_TRUE(screenStubsNamed("UserSubscribedResViewController").empty());

  logIn();
  // A friend whose subscriptions are closed.
  auto closed = personal(Json{{"uid", "80007"}, {"isFriend", 1}, {"right", 8}});
  tapCounter(*closed, 3);
  EXPECT_EQ(closed->lastHint(), "对方暂未开放哦");

  // A friend with open subscriptions and notes.
  auto open = personal(Json{{"uid", "80007"}, {"name", "王小明"}, {"isFriend", 1}, {"right", 0}});
  tapCounter(*open, 3);
  tapCounter(*open, 1);
  // Exactly one record also shows that the earlier taps, logged out and closed, opened nothing.
  ASSERT_EQ(screenStubsNamed("UserSubscribedResViewController").size(), 1u);
  EXPECT_EQ(screenStubsNamed("UserSubscribedResViewController")[0].arguments["showUserUID"], "80007");
  EXPECT_EQ(screenStubsNamed("ShareNoteListViewController").size(), 1u);
  // Another person's friends and reading rank open nothing.
  tapCounter(*open, 2);
  tapCounter(*open, 4);
  EXPECT_TRUE(screenStubsNamed("FriendsViewController").empty());
  EXPECT_TRUE(screenStubsNamed("WebAppViewController").empty());

  // Unknown friendship: two quick taps ask once; the server says no friend.
  service.onJson(kFriendPath, {{"result", true}, {"msg", false}});
  auto stranger = personal(Json{{"uid", "80009"}});
  tapCounter(*stranger, 3);
  // The second tap comes before the run loop has delivered the first answer, so it must join the
  // pending question and not send another.
  tapCounter(*stranger, 3);
  ASSERT_TRUE(waitForHint(*stranger));
  EXPECT_EQ(stranger->lastHint(), "成为对方好友才可以看");
  // The count covers the test from its start, so it also shows that the pop-ups with a known
  // isFriend never asked.
  EXPECT_EQ(service.requestCount(kFriendPath), 1u);

  // A friendship the server confirms still meets the privacy rule.
  service.onJson(kFriendPath, {{"result", true}, {"msg", true}});
  auto confirmed = personal(Json{{"uid", "80007"}, {"right", 8}});
  // The friendship is missing from userInfo and has to be fetched, so the hint arrives later and
  // must be waited for. It is the privacy hint and not the one for strangers, because the server
  // said yes.
  tapCounter(*confirmed, 3);
  ASSERT_TRUE(waitForHint(*confirmed));
  EXPECT_EQ(confirmed->lastHint(), "对方暂未开放哦");
}

TEST_F(PetalPopupTest, TheNameRowOpensTheTopicsOnlyForAPersonWithStars) {
  logIn();
  auto plain = personal(Json::object());
  plain->didSelectRowAtIndexPath(plain->tableView(), NSIndexPath::indexPathForRow(0, 0));
  // The tap on the name row does nothing here because this person has no stars.
  EXPECT_TRUE(screenStubsNamed("UserCreatedSpecialTopicViewController").empty());
  // The name row's button explains the flower on a scalable page.
  auto row = plain->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->accessoryView(), nullptr);
  // A real tap on the button, which checks that the accessory view can be hit inside the pop-up
  // and acts apart from the row's own selection.
  ui.tap(*row->accessoryView());
  ui.advance(0.3);
  const auto pages = screenStubsNamed("WebAppViewController");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].arguments["title"], "说明");
  // A missing link gives an empty string, so the check fails with the recorded arguments printed
  // instead of throwing.
  EXPECT_TRUE(pages[0].arguments.value("link", std::string()).ends_with("/html/intro/flower/summer3.html"))
      << pages[0].arguments.dump();
  EXPECT_EQ(pages[0].arguments.value("webscaleEnabled", false), true);
  plain->close();
  ui.advance(0.6);
  auto info = person();
  info->starCount = 1;
  auto starred = personal(Json::object(), info);
  starred->didSelectRowAtIndexPath(starred->tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_EQ(screenStubsNamed("UserCreatedSpecialTopicViewController").size(), 1u);
  // userInfo is empty in this test, so the uid can only have come from the person's PetalInfo.
  EXPECT_EQ(screenStubsNamed("UserCreatedSpecialTopicViewController")[0].arguments["showUserUID"], "80007");
}

TEST_F(PetalPopupTest, ABackgroundTapKeepsThePopUpWhenDisabledAndCoversFade) {
  auto view = PetalButtonHelper::personalPetalResultView(person(), nullptr);
  // The list is attached on construction, before show, so callers can reach it while the pop-up is
  // not yet in a window.
  EXPECT_EQ(view->tableView().superview(), view.get());
  view->touchInBackgroundEnabled = false;
  // The cover functions find a pop-up by its tag, so it needs one that other views are unlikely to
  // share.
  view->setTag(100123);
  view->show();
  ui.advance(0.3);
  ASSERT_EQ(view->superview(), static_cast<UIView*>(&ui.window()));  // the key window
  ui.tap(CGPointMake(10, 10));
  ui.advance(0.6);
  // 0.6 s is enough for a close to finish, so a pop-up still in the window shows that none was
  // started.
  EXPECT_EQ(view->superview(), static_cast<UIView*>(&ui.window()));

  PetalButtonHelper::hiddenTabBarCoverViewFormWindow(5);  // no pop-up has this tag
  ui.advance(0.2);
  EXPECT_EQ(view->alpha(), 1);
  PetalButtonHelper::hiddenTabBarCoverViewFormWindow(100123);
  ui.advance(PetalResultView::kCoverFadeDuration + 0.01);
  // Hiding fades the pop-up and leaves it in place: the same tag still finds it below and brings
  // it back. The extra 0.01 s puts the reading just past the end of the fade.
  EXPECT_EQ(view->alpha(), 0);
  PetalButtonHelper::showTabBarCoverViewFormWindow(100123);
  ui.advance(PetalResultView::kCoverFadeDuration + 0.01);
  EXPECT_EQ(view->alpha(), 1);
}

TEST_F(PetalPopupTest, OnASmallScreenTheListStopsAtFourFifthsAndScrolls) {
  // Takes over the main screen from the fixture's driver, which the height check of 480 below
  // confirms before the list is measured.
  UIDriver small(DeviceProfile::iPhone4S());
  auto info = person();
  info->starCount = 1;
  auto view = PetalButtonHelper::personalPetalResultView(info, small.sharedWindow().get());
  // Both lists are padded to eight before show so that each title has its picture and the list
  // outgrows the limit.
  view->petalTitleArray.resize(8, "使用: 1");
  view->petalImageArray.resize(8, "person_petal_green_fill.png");
  view->show();
  small.advance(0.3);
  ASSERT_EQ(UIScreen::mainScreen().bounds().size.height, 480);
  // Four fifths of 480 is 384. The content is taller than that, so scrolling has to be switched
  // on.
  EXPECT_EQ(view->tableView().frame().size.height, 384);
  EXPECT_TRUE(view->tableView().isScrollEnabled());
}

}  // namespace petal_popup_test

namespace petal_popup_test {

TEST_F(PetalPopupTest, TheRegisteredScreenShowsTheResourcePopUpAndLeavesWithIt) {
  PetalScreens::install();
  auto screen = ScreenMakers::make(PetalResultRequest::of(
      "馆藏检索", Json{{"subCount", 3}, {"praiseCount", 0}, {"topicCount", 12}, {"readCount", 7}}));
  // The screen is already made, so dropping its maker does not affect it and keeps the
  // registration from reaching other tests.
  ScreenMakers::removeMaker(PetalResultRequest::kScreen);
  nav_->presentViewController(screen, false);
  ui.advance(0.3);
  auto found = ui.findViewsByClass("PetalResultView");
  ASSERT_EQ(found.size(), 1u);
  // A raw pointer into the window's views: good only until the tap below closes the pop-up.
  auto* view = dynamic_cast<PetalResultView*>(found[0]);
  ASSERT_EQ(view->rows().size(), 4u);
  EXPECT_EQ(view->rows()[2].title, "12人评论");
  EXPECT_NE(ui.findView("馆藏检索"), nullptr);
  ui.tap(CGPointMake(10, 10));
  ui.advance(0.6);  // the close waits 0.3 s, then fades for 0.25 s
  // The pop-up's closing must also dismiss the screen that presented it, or an empty screen would
  // stay over the navigation controller.
  EXPECT_EQ(nav_->presentedViewController(), nullptr);
  EXPECT_TRUE(ui.findViewsByClass("PetalResultView").empty());
}

}  // namespace petal_popup_test
