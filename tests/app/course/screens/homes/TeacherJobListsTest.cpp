// The job completion lists against the local service (the demo account teaches the
// reading course's first class, whose task point has 26 students done and 14 not),
// and replies without their data from a canned service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/course/screens/homes/JobFinishedViewController.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Puts the completion lists into a navigation controller and leaves the choice of service to the
// test: the first runs against the local service, the second against canned replies. A test opens
// the lists for a job, waits on their answer counter with until(), and compares the loaded
// members, the page state and the counts in the tab titles. The service must be up before open(),
// since opening already sends the first request.
class TeacherJobListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    RecordingScreenStub::clearRecords();
  }
  // Gives up after 60 seconds of real time and returns whatever done says then. The predicate is
  // called repeatedly, so it should only look at state.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  std::shared_ptr<JobFinishedViewController> open(const Json& courseDic) {
    auto lists = std::make_shared<JobFinishedViewController>();
    lists->setCourseDic(courseDic);
    // Loaded at once: what it shows before any answer can be seen.
    navigation->pushViewController(lists, false);
    // Asking for the view makes it load now instead of at the next layout, which starts the
    // request and fills in the titles the first checks read.
    lists->view();
    return lists;
  }
  // totalstu is the class size the titles are worked out from; it is passed in by the caller and
  // need not agree with what the service counts.
  static Json readingJob(int64_t totalstu) {
    return {{"courseid", "c-903"}, {"clazzid", "k-301"}, {"knowledgeid", "n-31"}, {"jobid", "j-31"}, {"totalstu", totalstu}};
  }
  static std::string title(UIButton& tab) { return tab.titleForState(UIControlStateNormal).value_or(""); }

  CourseTestHome home{Json::object(), {"images"}};
  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<UINavigationController> navigation;
};

}  // namespace

TEST_F(TeacherJobListsTest, CountsComeFromTheClassSizeAndTheListsPageToTheirEnd) {
  LocalServiceFixture service{"qm-teacher-jobs"};
  ASSERT_TRUE(service.ok()) << service.error();
  ASSERT_TRUE(service.logIn());
  auto lists = open(readingJob(30));
  // Before any answer: nothing done, the whole class not done.
  EXPECT_EQ(title(lists->leftButton()), "已做(0)");
  EXPECT_EQ(title(lists->rightButton()), "未做(30)");
  EXPECT_TRUE(lists->isLoading());
  // A tab tap during the load is dropped.
  lists->swichContent(lists->rightButton());
  EXPECT_EQ(lists->isread(), 1);
  ASSERT_TRUE(until([&] { return lists->answers() == 1; }));
  EXPECT_EQ(lists->memData().size(), 20u);
  EXPECT_EQ(title(lists->leftButton()), "已做(26)");
  // The other tab's count is the class size less the loaded tab's count: 30 - 26 = 4. The service
  // itself has 14 not done, so this shows the number is derived and not fetched.
  EXPECT_EQ(title(lists->rightButton()), "未做(4)");
  // 26 students at 20 to a page make two pages, so more remains to load after the first.
  EXPECT_EQ(lists->totalPage(), 2);
  EXPECT_FALSE(lists->memberListTable().hasLoadAllData());
  ui.screenshot(screenshotPath("teacher-home-jobs-done.png", "qm-teacher-home"));
  lists->DidPullUpTriggerRefreshInTableView(lists->memberListTable().tableView());
  ASSERT_TRUE(until([&] { return lists->answers() == 2; }));
  ASSERT_EQ(lists->memData().size(), 26u) << "the second page follows the first";
  // Index 20 is the first entry of the second page, which shows that the page was appended and did
  // not replace the first 20.
  EXPECT_EQ(lists->memData()[20]->name, "陈子涵");
  EXPECT_TRUE(lists->memberListTable().hasLoadAllData());

  // The not-done tab with a class size below its count: the other tab shows 0.
  lists->setCourseDic(readingJob(10));
  ui.tap(lists->rightButton());
  EXPECT_EQ(lists->isread(), 0);
  // The old tab's members go at once, before the new answer, so the two lists are not shown
  // together.
  EXPECT_TRUE(lists->memData().empty());
  ASSERT_TRUE(until([&] { return lists->answers() == 3; }));
  ASSERT_EQ(lists->memData().size(), 14u);
  EXPECT_EQ(title(lists->rightButton()), "未做(14)");
  // 10 - 14 would be -4; the count stops at 0.
  EXPECT_EQ(title(lists->leftButton()), "已做(0)");
  EXPECT_TRUE(lists->memberListTable().hasLoadAllData()) << "one page";
  ui.screenshot(screenshotPath("teacher-home-jobs-not-done.png", "qm-teacher-home"));

  // A student opens the person's page; the signed-in teacher's own is the own page.
  lists->didSelectRowAtIndexPath(lists->memberListTable().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.5);
  const Json person = ScreenMakers::argumentsOf(*navigation->topViewController());
  EXPECT_EQ(person["passportID"], lists->memData()[0]->uid);
  EXPECT_EQ(person["isSelfInfo"], false);
  EXPECT_EQ(person["editBtnHidden"], true);
  EXPECT_EQ(person["quiteBtnHidden"], true);
}

TEST_F(TeacherJobListsTest, RepliesWithoutDataOrListStillEndTheLoad) {
  FakeService canned;
  int asked = 0;
  canned.on("/api/phone/jobfinishedList", [&](const FakeService::Request&) {
    ++asked;
    return FakeService::jsonAnswer(asked == 1 ? Json{{"result", 1}} : Json{{"result", 1}, {"data", {{"list", "x"}}}});
  });
  canned.onJson("/api/phone/jobunfinishedList", {{"result", 0}});
  CourseTestHome::setMirror({{"MoocDomain", canned.baseUrl()}});
  // The mirror address takes effect through this setting, so both are in place before open() sends
  // its request. The setting is shared by the process and is turned off again at the end.
  NSUserDefaults::standardUserDefaults().setBool(true, CourseApi::kMirrorSettingKey);
  auto lists = open(readingJob(7));
  ASSERT_TRUE(until([&] { return lists->answers() == 1; }));
  EXPECT_TRUE(lists->memData().empty());
  // Paging starts at 1 and moves on after a success, even one that brought no members.
  EXPECT_EQ(lists->currPage(), 2) << "a reply without data is still a success";
  EXPECT_EQ(title(lists->leftButton()), "已做(0)");
  EXPECT_EQ(title(lists->rightButton()), "未做(7)");
  EXPECT_TRUE(lists->memberListTable().hasLoadAllData()) << "no page count ends the paging";
  ui.tap(lists->rightButton());
  ASSERT_TRUE(until([&] { return lists->answers() == 2; }));
  // Changing the tab set the page back from 2 to 1, and the refusal did not move it on.
  EXPECT_EQ(lists->currPage(), 1) << "a refused reply keeps the page";
  // A refusal must also end the loading state, since tab taps are dropped while it lasts.
  EXPECT_FALSE(lists->isLoading());
  NSUserDefaults::standardUserDefaults().setBool(false, CourseApi::kMirrorSettingKey);
}
