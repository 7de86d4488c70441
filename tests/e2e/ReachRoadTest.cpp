/*
 * Drives the real client inside the test process, against a local service session, from a start
 * screen to screens further in. Each test begins with start(), which creates the finger driver,
 * sets the virtual clock, launches and logs in; the helpers dereference that driver, so they
 * cannot run earlier. Arrival is judged by polling top() for the wanted screen type and then for
 * its loaded content, because service answers come later than the tap that asks for them. Screen
 * makers, clock, reachability provider and application state are shared by the whole process,
 * which is why SetUp and TearDown set and clear them around every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/academic/screens/detail/DetailViewController.h"
#include "app/academic/screens/search/AcademicScreens.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/screens/AccountVerificationViewController.h"
#include "app/account/screens/InvitationCodeViewController.h"
#include "app/account/screens/UserPswdViewController.h"
#include "app/account/screens/loginInputView.h"
#include "app/bookstore/screens/scan/BookScanController.h"
#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/bookstore/screens/scan/BookScanScreens.h"
#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CourseWebView.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/MyClassChapterContentViewController.h"
#include "app/course/screens/pages/MyClassChapterStudyViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/screens/homes/StudentHomeScreens.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/me/screens/AboutVersionController.h"
#include "app/me/screens/MeMessageScreens.h"
#include "app/me/screens/UserCenterView.h"
#include "app/me/screens/UserCenterViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/HomeTitleBar.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/shell/screens/ScreenReach.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/QRCodeImage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadCamera.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/UIDriver.h"

namespace {

// Screens that only a tap on something the local service hands out leads to, each
// from the client's start: the home page's library-card item for a user without an
// invitation code, the me page's password row, and the version page's support group.
class ReachRoad : public ::testing::Test {
 protected:
  // If the session does not come up, the fatal assertion ends SetUp here and GoogleTest skips the
  // test body but still runs TearDown, which therefore has to cope with an empty camera_ and ui_.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-reach");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MeMessageScreens::install();
    EnterSectionViewController::install();
    BookScanScreens::install();
    StudentHomeScreens::install();
    CoursePageScreens::install();
    AcademicScreens::install();
    verificationInfo::sharedVerificationInfo().setHidden(false);
    // A static shared by every instance, so a value left by an earlier test in the same process
    // would otherwise carry over into the chapter test.
    MyClassChapterStudyViewController::prevFilpAction.store(-1);
    // Made before the client starts, so that it is already in place when a test opens the scanner
    // and waits for started().
    camera_ = std::make_unique<RoadCamera>("reach");
  }
  // Goes from the outside in: alerts and camera first, then the client, then the driver of its
  // window, and the service last, so that the client never outlives the session it talks to.
  void TearDown() override {
    closeAlerts();
    camera_.reset();
    client_.quit();
    ui_.reset();
    Clock::useReal();
    // Replaces the provider that start() installed, which would otherwise stay in the shared state
    // after this test.
    AppState::shared().setInternetReach([] { return 0; });
    for (const char* name : {UserCenterViewController::kScreenName, ScreenMakers::kHomepage, ScreenMakers::kEnterSection,
                             BookScanRequest::kScreen, CheckResultRequest::kScreen})
      ScreenMakers::removeMaker(name);
    // Takes out whatever the registry lists, in addition to the names given one by one above. A
    // maker that is not in the registry has to be added to that list.
    for (const auto& screen : ScreenRegistry::registrations()) ScreenMakers::removeMaker(screen.name);
    verificationInfo::sharedVerificationInfo().setHidden(false);
    session_.reset();
  }

  // The client started and logged in as `account`, its first-start view gone, the
  // window driven by the test's fingers.
  void start(const std::string& account, const std::string& password) {
    // The driver exists before the launch but gets its window only after it, once the delegate has
    // one. The ASSERT_ macros below return from the function they stand in, so start() has to
    // return void.
    ui_.emplace();
    // The virtual clock starts on the roads' date, which the service tells too.
    Clock::setVirtual(kRoadClockStart);
    ASSERT_TRUE(client_.launch());
    ui_->driveWindow(client_.delegate()->mainWindow());
    // Given as a function, so each query reads the status of that moment and not the one at the
    // start.
    AppState::shared().setInternetReach(
        [] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
    ASSERT_TRUE(InProcessClient::logIn(account, password));
    client_.root().dismissUserStartView();
    // homeTab() and openMePage() work on the home tab's stack, whose views must be in the window
    // before they can be tapped.
    client_.root().setSelectedIndex(0);
  }
  // Closing one alert can bring up another, hence the loop. It ends only because a dismissed alert
  // stops being the visible one, so the dismissal is not animated. Static, and free of ui_, so
  // TearDown can call it even when start() never ran.
  static void closeAlerts() {
    while (UIAlertView* alert = UIAlertView::visibleAlert())
      alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  }
  // Returns the outcome instead of asserting, so that a test can add its own message, openMePage()
  // can turn a timeout into null, and awaitTop() can ignore it. Needs ui_ to be set.
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // The 0.6 seconds let a running transition end before the picture is taken. A picture that
  // cannot be written fails the test but does not stop it.
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name)) << name;
  }
  // The home page is the bottom of its stack, so front() finds it even when other screens are
  // pushed above it. The pointer is borrowed from the stack, and null if the root is of another
  // type.
  MyHomepageViewController* homeTab() {
    return dynamic_cast<MyHomepageViewController*>(client_.delegate()->navHomepage()->viewControllers().front().get());
  }
  // The top screen of what the root presents, or of the selected tab's stack.
  UIViewController* top() {
    // Presentations are followed first, the navigation stack second. If the selected tab presents
    // a navigation controller holding A and B, the loop ends at that controller and the result is
    // B.
    UIViewController* shown = client_.root().selectedViewController();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    auto* stack = dynamic_cast<UINavigationController*>(shown);
    // An empty stack yields the navigation controller itself; with no selected tab the result is
    // null, which the casts in the waits turn into "not there yet".
    return stack && stack->topViewController() ? stack->topViewController() : shown;
  }
  template <class Screen>
  Screen* awaitTop() {
    Screen* screen = nullptr;
    // The result of the wait is dropped on purpose: each poll assigns screen anew, so after a
    // timeout it holds the null of the last failed cast, and callers need to check only the
    // pointer.
    await([&] { return (screen = dynamic_cast<Screen*>(top())) != nullptr; });
    return screen;
  }
  // The home tab's round avatar, which pushes the me page.
  UserCenterViewController* openMePage() {
    MyHomepageViewController* home = homeTab();
    if (!home) return nullptr;
    // The button may exist before it is in a window, and until then a tap has nothing to hit.
    if (!await([&] { return home->titleBar() && home->titleBar()->userCenterBtn()->window() != nullptr; })) return nullptr;
    // Gives late alerts time to appear, then clears them, since an alert lying over the page would
    // take the tap meant for the avatar.
    ui_->advance(0.6);
    closeAlerts();
    ui_->tap(*home->titleBar()->userCenterBtn());
    UserCenterViewController* page = awaitTop<UserCenterViewController>();
    // The page opens before its user data is in. A page that never gets the data is reported as
    // null too, so a null result means either not opened or not filled.
    if (page && !await([&] { return page->userCenterView()->userInfo() != nullptr; })) return nullptr;
    ui_->advance(0.6);
    closeAlerts();
    return page;
  }
  // Scrolls a row of the me page to the top of the list, clear of the tab bar, and taps it.
  ::testing::AssertionResult tapRow(UserCenterView& view, int32_t id) {
    // The id names a kind of row, not a position, and a row can be absent from the list. The
    // failure is returned, not asserted, so that the caller's ASSERT_TRUE stops the test and
    // prints the reason.
    const auto path = view.indexPathOfRow(id);
    if (!path) return ::testing::AssertionFailure() << "no row " << id;
    view.tableView().scrollToRowAtIndexPath(*path, UITableViewScrollPositionTop, false);
    ui_->advance(0.2);
    // A table hands out cells only for rows on screen, so the scroll above must come first,
    // without animation and with a moment to lay out.
    UITableViewCell* cell = view.tableView().cellForRowAtIndexPath(*path);
    if (!cell) return ::testing::AssertionFailure() << "row " << id << " is not on screen";
    ui_->tap(*cell);
    ui_->advance(0.6);
    return ::testing::AssertionSuccess();
  }

  // Members are destroyed in reverse order, so the session, declared first, goes last even without
  // the explicit resets in TearDown.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
  std::unique_ptr<RoadCamera> camera_;
};

}  // namespace

// A library-card item needs an account bound through the unit's invitation code: a
// user without one is asked for the code, and the library's code leads on to the card.
TEST_F(ReachRoad, TheLibraryCardItemAsksANewcomerForTheInvitationCodeThenTheCard) {
  start("newcomer", "join2026");
  MyHomepageViewController* home = homeTab();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(openHomePageItem(*home, "home-library-card")) << "the home page with the item 借阅证服务";
  auto* invitation = awaitTop<InvitationCodeViewController>();
  ASSERT_NE(invitation, nullptr) << ui_->dumpTree();
  ASSERT_NE(invitation->codeField(), nullptr);
  shot("reach-invitation-code.png");

  // Text and verification are triggered directly, without fingers. Which screen follows depends on
  // the service's answer to this code, so the next line waits for it.
  invitation->codeField()->setText("QCLIB2026");
  invitation->triggerVerifyCodeEvent();
  auto* binding = awaitTop<AccountVerificationViewController>();
  ASSERT_NE(binding, nullptr) << "the library's code asks for the card";
  // The unit's name shows that the code was resolved to the library, not merely that some binding
  // screen opened.
  EXPECT_EQ(binding->unitLabel()->text(), "青川市图书馆");
}

// "密码设置" asks the password server about the account, then opens the password
// screen in the mode the answer gives.
TEST_F(ReachRoad, ThePasswordRowOpensThePasswordScreen) {
  start("demo", "read2026");
  UserCenterViewController* page = openMePage();
  ASSERT_NE(page, nullptr) << ui_->dumpTree();
  ASSERT_TRUE(tapRow(*page->userCenterView(), UserCenterView::kPassword));
  auto* password = awaitTop<UserPswdViewController>();
  ASSERT_NE(password, nullptr) << "the name check answered 0 or 1: "
                               << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "");
  // The type follows from the server's answer about the account; both values are valid ways to
  // open the screen, so the test does not pin one down.
  EXPECT_TRUE(password->eventType() == 200 || password->eventType() == 300) << password->eventType();
  EXPECT_NE(password->newPasswordField(), nullptr);
  closeAlerts();
  shot("reach-password.png");
}

// "软件版本" → "在线客服": the service's support group with its topics.
TEST_F(ReachRoad, TheVersionPagesSupportButtonOpensTheSupportGroup) {
  start("demo", "read2026");
  UserCenterViewController* page = openMePage();
  ASSERT_NE(page, nullptr) << ui_->dumpTree();
  ASSERT_TRUE(tapRow(*page->userCenterView(), UserCenterView::kVersion));
  auto* about = awaitTop<AboutVersionController>();
  ASSERT_NE(about, nullptr);
  // The page can be on top before its button is laid out in the window, and the tap needs its
  // place there.
  ASSERT_TRUE(await([&] { return about->serviceButton() && about->serviceButton()->window() != nullptr; }));
  ui_->advance(0.6);
  ui_->tap(*about->serviceButton());
  auto* group = awaitTop<EnterSectionViewController>();
  ASSERT_NE(group, nullptr);
  // Topics are split over two lists, so only the sum counts: one in each passes just as two in one
  // of them does.
  ASSERT_TRUE(await([&] { return group->lists().topicList().size() + group->lists().topTopicList().size() >= 2; }))
      << "the support group's questions";
  closeAlerts();
  shot("reach-support-group.png");
}

// "签到" on the home page opens the scanner for sign-in codes; a class's code signs
// the user in and the result page says so.
TEST_F(ReachRoad, TheSignInItemScansAClassCodeAndShowsTheResult) {
  start("demo", "read2026");
  MyHomepageViewController* home = homeTab();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(openHomePageItem(*home, "home-signin")) << "the home page with the item 签到";
  BookScanController* scanner = nullptr;
  ASSERT_TRUE(await([&] {
    scanner = dynamic_cast<BookScanController*>(top());
    // All three must hold before a code is shown: the right screen on top, scanning switched on,
    // and the camera delivering. A picture held up earlier could go unseen.
    return scanner && scanner->isScanning() && camera_->started();
  })) << ui_->dumpTree();
  ui_->advance(0.6);  // the scanner has appeared: codes sign in from now on
  // The code carries a small JSON text, written as a raw string so that its quotes need no
  // escaping.
  const auto picture = QRCodeImage::pictureForText(R"({"signId":"s-12","time":"1767398400000"})", 330);
  ASSERT_TRUE(picture);
  camera_->show("sign-in.png", *picture);
  CheckResultViewController* result = nullptr;
  ASSERT_TRUE(await([&] {
    result = dynamic_cast<CheckResultViewController*>(top());
    // The result page is up before the service has answered, so its text is compared only after
    // one answer. The exact count also means that a sign-in already answered twice does not pass.
    return result && result->signsAnswered() == 1;
  })) << "the result page of the scanned code";
  EXPECT_EQ(result->resultText(), CheckResultViewController::kSuccessText);
  shot("reach-sign-in.png");
}

// "线性代数" on the home page, its captcha, the point 2.1 tapped in the course home,
// and the homework button of its card: the point's homework page, from the course
// service.
TEST_F(ReachRoad, TheCourseCardsHomeworkButtonOpensItsHomeworkPage) {
  start("demo", "read2026");
  // Comes before any screen with a web view is opened in this test, because the later steps run
  // scripts against real page documents.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  MyHomepageViewController* home = homeTab();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(openHomePageItem(*home, "stu-k101")) << "the home page with the studied class";
  auto* captcha = awaitTop<VerificationCodeViewController>();
  ASSERT_NE(captcha, nullptr) << "the member check asks for the captcha first";
  // The text may be confirmed only once the service has handed out a captcha picture for it to be
  // checked against.
  ASSERT_TRUE(await([&] { return captcha->picturesAnswered() == 1; }));
  captcha->codeField().setText("k7p2");
  captcha->confirm();
  StudentCourseDetailViewController* course = nullptr;
  ASSERT_TRUE(await([&] {
    course = dynamic_cast<StudentCourseDetailViewController*>(top());
    // The course home appears before its progress is loaded; tapping a row waits for the first
    // answer.
    return course && course->progressLoadsAnswered() >= 1;
  }));
  // Rows count from 0, so this is the fifth row of the first section. If the sample course gains
  // or loses a row above it, the number has to follow; the check for "n-5" further down notices a
  // wrong point.
  const NSIndexPath point = NSIndexPath::indexPathForRow(4, 0);  // 2.1 矩阵的运算
  // Brings the row on screen, without which the table would return no cell for it.
  course->chapterListTable().scrollToRowAtIndexPath(point, UITableViewScrollPositionMiddle, false);
  ui_->advance(0.3);
  UITableViewCell* row = course->chapterListTable().cellForRowAtIndexPath(point);
  ASSERT_NE(row, nullptr);
  ui_->tap(*row);

  MyClassChapterStudyViewController* study = nullptr;
  MyClassChapterContentViewController* card = nullptr;
  ASSERT_TRUE(await([&] {
    study = dynamic_cast<MyClassChapterStudyViewController*>(top());
    // Both pointers are looked up afresh in each poll, so none is kept from a screen that has
    // gone. The card counts as ready when it is the only one, has its data, has stopped its
    // spinner and can receive calls from its page.
    card = study && study->cardViewList().size() == 1 ? study->cardViewList()[0].get() : nullptr;
    return card && card->data() && !card->spinner().isAnimating() && card->jsBridgeIsReady();
  })) << ui_->dumpTree();
  EXPECT_EQ(study->chapter()->ID, "n-5");
  CourseWebView& cardPage = card->webView();
  // Scripts return text, hence the comparison with "1" as a string. Exactly one match matters
  // because querySelector in the click below takes the first it finds.
  ASSERT_EQ(cardPage.stringByEvaluatingJavaScriptFromString("document.querySelectorAll('.ans-attach-ct.work').length"), "1")
      << "the card's homework button";
  cardPage.stringByEvaluatingJavaScriptFromString("document.querySelector('.ans-attach-ct.work').click()");

  ChapterWorkViewController* work = nullptr;
  ASSERT_TRUE(await([&] {
    // The heading is checked inside the wait because a finished spinner alone does not tell which
    // page was loaded. The script yields an empty text while there is no h1, so an early poll
    // simply fails and is repeated.
    work = dynamic_cast<ChapterWorkViewController*>(top());
    return work && work->isViewLoaded() && !work->spinner().isAnimating() &&
           work->webView().stringByEvaluatingJavaScriptFromString("document.querySelector('h1')?document.querySelector('h1').textContent:''") ==
               "2.1 矩阵的运算 课后作业";
  })) << (work ? work->webView().stringByEvaluatingJavaScriptFromString("document.body?document.body.innerText:''") : "no page");
  EXPECT_EQ(work->worktitle(), ChapterWorkViewController::kHomeworkTitle);
  shot("reach-chapter-homework.png");
}

// A book's "讨论": the book's own discussion group with its topics, not a reload
// placeholder.
TEST_F(ReachRoad, ABooksDiscussionButtonOpensTheBooksGroup) {
  start("demo", "read2026");
  // The book's page is built by name from its arguments and pushed directly; only the step from
  // its discussion button onwards is driven by a tap.
  auto book = ScreenMakers::make(
      "DetailViewController",
      Json{{"m_nType", 1}, {"m_remote_url", "http://book.search.library.test/detail?d=ac1000&rzNumber=ac1000"}});
  ASSERT_NE(dynamic_cast<DetailViewController*>(book.get()), nullptr);
  client_.selectedStack()->pushViewController(book, false);
  // The test keeps holding book, so this plain pointer stays valid while other screens are pushed
  // on top.
  auto* detail = dynamic_cast<DetailViewController*>(book.get());
  // The book's record can be there before its m_rzid is filled, so the wait asks for both, as well
  // as for a button that is in the window.
  ASSERT_TRUE(await([&] {
    return detail->isViewLoaded() && detail->discussButton().window() != nullptr && !detail->loading() &&
           detail->bookInfo() && !detail->bookInfo()->m_rzid.empty();
  })) << "the book's detail from the service";
  ui_->advance(0.6);
  closeAlerts();
  ui_->tap(detail->discussButton());
  EnterSectionViewController* group = nullptr;
  // The group's data, its topics and the end of all loading are awaited together, so the picture
  // shows finished rows. On a timeout the message tells a group still loading from one that shows
  // its reload view.
  ASSERT_TRUE(await([&] {
    group = dynamic_cast<EnterSectionViewController*>(top());
    return group && group->groupInfo() && group->lists().topicList().size() + group->lists().topTopicList().size() >= 2 &&
           !group->isBusy();  // the friends' ids too (the rows' "+好友")
  })) << (group && group->reloadView().isHidden() ? "loading" : "a reload placeholder: ")
       << (group ? group->hintBox().message() : "");
  EXPECT_EQ(group->groupInfo()->groupName, "图书馆学导论（第1卷）");
  EXPECT_TRUE(group->reloadView().isHidden());
  closeAlerts();
  shot("reach-book-discussion.png");
}

// Every chain of the table of ways starts at a tab: a tap on each tab's button opens
// the root the table gives that tab's label, and the home tab's avatar ("头像") the
// me page.
TEST_F(ReachRoad, EachTabsButtonOpensTheRootTheWaysStartFrom) {
  start("demo", "read2026");
  UITabBar& bar = *client_.root().tabBar();
  const auto& items = bar.items();
  // Equal counts, together with the lookup by label below, tie the bar to the table; the two need
  // not be in the same order.
  ASSERT_EQ(items.size(), ScreenReach::tabs().size());
  // Converting to a null view gives window coordinates, which is what the taps below are measured
  // in.
  const CGRect frame = bar.convertRectToView(bar.bounds(), nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string title = items[i]->title().value_or("");
    const auto& tabs = ScreenReach::tabs();
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&title](const auto& t) { return t.label == title; });
    ASSERT_NE(tab, tabs.end()) << "the tab " << title << " has no root in the table of ways";
    // Taps the middle of the i-th of equally wide parts of the bar. With five items on a bar 320
    // wide starting at 0, item 0 is tapped at x = 32 and item 1 at x = 96.
    ui_->tap(CGPointMake(frame.origin.x + frame.size.width * (static_cast<CGFloat>(i) + 0.5) / items.size(),
                         CGRectGetMidY(frame)));
    ASSERT_TRUE(await([&] {
      // The stack is asked for again in every poll, since the tap changes which one is selected.
      // Its bottom screen is compared, as that is the root the ways start from.
      UINavigationController* stack = client_.selectedStack();
      return stack && !stack->viewControllers().empty() &&
             ScreenMakers::nameOf(*stack->viewControllers().front()) == tab->screen;
    })) << title;
    closeAlerts();
  }
  // The loop leaves the last tab selected. This is the same formula with i = 0, going back to the
  // first tab so that the avatar is in the window again for openMePage().
  ui_->tap(CGPointMake(frame.origin.x + frame.size.width * 0.5 / items.size(), CGRectGetMidY(frame)));
  ASSERT_NE(openMePage(), nullptr) << ScreenReach::of(UserCenterViewController::kScreenName)->text();
}
