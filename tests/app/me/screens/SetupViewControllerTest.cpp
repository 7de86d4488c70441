/*
 * Drives the settings screen inside a navigation stack and checks its row list, cache size text,
 * cache clearing, brightness and colour choice. open() builds a home with the given row options,
 * stores colours and brightness, pushes the screen and waits until it has measured its cache.
 * Screen and tests meet in shared state: the user defaults, the notification centre, a shade view
 * provider and a download canceller. TearDown withdraws the observer and the provider, while the
 * canceller is withdrawn by the test that sets it.
 */
#include <gtest/gtest.h>

#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/me/screens/AboutViewController.h"
#include "app/me/screens/SetupViewController.h"
#include "app/news/data/records/OfflineDownloadControl.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

using SetupRow = SetupViewController::Row;

class SetupViewControllerTest : public ::testing::Test {
 protected:
  // The observer and the shade provider capture this fixture, so both are withdrawn before
  // anything is released. The home, made first in open(), goes last. The cache size test does not
  // call open(), so this also has to work on empty members.
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(token);
    SetupViewController::setShadeView({});
    nav.reset();
    screen.reset();
    ui.reset();
    home.reset();
  }
  // Returns void because the ASSERT macros leave a function with a bare return. After TearDown()
  // it can be called again, and emplace then builds a new home and a new driver.
  void open(const Json& options = Json::object()) {
    home.emplace(Json{{"userCenterSettingOption", options}});
    ASSERT_TRUE(home->ok());
    ui.emplace();
    RecordingScreenStub::clearRecords();
    auto& defaults = NSUserDefaults::standardUserDefaults();
    const std::vector<UIColor> colors = {UIColor::colorWithRGB255(2, 153, 255), UIColor::colorWithRGB255(106, 151, 10),
                                         UIColor::colorWithRGB255(235, 126, 20), UIColor::colorWithRGB255(217, 17, 20),
                                         UIColor::colorWithRGB255(215, 66, 128), UIColor::colorWithRGB255(164, 95, 184)};
    defaults.setData(*UIColorCoding::archivedColors(colors), "skincolors");
    // The stored choice counts from 1: skincolor 1 is the first of the six colours, and pressing
    // the button at index 3 stores 4.
    defaults.setInteger(1, "skincolor");
    defaults.setDouble(0.6, "screenbrightness");
    shade = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    // Hands out the fixture's own view, so a test can read the alpha that the screen gives it.
    SetupViewController::setShadeView([this] { return shade; });
    token = NSNotificationCenter::defaultCenter().addObserverForName(
        "SkinStyleChanged", nullptr, [this](const NSNotification&) { ++styleChanges; });
    nav = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    ui->window().setRootViewController(nav);
    screen = std::make_shared<SetupViewController>();
    nav->pushViewController(screen, false);
    ui->advance(0.1);
    // The measuring ends while the run loop turns. Waiting for it here keeps its result from
    // arriving in the middle of a test.
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isMeasuring(); }, 10));
  }
  bool clearingEnds() { return RunLoop::main().runUntil([this] { return !screen->isClearing(); }, 20); }

  std::optional<MeTestHome> home;
  std::optional<UIDriver> ui;
  std::shared_ptr<UINavigationViewController> nav;
  std::shared_ptr<SetupViewController> screen;
  std::shared_ptr<UIView> shade;
  NSNotificationCenter::ObserverToken token;
  int styleChanges = 0;
};

TEST_F(SetupViewControllerTest, TheCacheSizeTurnsToMegabytesAboveOneMegabyte) {
  struct SetupSizeCase {
    uint64_t bytes;
    const char* text;
  };
  // The unit changes above 1048576 bytes, not at it: 1048576 / 1024 is still written as 1024.00KB,
  // and one byte more becomes 1.00MB.
  for (const auto& c : {SetupSizeCase{0, "（0.00KB）"}, SetupSizeCase{1048576, "（1024.00KB）"},
                        SetupSizeCase{1048577, "（1.00MB）"}, SetupSizeCase{3 * 1048576, "（3.00MB）"}})
    EXPECT_EQ(SetupViewController::cacheSizeText(c.bytes), c.text) << c.bytes;
}

TEST_F(SetupViewControllerTest, HiddenRowKeysLeaveRowsAndGroupsOut) {
  struct SetupHiddenCase {
    const char* name;
    Json options;
    std::vector<std::vector<SetupRow>> rows;
  };
  const std::vector<SetupRow> first = {SetupRow::kDownload, SetupRow::kDownloadSettings, SetupRow::kClearCache};
  // A group can lose rows in two ways. With all five keys set, the second group stays in the list
  // as an empty one, while the third is left out altogether.
  const SetupHiddenCase cases[] = {
      {"nothing hidden", Json::object(),
       {first, {SetupRow::kBrightness, SetupRow::kStyle}, {SetupRow::kBind, SetupRow::kScore, SetupRow::kAbout}}},
      {"group 3 only about", {{"bindUserSetHidden", true}, {"scoreSetHidden", true}, {"aboutSetHidden", false}},
       {first, {SetupRow::kBrightness, SetupRow::kStyle}, {SetupRow::kAbout}}},
      {"all five", {{"lightSetHidden", true}, {"styleSetHidden", true}, {"bindUserSetHidden", true},
                    {"scoreSetHidden", true}, {"aboutSetHidden", true}},
       {first, {}}},
  };
  for (const auto& c : cases) {
    open(c.options);
    EXPECT_EQ(SetupViewController::visibleRows(), c.rows) << c.name;
    // Releases this case's screen and home by hand, so the next open() starts from its own
    // options.
    TearDown();
  }
  open({{"bindUserSetHidden", true}, {"scoreSetHidden", true}});
  // With two rows hidden, row 0 of the third group is the about row and not the bind row, so a tap
  // has to be resolved through the visible rows.
  screen->didSelectRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(0, 2));
  ui->advance(0.5);
  EXPECT_NE(dynamic_cast<AboutViewController*>(nav->topViewController()), nullptr) << "the only row opens about";
}

TEST_F(SetupViewControllerTest, ClearingSaysWhenThereIsNothingElseDropsTheSourcesCachesWithProgress) {
  open();
  screen->clearReadCache();
  ASSERT_TRUE(clearingEnds());
  EXPECT_EQ(screen->hintBox().message(), "您还没有缓存哦");

  rssSqlite store;
  ASSERT_TRUE(store.createRssSqlite());
  store.createRssSiteSubscription();
  // Each site gets a subscription and one cached item under the same id, which gives the progress
  // its total of 2. One id has letters and the other is digits only, and both caches must go.
  for (const char* uuid : {"rss-7", "7101"}) {
    rssSiteInfo site;
    site.siteUUID = uuid;
    site.siteName = uuid;
    ASSERT_TRUE(store.addToRssSiteSubscription(site));
    auto item = std::make_shared<rssNewsInfo>();
    item->newsID = "1";
    item->newsTitle = "x";
    ASSERT_TRUE(rssSiteCacheSqlite().saveNewsIndex({item}, uuid));
  }
  screen->clearReadCache();
  // The first progress is shown at once; the worker's later ones may come before the loop looks.
  std::vector<std::string> texts{screen->hintBox().message()};
  EXPECT_EQ(texts.front(), "进度：0/2");
  // The condition also samples the hint, adding a text when it differs from the last one. Steps
  // between two looks can be missed, so just the first and the last text are checked.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const std::string text = screen->hintBox().message();
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        return !screen->isClearing();
      },
      20));
  EXPECT_EQ(texts.back(), "清理缓存完成");
  EXPECT_EQ(rssSiteCacheSqlite().allCacheCountInTableWithSiteID("rss-7"), 0);
  EXPECT_EQ(rssSiteCacheSqlite().allCacheCountInTableWithSiteID("7101"), 0);
  EXPECT_EQ(store.allRssInforForCurrentUser().size(), 2u) << "subscriptions stay";
  EXPECT_EQ(screen->sizeLabel()->text(), "（0.00KB）");
}

TEST_F(SetupViewControllerTest, TheDarkestBrightnessDimsTheAppAndAnotherColourIsToldOnceOnLeaving) {
  open();
  screen->brightnessChanging(0.1f);
  // The brightness passes through a float, and 0.1f differs from 0.1 by about 1.5e-9, hence the
  // tolerance here and in the next check.
  EXPECT_NEAR(shade->alpha(), 0.5, 1e-6);
  EXPECT_NEAR(NSUserDefaults::standardUserDefaults().doubleForKey("screenbrightness"), 0.1, 1e-6);
  ui->advance(0.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("settings-screen.png")));

  // Section 1, row 1 is the style row as long as no option hides a row, which open() without
  // arguments ensures.
  auto* cell = screen->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1));
  ASSERT_NE(cell, nullptr);
  SetStyleView* strip = nullptr;
  for (const auto& child : cell->contentView().subviews())
    if (auto* found = dynamic_cast<SetStyleView*>(child.get())) strip = found;
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->buttons().size(), 6u);
  strip->layoutSubviews();
  EXPECT_TRUE(strip->buttons()[0]->isSelected());
  strip->btnPressed(*strip->buttons()[0]);
  // Leaving with the colour that was already stored must post nothing. The same screen object is
  // pushed again below, so the second round starts from a count of 0.
  screen->backButtonPressed();
  EXPECT_EQ(styleChanges, 0) << "the colour already chosen changes nothing";
  nav->pushViewController(screen, false);
  int stopped = 0;
  // Set after the first leave, so it counts the second one alone. The block refers to a local
  // variable and must be withdrawn before the test returns.
  OfflineDownloadControl::setCanceller([&] { ++stopped; });
  strip->btnPressed(*strip->buttons()[3]);
  // The number is in the defaults right after the press, while the notice is counted after the
  // screen has been left.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults().integerForKey("skincolor"), 4);
  screen->backButtonPressed();
  EXPECT_EQ(styleChanges, 1);
  EXPECT_EQ(stopped, 1) << "leaving stops a running download";
  OfflineDownloadControl::setCanceller({});
}

}  // namespace
