/*
 * Drives the client by calling its screens' own event methods rather than by touches, and waits on
 * the main run loop for what each call brings. The fixture starts the local service first and
 * registers the screens; awaitScreen then hands out the top screen by its type, and each stage
 * works on the screen it was given. State carries through the whole test: one record taken from
 * the market is bound into a folder, then looked for in the store and at the head of the shelf.
 * Checks that a later stage depends on are therefore fatal ones.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/CreateFolderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppShelfViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"

namespace {

// The web-app road against the local service: the demo user's apps shelf opened
// from the home tab by its function link, the market of apps reached by the
// shelf's add button, an app bound into a folder made on the way, and the app
// opened from the shelf.
class WebAppRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-webapp");
    // A service that did not start ends SetUp here, and GoogleTest then leaves out the test body.
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
  }

  // The client quits while its service is still up, so a request made on the way out still has a
  // receiver.
  void TearDown() override {
    client_.quit();
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  // Null when no screen of the type is on top in time. The cast is made again after the screens
  // are still, so the result is what stands there then, not what was passing through. A screen of
  // the same type already on top satisfies the wait at once, which is why callers compare pointers
  // where one picker follows another.
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

TEST_F(WebAppRoad, AnAppFromTheMarketIsBoundIntoANewFolderAndOpens) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
  ASSERT_NE(home, nullptr);

  // The home tab's function link of the apps shelf, as the unit's home items list it.
  auto link = WebappDictInfoParser::parserRssAppInfoInDictInfo(
      {{"aid", "7107"}, {"appid", "yingyong"}, {"appname", "应用"}, {"cataid", "0"}, {"available", "1"}, {"appurl", ""}});
  auto resource = QMResParser::realQMResInfoWithInfo(ResModel(link));
  home->dispatcher().functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
  auto* shelf = awaitScreen<WebAppShelfViewController>();
  ASSERT_NE(shelf, nullptr);
  // The count of 4 is the base for the 5 expected once the calendar is bound.
  ASSERT_TRUE(RunLoop::main().runUntil([shelf] { return shelf->list().size() == 4; }, 15)) << "the bound apps arrive";
  EXPECT_EQ(shelf->list()[0]->siteName, "考试安排");

  shelf->addButtonPressed();
  auto* market = awaitScreen<AppMarketViewController>();
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->toolbarTitle(), "应用市场");
  ASSERT_TRUE(RunLoop::main().runUntil([market] { return !market->isLoadingCata(); }, 15));
  // Fatal, because the next line indexes the list. The record kept from it is looked at again
  // after the binding, when its parentFid must have changed.
  ASSERT_EQ(market->list().size(), 6u);
  const auto calendar = market->list()[2];
  ASSERT_EQ(calendar->siteName, "校历");

  // Bind the calendar into a new folder inside "课程资料".
  rssSqlite store;
  for (auto [cfid, name, pid] : std::vector<std::tuple<int, const char*, int>>{{501, "课程资料", -1}}) {
    // The outer cfid holds the parent and the content's cfid the folder itself: here -1 outside
    // and 501 inside, with 501 again as the key.
    auto folder = QMResParser::parserQMRexInfoInDictInfo(
        {{"key", std::to_string(cfid)}, {"cataid", "100000017"}, {"cfid", pid},
         {"content", {{"cfid", cfid}, {"folderName", name}, {"pid", pid}}}});
    store.addToResSubscription(*folder);
  }
  market->collectionButtonPressedInRssSiteListCell(calendar);
  auto* picker = awaitScreen<MoveToFolderViewController>();
  ASSERT_NE(picker, nullptr);
  // The folder just stored is the second entry, so a list of any other size would make the index
  // below mean something else.
  ASSERT_EQ(picker->arrListdata().size(), 2u);
  picker->didTriggerIntoEventWithData(picker->arrListdata()[1]);
  auto* inner = awaitScreen<MoveToFolderViewController>();
  // Both levels are the same class, so only a different pointer shows that the folder was entered.
  ASSERT_NE(inner, picker);
  inner->createNewFolder();
  auto* create = awaitScreen<CreateFolderViewController>();
  ASSERT_NE(create, nullptr);
  create->nameField()->setText("期末复习");
  create->triggerSaveEvent();
  // Asked for anew, since the create screen stood on top in between; the wait ends only when a
  // picker is back there.
  inner = awaitScreen<MoveToFolderViewController>();
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->arrListdata().size(), 2u) << "the new folder is listed under its parent";
  const int64_t newFolder = inner->arrListdata()[1]->cfid;
  EXPECT_EQ(inner->arrListdata()[1]->cfName, "期末复习");
  EXPECT_GT(newFolder, 503);
  // The row chosen is the new folder's, at the same index 1 its cfid was read from.
  inner->didSelectRowAtIndexPath(*inner->listTableView(), NSIndexPath{0, 1});
  // Compares instances: the market left earlier must be on top again, not a second one.
  ASSERT_EQ(awaitScreen<AppMarketViewController>(), market) << "every picker level closes";
  EXPECT_EQ(calendar->parentFid, newFolder);
  // The line above checks the record in memory; this one checks that the binding also reached the
  // database, through a store object the screens know nothing of.
  EXPECT_TRUE(store.rssExist("9103", rssSqlite::kBoundAppTable, "siteUUID"));

  // Back on the shelf the calendar stands first and opens its page.
  market->goBack();
  ASSERT_EQ(awaitScreen<WebAppShelfViewController>(), shelf);
  // There is no wait for the list here, so the shelf must already hold the fifth app when it comes
  // back into view.
  ASSERT_EQ(shelf->list().size(), 5u);
  EXPECT_EQ(shelf->list()[0]->siteName, "校历");
  // Its page runs in the web engine.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  // The page host factory is static and would outlast this test. Clearing it in a destructor also
  // covers a failed ASSERT, which returns from the middle of the body.
  struct EngineBack {
    ~EngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  shelf->didTriggerSingleTapEventInCellWithInfo(shelf->list()[0]);
  auto* page = awaitScreen<WebAppViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), "http://m.client.test/apps/calendar");
  EXPECT_EQ(page->options().appHomeTitle(), "校历");
  UIWebView* web = page->webView();
  ASSERT_NE(web, nullptr);
  // The cast fails if the web view was given some other kind of host, so the host has to be
  // installed before the page is opened.
  auto* engine = dynamic_cast<WebEnginePageHost*>(web->pageHost().get());
  ASSERT_NE(engine, nullptr);
  // The address alone can be right before anything is visible, so the document must also be
  // finished and at least one frame drawn.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return web->mainDocumentURL() == "http://m.client.test/apps/calendar" && engine->pageFinished() &&
           engine->framesDrawn() > 0;
  }, 30)) << "the app's page is drawn";
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "校历");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return web->stringByEvaluatingJavaScriptFromString("jsBridge.device") == "ios"; }, 30))
      << "the page's bridge script is heard";
  awaitStillScreens();
  // The count is read before the repaint is asked for; read afterwards, it could already include
  // the new frame and the wait would run out.
  const long framesBefore = engine->framesDrawn();
  engine->pageDidRepaint();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return engine->framesDrawn() > framesBefore; }, 30));
  // The host screen as drawn (the start view stands over the windows of this road).
  const std::string path = screenshotPath("web-app.png");
  // The picture is checked only if it could be written, as && stops at a failed write.
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*page->view(), path) && checkRoadPicture(path, path, &*page->view()));
}

}  // namespace
