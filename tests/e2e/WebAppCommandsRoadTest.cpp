#include <gtest/gtest.h>

#include "app/account/AccountScreens.h"
#include "app/foundation/AppState.h"
#include "app/foundation/rssSqlite.h"
#include "app/pagebook/records/book_info.h"
#include "app/resource/ResourceScreens.h"
#include "app/resource/records/QMResParser.h"
#include "app/shelf/fvShelf.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/PageMediaCommands.h"
#include "app/webapp/WebAppScreens.h"
#include "app/webapp/WebAppShelfViewController.h"
#include "app/webapp/WebAppViewController.h"
#include "app/webapp/records/RssAppInfo.h"
#include "app/webapp/records/WebappDictInfoParser.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/RecordVoiceVC.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// The page commands' road against the local service: the demo user's apps shelf
// from the home tab, the sample app's page in the web engine, and its buttons:
// a newspaper subscribed, two photos picked, a voice clip, a book put on the shelf
// and seen there. Payloads that are no dictionary change nothing.
class WebAppCommandsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-webapp-commands");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
    PhotoLibraryFixture::addSample();
  }
  void TearDown() override {
    client_.quit();
    session_.reset();
  }

  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    RunLoop::main().runFor(0.6);
    return dynamic_cast<Screen*>(topScreen());
  }
  std::string js(const std::string& script) { return web_->stringByEvaluatingJavaScriptFromString(script); }
  // Taps the page's button of that id, as the user does: its own script posts the command.
  void press(const std::string& id) { js("document.getElementById('" + id + "').click(); 'ok'"); }
  // The last answer of that name the page heard, as JSON text ("" before one came).
  std::string answer(const std::string& name) {
    return js("window.bridgeAnswers && window.bridgeAnswers['" + name + "'] !== undefined ? "
              "JSON.stringify(window.bridgeAnswers['" + name + "']) : ''");
  }
  bool awaitAnswer(const std::string& name) {
    return RunLoop::main().runUntil([&] { return !answer(name).empty(); }, 30);
  }
  void screenshot(UIView& screen, const std::string& name) {
    EXPECT_TRUE(UIViewWriteSnapshotPNG(screen, screenshotPath(name)));
  }
  static ALAssetPtr sampleAsset(const std::string& id) {
    ALAssetPtr found;
    ALAssetsLibrary().assetForURL("assets-library://asset/asset.JPG?id=" + id + "&ext=JPG",
                                  [&](const ALAssetPtr& asset) { found = asset; }, [](const NSError&) {});
    return found;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  UIWebView* web_ = nullptr;
};

TEST_F(WebAppCommandsRoad, TheSampleAppsButtonsReachTheClientsServices) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  struct EngineBack {
    ~EngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;

  // Home tab → "应用" → the sample app.
  auto link = WebappDictInfoParser::parserRssAppInfoInDictInfo(
      {{"aid", "7107"}, {"appid", "yingyong"}, {"appname", "应用"}, {"cataid", "0"}, {"available", "1"}, {"appurl", ""}});
  auto resource = QMResParser::realQMResInfoWithInfo(ResModel(link));
  home->dispatcher().functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
  auto* shelf = awaitScreen<WebAppShelfViewController>();
  ASSERT_NE(shelf, nullptr);
  std::shared_ptr<RssAppInfo> sample;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    for (const auto& app : shelf->list())
      if (app->siteName == "客户端能力样例") sample = app;
    return sample != nullptr;
  }, 15)) << "the sample app is on the demo user's shelf";
  shelf->didTriggerSingleTapEventInCellWithInfo(sample);
  auto* host = awaitScreen<WebAppViewController>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->appHomeLink(), "http://sample.client.test/apps/commands");
  web_ = host->webView();
  ASSERT_NE(web_, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return web_->mainDocumentURL() == "http://sample.client.test/apps/commands" && js("jsBridge.device") == "ios";
  }, 30)) << "the page and its bridge";

  // Subscribe: the newspaper goes into the host's folder without a picker and gets its local row.
  press("subscribe");
  ASSERT_TRUE(awaitAnswer("CLIENT_SUBSCRIBE_RES"));
  EXPECT_EQ(parseJsonLenient(answer("CLIENT_SUBSCRIBE_RES")).value_or(Json()),
            (Json{{"status", "1"}, {"cataid", "100000005"}, {"key", "np-7201"}}));
  EXPECT_FALSE(rssSqlite().allRssInforForCurrentUser().empty()) << "the source is stored";
  press("app-status");
  ASSERT_TRUE(awaitAnswer("CLIENT_APP_SUBSCRIPTION_STATUS"));
  EXPECT_EQ(parseJsonLenient(answer("CLIENT_APP_SUBSCRIPTION_STATUS")).value_or(Json())["status"], "0")
      << "a web address's id is not a bound app";

  // Two photos from the album through the multi-select picker.
  press("photos");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIPanelDriver::answerPanel(0); }, 10)) << "从相册选择";
  AssetPickerController* picker = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    picker = dynamic_cast<AssetPickerController*>(host->presentedViewController());
    return picker != nullptr;
  }, 10));
  EXPECT_EQ(picker->maximumNumberOfSelection(), 9);
  auto first = sampleAsset("IMG_0001");
  auto second = sampleAsset("IMG_0002");
  ASSERT_TRUE(first && second);
  picker->delegate()->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(first), AssetPickerEntry::ofAsset(second)});
  picker->dismissPicker();
  ASSERT_TRUE(awaitAnswer("CLIENT_CHOOSE_IMAGE_RESULT"));
  EXPECT_EQ(js("String(bridgeAnswers.CLIENT_CHOOSE_IMAGE_RESULT.files.length)"), "2");
  EXPECT_EQ(js("bridgeAnswers.CLIENT_CHOOSE_IMAGE_RESULT.files[0].type"), "image/jpeg");
  RunLoop::main().runFor(0.6);
  screenshot(*host->view(), "webapp-commands-page.png");

  // A voice clip: the recorder opens; its finished clip reaches the page.
  press("record");
  auto* recorder = awaitScreen<RecordVoiceVC>();
  ASSERT_NE(recorder, nullptr);
  const std::vector<uint8_t> clip(4410, 1);
  host->mediaCommands().andVoiceType(*recorder, RecordVoiceVC::kVoiceType, "20261218040000", clip, "7",
                                     static_cast<int64_t>(clip.size()));
  stack()->popViewControllerAnimated(false);
  ASSERT_EQ(awaitScreen<WebAppViewController>(), host);
  ASSERT_TRUE(awaitAnswer("CLIENT_VOICE_RECORD"));
  const Json voice = parseJsonLenient(answer("CLIENT_VOICE_RECORD")).value_or(Json());
  EXPECT_EQ(voice["type"], "wav");
  EXPECT_EQ(voice["time"], "7");
  EXPECT_EQ(voice["size"], "4410");

  // Bad payloads change nothing.
  const size_t screens = stack()->viewControllers().size();
  js("jsBridge.post('CLIENT_DOWNLOAD_BOOK', 'b1005'); jsBridge.post('CLIENT_SUBSCRIBE_RES', [1, 2]);"
     "jsBridge.post('CLIENT_REMOVE_RES', 7); jsBridge.post('CLIENT_DOWNLOAD_BOOK', {bookName: 5, remoteUrl: []}); 'ok'");
  RunLoop::main().runFor(1);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(stack()->viewControllers().size(), screens);

  // A book on the shelf, and the shelf opened from the alert.
  press("shelve");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "图书已放到书架了，\n快去看看吧");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0)) << "去书架";
  auto* bookshelf = awaitScreen<fvShelf>();
  ASSERT_NE(bookshelf, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    for (const auto& book : bookshelf->controller_all())
      if (book && book->m_fvid == "b1005") return true;
    return false;
  }, 30)) << "the book stands on the shelf";
  RunLoop::main().runFor(1);
  screenshot(*bookshelf->view(), "webapp-commands-shelf.png");
}

}  // namespace
