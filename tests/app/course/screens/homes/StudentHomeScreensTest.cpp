// The student course home, its unlock panel, the class notices and the sign-in
// page against a fake course service whose hosts are told apart by their first
// path part ("/MoocDomain/...").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/CourseChapterCell.h"
#include "app/course/screens/homes/CourseFunctionBar.h"
#include "app/course/screens/homes/CourseNoticeListCell.h"
#include "app/course/screens/homes/NoticeListViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"
#include "app/course/screens/homes/StudentOpenLuckView.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/app/course/screens/homes/StudentHomeFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"

namespace student_home_screens_test {

// Puts the host key in front of the path as its first part. Answers are registered and requests
// counted under the same string, so use the helper on both sides: a bare "/gas/clazz" would name
// another route.
std::string fakeMooc(const std::string& path) { return "/" + std::string(CourseApi::kMoocDomainKey) + path; }
std::string fakeNotices(const std::string& path) { return "/" + std::string(CourseApi::kCourseDomainKey) + path; }
std::string fakeSign(const std::string& path) { return "/" + std::string(CourseApi::kVeldoAppDomainKey) + path; }

// The knowledge tree of the fake course: a heading, three points (the first a
// task with two open task points), a second heading and two more points.
Json fakeKnowledge() {
  // In the chapter table the headings take rows too: h1 is row 0, p1 to p3 are rows 1 to 3, h2 is
  // row 4, p4 and p5 are rows 5 and 6. Several tests tap by these numbers, so a node added or
  // moved here shifts them. `indexorder` starts again at 1 under each parent.
  return Json::parse(R"json([
    {"id": "h1", "name": "第一章", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
    {"id": "p1", "name": "一", "indexorder": 1, "parentnodeid": "h1", "status": "task", "layer": 2, "label": "1.1"},
    {"id": "p2", "name": "二", "indexorder": 2, "parentnodeid": "h1", "status": "open", "layer": 2, "label": "1.2"},
    {"id": "p3", "name": "三", "indexorder": 3, "parentnodeid": "h1", "status": "close", "layer": 2, "label": "1.3"},
    {"id": "h2", "name": "第二章", "indexorder": 2, "parentnodeid": "0", "status": "open", "layer": 1, "label": "2"},
    {"id": "p4", "name": "四", "indexorder": 1, "parentnodeid": "h2", "status": "task", "layer": 2, "label": "2.1"},
    {"id": "p5", "name": "五", "indexorder": 2, "parentnodeid": "h2", "status": "open", "layer": 2, "label": "2.2"}
  ])json");
}

// The defaults describe a running class whose chapter list is shown. `state` true gives the review
// text instead, and `isstart` false gives the waiting text, which takes its date from `begindate`,
// a string of milliseconds. "data" is an array with one object, and "bbsid" stands on the class,
// not on its course.
Json fakeClassProfile(bool isstart = true, bool state = false, const std::string& begindate = "1767225600000") {
  return Json{{"data",
               {{{"id", "k-1"},
                 {"bbsid", "b-1"},
                 {"isstart", isstart},
                 {"state", state},
                 {"begindate", begindate},
                 {"course", {{"data", {{{"id", "c-1"}, {"name", "线性代数"}, {"knowledge", {{"data", fakeKnowledge()}}}}}}}}}}}};
}

// The answer for browse mode, where the course is loaded instead of the class. `privately` is a
// string, "0", "1" or "2", and decides how much of the same knowledge tree a visitor may open.
Json fakeCourseProfile(const std::string& privately) {
  return Json{{"data", {{{"name", "线性代数"}, {"privately", privately}, {"knowledge", {{"data", fakeKnowledge()}}}}}}};
}

// Gives every test its own fake service with the answers of a normal learner. A test replaces
// single answers before it opens a home, or between two loads, and the later registration for a
// path is the one that counts.
class StudentHomeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here returns from SetUp, and gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(home.ok());
    home.setCourseSettings(CourseTestHome::hostsAt("http://course.test"));
    // Every host of the app goes to this test's own service and port, which is why the paths need
    // the host key to stay apart.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
    // The flag sits in a shared object that outlives the test, so it is reset both before and
    // after: a value left by another test would carry over into this one.
    verificationInfo::sharedVerificationInfo().setHidden(false);
    // A member of class k-1 with work, whose progress has open task points.
    service.onJson(fakeMooc("/gas/clazzperson"), Json{{"data", {{{"clazzid", "k-1"}}}}});
    // Work without an exam, so that a mix-up of the two flags shows in `hasWork()` and
    // `hasExam()`.
    service.onJson(fakeMooc("/api/task-status"), Json{{"status", true}, {"work", true}, {"exam", false}});
    service.onJson(fakeMooc("/gas/clazz"), fakeClassProfile());
    // Keyed by point ID. The two unfinished task points of p1 are what makes its row show the
    // refresh button in the unlock panel tests, and what makes the home load progress again when
    // it reappears.
    service.onJson(fakeMooc("/job/myjobsnodesmap"),
                   Json{{"p1", {{"clickcount", 1}, {"unfinishcount", 2}}}, {"p4", {{"clickcount", 0}, {"unfinishcount", 1}}}});
  }
  // The order matters. The loads have to end while the hosts still point at a service that
  // answers; after that the shared flag and the host override are put back, and last the idle
  // connections to this test's port are closed, so that the next test does not find them.
  void TearDown() override {
    stack.endLoads();
    verificationInfo::sharedVerificationInfo().setHidden(false);
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // Pushes a home as an opener would, with just the class ID, the course ID and the title filled
  // in. The home starts its loads by itself. The result is a raw pointer to a screen held by the
  // navigation stack, so do not use it after the screen has been popped.
  StudentCourseDetailViewController* openHome(const std::string& clazzId = "k-1") {
    auto clazz = StudentHomeStack::openerClass(clazzId, "c-1");
    return stack.push(StudentCourseDetailViewController::initWithClazz(clazz, clazz->course));
  }
  bool loaded(StudentCourseDetailViewController* screen) {
    return stack.until([&] { return screen->progressLoadsAnswered() >= 1 || screen->courseLoadsAnswered() >= 1; });
  }

  // Members are destroyed in reverse order: the service goes first and the stack last. The stack's
  // destructor therefore runs with no service left to answer, which is why TearDown calls
  // `endLoads()` and does not leave that work to the destructor.
  StudentHomeStack stack;
  CourseTestHome home;
  FakeService service;
};

// Walks through the three answers of the member check, a class entry, a failure and an empty list,
// and shows which mode each one leads to.
TEST_F(StudentHomeScreens, TheMemberCheckChoosesTheModeAndTheOpennessTheBrowseList) {
  // A member's entry naming another class: every later request uses that class.
  service.onJson(fakeMooc("/gas/clazzperson"), Json{{"data", {{{"clazzid", "k-9"}}}}});
  auto* learn = openHome("k-1");
  // The progress load is the last one in learn mode, after the member check and the class load.
  // Once it is answered, the earlier requests can be inspected as well.
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  EXPECT_TRUE(learn->learnMode());
  EXPECT_EQ(learn->clazz()->ID, "k-9");
  EXPECT_EQ(service.lastRequest(fakeMooc("/gas/clazz")).queryValue("id"), "k-9");
  EXPECT_EQ(service.lastRequest(fakeMooc("/job/myjobsnodesmap")).queryValue("clazzid"), "k-9");
  EXPECT_TRUE(learn->hasWork());
  EXPECT_FALSE(learn->hasExam());
  EXPECT_FALSE(learn->functionView().isHidden());
  EXPECT_FALSE(learn->functionView().buttons().empty()) << "the bar is filled in learn mode";
  EXPECT_FALSE(learn->chapterListTable().isHidden());
  stack.navigation->popToRootViewControllerAnimated(false);

  // An outright failure with a class id: learn mode with the opener's id.
  service.onText(fakeMooc("/gas/clazzperson"), "gone", 500);
  auto* failed = openHome("k-1");
  ASSERT_TRUE(stack.until([&] { return failed->progressLoadsAnswered() == 1; }));
  EXPECT_TRUE(failed->learnMode());
  EXPECT_EQ(failed->clazz()->ID, "k-1");
  stack.navigation->popToRootViewControllerAnimated(false);

  // An empty list: browse mode, its list by the course's openness.
  service.onJson(fakeMooc("/gas/clazzperson"), Json{{"data", Json::array()}});
  struct Case {
    std::string privately;
    std::vector<std::string> open;
  };
  // The lists hold points without their headings. "2" gives the first three, "0" gives all five
  // and "1" gives none. p3 is in the first two lists although its status is "close": in browse
  // mode the openness of the course counts, not the status of the point.
  const Case cases[] = {{"2", {"p1", "p2", "p3"}}, {"0", {"p1", "p2", "p3", "p4", "p5"}}, {"1", {}}};
  for (const Case& c : cases) {
    service.onJson(fakeMooc("/gas/course"), fakeCourseProfile(c.privately));
    const size_t progressAsked = service.requestCount(fakeMooc("/job/myjobsnodesmap"));
    auto* browse = openHome("k-1");
    // Browse mode ends with the course load and sends no progress load, so waiting for progress
    // here would run into the 60 second limit.
    ASSERT_TRUE(stack.until([&] { return browse->courseLoadsAnswered() == 1; })) << c.privately;
    EXPECT_FALSE(browse->learnMode());
    std::vector<std::string> ids;
    for (const auto& point : browse->chapters().browseModeArr()) ids.push_back(point->ID);
    EXPECT_EQ(ids, c.open) << c.privately;
    EXPECT_TRUE(browse->functionView().isHidden());
    EXPECT_EQ(browse->chapterListTable().frame().size.height, browse->view()->bounds().size.height - 64)
        << "the list takes the whole height";
    // Counted for this home alone, not with what the learn homes before it asked.
    EXPECT_EQ(browse->progressLoadsSent(), 0) << "no progress in browse mode";
    EXPECT_EQ(service.requestCount(fakeMooc("/job/myjobsnodesmap")), progressAsked);
    stack.navigation->popToRootViewControllerAnimated(false);
  }
}

// Opened from a class whose course names no discussion group (a chat's or a page's
// class): the class load brings the group, and the bar's "讨论" opens it.
TEST_F(StudentHomeScreens, TheBarsDiscussionOpensTheGroupOfTheLoadedCourse) {
  // Inside this test the name hides the fixture's own `home` member.
  auto* home = openHome("k-1");
  ASSERT_TRUE(stack.until([&] { return home->progressLoadsAnswered() == 1; }));
  ASSERT_FALSE(home->functionView().buttons().empty());
  courseFunctionBtnView& discuss = *home->functionView().buttons()[0];
  // The button is picked by its position, so its tag is checked first. If the bar's order changes,
  // the test stops here and does not tap some other button.
  ASSERT_EQ(discuss.tag(), CourseFunctionBar::kDiscussTag);
  // The records are shared between screens. Clearing them right before the tap makes the count of
  // one below stand for this tap alone.
  RecordingScreenStub::clearRecords();
  stack.ui.tap(discuss);
  stack.ui.advance(0.5);
  const auto groups = screenStubsNamed("EnterSectionViewController");
  ASSERT_EQ(groups.size(), 1u) << "the class's group opens";
  // The ID comes from the "bbsid" of the class answer. `openerClass` sets no group, so the value
  // can only have arrived with the load.
  EXPECT_EQ(groups[0].arguments.value("groupbbsid", ""), "b-1");
  EXPECT_TRUE(groups[0].arguments.value("isFrombbsid", false));
}

// A type of 0 must not stop the home from loading: the progress is answered, no alert is up and
// the list is visible.
TEST_F(StudentHomeScreens, AUnitOfUnknownTypeStillReachesTheServiceFromAnOpenedHome) {
  // Opened straight from the home tab, no class list before it gave the unit its type.
  AppState::shared().updateFacilityInfor([](facility_Infor& unit) { unit.facilitySystemType = 0; });
  auto* learn = openHome();
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_FALSE(learn->chapterListTable().isHidden());
}

// A visitor's taps in browse mode. With openness "2" the limit is the third point, and the table
// still shows the rest of the tree.
TEST_F(StudentHomeScreens, AVisitorOpensOnlyTheBrowseListInTheBrowseOnlyPager) {
  service.onJson(fakeMooc("/gas/clazzperson"), Json{{"data", Json::array()}});
  service.onJson(fakeMooc("/gas/course"), fakeCourseProfile("2"));
  auto* browse = openHome();
  ASSERT_TRUE(stack.until([&] { return browse->courseLoadsAnswered() == 1; }));
  UITableView& table = browse->chapterListTable();
  // Row 5 is p4, the fourth point: nothing opens.
  browse->chapters().didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(5, 0));
  EXPECT_EQ(stack.navigation->topViewController(), browse);
  // Row 3 is p3, the last point inside the limit. Its status is "close", which would lock it for a
  // learner, yet here it opens.
  browse->chapters().didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(3, 0));
  auto* pager = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->screenName(), ChapterStudyRequest::kScreen);
  EXPECT_EQ(pager->arguments()["chapterId"], "p3");
  // Browsing passes both flags as true. A learner's tap on an open point passes `teacherRole` as
  // false, so the pager can tell the two apart.
  EXPECT_EQ(pager->arguments()["teacherRole"], true);
  EXPECT_EQ(pager->arguments()["studentBrownModel"], true);
  // The index is the row in the table with headings counted, so p3 gives 3 and not 2.
  EXPECT_EQ(browse->chapters().currentChapterIndex(), 3);
}

// The learner's counterpart of the browse test: here the status of the point decides. A heading
// does nothing, a closed point explains itself in an alert, and a point with status "task" opens
// the pager.
TEST_F(StudentHomeScreens, ALearnersTapOpensOpenPointsAndSaysWhyOthersAreLocked) {
  auto* learn = openHome();
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  UITableView& table = learn->chapterListTable();
  learn->chapters().didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));  // a heading
  EXPECT_EQ(stack.navigation->topViewController(), learn);
  learn->chapters().didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(3, 0));  // p3, closed
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(StudentHomeStack::alertMessage(), "该章节为关闭状态，请等待老师开放");
  EXPECT_EQ(stack.navigation->topViewController(), learn);
  // The alert has to be gone before the next tap, or it would still be the visible one while the
  // pager opens.
  stack.closeAlert();
  learn->chapters().didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(1, 0));  // p1
  auto* pager = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->arguments()["chapterId"], "p1");
  EXPECT_EQ(pager->arguments()["teacherRole"], false);
  EXPECT_EQ(learn->chapters().currentChapterIndex(), 1);
  // Back from the pager the progress loads again: open task points were found.
  stack.navigation->popViewControllerAnimated(false);
  stack.ui.advance(0.3);
  // The first answer came from opening the home, the second from its reappearance after the pop.
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 2; }));
}

// Both states hide the list and the function bar and put a text in their place. The progress is
// still loaded in them, so its answer serves as the end of loading here too.
TEST_F(StudentHomeScreens, ReviewAndWaitingStatesReplaceTheList) {
  service.onJson(fakeMooc("/gas/clazz"), fakeClassProfile(true, true));
  auto* review = openHome();
  ASSERT_TRUE(stack.until([&] { return review->progressLoadsAnswered() == 1; }));
  ASSERT_NE(review->reviewLabel(), nullptr);
  // The label is the course title in 《》 followed by the fixed text. The title comes from the
  // shared course data.
  EXPECT_EQ(review->reviewLabel()->text(), std::string("《线性代数》") + StudentCourseDetailViewController::kReviewText);
  EXPECT_TRUE(review->chapterListTable().isHidden());
  EXPECT_TRUE(review->functionView().isHidden());
  stack.navigation->popToRootViewControllerAnimated(false);

  struct Case {
    std::string begindate;
    std::string text;
  };
  const std::string waiting = "等待开课 开课时间：";
  // A `begindate` of "0" means no date, and the text ends after the colon. For a real date the
  // expected text is built with the same `getTimeByTimeForm` the app offers, so the test does not
  // depend on the time zone of the machine.
  for (const Case& c : {Case{"0", waiting}, Case{"1767225600000", waiting + CourseApi::getTimeByTimeForm(Json("1767225600000"))}}) {
    service.onJson(fakeMooc("/gas/clazz"), fakeClassProfile(false, false, c.begindate));
    auto* notStarted = openHome();
    ASSERT_TRUE(stack.until([&] { return notStarted->progressLoadsAnswered() == 1; }));
    EXPECT_EQ(notStarted->startCourseLabel().text(), c.text);
    EXPECT_FALSE(notStarted->startCourseLabel().isHidden());
    EXPECT_TRUE(notStarted->chapterListTable().isHidden());
    EXPECT_TRUE(notStarted->functionView().isHidden());
    stack.navigation->popToRootViewControllerAnimated(false);
  }
  // The loop above takes its expected date from the function itself and so cannot notice a changed
  // format. This checks the length, 16 characters, which is the same in every time zone.
  EXPECT_EQ(CourseApi::getTimeByTimeForm(Json("1767225600000")).size(), std::string("yyyy-MM-dd HH:mm").size());
}

// Takes the loads one after another through failures: a class load that fails, one without its
// course, progress of the wrong shape, and a text in place of a point's counts.
TEST_F(StudentHomeScreens, BadAnswersEndInTheirMessageAndNothingHangs) {
  // A class load that fails outright: the service alert with the reply's text.
  service.onText(fakeMooc("/gas/clazz"), "broken", 500);
  auto* failed = openHome();
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  // `rfind` with position 0 looks at the start of the string alone, so this is a prefix test. The
  // 500 in the prefix is the HTTP status set above.
  EXPECT_EQ(StudentHomeStack::alertMessage().rfind("连接课程服务失败（2-500", 0), 0u) << StudentHomeStack::alertMessage();
  EXPECT_FALSE(failed->activityIndicator().isAnimating());
  EXPECT_TRUE(failed->chapterListTable().isHidden());
  stack.closeAlert();
  stack.navigation->popToRootViewControllerAnimated(false);

  // A class answer without its course: the short message.
  service.onJson(fakeMooc("/gas/clazz"), Json{{"data", Json::array()}});
  auto* empty = openHome();
  // Without a course no progress load follows, so the course load is the last event to wait for.
  ASSERT_TRUE(stack.until([&] { return empty->courseLoadsAnswered() == 1; }));
  EXPECT_EQ(empty->lastMessage(), StudentCourseDetailViewController::kCourseFailedText);
  EXPECT_FALSE(empty->activityIndicator().isAnimating());
  // The count covers the whole test so far: neither the failed class load nor the empty one went
  // on to ask for progress.
  EXPECT_EQ(service.requestCount(fakeMooc("/job/myjobsnodesmap")), 0u);
  stack.navigation->popToRootViewControllerAnimated(false);

  // Progress that is no object, then a text the service answered for a point.
  service.onJson(fakeMooc("/gas/clazz"), fakeClassProfile());
  // Valid JSON, but an array where an object keyed by point ID is expected. The home keeps no
  // progress, raises no alert and clears its loading flag.
  service.onText(fakeMooc("/job/myjobsnodesmap"), "[1, 2]");
  auto* noProgress = openHome();
  ASSERT_TRUE(stack.until([&] { return noProgress->progressLoadsAnswered() == 1; }));
  EXPECT_EQ(noProgress->clazzProgress(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_FALSE(noProgress->isLoadingChapterData()) << "the next load may run";
  // The value for p1 is a string and not an object with counts. Such a string is taken as a
  // message for the user and shown in an alert as it is.
  service.onJson(fakeMooc("/job/myjobsnodesmap"), Json{{"p1", "章节已删除"}});
  // This call gets through because the flag was cleared by the bad answer before. Had it stayed
  // set, the load would be dropped and the wait for the alert would time out.
  noProgress->loadChapterData();
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(StudentHomeStack::alertMessage(), "章节已删除");
}

// Loads are not queued: a call made while one is running is ignored, not repeated later.
TEST_F(StudentHomeScreens, ASecondProgressLoadWhileOneRunsIsDropped) {
  auto* learn = openHome();
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  // The half second of delay keeps the first load on its way while the second call is made. With
  // an immediate answer the overlap would be left to chance.
  service.on(fakeMooc("/job/myjobsnodesmap"),
             FakeService::jsonAnswer(Json{{"p1", {{"clickcount", 1}, {"unfinishcount", 2}}}}, 0.5));
  learn->loadChapterData();
  learn->loadChapterData();
  // Two in all: one from opening the home and one from the first of the two calls.
  EXPECT_EQ(learn->progressLoadsSent(), 2);
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 2; }));
  EXPECT_EQ(service.requestCount(fakeMooc("/job/myjobsnodesmap")), 2u);
}

// Leaving the captcha page makes the home appear again, which would normally load the progress and
// bring up the same page once more. The home skips that one reload, and the test checks that it
// skips no further one.
TEST_F(StudentHomeScreens, ACaptchaLeftByItsBackButtonHoldsTheReloadOffOnlyOnce) {
  auto* learn = openHome();
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  // The first appearance must be over, so that what follows is a return to a home already shown.
  ASSERT_FALSE(learn->chapters().isFirstAppear());
  // The next progress load meets a captcha demand: the page comes up.
  service.onJson(fakeMooc("/job/myjobsnodesmap"),
                 Json{{"unlock_form_path", service.url("/verify")}, {"unlock_form_ucodename", "ucode"},
                      {"verify_png_path", service.url("/verify.png")}});
  learn->loadChapterData();
  ASSERT_TRUE(stack.until([&] { return learn->presentedViewController() != nullptr; }));
  auto* page = dynamic_cast<VerificationCodeViewController*>(learn->presentedViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(learn->verificationAppeared());
  // Put back before the page closes, so that the later reload meets real progress and not a second
  // captcha demand.
  service.onJson(fakeMooc("/job/myjobsnodesmap"), Json{{"p1", {{"clickcount", 1}, {"unfinishcount", 2}}}});
  page->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(stack.until([&] { return learn->presentedViewController() == nullptr; }));
  stack.ui.advance(0.5);
  EXPECT_FALSE(learn->verificationGoBack()) << "cleared on the next appearance";
  // One load from opening and one from the explicit call. A reload on the return would have made
  // it three.
  EXPECT_EQ(learn->progressLoadsSent(), 2) << "that appearance loads nothing";
  // Any later appearance reloads the progress again.
  stack.push(std::make_shared<UIViewController>());
  // Popping the plain screen makes the home appear a second time after the captcha, now with the
  // flag cleared.
  stack.navigation->popViewControllerAnimated(false);
  stack.ui.advance(0.3);
  // The captcha demand counts as an answered load too: opening is the first, the demand the second
  // and this reload the third.
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 3; }));
  EXPECT_EQ(learn->progressLoadsSent(), 3);
}

// The home can present one screen at a time. If another one is up when the demand arrives, the
// home leaves it alone, keeps its rows and does not mark a captcha page as shown.
TEST_F(StudentHomeScreens, ACaptchaDemandWhileTheHomePresentsAnotherScreenIsDropped) {
  auto* learn = openHome();
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  const int64_t rows = learn->chapterListTable().numberOfRowsInSection(0);
  auto other = std::make_shared<UIViewController>();
  learn->presentViewController(other, false);
  service.onJson(fakeMooc("/gas/clazz"), Json{{"unlock_form_path", service.url("/verify")},
                                              {"unlock_form_ucodename", "ucode"},
                                              {"verify_png_path", service.url("/verify.png")}});
  learn->getCourseDetail();
  // The dropped answer is still counted, which gives the test something to wait for when nothing
  // changes on screen.
  ASSERT_TRUE(stack.until([&] { return learn->courseLoadsAnswered() == 2; }));
  EXPECT_EQ(learn->presentedViewController(), other.get());
  EXPECT_FALSE(learn->verificationAppeared());
  // The shared flag stays unset as well. Set without a page to clear it, it would affect other
  // screens that read it.
  EXPECT_FALSE(verificationInfo::sharedVerificationInfo().hidden());
  EXPECT_EQ(learn->chapterListTable().numberOfRowsInSection(0), rows);
  learn->dismissViewControllerAnimated(false);
}

// --- the unlock panel ---

class StudentUnlockPanel : public StudentHomeScreens {
 protected:
  // Brings each test to an open panel for p1 with its first picture loaded. The base SetUp has to
  // run first, because it points the hosts at the service and registers the answers the home
  // needs.
  void SetUp() override {
    StudentHomeScreens::SetUp();
    service.on(fakeMooc("/img/code"), [](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.contentType = "image/png";
      answer.body = unlockPicture();
      return answer;
    });
    learn = openHome();
    ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
    // Row 1 (p1) is current with two open task points: its refresh button shows.
    auto* row = dynamic_cast<CourseChapterCell*>(
        learn->chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    // The cast gives null both for a missing cell and for a cell of another type, so it is checked
    // before the button is used.
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->refreshStateBtn().isHidden());
    // Sent through the control and not by calling a method, so the wiring from the cell's button
    // to the home's panel is tested too.
    row->refreshStateBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
    panel = &learn->openLuckView();
    // Waits for both the picture and the end of the fade-in. The picture counts in the tests start
    // from this 1, so the next picture they ask for is number 2.
    ASSERT_TRUE(stack.until([&] { return panel->picturesAnswered() == 1 && panel->alpha() == 1; }));
  }
  // Encodes a small real image as PNG, since the panel shows a picture only if the body can be
  // decoded.
  static std::string unlockPicture() {
    auto image = UIImage::imageWithPixelSize(20, 10, 1);
    const auto png = UIImagePNGRepresentation(*image);
    return std::string(png.begin(), png.end());
  }

  // Both are plain pointers: the navigation stack holds the home, and the panel is reached through
  // the home. They are valid until TearDown pops the stack.
  StudentCourseDetailViewController* learn = nullptr;
  StudentOpenLuckView* panel = nullptr;
};

// One long session with the panel: an empty press, a refused code, a new picture and a success.
// The steps build on each other, and the counters run on through them.
TEST_F(StudentUnlockPanel, TheCodeIsCheckedAndASuccessReloadsThreeSecondsLater) {
  EXPECT_EQ(panel->chapter()->ID, "p1");
  // The sheet fits the panel: its field and button 25 points in from each side.
  const CGFloat W = panel->bounds().size.width;
  EXPECT_EQ(panel->bottomView().frame(), CGRectMake(0, panel->bounds().size.height - panel->bottomViewHeight(), W,
                                                    panel->bottomViewHeight()));
  EXPECT_EQ(panel->textField().frame().size.width, W - 50);
  EXPECT_EQ(panel->OkBtn().frame().size.width, W - 50);
  EXPECT_LE(CGRectGetMaxX(panel->codeErrorLabel().frame()), W - 25);
  EXPECT_FALSE(panel->imageView().isHidden());
  EXPECT_TRUE(panel->loadPicMsg().isHidden());
  // Nothing typed: nothing sent, no hint.
  panel->OkBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(panel->unlocksSent(), 0);
  EXPECT_EQ(panel->clearCacheView().alpha(), 0);

  service.onJson(fakeMooc("/courseapi/selfservice"), Json{{"status", "fail"}});
  panel->textField().setText("k7p2");
  // A refused code shows the error label and keeps the typed text, so the user can correct it.
  panel->okBtnPressed();
  ASSERT_TRUE(stack.until([&] { return panel->unlocksAnswered() == 1; }));
  EXPECT_FALSE(panel->codeErrorLabel().isHidden());
  EXPECT_EQ(panel->textField().text(), "k7p2") << "the typed code stays";
  // "看不清": the error goes and the loading text shows until the picture is in.
  FakeService::Answer slow;
  slow.body = unlockPicture();
  slow.contentType = "image/png";
  // Without a delay the picture could arrive before the loading text is looked at.
  slow.delaySeconds = 0.4;
  service.on(fakeMooc("/img/code"), slow);
  panel->exChangeOneBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(panel->codeErrorLabel().isHidden());
  EXPECT_FALSE(panel->loadPicMsg().isHidden());
  EXPECT_EQ(panel->loadPicMsg().text(), StudentOpenLuckView::kLoadingText);
  ASSERT_TRUE(stack.until([&] { return panel->picturesAnswered() == 2; }));
  EXPECT_TRUE(panel->loadPicMsg().isHidden());

  // Read before the second attempt, so this is the refused one. It names the class, the point and
  // the user the unlock is for.
  const auto request = service.lastRequest(fakeMooc("/courseapi/selfservice"));
  EXPECT_EQ(request.queryValue("clazzid"), "k-1");
  EXPECT_EQ(request.queryValue("nodeid"), "p1");
  EXPECT_EQ(request.queryValue("userid"), CourseTestHome::kCourseUserID);

  service.onJson(fakeMooc("/courseapi/selfservice"), Json{{"status", "success"}});
  // Compared as a difference, so the check does not depend on how many course loads opening the
  // home took.
  const int loadsBefore = learn->courseLoadsAnswered();
  panel->okBtnPressed();
  ASSERT_TRUE(stack.until([&] { return panel->unlocksAnswered() == 2; }));
  // Success empties the field and brings the placeholder back, unlike the refusal above.
  EXPECT_EQ(panel->textField().text(), "");
  EXPECT_EQ(panel->textField().placeholder(), StudentOpenLuckView::kPlaceholder);
  // 2.85 seconds in total. Even with the 0.05 second step that `until` may add after the answer
  // this is about 2.9, so the panel has faded out but the reload at three seconds is still to
  // come.
  stack.ui.advance(0.35 + 2.5);
  EXPECT_EQ(panel->alpha(), 0);
  EXPECT_EQ(learn->courseLoadsAnswered(), loadsBefore) << "not before three seconds";
  ASSERT_TRUE(stack.until([&] { return learn->courseLoadsAnswered() == loadsBefore + 1; }));
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 2; })) << "course and progress load again";
}

// "a b%" becomes "a%20b%25" in the first pass. The second pass encodes the percent signs again and
// gives "a%2520b%2525".
TEST_F(StudentUnlockPanel, TheCodeIsEncodedTwiceAsTheServiceDecodesIt) {
  service.onJson(fakeMooc("/courseapi/selfservice"), Json{{"status", "fail"}});
  panel->textField().setText("a b%");
  panel->okBtnPressed();
  ASSERT_TRUE(stack.until([&] { return panel->unlocksAnswered() == 1; }));
  const auto request = service.lastRequest(fakeMooc("/courseapi/selfservice"));
  // Looks at the raw target, where both passes are visible. `queryValue` below undoes one of them,
  // which leaves the once-encoded text.
  EXPECT_NE(request.target.find("code=a%2520b%2525"), std::string::npos) << request.target;
  EXPECT_EQ(request.queryValue("code"), "a%20b%25");
}

// Tells two failures apart: an HTTP error gets its own text, while a 200 whose body is no image
// leaves the panel as the start of the load had set it.
TEST_F(StudentUnlockPanel, AMissingPictureSaysSoAndABodyThatIsNoPictureChangesNothing) {
  service.onText(fakeMooc("/img/code"), "not here", 404);
  panel->getCodePic();
  ASSERT_TRUE(stack.until([&] { return panel->picturesAnswered() == 2; }));
  EXPECT_EQ(panel->loadPicMsg().text(), StudentOpenLuckView::kPictureFailedText);
  EXPECT_FALSE(panel->loadPicMsg().isHidden());
  EXPECT_TRUE(panel->imageView().isHidden());
  // The picture loaded in SetUp is dropped, so an outdated code cannot stay on screen next to the
  // failure text.
  EXPECT_EQ(panel->imageView().image(), nullptr);
  service.onText(fakeMooc("/img/code"), "no picture", 200);
  panel->getCodePic();
  ASSERT_TRUE(stack.until([&] { return panel->picturesAnswered() == 3; }));
  // The failure text of the 404 is gone because a new load puts the loading text up first. The
  // undecodable body then changes neither that text nor the hidden image.
  EXPECT_EQ(panel->loadPicMsg().text(), StudentOpenLuckView::kLoadingText);
  EXPECT_TRUE(panel->imageView().isHidden());
}

// `HiddenKeyBoard` does one of two things. While `canDisAppear` is false it just lowers the
// keyboard, and once it is true it closes the panel.
TEST_F(StudentUnlockPanel, WithTheKeyboardUpATapOnlyLowersItAndASecondTapCloses) {
  panel->textField().becomeFirstResponder();
  stack.ui.advance(0.5);
  EXPECT_FALSE(panel->canDisAppear());
  // y grows downwards, so a smaller origin means the sheet has moved up from its resting place at
  // the bottom edge.
  const CGFloat raised = panel->bottomView().frame().origin.y;
  EXPECT_LT(raised, panel->bounds().size.height - panel->bottomViewHeight());
  panel->HiddenKeyBoard();
  stack.ui.advance(0.5);
  EXPECT_TRUE(panel->canDisAppear());
  EXPECT_EQ(panel->alpha(), 1) << "only the keyboard went";
  EXPECT_EQ(panel->bottomView().frame().origin.y, panel->bounds().size.height - panel->bottomViewHeight());
  panel->HiddenKeyBoard();
  stack.ui.advance(0.5);
  EXPECT_EQ(panel->alpha(), 0);
}

// --- the class notices ---

TEST_F(StudentHomeScreens, NoticesAskByRoleShowTimesAndLayOutTitlelessRows) {
  // The second notice has neither a title nor a time ("0"), which makes it the row for the layout
  // checks. The first one has both.
  service.onJson(fakeNotices("/noticeApi/phonelist"),
                 Json{{"data",
                       {{{"id", 1}, {"title", "期中安排"}, {"content", "<p>a &amp; b</p>"}, {"senderName", "周以宁"},
                         {"insertime", "1767312000000"}},
                        {{"id", 2}, {"title", ""}, {"content", "c"}, {"senderName", "周以宁"}, {"insertime", "0"}}}}});
  // The course type alone sets the role parameter: "t" for a taught course, "s" for a studied one.
  // A fresh list is opened for each, so `loadsAnswered()` starts from zero again.
  for (const auto& [type, ut] : std::vector<std::pair<int64_t, std::string>>{{Course::kTaught, "t"}, {Course::kStudied, "s"}}) {
    auto list = std::make_shared<NoticeListViewController>();
    auto clazz = StudentHomeStack::openerClass("k-1", "c-1");
    clazz->course->courseType = type;
    list->setCourse(clazz->course);
    list->setClazz(clazz);
    stack.push(list);
    ASSERT_TRUE(stack.until([&] { return list->loadsAnswered() == 1; }));
    EXPECT_EQ(service.lastRequest(fakeNotices("/noticeApi/phonelist")).queryValue("ut"), ut);
    ASSERT_EQ(list->noticeListTable().numberOfRowsInSection(0), 2);
    auto* dated = dynamic_cast<CourseNoticeListCell*>(list->noticeListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    auto* bare = dynamic_cast<CourseNoticeListCell*>(list->noticeListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(dated && bare);
    EXPECT_FALSE(dated->timeLabel().text().empty());
    EXPECT_EQ(bare->timeLabel().text(), "") << "createtime 0 shows no time";
    const CGFloat line14 = getDefaultFontWithSize(14)->lineHeight();
    // The height of a row without a title and 375 wide: 20 above, one line of the 14 point font
    // and 15 below. The line height is asked from the app's own font function, so another default
    // font does not break the check.
    EXPECT_DOUBLE_EQ(CourseNoticeListCell::getNoticeListCellHeight(*(*list->noticeArray())[1], 375), 20 + line14 + 15);
    // Frames are set during layout, so it has to run before the sender label's position is read.
    // With no title above it, the label starts right at the 20 point margin.
    bare->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(bare->senderLabel().frame().origin.y, 20);
    stack.navigation->popToRootViewControllerAnimated(false);
  }
}

// Unlike the course home, which reloads on later appearances, the list neither asks again nor
// shows the page again after its captcha is closed.
TEST_F(StudentHomeScreens, ANoticeCaptchaShowsItsPageOnceAndBadAnswersLeaveAnEmptyList) {
  service.onJson(fakeNotices("/noticeApi/phonelist"), Json{{"unlock_form_path", service.url("/verify")},
                                                           {"unlock_form_ucodename", "ucode"},
                                                           {"verify_png_path", service.url("/verify.png")}});
  auto list = std::make_shared<NoticeListViewController>();
  list->setCourse(StudentHomeStack::openerClass("k-1", "c-1")->course);
  list->setClazz(StudentHomeStack::openerClass("k-1", "c-1"));
  stack.push(list);
  ASSERT_TRUE(stack.until([&] { return list->presentedViewController() != nullptr; }));
  EXPECT_EQ(list->captchaPagesShown(), 1);
  EXPECT_TRUE(list->noticeIndicator().isAnimating()) << "the list waits while the page is up";
  auto* page = dynamic_cast<VerificationCodeViewController*>(list->presentedViewController());
  ASSERT_NE(page, nullptr);
  page->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(stack.until([&] { return list->presentedViewController() == nullptr; }));
  stack.ui.advance(0.5);
  EXPECT_EQ(list->captchaPagesShown(), 1) << "closing the page does not show it again";
  // One request in total: coming back from the captcha page sent nothing new.
  EXPECT_EQ(service.requestCount(fakeNotices("/noticeApi/phonelist")), 1u);
  stack.navigation->popToRootViewControllerAnimated(false);

  // A body that cannot be parsed still counts as an answered load. The spinner stops and the list
  // stays empty, without an alert.
  service.onText(fakeNotices("/noticeApi/phonelist"), "<html>no json</html>");
  auto bad = std::make_shared<NoticeListViewController>();
  bad->setCourse(StudentHomeStack::openerClass("k-1", "c-1")->course);
  bad->setClazz(StudentHomeStack::openerClass("k-1", "c-1"));
  stack.push(bad);
  ASSERT_TRUE(stack.until([&] { return bad->loadsAnswered() == 1; }));
  EXPECT_FALSE(bad->noticeIndicator().isAnimating());
  EXPECT_EQ(bad->noticeListTable().numberOfRowsInSection(0), 0);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
}

// --- the sign-in page ---

TEST_F(StudentHomeScreens, TheSignInAnswerDecidesThePage) {
  const Json record = {{"userName", "周以宁"}, {"courseName", "线性代数"}, {"addTime", {{"time", 1767398400000}}}};
  struct Case {
    const char* name;
    Json answer;
    std::string text;
  };
  // A text appears in these cases: status 0 means failure whatever the message says; status 1 with
  // code 300 means success if the message is a known one and data came with it, and failure for an
  // unknown message. The rest leave the text empty, such as code 200 or status 2. Both numbers may
  // come as a number or as a string.
  const std::vector<Case> cases = {
      {"today signed, status a number", {{"status", 1}, {"statusCode", "300"}, {"msg", "todaySigned"}, {"data", record}},
       CheckResultViewController::kSuccessText},
      {"success without data", {{"status", "1"}, {"statusCode", 300}, {"msg", "success"}}, ""},
      {"handled with another message", {{"status", "1"}, {"statusCode", 300}, {"msg", "expired"}},
       CheckResultViewController::kFailureText},
      {"another status code", {{"status", "1"}, {"statusCode", 200}, {"msg", "success"}, {"data", record}}, ""},
      {"refused", {{"status", "0"}, {"msg", "success"}}, CheckResultViewController::kFailureText},
      {"another status", {{"status", "2"}, {"statusCode", 300}, {"msg", "success"}, {"data", record}}, ""},
  };
  for (const Case& c : cases) {
    auto page = std::make_shared<CheckResultViewController>();
    stack.navigation->presentViewController(page, false);
    page->parseCodeData(c.answer);
    EXPECT_EQ(page->resultText(), c.text) << c.name;
    page->GoBackController();
    stack.ui.advance(0.5);
  }
  auto page = std::make_shared<CheckResultViewController>();
  // Builds the page's view without presenting it, so the parser can be called on its own.
  page->loadViewIfNeeded();
  page->parseSucCodeData({{"userName", "周以宁"}, {"courseName", "线性代数"}}, "林晓");
  ASSERT_NE(page->signDataModel(), nullptr);
  // The record has no "addTime", and this fixed text stands in for it. The student's name comes
  // from the second argument, the teacher's from "userName".
  EXPECT_EQ(page->signDataModel()->signTime, "00-00-00");
  EXPECT_EQ(page->signDataModel()->studentName, "林晓");
  EXPECT_EQ(page->signDataModel()->teacherName, "周以宁");
}

TEST_F(StudentHomeScreens, TheSignInPageSendsOnlyWithBothValues) {
  // Has to run before `ScreenMakers::make`, which looks the page up by its screen name.
  CheckResultViewController::install();
  service.onJson(fakeSign("/usersign/addsign"),
                 Json{{"status", "1"}, {"statusCode", "300"}, {"msg", "success"}, {"stuName", "林晓"},
                      {"data", {{"userName", "周以宁"}, {"courseName", "线性代数"}, {"addTime", {{"time", 1767398400000}}}}}});
  // One value missing, then the other, then both. In each case the page comes up but sends
  // nothing.
  for (const Json& arguments : {Json{{"signID", "s-12"}}, Json{{"signTime", "1"}}, Json::object()}) {
    auto page = ScreenMakers::make(CheckResultRequest::kScreen, arguments);
    stack.navigation->presentViewController(page, false);
    // Gives the page time to send, so that the zero below does not merely mean it was checked too
    // early.
    stack.ui.advance(0.3);
    EXPECT_EQ(dynamic_cast<CheckResultViewController&>(*page).signsSent(), 0) << arguments.dump();
    stack.navigation->dismissViewControllerAnimated(false);
    stack.ui.advance(0.3);
  }
  // The same check from the service's side, for the three pages together.
  EXPECT_EQ(service.requestCount(fakeSign("/usersign/addsign")), 0u);
  auto page = ScreenMakers::make(CheckResultRequest::kScreen, Json{{"signID", "s-12"}, {"signTime", "1767398400000"}});
  // The reference stays valid because `page` keeps the screen alive until the end of the test,
  // beyond the dismissal.
  auto& result = dynamic_cast<CheckResultViewController&>(*page);
  stack.navigation->presentViewController(page, false);
  // Nothing here triggers the request: presenting the page with both values is enough.
  ASSERT_TRUE(stack.until([&] { return result.signsAnswered() == 1; }));
  EXPECT_EQ(result.resultText(), CheckResultViewController::kSuccessText);
  EXPECT_EQ(result.signDataModel()->courseName, "线性代数");
  // The argument is named "signID", but the query parameter is "signId". The service sees the
  // second spelling.
  EXPECT_EQ(service.lastRequest(fakeSign("/usersign/addsign")).queryValue("signId"), "s-12");
  stack.navigation->dismissViewControllerAnimated(false);
}

}  // namespace student_home_screens_test
