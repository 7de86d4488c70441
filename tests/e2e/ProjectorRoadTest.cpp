/*
 * Plays both ends of a projection in one process: the client mirrors its screen to a receiver on
 * the loopback address, then steers a presentation on it. SetUp starts the receiver first, since
 * the client's port settings are built from the port it got. The test reaches the sample app
 * through the home page's dispatcher and presses the buttons of its web page by script. Each step
 * is confirmed by pumping the main run loop until the client's screens or the receiver's counters
 * show it.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/projector/screens/ImageDiff.h"
#include "app/projector/screens/ProjectorMirroring.h"
#include "app/projector/data/ProjectorPorts.h"
#include "app/projector/screens/ProjectorPPTViewController.h"
#include "app/projector/screens/ProjectorScreens.h"
#include "app/projector/screens/ProjectorSelectViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppShelfViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "service/projector/ProjectorReceiver.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// The projector's road: the demo user's "投屏演示" app, "投屏" to the receiver on
// 127.0.0.1 (its picture is the client's screen), "CLIENT_STOP_PROJECTOR" ends it;
// "演示" downloads the sample presentation and steps it on the receiver.
class ProjectorRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-projector");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ProjectorReceiver::Options options;
    // Port 0 lets the system choose a free one, so runs side by side don't collide; the real
    // number is read from port() after start().
    options.port = 0;
    receiver_ = std::make_unique<ProjectorReceiver>(options);
    ASSERT_TRUE(receiver_->start());
    ProjectorPorts ports;
    ports.announcePort = 0;
    ports.pcPort = receiver_->port();
    ports.phonePort = 0;
    ports.listenAddress = "127.0.0.1";
    // The settings are process-wide, so they are in place before the client launches, and TearDown
    // resets them for later tests.
    ProjectorPorts::setCurrent(ports);
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
    ProjectorScreens::install();
  }
  void TearDown() override {
    client_.quit();
    // SetUp may have stopped at the session check, before the receiver was made, and TearDown runs
    // even then.
    if (receiver_) receiver_->stop();
    ProjectorPorts::reset();
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while no stack is selected; the casts in awaitScreen turn that into "not there yet" and
  // go on polling.
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    // The result of the wait is dropped on purpose: the cast is made afresh once the screens are
    // still, so a timeout or a screen that has since gone gives null, which callers must check.
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }
  // Usable only after the test has set web_ to the app's web view.
  std::string js(const std::string& script) { return web_->stringByEvaluatingJavaScriptFromString(script); }
  // The id goes into the script as it is, so it must hold no quote. The closing 'ok' gives the
  // script a plain string as its value.
  void press(const std::string& id) { js("document.getElementById('" + id + "').click(); 'ok'"); }
  // The PC list presented over `screen` (alone or in its own stack).
  static ProjectorSelectViewController* listOver(UIViewController& screen) {
    UIViewController* shown = screen.presentedViewController();
    if (auto* list = dynamic_cast<ProjectorSelectViewController*>(shown)) return list;
    auto* nav = dynamic_cast<UINavigationController*>(shown);
    // The emptiness check comes first because front() on an empty list is undefined.
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<ProjectorSelectViewController*>(nav->viewControllers().front().get())
               : nullptr;
  }
  // Announces the receiver to the list and picks it.
  void pickReceiver(ProjectorSelectViewController& list, const std::string& screenshotName) {
    // The list's port is known only once it listens, and the announcement has to go to that port.
    // The ASSERT macros need a void function; a failure here leaves just this helper, and the test
    // body goes on to its own waits.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return list.listeningPort() > 0; }, 10));
    ASSERT_TRUE(receiver_->announce(list.listeningPort()));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return list.shownPcs().size() == 1; }, 15)) << "the list's refresh";
    awaitStillScreens();  // the refreshed rows laid out
    const std::string path = screenshotPath(screenshotName);
    EXPECT_TRUE(UIViewWriteSnapshotPNG(*list.view(), path) && checkRoadPicture(path, path, &*list.view()));
    UITableView* table = nullptr;
    for (const auto& view : list.view()->subviews())
      if (auto* found = dynamic_cast<UITableView*>(view.get())) table = found;
    ASSERT_NE(table, nullptr);
    // Row 0 is the receiver, as exactly one PC was awaited above.
    list.didSelectRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0));
  }

  std::unique_ptr<ServiceSession> session_;
  std::unique_ptr<ProjectorReceiver> receiver_;
  InProcessClient client_;
  // Borrowed from the app's screen, so it is good only as long as that screen lives.
  UIWebView* web_ = nullptr;
};

TEST_F(ProjectorRoad, MirroringAndThePresentationRemoteReachTheReceiver) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The start view goes as after a login on it: the receiver mirrors the screen, and
  // the start view would cover it once the PC list has gone.
  client_.root().dismissUserStartView();
  auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  // Clears the page host factory on every way out of the test, including the early return of a
  // failed ASSERT, so later tests don't inherit the engine.
  struct EngineBack {
    ~EngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  // An alert left standing would also satisfy the later wait for the message that ends the
  // mirroring.
  if (UIAlertView::visibleAlert()) UIPanelDriver::answerPanel(0);  // the demo push

  auto link = WebappDictInfoParser::parserRssAppInfoInDictInfo(
      {{"aid", "7107"}, {"appid", "yingyong"}, {"appname", "应用"}, {"cataid", "0"}, {"available", "1"}, {"appurl", ""}});
  auto resource = QMResParser::realQMResInfoWithInfo(ResModel(link));
  home->dispatcher().functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
  auto* shelf = awaitScreen<WebAppShelfViewController>();
  ASSERT_NE(shelf, nullptr);
  std::shared_ptr<RssAppInfo> app;
  // The shelf fills after it appears, so its list is searched again on each poll until the name
  // turns up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    for (const auto& candidate : shelf->list())
      if (candidate->siteName == "投屏演示") app = candidate;
    return app != nullptr;
  }, 15)) << "the projector's sample app is on the demo user's shelf";
  shelf->didTriggerSingleTapEventInCellWithInfo(app);
  auto* host = awaitScreen<WebAppViewController>();
  ASSERT_NE(host, nullptr);
  web_ = host->webView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    // The address is compared first, so the script runs only in the right page. The page can be
    // there before its bridge answers, hence both conditions.
    return web_->mainDocumentURL() == "http://sample.client.test/apps/projector" && js("jsBridge.device") == "ios";
  }, 30)) << "the page and its bridge";
  const std::string appPicture = screenshotPath("projector-app.png", "main-road");
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*host->view(), appPicture) && checkRoadPicture(appPicture, appPicture, &*host->view()));

  // "投屏": the PC list, the receiver picked, the client's screen on the receiver.
  press("begin");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listOver(*host) != nullptr; }, 15));
  pickReceiver(*listOver(*host), "projector-mirroring-list.png");
  const auto mirroring = ProjectorMirroring::shared();
  ASSERT_TRUE(mirroring);
  // Three frames show that the stream keeps going after its first picture, and the list must be
  // gone so as not to be in the mirrored screen.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver_->counts().frames >= 3 && !listOver(*host); }, 30));
  // The receiver's picture of the screen as it stands, not of the list's "连接成功" as
  // it fades: once the screens are still and the frame being built then is done (the
  // captures after it are of the still screen), the next frame is asked for whole, and
  // the receiver applies it.
  awaitStillScreens();
  // With 7 frames built here, the wait ends at 8: the frame in progress may still show the fading
  // list, the ones after it don't.
  const int built = mirroring->captureService()->framesBuilt();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mirroring->captureService()->framesBuilt() > built; }, 15));
  // Counted before the request, so a full frame that arrives at once is not missed.
  const int whole = receiver_->counts().fullFrames;
  ImageDiff::sharedInstance().requestFullFrame();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return receiver_->counts().fullFrames > whole; }, 15));
  const auto size = receiver_->screenSize();
  ASSERT_TRUE(size);
  // The size the receiver was told must match the picture it put together from the frames.
  EXPECT_EQ(static_cast<int>(size->first), receiver_->picture().width());
  EXPECT_EQ(static_cast<int>(size->second), receiver_->picture().height());
  EXPECT_TRUE(receiver_->writePicture(screenshotPath("projector-receiver.png", "main-road")));

  // "CLIENT_STOP_PROJECTOR" ends it: the link closes and the user is told.
  press("stop");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 15));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), ProjectorMirroring::kEndedText);
  EXPECT_FALSE(mirroring->captureService()->isRunning());
  // Answering clears the alert before the presentation part begins.
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));
  // Exactly one link has closed so far, the mirroring's; the receiver itself stays up for the
  // presentation.
  ASSERT_TRUE(receiver_->waitFor([](const auto& c) { return c.linksClosed == 1; }, 15));

  // "演示": the presentation is downloaded, uploaded to the receiver and stepped.
  press("present");
  ProjectorPPTViewController* remote = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    remote = dynamic_cast<ProjectorPPTViewController*>(host->presentedViewController());
    return remote != nullptr;
  }, 30)) << "the remote after the download";
  // The phone port was left at 0 in SetUp, so its number exists only now that the remote listens.
  // The receiver needs it before it is picked from the list.
  receiver_->setPhonePort(remote->protocol()->listeningPort());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return listOver(*remote) != nullptr; }, 15));
  pickReceiver(*listOver(*remote), "projector-remote-list.png");
  // Slide 0 must be displayed and the wait indicator gone; the long limit covers the upload as
  // well, and the counters in the message tell how far it came.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return remote->displayedSlide() == 0 && !remote->waitShown(); }, 60))
      << receiver_->counts().uploads << " uploads, " << receiver_->counts().slidesPushed << " slides pushed";
  EXPECT_EQ(remote->pageCount(), 5);
  // The label names the next slide counted from one, while the index counts from zero: at index 0
  // it reads 2/5, at index 1 it reads 3/5.
  EXPECT_EQ(remote->slideLabel()->text(), "下一页：2/5");
  awaitRoadPictureContent();  // the slide drawn, the waits gone
  const std::string remotePicture = screenshotPath("projector-remote.png", "main-road");
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*remote->view(), remotePicture) && checkRoadPicture(remotePicture, remotePicture, &*remote->view()));
  remote->nextPosition();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return remote->currentSlide() == 1; }, 15));
  EXPECT_EQ(remote->slideLabel()->text(), "下一页：3/5");
  remote->prevPosition();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return remote->currentSlide() == 0; }, 15));
  // Asks the receiver for its own position, so the step back is proved on both ends and not just
  // in the remote.
  EXPECT_EQ(receiver_->currentSlide(), 0);
  remote->buttonEndTouchDown();
  // The receiver has to see the close before the remote's departure from the app's screen is
  // awaited.
  ASSERT_TRUE(receiver_->waitFor([](const auto& c) { return c.closes == 1; }, 15));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->presentedViewController() == nullptr; }, 15));
}

}  // namespace
