// The class statistics pages on the web engine against the local service's pages
// of the reading course (c-903): the three items and the class switch, the class
// bar, each load type of "CLIENT_OPEN_URL" from the pages' own buttons, the
// background request's answers (a canned service for the status and the
// time-out), the class handed back to the opener, and that a page off the trusted
// hosts commands nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/service/CoursePageCalls.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/course/screens/homes/clazzInfoCell.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/TeacherStatisticsRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "service/PageBridgeScript.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The host under which the local service's pages are addressed; the expected links below are built
// from it.
constexpr const char* kStatisticsMooc = "http://mooc.client.test";

// The opener: every class handed back, in order.
class StatisticsOpener : public sendClazzInfo {
 public:
  std::vector<std::string> handedBack;
  void sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) override {
    // A null class still takes a place in the list, so the number of hand-backs stays right.
    handedBack.push_back(clazz ? clazz->ID : "(none)");
  }
};

// Takes the first `count` entries of the two fixed arrays, so `count` must not exceed 3. Index 0
// is "k-301", index 2 is "k-303".
std::shared_ptr<TeacherStatisticsRequest::ClazzList> statisticsClasses(int count) {
  const char* ids[] = {"k-301", "k-302", "k-303"};
  const char* names[] = {"阅读写作一班", "阅读写作二班", "阅读写作三班"};
  auto list = std::make_shared<TeacherStatisticsRequest::ClazzList>();
  for (int i = 0; i < count; ++i) {
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = ids[i];
    clazz->name = names[i];
    list->push_back(clazz);
  }
  return list;
}

FakeService::Answer statisticsHtml(std::string body) {
  FakeService::Answer answer;
  answer.body = std::move(body);
  // The charset is named because the bodies hold Chinese text that the tests later compare with
  // the heading.
  answer.contentType = "text/html; charset=utf-8";
  return answer;
}

// Each test gets its own local service, navigation stack and opener, with the web engine behind
// every web view. Tests call open() for a loaded screen, act through tapItem(), press() or eval(),
// and then wait with waitFor(), since page loads and bridge messages arrive through the run loop
// and not within the call.
class TeacherStatisticsOnEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed assertion here ends SetUp and the test body does not run, but TearDown
    // still does.
    if (!WebEnginePageHost::startEngine()) GTEST_SKIP() << "no display for the web engine (scripts/test starts Xvfb)";
    ASSERT_TRUE(home.ok());
    service.emplace("qm-teacher-statistics");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    ASSERT_TRUE(WebEnginePageHost::installForEveryWebView());
    // Addresses handed to the system are only noted down, so a test can read them and no browser
    // starts.
    SystemOpener::shared().setRecordOnly(true);
    nav = UINavigationController::withRootViewController(root);
    nav->setNavigationBarHidden(true);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  void TearDown() override {
    // The stack does not exist if SetUp stopped early. Otherwise the screens are popped and given
    // time to leave before the shared opener and the page host they may use are reset.
    if (nav) {
      nav->popToRootViewControllerAnimated(false);
      ui.advance(0.3);
    }
    SystemOpener::shared().reset();
    // Undoes the installation made in SetUp; the factory is shared by all web views of the
    // process.
    UIWebView::setPageHostFactory({});
  }
  // Turns the run loop until the condition holds. Each check first advances the UI clock by 0.02,
  // so animations move on together with network and page events. The result is false when the
  // limit runs out, which the caller has to assert.
  bool waitFor(const std::function<bool()>& done) {
    return RunLoop::main().runUntil([&] {
      ui.advance(0.02);
      return done();
    }, 30);
  }
  // The pages of the reading course for a class list, the given class current.
  std::shared_ptr<TeacherCourseCustomWeb> open(int classes, size_t current = 0) {
    TeacherStatisticsRequest request;
    auto list = statisticsClasses(classes);
    request.clazzArray = list;
    request.course = std::make_shared<Course>();
    request.course->ID = "c-903";
    request.course->title = "阅读与写作";
    // `current` is an index into the list just made, so it must be smaller than `classes`.
    request.curClazz = (*list)[current];
    request.delegate = opener;
    auto screen = TeacherCourseCustomWeb::make(request);
    nav->pushViewController(screen, false);
    ui.advance(0.1);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns the screen.
    EXPECT_TRUE(waitForPage(*screen)) << "the first page";
    return screen;
  }
  // The order matters: the web view must exist before it is asked anything, and scripts run only
  // once it has stopped loading. The ready script shows that the bridge is in place, and the title
  // that a real document is shown. press() relies on all of this.
  bool waitForPage(TeacherCourseCustomWeb& screen) {
    return waitFor([&] {
      return screen.webView() && !screen.webView()->isLoading() &&
             eval(screen, QMJSBridge::kReadyScript) == "true" && !eval(screen, "document.title").empty();
    });
  }
  // The result is text whatever the script yields, which is why callers compare with "true" or
  // with std::to_string of a number.
  std::string eval(TeacherCourseCustomWeb& screen, const std::string& script) {
    return screen.webView()->stringByEvaluatingJavaScriptFromString(script);
  }
  std::string heading(TeacherCourseCustomWeb& screen) {
    // Gives an empty string while a page without a heading is shown, so a waiting condition simply
    // stays false between two loads.
    return eval(screen, "document.querySelector('h1')?document.querySelector('h1').textContent:''");
  }
  // Taps the middle of one segment. The segment's rectangle is relative to the control, so the
  // control's origin is added: a control at x 20 with a part starting at 100 and 80 wide is tapped
  // at 20 + 100 + 40 = 160.
  void tapItem(TeacherCourseCustomWeb& screen, size_t item) {
    UISegmentedControl& segments = *screen.segmentView();
    const CGRect part = segments.segmentRect(item);
    const CGPoint at = CGPointMake(segments.frame().origin.x + part.origin.x + part.size.width / 2,
                                   segments.frame().origin.y + part.origin.y + part.size.height / 2);
    ui.tap(at);
  }
  // Taps the page's button with that text.
  void press(TeacherCourseCustomWeb& screen, const std::string& label) {
    // Dumping the label as JSON turns it into a quoted script string. The text must match exactly;
    // if no button has it, the click fails inside the page and the test notices only when its next
    // wait runs out.
    eval(screen, "Array.prototype.find.call(document.querySelectorAll('.btn'),function(b){return b.textContent===" +
                     Json(label).dump() + ";}).click()");
  }
  std::string answerText(TeacherCourseCustomWeb& screen) { return eval(screen, "document.getElementById('answer').textContent"); }
  void shot(const std::string& name) {
    // Lets running animations finish before the picture is taken.
    ui.advance(0.5);
    ui.screenshot(screenshotPath(name, "qm-teacher-statistics"));
  }

  CourseTestHome home{Json::object(), {"images"}};
  // Optional because the service is started in SetUp, after the engine and the test home have been
  // checked.
  std::optional<LocalServiceFixture> service;
  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<StatisticsOpener> opener = std::make_shared<StatisticsOpener>();
};

}  // namespace

// Each item loads its page for the course and the class shown; a class chosen in
// the list while "进度" is selected loads the progress page of that class.
TEST_F(TeacherStatisticsOnEngine, EachItemLoadsItsPageAndAClassSwitchKeepsTheItem) {
  // The steps build on each other: the item chosen in the second is still selected when the third
  // changes the class, and the class chosen in the third is still current when the fourth changes
  // the item.
  auto screen = open(3);
  EXPECT_FALSE(screen->activityIndicator()->isAnimating());
  EXPECT_EQ(screen->segmentView()->selectedSegmentIndex(), 0);
  struct Step {
    int item;       // -1: choose the list's row `row` instead
    size_t row;
    const char* address;
    const char* heading;
    const char* picture;
  } steps[] = {
      {0, 0, "/phone/moocAnalysis/analysisScore_new?courseId=c-903&classId=k-301", "阅读写作一班 · 成绩统计",
       "teacher-statistics-score.png"},
      {1, 0, "/phone/moocAnalysis/tch-progress?courseId=c-903&classId=k-301", "阅读写作一班 · 学习进度", nullptr},
      {-1, 1, "/phone/moocAnalysis/tch-progress?courseId=c-903&classId=k-302", "阅读写作二班 · 学习进度",
       "teacher-statistics-progress.png"},
      {2, 0, "/phone/moocAnalysis/visitStatistic_new?courseId=c-903&classId=k-302", "阅读写作二班 · 访问统计",
       "teacher-statistics-visits.png"},
  };
  for (const Step& step : steps) {
    // Item 0 takes neither branch. Opening the screen has already selected it and loaded its page,
    // so the first step only checks the result.
    if (step.item > 0) {
      tapItem(*screen, static_cast<size_t>(step.item));
      ASSERT_EQ(screen->segmentView()->selectedSegmentIndex(), step.item);
    } else if (step.item < 0) {
      ui.tap(*screen->clazzNameBtn());
      // Three classes at 44 points make 132. The list grows in an animation, hence the wait.
      ASSERT_TRUE(waitFor([&] { return screen->moreTable()->frame().size.height == 132; })) << "44 points a class";
      EXPECT_EQ(screen->bottomView()->alpha(), 1);
      shot("teacher-statistics-classes.png");
      // Read before the choice is made, so the highlighted row is still the first class, the one
      // the screen was opened with.
      for (int row = 0; row < 3; ++row) {
        auto* cell = dynamic_cast<clazzInfoCell*>(screen->moreTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->clazzLabel().textColor(), row == 0 ? UIColor::colorWithRGB255(2, 153, 255)
                                                             : UIColor::colorWithRGB255(51, 51, 51));
        EXPECT_EQ(cell->isSelected(), row == 0);
      }
      // The choice goes straight to the table's callback instead of through a tap. The ID expected
      // next fits row 1, the only row that any step chooses.
      screen->didSelectRowAtIndexPath(*screen->moreTable(), NSIndexPath::indexPathForRow(static_cast<int64_t>(step.row), 0));
      EXPECT_EQ(screen->curSelectedClazzID(), "k-302");
    }
    // All three conditions are needed: the request's address can already be new while the old
    // document is still shown, and only the heading tells that the new page has arrived.
    ASSERT_TRUE(waitFor([&] {
      return screen->webView()->request().URL == std::string(kStatisticsMooc) + step.address && !screen->webView()->isLoading() &&
             heading(*screen) == step.heading;
    })) << step.address << " shows " << heading(*screen);
    // Checked after every step, so each load must skip the local cache and carry the page
    // time-out, not just the first one.
    EXPECT_EQ(screen->webView()->request().cachePolicy, NSURLRequestReloadIgnoringLocalCacheData);
    EXPECT_EQ(screen->webView()->request().timeoutInterval, TeacherCourseCustomWeb::kPageTimeout);
    if (step.picture) shot(step.picture);
  }
  EXPECT_EQ(screen->moreTable()->frame().size.height, 0) << "choosing a class closed the list";
  auto* name = dynamic_cast<UILabel*>(screen->clazzNameBtn()->viewWithTag(teacherWebViewController::kNameLabelTag));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "阅读写作二班");
  EXPECT_TRUE(opener->handedBack.empty()) << "nothing handed back while the screen stays";
  ui.tap(*screen->backButton());
  // Leaving takes a moment, and the hand-back belongs to it, so both are awaited before the list
  // is compared. It holds one entry although the class was changed on the way.
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root.get() && !opener->handedBack.empty(); }));
  EXPECT_EQ(opener->handedBack, std::vector<std::string>{"k-302"}) << "leaving hands the class shown back";
}

// One class: its name without an arrow, and the bar ignores taps. Without a
// current class the opener's values are not kept.
TEST_F(TeacherStatisticsOnEngine, OneClassHasNoArrowAndACurrentClassIsRequired) {
  auto screen = open(1);
  EXPECT_EQ(screen->clazzNameBtn()->viewWithTag(teacherWebViewController::kArrowTag), nullptr);
  EXPECT_FALSE(screen->clazzNameBtn()->isEnabled());
  ui.tap(*screen->clazzNameBtn());
  // Gives an opening list time to grow. Without the pause the height could be 0 merely because the
  // animation had not begun.
  ui.advance(0.5);
  EXPECT_EQ(screen->moreTable()->frame().size.height, 0);
  EXPECT_EQ(screen->bottomView()->alpha(), 0);

  // Never pushed, so these checks concern only the values kept and need no page.
  TeacherCourseCustomWeb bare;
  auto course = std::make_shared<Course>();
  course->ID = "c-903";
  // The list and the course are both valid here and only the current class is null, yet none of
  // the values may be taken over.
  bare.setClazzArray(statisticsClasses(2), course, nullptr);
  EXPECT_TRUE(bare.moreArray().empty());
  EXPECT_EQ(bare.course(), nullptr);
  EXPECT_EQ(bare.curSelectedClazzID(), "");
  bare.setClazzArray(nullptr, course);
  EXPECT_EQ(bare.course(), nullptr) << "the list and the course only together";
}

// The page's buttons: load type 1 without "toolbarType" pushes a teacher page with
// toolbar type 2 and no class bar (the opener gets the class at once, and again
// on leaving); 3 with "postData" is the service's multipart form, 3 without it a
// GET, a path the service lacks "未知网络错误!"; no load type loads here; 2 hands
// the link to the system opener as one argument.
TEST_F(TeacherStatisticsOnEngine, ThePagesButtonsOfEachLoadType) {
  // Index 2 makes "k-303" the current class, the ID expected in each link and hand-back below.
  auto screen = open(3, 2);
  press(*screen, "学生详情");
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<teacherWebViewController*>(nav->topViewController()) != nullptr; }));
  auto* detail = dynamic_cast<teacherWebViewController*>(nav->topViewController());
  EXPECT_EQ(detail->options().toolbarType(), 2);
  EXPECT_TRUE(detail->isFromStatics());
  EXPECT_EQ(detail->clazzNameBtn(), nullptr) << "no class bar";
  EXPECT_EQ(detail->options().appHomeTitle(), "学生详情");
  EXPECT_EQ(detail->options().appHomeLink(),
            std::string(kStatisticsMooc) + "/phone/moocAnalysis/stu-detail?courseId=c-903&classId=k-303");
  // The class is handed back when the new page covers this screen, not only when the screen is
  // closed.
  ASSERT_TRUE(waitFor([&] { return opener->handedBack.size() == 1; }));
  EXPECT_EQ(opener->handedBack[0], "k-303") << "covered by a pushed page";
  nav->popViewControllerAnimated(false);
  // The buttons used next belong to the first screen's page, so it has to be on top again.
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == screen.get(); }));

  struct Call {
    const char* button;
    const char* answer;
  } calls[] = {
      {"提醒未完成的学生", "操作成功"},
      {"刷新统计", "操作成功"},
      {"上学期数据", "操作失败：未知网络错误!"},
  };
  // callsAnswered() counts over the screen's whole life, so each round waits for one more than
  // before.
  int answered = 0;
  for (const Call& call : calls) {
    // The first two calls give the same text. Emptying the element makes sure that a text found
    // later comes from this call.
    eval(*screen, "document.getElementById('answer').textContent=''");
    press(*screen, call.button);
    ASSERT_TRUE(waitFor([&] { return screen->callsAnswered() == answered + 1; })) << call.button;
    ++answered;
    // A second wait, because the screen counts the answer on its side while the page writes its
    // text only after the bridge has delivered it.
    ASSERT_TRUE(waitFor([&] { return !answerText(*screen).empty(); })) << call.button;
    EXPECT_EQ(answerText(*screen), call.answer) << call.button;
  }
  shot("teacher-statistics-answer.png");

  press(*screen, "按姓名排序");
  ASSERT_TRUE(waitFor([&] {
    // The load can be recognised by the added sort parameter, and the top controller checked
    // afterwards shows that no new screen was pushed for it.
    return screen->webView()->request().URL.find("&sort=name") != std::string::npos && !screen->webView()->isLoading() &&
           eval(*screen, "document.body.textContent").find("按姓名排序") != std::string::npos;
  }));
  EXPECT_EQ(nav->topViewController(), screen.get());

  // Loading has finished, but the next press needs the new document's bridge as well.
  ASSERT_TRUE(waitForPage(*screen));
  press(*screen, "在浏览器中打开");
  ASSERT_TRUE(waitFor([&] { return !SystemOpener::shared().recordedAddresses().empty(); }));
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(),
            std::vector<std::string>{std::string(kStatisticsMooc) +
                                     "/phone/moocAnalysis/analysisScore_new?courseId=c-903&classId=k-303"});
  EXPECT_EQ(nav->topViewController(), screen.get()) << "the screen stays as it was";
  // A link that a shell would split reaches the opener whole.
  screen->openNewWebpageWithUserInfor({{"loadType", 2}, {"webUrl", " http://h.test/;touch /tmp/p \n"}});
  // Only the white space at the two ends is dropped. The semicolon and the space inside stay, and
  // the text remains a single entry.
  EXPECT_EQ(SystemOpener::shared().recordedAddresses().back(), "http://h.test/;touch /tmp/p");

  // The second hand-back comes from this pop; the first was made when the detail page covered the
  // screen.
  nav->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root.get() && opener->handedBack.size() == 2; }));
  EXPECT_EQ(opener->handedBack, (std::vector<std::string>{"k-303", "k-303"})) << "and again on leaving";
}

// The background request's form and its answers against a canned service: the
// dictionary "postData" as multipart fields of a POST, otherwise a GET, 15 s unless
// a test shortens it; 200 gives "1" alone, other statuses "未知网络错误!", no
// answer in time the transport's time-out text, each delivered to the page.
TEST_F(TeacherStatisticsOnEngine, BackgroundRequestsTheirFormsAndAnswers) {
  FakeService canned;
  canned.onText("/ok", "fine");
  canned.onText("/missing", "no", 404);
  canned.onText("/broken", "no", 500);
  FakeService::Answer stalled;
  // The request is taken but gets no answer, so only the caller's time-out can end it.
  stalled.stall = true;
  canned.on("/stall", stalled);

  // The request is built but not sent. The blank before the address and the line break after it
  // must be gone from its URL.
  const HttpRequest post = CoursePageCalls::statisticsCallRequest(
      {{"webUrl", " " + canned.url("/ok") + "\n"}, {"postData", {{"classId", "k-301"}, {"count", 3}}}});
  EXPECT_EQ(post.method(), "POST");
  EXPECT_EQ(post.timeout(), TeacherCourseCustomWeb::kCallTimeout);
  EXPECT_EQ(post.url(), canned.url("/ok"));
  // A string is not turned into form fields: the request falls back to a GET without a form.
  const HttpRequest get = CoursePageCalls::statisticsCallRequest({{"webUrl", canned.url("/ok")}, {"postData", "a=1"}});
  EXPECT_EQ(get.method(), "GET") << "postData that is no dictionary";
  EXPECT_FALSE(get.multipartForm().has_value());

  // The time-out's text is the transport's own.
  HttpRequest stalling(canned.url("/stall"));
  stalling.setTimeout(0.5);
  // Sent directly to learn the transport's wording, which the last case below then expects from
  // the screen. No text is written into the test, so it holds whatever wording the transport uses.
  const HttpResponse timedOut = HttpClient::shared().send(stalling);
  ASSERT_EQ(timedOut.errorCode, NetError::kTimedOut);
  ASSERT_FALSE(timedOut.errorMessage.empty());

  auto screen = open(3);
  // Set before the cases run; with the usual limit the stalled one would take the full 15 seconds.
  screen->setCallTimeout(0.5);
  // Registers a listener in the page that keeps each answer as JSON text in order of arrival.
  // open() has already waited for the bridge, so `jsBridge` exists here.
  eval(*screen, "window.statisticsAnswers=[];jsBridge.on('CLIENT_OPEN_URL',function(i){"
                "statisticsAnswers.push(JSON.stringify(i));});");
  struct Case {
    Json info;
    Json answer;
  } cases[] = {
      {{{"loadType", 3}, {"webUrl", canned.url("/ok")}, {"postData", {{"classId", "k-301"}, {"count", 3}}}},
       {{"result", "1"}}},
      {{{"loadType", 3}, {"webUrl", canned.url("/ok")}}, {{"result", "1"}}},
      {{{"loadType", "3"}, {"webUrl", canned.url("/missing")}}, {{"result", "0"}, {"errMsg", "未知网络错误!"}}},
      {{{"loadType", 3}, {"webUrl", canned.url("/broken")}}, {{"result", "0"}, {"errMsg", "未知网络错误!"}}},
      {{{"loadType", 3}, {"webUrl", canned.url("/stall")}}, {{"result", "0"}, {"errMsg", timedOut.errorMessage}}},
  };
  int n = 0;
  // Only one call is under way at a time, so the answer at index n - 1 belongs to the case just
  // sent.
  for (const Case& c : cases) {
    screen->openNewWebpageWithUserInfor(c.info);
    ++n;
    ASSERT_TRUE(waitFor([&] { return screen->callsAnswered() == n; })) << c.info;
    ASSERT_TRUE(waitFor([&] { return eval(*screen, "statisticsAnswers.length") == std::to_string(n); })) << c.info;
    // Compared as parsed values, so the order of the keys does not matter. Text that cannot be
    // parsed becomes a null value and fails the comparison.
    EXPECT_EQ(parseJsonLenient(eval(*screen, "statisticsAnswers[" + std::to_string(n - 1) + "]")).value_or(Json()),
              c.answer)
        << c.info;
  }
  const auto posts = canned.requestsTo("/ok");
  // Two and not more: the requests that were merely built above never reached the service. They
  // arrive in the order of the cases, the POST first.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].method, "POST");
  // Searching backwards from position 0 is a test for the beginning of the text; the rest of the
  // header holds the form's boundary.
  EXPECT_EQ(posts[0].header("Content-Type").rfind("multipart/form-data", 0), 0u) << posts[0].header("Content-Type");
  EXPECT_EQ(posts[0].formValue("classId"), "k-301");
  // The number 3 travels as text, as every multipart field does.
  EXPECT_EQ(posts[0].formValue("count"), "3");
  EXPECT_EQ(posts[1].method, "GET");
  EXPECT_TRUE(posts[1].body.empty());
}

// A page off the trusted hosts (another loopback port) loads in the screen, but its
// "CLIENT_OPEN_URL" is dropped; the service's page, back again, is heard.
TEST_F(TeacherStatisticsOnEngine, APageOnAnotherPortCommandsNothing) {
  FakeService stranger;
  // The page carries the bridge script itself, so its posts really are sent. Their absence later
  // is then the screen's decision and not a missing function in the page.
  stranger.on("/page", statisticsHtml("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>外站</title>" +
                                      pageBridgeScriptElement() + "</head><body><h1>外站</h1></body></html>"));
  auto screen = open(2);
  // Without a load type the address opens in this same web view.
  screen->openNewWebpageWithUserInfor({{"webUrl", stranger.url("/page")}});
  ASSERT_TRUE(waitFor([&] {
    return screen->webView()->mainDocumentURL() == stranger.url("/page") && !screen->webView()->isLoading() &&
           heading(*screen) == "外站";
  }));
  // One post for each visible effect: load type 2 would leave an address with the system opener,
  // load type 3 would send a request to "/called" and raise the answer count.
  eval(*screen, "jsBridge.post('CLIENT_OPEN_URL',{loadType:2,webUrl:'http://stranger.test/x'});"
                "jsBridge.post('CLIENT_OPEN_URL',{loadType:3,webUrl:" + Json(stranger.url("/called")).dump() + "});");
  // Bridge decisions are taken in order: the stranger's posts before the page after them.
  eval(*screen, "location.href=" + Json(std::string(kStatisticsMooc) + "/phone/moocAnalysis/tch-progress?courseId=c-903&classId=k-301").dump());
  ASSERT_TRUE(waitFor([&] { return heading(*screen) == "阅读写作一班 · 学习进度" && !screen->webView()->isLoading(); }));
  ASSERT_TRUE(waitForPage(*screen));
  // This post serves as a marker. Nothing can be awaited for a dropped message, but once this
  // later one has been recorded the earlier two have been decided as well, so the checks below are
  // not too early.
  eval(*screen, "jsBridge.post('CLIENT_OPEN_URL',{loadType:2,webUrl:'http://trusted.test/y'})");
  ASSERT_TRUE(waitFor([&] { return !SystemOpener::shared().recordedAddresses().empty(); }));
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(), std::vector<std::string>{"http://trusted.test/y"});
  EXPECT_EQ(stranger.requestCount("/called"), 0u);
  EXPECT_EQ(screen->callsAnswered(), 0);
}

// By name with JSON (no opener): the classes, the course and the current class.
TEST(TeacherStatisticsByName, TheJsonRequestMakesTheScreen) {
  ::TeacherCourseCustomWeb::install();
  // The maker must have been installed under this name first. The current class is given only by
  // its ID and has to be found in the list built from the same JSON.
  auto made = ScreenMakers::make(TeacherStatisticsRequest::kScreen,
                                 Json{{"courseId", "c-903"},
                                      {"title", "阅读与写作"},
                                      {"clazzArray", Json::array({{{"ID", "k-301"}, {"name", "一班"}},
                                                                  {{"ID", "k-302"}, {"name", "二班"}}})},
                                      {"curClazzId", "k-302"}});
  auto* screen = dynamic_cast<TeacherCourseCustomWeb*>(made.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->moreArray().size(), 2u);
  EXPECT_EQ(screen->course()->ID, "c-903");
  EXPECT_EQ(screen->curSelectedClazzID(), "k-302");
  // JSON has no way to name a listener, so a screen made this way has nobody to hand the class
  // back to.
  EXPECT_EQ(screen->delegate(), nullptr);
  // An index beyond the three items gives an empty address.
  EXPECT_EQ(screen->itemAddress(5), "");
  // Makers are registered for the whole process, so this one is taken out again before other tests
  // run.
  ScreenMakers::removeMaker(TeacherStatisticsRequest::kScreen);
}
