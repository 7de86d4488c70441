// The student course home against the local service and its sample classes, the
// demo student logged in with the course account: the learn list, a point opened
// and unlocked by the panel, the remembered point, browse mode, another unit's
// class, the waiting and review states, the notices and the sign-in pages. The
// pictures of docs/screenshots/course-home-*.png come from here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/CourseChapterCell.h"
#include "app/course/screens/homes/NoticeDetailViewController.h"
#include "app/course/screens/homes/NoticeListViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"
#include "app/course/screens/homes/StudentHomeScreens.h"
#include "app/course/screens/homes/StudentOpenLuckView.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "tests/app/course/screens/homes/StudentHomeFixture.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"

namespace student_home_service_test {

// A fresh app home on the shipped bundle with the demo student's course account,
// in a unit of course-system type 1, and the course store made as the start makes it.
class StudentHomeServiceHome {
 public:
  // The scratch home is a member with its own initializer, so it is in place before this body runs
  // and the folder and tables below are made inside it. Account and unit go into the shared
  // AppState, where a screen opened later in the test can find them.
  StudentHomeServiceHome() {
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    user->ppFidStr = "20001";
    user->dictAccountInfo = {{"qm_veldo", {{"uid", "v-80001"}, {"roleid", "3"}}}};
    AppState::shared().setUserInfor(user);
    auto unit = std::make_shared<facility_Infor>();
    unit->facilitySystemType = 1;
    AppState::shared().setFacilityInfor(unit);
    // SQLite makes a missing database file but not a missing folder, so the folder has to come
    // before the store is opened and its two tables are made.
    std::filesystem::create_directories(sqliteObject::storeFolder());
    VelDoSqlite store;
    store.createVelDoSqlite();
    store.createChapterIDTable();
  }
  // AppState and the keychain belong to the whole process and outlast a test. Empty records take
  // the place of the demo student instead of null, so code that reads the shared user or unit
  // afterwards still finds an object. The scratch home goes after this body has run.
  ~StudentHomeServiceHome() {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
  }
  bool ok() const { return home_.ok(); }

 private:
  ScratchAppHome home_{"qm-student-home"};
};

// GoogleTest builds a new fixture for each test, so every test starts with its own app home,
// service and navigation stack. Members are destroyed in reverse order: the service first, then
// the home, and the stack last, which is why TearDown ends the loads while all three still exist.
class StudentHomeService : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the rest of SetUp and the test body, but TearDown still runs. The
  // login needs a running service, so the service is checked first and its error text printed.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    // The flag sits in a shared object, so a value left by an earlier test would still be there.
    // It is put to false on both sides of each test.
    verificationInfo::sharedVerificationInfo().setHidden(false);
    StudentHomeScreens::install();
    // The member check's captcha lock of the service, solved once.
    std::thread([] { HttpClient::shared().send(HttpRequest("http://mooc.client.test/verify/unlock?ucode=k7p2")); }).join();
  }
  void TearDown() override {
    stack.endLoads();
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  // The screen gets the class and that same class's course, so the two agree. The result is a
  // plain pointer that does not keep the screen alive: after leaving a screen, open it again and
  // use the new pointer.
  StudentCourseDetailViewController* open(const std::string& clazzId, const std::string& courseId,
                                          const std::string& title) {
    auto clazz = StudentHomeStack::openerClass(clazzId, courseId, title);
    return stack.push(StudentCourseDetailViewController::initWithClazz(clazz, clazz->course));
  }
  // A table hands out cells for rows it has laid out, so the row is scrolled to the middle without
  // animation and the layout forced before the cell is asked for. This moves the table as a side
  // effect. The cast gives null when there is no cell or it has another type.
  CourseChapterCell* row(StudentCourseDetailViewController* screen, int64_t at) {
    screen->chapterListTable().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0), UITableViewScrollPositionMiddle,
                                                      false);
    screen->chapterListTable().layoutIfNeeded();
    return dynamic_cast<CourseChapterCell*>(screen->chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0)));
  }
  // The 0.6 of interface time lets running animations end, so the picture shows a settled screen.
  // A picture that cannot be made is reported by name and the test goes on.
  void shot(const std::string& name) {
    stack.ui.advance(0.6);
    EXPECT_TRUE(stack.ui.screenshot(screenshotPath(name, "qm-student-home"))) << name;
  }

  StudentHomeStack stack;
  StudentHomeServiceHome home;
  LocalServiceFixture service{"qm-student-home-service"};
};

// One class is followed through three progress loads, and the counter tells them apart: 1 after
// opening, 2 after coming back from the point, 3 after the accepted code. Each group of checks
// waits for its number, as the rows change with every load.
TEST_F(StudentHomeService, TheDemoClassIsStudiedUnlockedByHandAndRemembered) {
  auto* learn = open("k-101", "c-901", "线性代数");
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 1; }));
  ASSERT_TRUE(learn->learnMode());
  EXPECT_TRUE(learn->hasWork());
  EXPECT_TRUE(learn->hasExam());
  ASSERT_EQ(learn->chapterListTable().numberOfRowsInSection(0), 10);
  EXPECT_EQ(learn->chapters().currentChapterIndex(), 1) << "nothing stored yet";
  EXPECT_EQ(row(learn, 1)->lockImageName(), CourseChapterCell::kFinishedImage);
  EXPECT_EQ(row(learn, 2)->lockImageName(), CourseChapterCell::kLockImage) << "a point that opens at a time";
  EXPECT_EQ(row(learn, 4)->lockImageName(), CourseChapterCell::kUnlockedImage);
  EXPECT_EQ(row(learn, 4)->taskCountLabel().text(), "2");
  EXPECT_EQ(row(learn, 5)->lockImageName(), CourseChapterCell::kLockImage) << "behind the unfinished 2.1";
  // The row checks above have scrolled the table; it goes back to the top so that the picture
  // starts with the first row.
  learn->chapterListTable().setContentOffset(CGPointMake(0, 0));
  shot("course-home-learn.png");

  // 2.1 is studied; back on the home it is current and offers the refresh.
  learn->chapters().didSelectRowAtIndexPath(learn->chapterListTable(), NSIndexPath::indexPathForRow(4, 0));
  // The real pager is replaced by a stub that records how it was asked for. Its arguments show
  // that table row 4 stands for the point n-5.
  auto* pager = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->arguments()["chapterId"], "n-5");
  EXPECT_EQ(pager->arguments()["classId"], "k-101");
  stack.navigation->popViewControllerAnimated(false);
  stack.ui.advance(0.3);
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 2; }));
  // The cell is looked up anew because the progress was loaded again in the meantime, and a table
  // may give an old cell to another row.
  CourseChapterCell* current = row(learn, 4);
  ASSERT_FALSE(current->refreshStateBtn().isHidden());
  current->refreshStateBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  StudentOpenLuckView& panel = learn->openLuckView();
  // Two things finish independently here: the code picture arrives from the service and the panel
  // fades in. Sending or photographing before both are done would catch a half-shown panel.
  ASSERT_TRUE(stack.until([&] { return panel.picturesAnswered() == 1 && panel.alpha() == 1; }));
  EXPECT_FALSE(panel.imageView().isHidden()) << "the code picture of the service";
  shot("course-home-panel.png");

  // This text differs from the accepted one in its last character, so the service refuses it. The
  // refusal counts as an answered unlock too, which is why the second try below waits for 2.
  panel.textField().setText("k7p3");
  panel.okBtnPressed();
  ASSERT_TRUE(stack.until([&] { return panel.unlocksAnswered() == 1; }));
  EXPECT_FALSE(panel.codeErrorLabel().isHidden());
  stack.ui.advance(1.0);  // the hint box fades
  shot("course-home-panel-refused.png");
  panel.textField().setText("k7p2");
  panel.okBtnPressed();
  ASSERT_TRUE(stack.until([&] { return panel.unlocksAnswered() == 2; }));
  // The accepted code makes the home load its progress once more. Row 5, locked at the start of
  // the test, can be checked for its open picture after that third answer.
  ASSERT_TRUE(stack.until([&] { return learn->progressLoadsAnswered() == 3; })) << "reloaded after the unlock";
  EXPECT_EQ(row(learn, 5)->lockImageName(), CourseChapterCell::kUnlockedImage) << "2.2 opened by hand";
  EXPECT_EQ(row(learn, 5)->taskCountLabel().text(), "1");
  shot("course-home-unlocked.png");

  // The current point is kept when the home is left and found when it opens again.
  learn->backAction();
  stack.ui.advance(0.5);
  auto* again = open("k-101", "c-901", "线性代数");
  ASSERT_TRUE(stack.until([&] { return again->progressLoadsAnswered() == 1; }));
  // Row 4 is the one tapped earlier. A home that had lost it would report 1, the value seen at the
  // first opening.
  EXPECT_EQ(again->chapters().currentChapterIndex(), 4);
}

// The request is an empty JSON object, so neither class nor course is named and the screen has to
// find both itself. They are read after the first progress answer, when the choice has been made.
TEST_F(StudentHomeService, ByNameWithoutAClassTheHomeOpensTheFirstStudiedOne) {
  auto screen = ScreenMakers::make(StudentCourseDetailRequest::fromJson(Json::object()));
  auto* home = dynamic_cast<StudentCourseDetailViewController*>(screen.get());
  ASSERT_NE(home, nullptr);
  stack.push(screen);
  ASSERT_TRUE(stack.until([&] { return home->progressLoadsAnswered() == 1; }));
  EXPECT_EQ(home->clazz()->ID, "k-101");
  EXPECT_EQ(home->course()->title, "线性代数");
  EXPECT_TRUE(home->learnMode());
}

// Both halves wait for the course answer and not for a progress answer, since neither class is
// being studied by this student.
TEST_F(StudentHomeService, AVisitorBrowsesTheFirstThreePointsAndAnotherUnitsClassIsNotShown) {
  auto* browse = open("k-501", "c-905", "数据结构");
  ASSERT_TRUE(stack.until([&] { return browse->courseLoadsAnswered() == 1; }));
  EXPECT_FALSE(browse->learnMode());
  std::vector<std::string> ids;
  for (const auto& point : browse->chapters().browseModeArr()) ids.push_back(point->ID);
  // The expected list passes over d-1 and d-4, so a screen that took the first three entries of
  // the course by number would fail.
  EXPECT_EQ(ids, (std::vector<std::string>{"d-2", "d-3", "d-5"}));
  EXPECT_EQ(browse->courseInfoButton()->titleLabel()->text(), StudentCourseDetailViewController::kBrowseInfoTitle);
  shot("course-home-browse.png");
  stack.navigation->popToRootViewControllerAnimated(false);

  auto* other = open("k-601", "c-906", "机械制图");
  ASSERT_TRUE(stack.until([&] { return other->courseLoadsAnswered() == 1; }));
  // A refused class still counts as an answered course load, so the wait above ends and the
  // message and the hidden table can be checked.
  EXPECT_EQ(other->lastMessage(), StudentCourseDetailViewController::kCourseFailedText);
  EXPECT_TRUE(other->chapterListTable().isHidden());
  shot("course-home-other-unit.png");
}

// Both classes belong to course c-901 and are opened under the same title, so the difference
// between the two screens comes from the class alone.
TEST_F(StudentHomeService, AClassNotStartedWaitsAndOneInReviewSaysSo) {
  auto* waiting = open("k-104", "c-901", "线性代数");
  ASSERT_TRUE(stack.until([&] { return waiting->progressLoadsAnswered() == 1; }));
  // The expected time goes through the same formatter as the screen's, which keeps a written-out
  // date, and with it the machine's time zone, out of the test.
  EXPECT_EQ(waiting->startCourseLabel().text(),
            "等待开课 开课时间：" + CourseApi::getTimeByTimeForm(Json("1788192000000")));
  shot("course-home-waiting.png");
  stack.navigation->popToRootViewControllerAnimated(false);
  auto* review = open("k-105", "c-901", "线性代数");
  ASSERT_TRUE(stack.until([&] { return review->progressLoadsAnswered() == 1; }));
  ASSERT_NE(review->reviewView(), nullptr);
  shot("course-home-review.png");
}

TEST_F(StudentHomeService, TheClassNoticesAndANoticeWhole) {
  auto list = ScreenMakers::make(NoticeListRequest::fromJson(Json{{"classId", "k-101"}, {"courseId", "c-901"}}));
  auto* notices = dynamic_cast<NoticeListViewController*>(list.get());
  ASSERT_NE(notices, nullptr);
  stack.push(list);
  ASSERT_TRUE(stack.until([&] { return notices->loadsAnswered() == 1; }));
  ASSERT_EQ(notices->noticeListTable().numberOfRowsInSection(0), 3);
  shot("course-home-notices.png");
  // The selection is called directly on the list controller, without a tap. The detail page is
  // then read from the top of the navigation stack after the push has had 0.5 to finish.
  notices->didSelectRowAtIndexPath(notices->noticeListTable(), NSIndexPath::indexPathForRow(0, 0));
  stack.ui.advance(0.5);
  auto* detail = dynamic_cast<NoticeDetailViewController*>(stack.navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  // The text contains an ampersand, so content that was cut or left escaped at that character
  // fails the comparison.
  EXPECT_EQ(detail->notice()->content, "期中&期末各占一半");
  shot("course-home-notice-detail.png");
}

// The phone id is stored before the first page is made. The known and the unknown code run through
// one loop, each on a page of its own, so signsAnswered starts from zero both times.
TEST_F(StudentHomeService, SignInSucceedsOnceAndAnUnknownCodeFails) {
  NSUserDefaults::standardUserDefaults().setString("phone-1", CourseApi::kCodeSignPhoneIDKey);
  for (const auto& [id, text, picture] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"s-12", CheckResultViewController::kSuccessText, "course-home-sign-in.png"},
           {"s-99", CheckResultViewController::kFailureText, "course-home-sign-in-failed.png"}}) {
    auto page = ScreenMakers::make(CheckResultRequest::kScreen, Json{{"signID", id}, {"signTime", "1767398400000"}});
    // A cast to a reference throws std::bad_cast on a wrong type where a pointer cast would give
    // null. GoogleTest reports the exception as a failure, so no separate check is needed.
    auto& result = dynamic_cast<CheckResultViewController&>(*page);
    stack.navigation->presentViewController(page, false);
    ASSERT_TRUE(stack.until([&] { return result.signsAnswered() == 1; }));
    EXPECT_EQ(result.resultText(), text) << id;
    shot(picture);
    result.GoBackController();
    stack.ui.advance(0.5);
    // The first page has to be gone before the loop presents the second on the same navigation
    // controller.
    EXPECT_EQ(stack.navigation->presentedViewController(), nullptr);
  }
  // Opened by name onto a tab's stack, its back button pops it.
  auto pushed = ScreenMakers::make(CheckResultRequest::kScreen, Json{{"signID", "s-12"}, {"signTime", "1767398400000"}});
  stack.push(pushed);
  auto& page = dynamic_cast<CheckResultViewController&>(*pushed);
  ASSERT_TRUE(stack.until([&] { return page.signsAnswered() == 1; }));
  EXPECT_EQ(page.resultText(), CheckResultViewController::kSuccessText) << "signed in today already";
  page.GoBackController();
  stack.ui.advance(0.5);
  // The shared pointer still holds the popped page, so its address cannot have been given to
  // another screen and the comparison is sound.
  EXPECT_NE(stack.navigation->topViewController(), &page);
}

}  // namespace student_home_service_test
