/*
 * Launches the client in process and walks from its home tab to the me page and the screens behind
 * its rows, checking what the service's data makes them show. The fixture prepares service, global
 * state and screen makers, but each test creates the driver, sets the virtual clock and launches
 * the client itself. The first test goes through the rows one after another and returns to the
 * same me page between them. The second opens only the learning record, with a real web engine in
 * place of the plain page host.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/screens/loginInputView.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/ChangeInvitationCodeViewController.h"
#include "app/me/screens/MeMessageScreens.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/me/screens/TwoDimensionCodeTableViewCell.h"
#include "app/me/screens/UserCenterView.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/PlainBridgePage.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "app/widgets/UINavigationViewController.h"

namespace {

// The me page against the local service, as the demo user reaches it: the home
// tab's round avatar pushes it; the QR switch shows the invitation code the service
// holds; "借阅信息" lists the unit library's three borrowing links; "学习历程" shares
// the service's page through the bridge; "邀请码" takes a new code, which the row
// then shows.
class MePageRoad : public ::testing::Test {
 protected:
  // State and application are process-wide objects, so they are reset before the screens are
  // installed; otherwise a test run earlier in the same process could leave its login or windows
  // behind.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-me-page");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MeMessageScreens::install();
    ShareScreens::install();  // the learning record's share sheet
    // The default for both tests. The engine test replaces it after launch, before the learning
    // record is opened.
    UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainBridgePage>(); });
  }
  // The client quits while driver and service still exist. The clock, page host, reach function
  // and makers outlive the fixture, so they are put back by hand, and the service is stopped last.
  void TearDown() override {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ui_.reset();
    Clock::useReal();
    UIWebView::setPageHostFactory({});
    AppState::shared().setInternetReach([] { return 0; });
    for (const char* name : {UserCenterViewController::kScreenName, ChangeInvitationCodeViewController::kScreenName,
                             StudyHistoryWebViewController::kScreenName, BorrowInforViewController::kScreenName,
                             ScreenMakers::kHomepage})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }

  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // The picture is checked only if it was written, as && stops at the first failure. Content is
  // awaited before that, so that late images are in the picture.
  void shot(const std::string& name) {
    ui_->advance(0.6);
    awaitRoadPictureContent();
    const std::string path = screenshotPath(name, "main-road");
    EXPECT_TRUE(ui_->screenshot(path) && checkRoadPicture(path, path)) << name;
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Gives null when no stack is selected. The waits cast this result, and a cast of null is null,
  // so they simply go on waiting.
  UIViewController* top() { return stack() ? stack()->topViewController() : nullptr; }
  // Scrolls the me page's row into view and taps it.
  void tapRow(UserCenterView& view, int32_t id) {
    // Rows are looked up by id because their positions move: the QR rows exist only while the
    // switch is on. The path is empty for a row the table does not hold at the moment.
    const auto path = view.indexPathOfRow(id);
    ASSERT_TRUE(path) << "row " << id;
    // A table gives a cell only for a row on screen, so the scroll comes first, without animation,
    // and a short advance lets the table lay out.
    view.tableView().scrollToRowAtIndexPath(*path, UITableViewScrollPositionMiddle, false);
    ui_->advance(0.2);
    UITableViewCell* cell = view.tableView().cellForRowAtIndexPath(*path);
    ASSERT_NE(cell, nullptr) << "row " << id << " is on screen";
    ui_->tap(*cell);
    ui_->advance(0.6);
  }
  // The page becomes top as soon as the pop takes effect, perhaps still sliding in, so another 0.6
  // seconds pass before the next tap.
  void back(UserCenterViewController* page) {
    stack()->popToViewController(page, true);
    ASSERT_TRUE(await([&] { return top() == page; }));
    ui_->advance(0.6);
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  // Optional because it is created in the test body, so await, shot and tapRow can be used only
  // after emplace.
  std::optional<UIDriver> ui_;
};

}  // namespace

TEST_F(MePageRoad, TheAvatarOpensTheMePageWhoseRowsReachTheirScreens) {
  ui_.emplace();
  // The virtual clock starts on the roads' date, which the service tells too.
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  // From here the driver works on the client's own window, which exists only after launch.
  ui_->driveWindow(client_.delegate()->mainWindow());
  AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  // Closing one alert can bring up another, hence the loop. It uses the cancel button's index, so
  // no alert's action is accepted by accident. It runs before taps and pictures that an alert
  // would cover.
  const auto closeAlerts = [] {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  };

  // The home tab's round avatar.
  auto* home = dynamic_cast<MyHomepageViewController*>(client_.delegate()->navHomepage()->viewControllers().front().get());
  ASSERT_NE(home, nullptr);
  client_.root().setSelectedIndex(0);
  // The title bar may not be there yet, so it is tested before its button. The button must also be
  // in a window, or the tap would have no place to land.
  ASSERT_TRUE(await([&] { return home->titleBar() && home->titleBar()->userCenterBtn()->window() != nullptr; }));
  ui_->advance(0.6);
  closeAlerts();
  ui_->tap(*home->titleBar()->userCenterBtn());
  UserCenterViewController* page = nullptr;
  // The wait also assigns page. The me page stays on the stack under the screens opened later, so
  // page and the view reference below remain valid through the test.
  ASSERT_TRUE(await([&] { return (page = dynamic_cast<UserCenterViewController*>(top())) != nullptr; }))
      << ui_->dumpTree();
  UserCenterView& view = *page->userCenterView();
  // The name, the detail line and the code come from this record, so the checks wait until it is
  // there.
  ASSERT_TRUE(await([&] { return view.userInfo() != nullptr; })) << "the user record with the code";
  EXPECT_EQ(view.headerTitle(), "林晓");
  EXPECT_EQ(view.headerDetail(), "demo");
  ASSERT_EQ(view.arrCellInfo().size(), 3u);
  EXPECT_NE(page->tabBarController(), nullptr);
  EXPECT_GT(view.tableView().contentInset().bottom, 0) << "room for the tab bar";
  closeAlerts();
  shot("me-page.png");

  // The personal QR code with the code the service holds.
  view.tableView().scrollToRowAtIndexPath(*view.indexPathOfRow(UserCenterView::kQrSwitch),
                                          UITableViewScrollPositionTop, false);
  ui_->advance(0.3);
  ui_->tap(view.qrSwitch());
  ASSERT_TRUE(await([&] { return view.rowWithId(UserCenterView::kQrCode) != nullptr; }));
  EXPECT_EQ(view.rowWithId(UserCenterView::kCodeInstructions)->attributedString->string(), "邀请码: QC2026");
  shot("me-page-qr-road.png");

  // "借阅信息": the three links of the unit's library.
  tapRow(view, UserCenterView::kBorrowInfo);
  BorrowInforViewController* links = nullptr;
  ASSERT_TRUE(await([&] { return (links = dynamic_cast<BorrowInforViewController*>(top())) != nullptr; }));
  EXPECT_EQ(links->urls().size(), 3u);
  shot("me-page-borrowing-road.png");
  back(page);

  // "学习历程": the service's page asks for its share.
  tapRow(view, UserCenterView::kStudyHistory);
  StudyHistoryWebViewController* record = nullptr;
  // Record is set again on each pass and tested before its spinner is read, as it is null until
  // the push has happened.
  ASSERT_TRUE(await([&] {
    record = dynamic_cast<StudyHistoryWebViewController*>(top());
    return record && ui_->findView("分享") != nullptr && !record->spinner().isAnimating();
  }));
  ui_->advance(0.6);
  ui_->tap(*ui_->findView("分享"));
  ASSERT_TRUE(await([&] { return record->shareSheet() != nullptr; })) << "the service's page is heard";
  EXPECT_EQ(record->shareRequest().postTitle, "我的学习历程");
  shot("me-page-learning-road.png");
  back(page);

  // "邀请码": a new code of the unit, which the row shows on the way back.
  tapRow(view, UserCenterView::kInvitationCode);
  ChangeInvitationCodeViewController* codes = nullptr;
  // The code field is awaited together with the screen, since the screen can be on top before its
  // field exists.
  ASSERT_TRUE(await([&] {
    return (codes = dynamic_cast<ChangeInvitationCodeViewController*>(top())) != nullptr && codes->codeField();
  }));
  ui_->advance(0.6);
  codes->codeField()->setText("QCREAD");
  ui_->tap(*codes->confirmButton());
  // The screen closes by itself once the code is accepted, so back is not called here.
  ASSERT_TRUE(await([&] { return top() == page; })) << "the code is taken and the screen closes";
  // Being back on the page is not enough: the row still reads QC2026 until the user record has
  // been fetched again. The row and its string are tested for null before the comparison.
  ASSERT_TRUE(await([&] {
    const UserFunctionInfo* row = view.rowWithId(UserCenterView::kCodeInstructions);
    return row && row->attributedString && row->attributedString->string() == "邀请码: QCREAD";
  })) << "the page fetched the user again";
  view.tableView().scrollToRowAtIndexPath(*view.indexPathOfRow(UserCenterView::kQrSwitch),
                                          UITableViewScrollPositionTop, false);
  ui_->advance(0.3);
  // The cast gives null both for a row off screen and for a cell of another kind, so the one check
  // below covers both.
  auto* qr = dynamic_cast<TwoDimensionCodeTableViewCell*>(
      view.tableView().cellForRowAtIndexPath(*view.indexPathOfRow(UserCenterView::kQrCode)));
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(qr->qrCode(), "QCREAD") << "the QR code carries the new code";
  closeAlerts();
  shot("me-page-new-code-road.png");

  // The table's end stands above the tab bar.
  const auto last = *view.indexPathOfRow(UserCenterView::kVersion);
  view.tableView().scrollToRowAtIndexPath(last, UITableViewScrollPositionBottom, false);
  ui_->advance(0.3);
  UITableViewCell* version = view.tableView().cellForRowAtIndexPath(last);
  ASSERT_NE(version, nullptr);
  // Converting to a null view gives window coordinates, which makes the cell and the tab bar
  // comparable although they lie in different view trees.
  const CGRect shown = version->convertRectToView(version->bounds(), nullptr);
  const CGRect bar = client_.root().tabBar()->convertRectToView(client_.root().tabBar()->bounds(), nullptr);
  // Half a point is allowed for rounding: with the bar's top at 519, a row ending at 519.4 passes
  // and one ending at 520 fails.
  EXPECT_LE(CGRectGetMaxY(shown), CGRectGetMinY(bar) + 0.5);
}

// The learning record that "学习历程" opens, on the web engine: the service's page
// asks for its share through the bridge.
TEST_F(MePageRoad, TheLearningRecordAsksForItsShareOnTheWebEngine) {
  ui_.emplace();
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui_->driveWindow(client_.delegate()->mainWindow());
  AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  // Has to come after SetUp's plain page factory and before the learning record creates its web
  // view, so that this view gets the engine.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  client_.root().setSelectedIndex(0);
  // Opens the me page by notification instead of the avatar, whose tap the other test covers.
  NSNotificationCenter::defaultCenter().postNotificationName(RootTabbarViewController::kToPresentUserCenterComponent);
  UserCenterViewController* page = nullptr;
  ASSERT_TRUE(await([&] { return (page = dynamic_cast<UserCenterViewController*>(top())) != nullptr; }));
  ASSERT_TRUE(await([&] { return page->userCenterView()->userInfo() != nullptr; }));
  ui_->advance(0.6);
  tapRow(*page->userCenterView(), UserCenterView::kStudyHistory);
  StudyHistoryWebViewController* record = nullptr;
  // Captures record by reference and sees the value the wait below assigns. It must not be called
  // while record is still null.
  const auto js = [&](const std::string& script) { return record->webView().stringByEvaluatingJavaScriptFromString(script); };
  ASSERT_TRUE(await([&] {
    record = dynamic_cast<StudyHistoryWebViewController*>(top());
    // The order matters: the script runs only when record is set and its spinner has stopped. The
    // script returns a string in both cases, 'yes' when the share element exists and an empty one
    // when it does not.
    return record && !record->spinner().isAnimating() && js("document.getElementById('share') ? 'yes' : ''") == "yes";
  })) << "the service's learning record";
  EXPECT_NE(record->RemoteUrl().find("/other/process?productId="), std::string::npos);
  // The click is made inside the document by element id, not by a tap on a view found by its text
  // as in the other test.
  js("document.getElementById('share').click()");
  ASSERT_TRUE(await([&] { return record->shareSheet() != nullptr; })) << "the page is heard on the engine";
  EXPECT_EQ(record->shareRequest().postTitle, "我的学习历程");
  EXPECT_NE(record->shareRequest().shareLink.find("?from=share&productId="), std::string::npos);
  shot("me-page-learning-engine.png");
}
