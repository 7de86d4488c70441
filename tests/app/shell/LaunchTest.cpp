#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/contacts/screens/PersonBadges.h"
#include "app/foundation/ConfigUtil.h"
#include "app/group/data/SectionGroupChat.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/Enlarge.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RedMetaBallCanvas.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/UITabBarViewController.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/resource/data/store/RssUserFolders.h"
#include "app/shell/StartupSteps.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/AVAudioSession.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/LaunchFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIPanelDriver.h"

namespace {

class LaunchTest : public LaunchFixture {};

std::string tabTitle(const std::shared_ptr<UIViewController>& tab) {
  return tab->tabBarItem()->title().value_or("");
}

std::string rootScreenName(const std::shared_ptr<UINavigationViewController>& stack) {
  const auto* stub = dynamic_cast<const RecordingScreenStub*>(stack->viewControllers().front().get());
  return stub ? stub->screenName() : "";
}

// The group page reaches the chat through entries the start sets: the section's room
// is asked for by the group's id, and the room comes back on the main queue.
TEST_F(LaunchTest, TheStartHandsTheGroupPageItsChatEntries) {
  service->onJson("/apis/circle/circleGroupChat",
                  {{"result", 1}, {"msg", Json::object()}, {"data", {{"groupChatId", "chat9"}, {"groupChatMemcount", 4}}}});
  // The program's start: the process-wide set-up, then the launch.
  SectionGroupChat::set({});
  AppDelegate::initialize();
  launch();
  const SectionGroupChat& chat = SectionGroupChat::entries();
  ASSERT_TRUE(chat.create);
  ASSERT_TRUE(chat.sendPendingCard);
  std::optional<std::string> made;
  int64_t members = 0;
  chat.create("g1", [&](std::optional<std::string>, std::optional<std::string> chatId, int64_t count) {
    made = chatId.value_or("");
    members = count;
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return made.has_value(); }, 20));
  EXPECT_EQ(*made, "chat9");
  EXPECT_EQ(members, 4);
  EXPECT_EQ(service->lastRequest("/apis/circle/circleGroupChat").queryValue("circleId"), "g1");
}

// The contacts' person rows reach the petal badges through entries the start sets:
// the badge is the petal's, and its tap runs the row's block.
TEST_F(LaunchTest, TheStartHandsThePersonRowsTheirPetalBadges) {
  PersonBadges::set({});
  AppDelegate::initialize();
  const PersonBadges& badges = PersonBadges::entries();
  ASSERT_TRUE(badges.make && badges.show && badges.takeRanges && badges.open && badges.fade);
  bool tapped = false;
  auto badge = std::dynamic_pointer_cast<PetalStarView>(badges.make(CGRectMake(0, 0, 31, 31), [&] { tapped = true; }));
  ASSERT_NE(badge, nullptr);
  badge->btnClick();
  EXPECT_TRUE(tapped);
  EXPECT_FALSE(badges.show(*badge, nullptr, true)) << "no counts, nothing shown";
}

TEST_F(LaunchTest, TheRootHoldsTheFourTabsHomeNotesMessagesMine) {
  launch();
  const auto root = delegate->rootViewController();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(delegate->mainWindow()->rootViewController(), root);
  EXPECT_TRUE(delegate->mainWindow()->isKeyWindow());
  const auto& tabs = root->viewControllers();
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[0], delegate->navHomepage());
  EXPECT_EQ(tabs[1], delegate->navNote());
  EXPECT_EQ(tabs[2], delegate->navMessage());
  EXPECT_EQ(tabs[3], delegate->navSubscription());
  EXPECT_EQ(tabTitle(tabs[0]) + tabTitle(tabs[1]) + tabTitle(tabs[2]) + tabTitle(tabs[3]), "首页笔记消息我的");
  EXPECT_EQ(tabs[2]->tabBarItem(), delegate->barItem());
  EXPECT_EQ(delegate->barItem()->titlePositionAdjustment(), UIOffsetMake(0, -2));
  EXPECT_TRUE(delegate->navHomepage()->isNavigationBarHidden());

  EXPECT_EQ(rootScreenName(delegate->navHomepage()), ScreenMakers::kHomepage);
  EXPECT_EQ(rootScreenName(delegate->navSubscription()), ScreenMakers::kSubscribedRes);
  EXPECT_EQ(rootScreenName(delegate->navNote()), ScreenMakers::kMyNotes);
  EXPECT_EQ(rootScreenName(delegate->navMessage()), ScreenMakers::kSimpleSession);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_EQ(stubs.size(), 6u)
      << "made in the order home, mine, notes, messages, the root's user centre, then the first-start view";
  EXPECT_EQ(stubs[4].screenName, ScreenMakers::kUserCenter);
  EXPECT_EQ(stubs[5].screenName, UserStartRequest::kScreen) << "no registered user is stored";
  EXPECT_EQ(stubs[5].arguments, (Json{{"kind", 0}}));
  const auto* tabBar = dynamic_cast<RootTabbarViewController*>(root.get());
  ASSERT_NE(tabBar, nullptr);
  EXPECT_NE(tabBar->userStartView(), nullptr);
  EXPECT_EQ(stubs[1].arguments, (Json{{"needToReceiveNotificationMsg", true}}));
  EXPECT_EQ(stubs[2].arguments, (Json{{"myNotesType", 1}}));
  EXPECT_TRUE(delegate->navGroup()->viewControllers().empty());

  const auto canvas = delegate->badges().redMetaBallView();
  EXPECT_EQ(canvas->superview(), root->view());
  EXPECT_EQ(canvas->frame(), CGRectMake(0, 64, 320, 504));
  EXPECT_FALSE(canvas->isUserInteractionEnabled());
  EXPECT_EQ(delegate->topViewController(), root.get());

  delegate->setCurrentTableStyleType();
  EXPECT_EQ(root->viewControllers().front(), delegate->navHomepage()) << "the order stays";

  root->view()->addSubview(std::make_shared<UIView>());
  center().postNotificationName(AppDelegate::kRevortInViewNotification);
  EXPECT_EQ(root->view()->subviews().back(), canvas) << "the canvas is put back on top";

  // The badge ball: on the tab bar at 88 % and 8 % of its size, dragged over the canvas.
  ASSERT_NE(dynamic_cast<RedMetaBallCanvas*>(canvas.get()), nullptr);
  center().postNotificationName(AppDelegate::kRedMetalBallIsStatusNotification, nullptr, Json{{"status", "true"}});
  RedMetaBallBadgeView* badge = delegate->badges().redMetaBallBadge();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->superview(), root->tabBar());
  EXPECT_EQ(badge->frame(), CGRectMake(std::ceil(320 * 0.88), std::ceil(root->tabBar()->bounds().size.height * 0.08),
                                       10, 10));
  EXPECT_EQ(enlargedRect(*badge), CGRectMake(-20, -20, 40, 60));
  EXPECT_FALSE(badge->gestureRecognizers().empty()) << "attached to the canvas";
  center().postNotificationName(AppDelegate::kRedMetalBallIsStatusNotification, nullptr, Json{{"status", "false"}});
  EXPECT_EQ(delegate->badges().redMetaBallBadge(), nullptr);
}

TEST_F(LaunchTest, BuiltInBooksGoToTheDocumentsFolderOnAFirstLaunch) {
  const std::string books = bundlePath() + "/builtInBook.bundle";
  std::filesystem::create_directories(books);
  test_files::writeFile(books + "/guide.epub", "epub");
  test_files::writeFile(books + "/.hidden", "x");
  launch();
  // Imported: a shelf book in state -1 whose folder in the Documents folder holds the file.
  auto shelf = fvBookSQLite().EnumLocalBook();
  ASSERT_TRUE(shelf);
  ASSERT_EQ(shelf->size(), 1u);
  const auto book = shelf->front();
  EXPECT_EQ(book->m_book_name, "guide");
  EXPECT_EQ(book->m_n_status, -1);
  EXPECT_EQ(test_files::readFile(AppHome::documentsPath() + "/" + book->m_fvid + "/guide.epub"), "epub");
  EXPECT_FALSE(std::filesystem::exists(AppHome::documentsPath() + "/guide.epub"));
  EXPECT_FALSE(std::filesystem::exists(AppHome::documentsPath() + "/.hidden"));

  UIApplication::sharedApplication().reset();
  launch();
  EXPECT_FALSE(delegate->isFirstLaunch());
  EXPECT_EQ(fvBookSQLite().EnumLocalBook()->size(), 1u) << "only on a first launch";
}

TEST_F(LaunchTest, ARegisteredMakerTakesTheScreensPlace) {
  auto home = std::make_shared<UIViewController>();
  ScreenMakers::registerMaker(ScreenMakers::kHomepage, [home](const Json&) { return home; });
  launch();
  ScreenMakers::removeMaker(ScreenMakers::kHomepage);
  EXPECT_EQ(delegate->homepageViewController(), home);
  EXPECT_EQ(RecordingScreenStub::madeStubs().size(), 5u)
      << "the other three tabs, the user centre and the first-start view";
}

TEST_F(LaunchTest, ProcessRecordsTakeTheProductAndAreaSettings) {
  launch();
  const AppState& state = AppDelegate::sharedDelegate();
  const auto product = state.productInfo();
  EXPECT_EQ(product->productID, "3");
  EXPECT_EQ(product->shareID, "1");
  EXPECT_EQ(product->clientType, "iphone");
  EXPECT_EQ(product->productVersion, NSBundle::mainBundle().shortVersion());
  const auto area = state.areaInfor();
  EXPECT_EQ(area->areaIdStr, "274");
  EXPECT_EQ(area->areaName, ConfigUtil::appClientName());
  EXPECT_EQ(area->bookdomain, "book.search.library.test");
  EXPECT_EQ(area->wapdomain, "m.client.test");
  EXPECT_EQ(defaults().stringForKey(AppDelegate::kBookDomainKey), "book.search.library.test");
  EXPECT_EQ(state.userInfor()->name, "Guest");
  EXPECT_EQ(AVAudioSession::sharedInstance().category(), AVAudioSessionCategoryPlayback);
  EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber(), 0);
}

class OtherProductLaunchTest : public LaunchFixture {
  Json settingsChanges() const override {
    Json changes = LaunchFixture::settingsChanges();
    changes["orderFacilityInfo"] = {{"productID", "12"}, {"productBaseVersion", "7.5"}, {"shareID", ""}};
    return changes;
  }
};

TEST_F(OtherProductLaunchTest, AnotherProductReportsItsBaseVersion) {
  launch();
  const auto product = AppDelegate::sharedDelegate().productInfo();
  EXPECT_EQ(product->productID, "12");
  EXPECT_EQ(product->productVersion, "7.5");
  EXPECT_EQ(product->shareID, "1") << "an empty share id";
  EXPECT_NE(StartupSteps::makeUserAgent().find("QuillmarStudy_12_"), std::string::npos);
}

TEST_F(LaunchTest, TheShadeFollowsTheStoredBrightness) {
  launch();
  EXPECT_EQ(delegate->shadeView()->alpha(), 0) << "no stored brightness: transparent";
  EXPECT_DOUBLE_EQ(defaults().doubleForKey(AppDelegate::kScreenBrightnessKey), 0.6);
  EXPECT_EQ(delegate->shadeView()->superview(), delegate->mainWindow().get());
  EXPECT_FALSE(delegate->shadeView()->isUserInteractionEnabled());

  defaults().setDouble(0.25, AppDelegate::kScreenBrightnessKey);
  delegate->createShadeView();
  EXPECT_NEAR(delegate->shadeView()->alpha(), 0.35, 1e-9);
}

TEST_F(LaunchTest, SkinColoursAreStoredAndTheSkinResetOnlyCrossingVersionSix) {
  launch();
  const auto colors = UIColorCoding::colorsFromArchive(*defaults().dataForKey(AppDelegate::kSkinColorsKey));
  ASSERT_TRUE(colors);
  ASSERT_EQ(colors->size(), 6u);
  EXPECT_EQ((*colors)[0], UIColor::colorWithRGB255(2, 153, 255));
  EXPECT_EQ((*colors)[5], UIColor::colorWithRGB255(164, 95, 184));
  EXPECT_EQ(defaults().integerForKey(AppDelegate::kSkinColorKey), 1);
  EXPECT_TRUE(delegate->isFirstLaunch());

  const struct {
    const char* last;
    const char* now;
    bool firstLaunch;
    int64_t skin;
  } cases[] = {{"5.9", "6.0", true, 1}, {"5", "8.1", true, 1},   {"6.0", "7.0", true, 4},
               {"5.1", "5.9", true, 4}, {"", "8.0", true, 4},    {nullptr, "8.0", true, 4},
               {"8.0", "8.0", false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.last ? c.last : "(none)") + " to " + c.now);
    setBundleVersion(c.now);
    defaults().setInteger(4, AppDelegate::kSkinColorKey);
    if (c.last) {
      defaults().setString(c.last, AppDelegate::kLastVersionKey);
    } else {
      defaults().removeObjectForKey(AppDelegate::kLastVersionKey);
    }
    EXPECT_EQ(StartupSteps::checkFirstLaunch(), c.firstLaunch);
    EXPECT_EQ(defaults().integerForKey(AppDelegate::kSkinColorKey), c.skin);
    EXPECT_EQ(defaults().stringForKey(AppDelegate::kLastVersionKey), c.now);
  }
  EXPECT_FALSE(StartupSteps::checkFirstLaunch()) << "the same version again";
}

TEST_F(LaunchTest, StoresAndFilesArePreparedBeforeTheScreens) {
  launch();
  EXPECT_TRUE(rssSqlite().hasTable(RssUserFolders::kFolderTable));
  for (const char* file : {"fvBook.sqlite3", "fvlibrary.sqlite3", "rssCache.sqlite3", "Petal.sqlite3", "VelDo.sqlite3",
                           "resource/fonts/fzxh_GBK.ttf", "resource/fonts/heiti.TTF"}) {
    EXPECT_TRUE(std::filesystem::exists(sqliteObject::storeFolder() + "/" + file)) << file;
  }
}

TEST_F(LaunchTest, AChatPushAtLaunchShowsTheMessagesTab) {
  launch(Json{{UIApplication::kLaunchOptionsRemoteNotificationKey, {{"f", "a"}, {"t", "b"}, {"aps", {{"alert", "hi"}}}}}});
  EXPECT_EQ(delegate->rootViewController()->selectedIndex(), AppDelegate::kMessagesTabIndex);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

TEST_F(LaunchTest, TheShelfLoginCheckAnswersTheDomainOrAsks) {
  launch();
  int loginRequests = 0;
  const auto token = center().addObserverForName(AppDelegate::kToPresentUserLoginComponent, nullptr,
                              [&](const NSNotification&) { ++loginRequests; });
  const auto shelf = std::static_pointer_cast<fvShelf>(AppDelegate::sharedDelegate().globalShelf());
  ASSERT_TRUE(shelf->hasCheckLoginBlock());

  EXPECT_FALSE(shelf->checkLogin());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), AppDelegate::kNotLoggedInText);
  EXPECT_EQ(UIAlertView::visibleAlert()->tag(), AppDelegate::kLoginAlertTag);
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  EXPECT_EQ(loginRequests, 1) << "确定 asks the root for the login screen";
  EXPECT_EQ(delegate->hints().hintView()->superview(), delegate->mainWindow().get()) << "the hint view joins the window";

  AppDelegate::sharedDelegate().updateUserInfor([](User_Infor& user) { user.loginStatus = 1; });
  EXPECT_FALSE(shelf->checkLogin());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), AppDelegate::kLoggingInText);
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  EXPECT_EQ(loginRequests, 1);

  AppDelegate::sharedDelegate().updateUserInfor([](User_Infor& user) { user.userTypeCode = 1; });
  EXPECT_EQ(shelf->checkLogin(), "m.client.test");
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  center().removeObserver(token);
}

TEST_F(LaunchTest, TheHintViewShowsMessagesOnceItIsInTheWindow) {
  launch();
  const auto hint = delegate->hints().hintView();
  EXPECT_EQ(hint->frame(), CGRectMake(60, 568 - 135, 200, 60));
  EXPECT_EQ(hint->alpha(), 0);
  EXPECT_EQ(hint->superview(), nullptr);
  delegate->hints().displayMessage("正在获取数据，请稍候...");
  EXPECT_EQ(hint->alpha(), 1);
  EXPECT_EQ(hint->message(), "正在获取数据，请稍候...");
}

TEST_F(LaunchTest, AReturningNetworkAsksForAnUpdateCheck) {
  Reachability::shared().setSource([] { return Reachability::NotReachable; });
  launch();
  int checks = 0;
  const auto token = center().addObserverForName(AppDelegate::kCheckUpdateAppVersionNotification, nullptr,
                              [&](const NSNotification&) { ++checks; });
  Reachability::shared().refresh();
  EXPECT_EQ(checks, 0);
  Reachability::shared().setSource([] { return Reachability::ReachableViaWiFi; });
  Reachability::shared().refresh();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(AppDelegate::sharedDelegate().currentReachabilityStatus(), 1);
  center().removeObserver(token);
}

TEST_F(LaunchTest, KitsStartWithTheKeysOfTheSettings) {
  AppDelegate::sharedDelegate().setNoticeUnReadCount(5);
  launch();
  EXPECT_EQ(EaseMob::sharedInstance().appKey(), "qmstudy#client");
  EXPECT_EQ(EaseMob::sharedInstance().apnsCertName(), "qmStudyPushDistNew") << "the development flavour's";
  EXPECT_EQ(EaseMob::sharedInstance().chatManager().pushNotificationOptions().displayStyle, 0);
  EXPECT_EQ(AppDelegate::sharedDelegate().noticeUnReadCount(), 0);
  EXPECT_TRUE(RunLoop::main().runUntil([] { return UIApplication::sharedApplication().isRegisteredForRemoteNotifications(); }))
      << "the device token comes from the push kit";
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateBackground);
  UIApplication::sharedApplication().simulateStateChange(UIApplicationStateActive);
  EXPECT_TRUE(XGPush::isStarted());
  EXPECT_EQ(UMSocialData::appKey(), ConfigUtil::StringWithKey("shareAppKey", "vendorKitKeys"));
  EXPECT_EQ(WXApi::registeredAppId(), "wx0development0000");
  EXPECT_TRUE(UMSocialQQHandler::isSupportWebView());
}

}  // namespace
