// The older course home: its two kinds, the menu, the chapter page's rules and
// stored knowledge point against the local service, the captcha that frees its
// lists once closed, the title bar's back arrow, and bad replies from a fake
// service that leave nothing hanging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/older/CourseDetailChapterCell.h"
#include "app/course/screens/older/CourseDetailViewController.h"
#include "app/course/screens/older/CourseHomeBoards.h"
#include "app/course/screens/older/CourseHomeChapters.h"
#include "app/course/screens/older/CourseHomeHeader.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/older/StudentClazzViewController.h"
#include "app/course/screens/older/StudentHomeWorkViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/StudentHomeWorkModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/app/course/screens/older/OlderCourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"

namespace older_course_home_test {

// The status depends on the id alone: p-1 starts as a task and other ids start open. Leaving out
// locker means the point has no gate, while an id there names the point that must be finished
// first.
std::shared_ptr<Chapter> olderHomeChapter(const std::string& id, int64_t level, const std::string& index,
                                          const std::string& title, std::optional<std::string> locker = std::nullopt) {
  auto chapter = std::make_shared<Chapter>();
  chapter->ID = id;
  chapter->level = level;
  chapter->indexString = index;
  chapter->title = title;
  chapter->parentLockerID = std::move(locker);
  chapter->status = id == "p-1" ? Chapter::kStatusTask : Chapter::kStatusOpen;
  return chapter;
}

// A course of headings and points: h-1 { p-1, p-2 (gate p-1), p-3 (gate p-1) }, h-2 { p-4 }.
std::shared_ptr<Course> olderHomeCourse() {
  // A call builds fresh Chapter objects, so chapters from two calls match by ID and not by
  // pointer.
  auto course = std::make_shared<Course>();
  course->ID = "c-1";
  course->title = "线性代数";
  // The list is flat, headings and points together, and the tests address it by position: h-1 is
  // 0, p-1 is 1, p-2 is 2, p-3 is 3, h-2 is 4 and p-4 is 5. Moving an entry changes the meaning of
  // the numbers in the tests below.
  course->chapterList = {olderHomeChapter("h-1", 1, "1", "行列式"), olderHomeChapter("p-1", 2, "1.1", "二阶"),
                         olderHomeChapter("p-2", 2, "1.2", "三阶", "p-1"), olderHomeChapter("p-3", 2, "1.3", "n阶", "p-1"),
                         olderHomeChapter("h-2", 1, "2", "矩阵"), olderHomeChapter("p-4", 2, "2.1", "运算")};
  return course;
}

// A key left out of a state falls back to "open", 0 clicks and 0 unfinished, so {"p-1", {{"click",
// 1}}} means open, clicked once, nothing left to do. An id that is not named gets no entry in the
// three dictionaries.
std::shared_ptr<ClazzProgress> olderHomeProgress(const Json& states) {
  auto progress = std::make_shared<ClazzProgress>();
  for (const auto& [id, state] : states.items()) {
    progress->statusDictionary[id] = state.value("status", "open");
    progress->clickcountDictionary[id] = state.value("click", 0);
    progress->unfinishcountDictionary[id] = state.value("unfinished", 0);
  }
  return progress;
}

// ---- The chapter page's rules, the screen on its own ----

class OlderChapterPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    // The point saved by saveCurrentChapterID has to have a store to go to. A failed ASSERT in
    // SetUp keeps the test body from running.
    ASSERT_TRUE(OlderCourseTestHome::makeChapterStore());
  }
  // The class id stays k-1 from call to call, and the courses passed here have the id c-1, so a
  // point saved by one page can be found by a page made later. Calling view() loads the page
  // without a navigation controller or a push.
  std::shared_ptr<CourseDetailViewController> screen(std::shared_ptr<Course> course = olderHomeCourse()) {
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = "k-1";
    clazz->course = course;
    auto made = CourseDetailViewController::initWithClazz(clazz, course);
    made->view();
    return made;
  }
  UIDriver ui{DeviceProfile::iPhone6()};
  OlderCourseTestHome home;
};

TEST_F(OlderChapterPage, TheStoredPointIsRestoredAndAMissingOneGivesRowOne) {
  auto first = screen();
  EXPECT_EQ(first->chapters().currentChapterIndex(), 1) << "nothing stored";
  // Index 3 is p-3. It differs from the fallback index 1, so the next check can tell a restored
  // point from the default.
  first->chapters().setCurrentChapterIndex(3);
  first->chapters().saveCurrentChapterID();
  EXPECT_EQ(screen()->chapters().currentChapterIndex(), 3) << "p-3 restored";
  // A stored point the course no longer has.
  auto shorter = olderHomeCourse();
  // This removes p-3, the stored point. Position 3 is now h-2, so an answer of 3 would mean the
  // position had been restored instead of the id; the expected answer is row 1, the first point.
  shorter->chapterList.erase(shorter->chapterList.begin() + 3);
  EXPECT_EQ(screen(shorter)->chapters().currentChapterIndex(), 1);
  // An empty course: index 1, nothing stored on back.
  auto empty = std::make_shared<Course>();
  // The empty course has the same id as the full one, so a save made by its page would disturb the
  // stored p-3 and show up in the last check.
  empty->ID = "c-1";
  auto none = screen(empty);
  EXPECT_EQ(none->chapters().currentChapterIndex(), 1);
  none->chapters().saveCurrentChapterID();
  EXPECT_EQ(screen()->chapters().currentChapterIndex(), 3) << "the empty course stored nothing";
}

TEST_F(OlderChapterPage, LocksNeighboursAndTheCurrentPointAfterProgress) {
  auto page = screen();
  // Before progress a point is locked only by a gate in the list.
  EXPECT_FALSE(page->chapters().isLock(*olderHomeCourse()->chapterList[1]));
  // The chapter passed in comes from a newly built course, not from the page's own list, so its
  // gate has to be found by id. p-2 names p-1, which is in the list with the task status, while
  // p-1 names no gate.
  EXPECT_TRUE(page->chapters().isLock(*olderHomeCourse()->chapterList[2]));
  // p-1 unfinished: p-2 and p-3 stay locked by their gate; p-4 closed.
  page->chapters().setCurrentChapterIndex(2);
  // The current point is p-2 at 2, locked because p-1 still has 3 unfinished tasks. Going forward,
  // p-3 is held by the same gate, h-2 is a heading and p-4 is closed, so there is nowhere to move.
  // The count of 3 comes from p-1, as the other entries default to 0.
  page->chapters().applyProgress(olderHomeProgress({{"h-1", {{"status", "open"}}},
                                         {"p-1", {{"status", "task"}, {"click", 1}, {"unfinished", 3}}},
                                         {"p-2", {{"status", "task"}}},
                                         {"p-3", {{"status", "open"}}},
                                         {"h-2", {{"status", "open"}}},
                                         {"p-4", {{"status", "close"}}}}));
  EXPECT_EQ(page->chapters().currentChapterIndex(), 2) << "no open point after the locked current one: it stays";
  EXPECT_EQ(page->chapters().getUnfinishTaskCount(), 3);
  EXPECT_EQ(page->header().taskCountLabel().text(), "您有3个");
  EXPECT_FALSE(page->header().taskPointImage().isHidden());
  // nextChapter: the locked next point is answered, the index stays.
  auto next = page->chapters().nextChapter("p-1");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ID, "p-2");
  // Asking for a neighbour is a query: the index is still 2 from the earlier call, not moved by
  // it.
  EXPECT_EQ(page->chapters().currentChapterIndex(), 2);
  EXPECT_EQ(page->chapters().nextChapter("p-4"), nullptr) << "the last point";
  EXPECT_EQ(page->chapters().nextChapter("x-9"), nullptr) << "an id not in the list";
  // The form with two arguments gets p-2 together with p-1, its gate, taken from the page's own
  // course.
  EXPECT_TRUE(page->chapters().chapterLocked(*next, *page->course()->chapterList[1]));
  // The entry just before p-4 is the heading h-2 at 4. Headings are passed over, so the answer is
  // p-3 at 3, even though that point is locked.
  auto prev = page->chapters().prevChapter("p-4");
  ASSERT_NE(prev, nullptr);
  EXPECT_EQ(prev->ID, "p-3");
  // A locked tap: the lock alert, nothing opened.
  page->chapters().chapterRowSelected(2);
  // The null test turns a missing alert into a failed comparison with an empty message instead of
  // a null dereference.
  EXPECT_EQ(UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "",
            CourseHomeChapters::kLockMessage);
  // visibleAlert() is static, shared beyond this page, so the alert is taken down before the test
  // goes on.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // p-1 finished: the gate opens, and a locked current point moves to the next open one.
  page->chapters().setCurrentChapterIndex(5);
  // With "unfinished" left out, p-1 counts 0 open tasks and no longer holds p-2 and p-3. The
  // search for a new current point runs forward from index 5, which is the end of the list, so the
  // opened p-3 behind it is not chosen.
  page->chapters().applyProgress(olderHomeProgress({{"p-1", {{"status", "task"}, {"click", 1}}},
                                         {"p-2", {{"status", "task"}}},
                                         {"p-3", {{"status", "open"}}},
                                         {"p-4", {{"status", "close"}}}}));
  EXPECT_EQ(page->chapters().currentChapterIndex(), 5) << "p-4 closed and last: stays";
  page->chapters().setCurrentChapterIndex(4);  // a heading
  // The heading at 4 is closed and the entry after it, p-4 at 5, is open, so the index moves from
  // 4 to 5. p-1 has nothing unfinished here, which brings the total to 0 and hides the count
  // label.
  page->chapters().applyProgress(olderHomeProgress({{"h-2", {{"status", "close"}}}, {"p-4", {{"status", "open"}}},
                                         {"p-1", {{"status", "task"}, {"click", 1}}}}));
  EXPECT_EQ(page->chapters().currentChapterIndex(), 5) << "the locked heading gives way to the open p-4";
  EXPECT_EQ(page->chapters().getUnfinishTaskCount(), 0);
  EXPECT_TRUE(page->header().taskCountLabel().isHidden());
  // With current index 0, rows 0 and 1 both show as current.
  page->chapters().setCurrentChapterIndex(0);
  // The rows are reloaded so that the cells read below are set up with index 0 and not with the
  // index of an earlier layout.
  page->chapters().chapterTable()->reloadData();
  // Row 0 is the heading h-1, row 1 is p-1 and row 2 is p-2. Row 2 is the counter-check that the
  // mark does not spread further.
  for (int64_t row : {0, 1, 2}) {
    auto* cell = dynamic_cast<CourseDetailChapterCell*>(
        page->chapters().chapterTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(cell->isCurrent(), row <= 1) << row;
  }
}

// ---- The course home against the local service ----

class OlderCourseHomeScreen : public OlderCourseScreenTest {
 protected:
  void SetUp() override {
    OlderCourseScreenTest::SetUp();
    ASSERT_TRUE(OlderCourseTestHome::makeChapterStore());
  }
  // The demo student's class k-101 with its course's chapter tree from the service.
  std::shared_ptr<Clazz> studiedClass() {
    auto answer = CourseApi::courseProfileWithID("k-101");
    // get_if gives null when the answer holds another alternative. The course is taken over when
    // the result, its payload and the pointer inside are all present.
    auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = "k-101";
    clazz->name = "2026春一班";
    if (result && result->payload && *result->payload) clazz->course = *result->payload;
    // Title and creator are set by hand, so what the screen shows for them does not depend on the
    // service's reply.
    clazz->course->title = "线性代数";
    clazz->course->creator = "周以宁";
    return clazz;
  }
  void logInTeacher() {
    ASSERT_TRUE(service.logIn("newcomer", "join2026"));
    // The account dictionary is replaced as a whole after the login, so role id 1 is in place
    // before a test builds its home.
    AppState::shared().updateUserInfor(
        [](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "v-80003"}, {"roleid", "1"}}}}; });
  }
  // The texts keep the order of the entries, so comparing them also checks the order of the menu.
  static std::vector<std::string> menuTexts(const CourseDetailViewController& home) {
    std::vector<std::string> texts;
    for (const auto& entry : home.moreArray()) texts.push_back(entry.contentText);
    return texts;
  }
};

// The chapter study screen gets the point, the course and the class, and asks this
// home about its neighbours and locks.
TEST_F(OlderCourseHomeScreen, TheChapterStudyScreenAsksThisHome) {
  struct StudyMaker {
    ChapterStudyRequest seen;
    // The registered maker captures this, so it must not outlive the object. The destructor
    // removes it, also when a failed ASSERT leaves the test early.
    StudyMaker() {
      ScreenMakers::registerRequest<ChapterStudyRequest>([this](const ChapterStudyRequest& request) {
        // The request is copied for the checks below, and a bare view controller stands in for the
        // study screen.
        seen = request;
        return std::make_shared<UIViewController>();
      });
    }
    ~StudyMaker() { ScreenMakers::removeMaker(ChapterStudyRequest::kScreen); }
  } maker;
  auto clazz = studiedClass();
  auto* home = push(CourseDetailViewController::initWithClazz(clazz, clazz->course));
  // Locks depend on the progress, so the search for an open point waits until the answer is in.
  ASSERT_TRUE(until([&] { return home->chapters().progressAnswered() == 1; }));
  const auto& list = home->course()->chapterList;
  int64_t open = -1;
  // The loop stops at the first point that is neither a heading nor locked; -1 means none was
  // found, which the ASSERT below catches before the value is used as an index.
  for (size_t at = 0; at < list.size() && open < 0; ++at)
    if (list[at]->level != 1 && !home->chapters().chapterLocked(*list[at])) open = static_cast<int64_t>(at);
  ASSERT_GE(open, 0);
  home->chapters().chapterRowSelected(open);
  // Comparing shared pointers checks that the very same chapter object is handed over, not an
  // equal copy.
  EXPECT_EQ(maker.seen.chapter, list[static_cast<size_t>(open)]);
  EXPECT_EQ(maker.seen.clazz, clazz);
  // The delegate is held weakly, so it has to be locked to be compared. The cast picks the
  // delegate base of the chapter page, since a base part can have another address than the whole
  // object.
  EXPECT_EQ(maker.seen.delegate.lock().get(), static_cast<MyClassChapterStudyViewControllerDelegate*>(&home->chapters()));
}

TEST_F(OlderCourseHomeScreen, AStudiedCourseShowsChaptersProgressAndItsMenu) {
  auto clazz = studiedClass();
  ASSERT_FALSE(clazz->course->chapterList.empty());
  auto* home = push(CourseDetailViewController::initWithClazz(clazz, clazz->course));
  // Both loads must be answered first: the progress fills the task count, and the discussions fill
  // the table that is counted further down.
  ASSERT_TRUE(until([&] { return home->chapters().progressAnswered() == 1 && home->boards().discussAnswered(false) == 1; }));
  EXPECT_EQ(home->segmentButton(0).titleForState(UIControlStateNormal).value_or(""), "章节");
  EXPECT_EQ(home->segmentButton(1).titleForState(UIControlStateNormal).value_or(""), "讨论");
  EXPECT_TRUE(home->segmentButton(0).isSelected());
  EXPECT_EQ(home->header().taskCountLabel().text(), "您有3个");
  EXPECT_EQ(home->header().taskTailLabel().text(), "任务点未完成");
  EXPECT_TRUE(home->header().clazzLabel().isHidden());
  EXPECT_EQ(menuTexts(*home), (std::vector<std::string>{"简介", "通知", "统计"}));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("older-course-studied.png", "qm-older-course"));
  home->moreButtonPressed();
  ui.advance(0.3);
  EXPECT_EQ(home->menuTable().frame().size.height, 3 * CourseDetailViewController::kMenuRowHeight);
  ui.screenshot(screenshotPath("older-course-menu.png", "qm-older-course"));
  home->moreButtonPressed();
  EXPECT_EQ(home->menuTable().frame().size.height, 0) << "the More button closes an open menu";

  // The discussions page; a tap on the shown segment does nothing.
  home->setCurrentSegmentWithIndex(1);
  ui.advance(0.5);
  // The offset of 375 points is one page to the right, which brings the second segment's page into
  // view.
  EXPECT_EQ(home->pager().contentOffset().x, 375);
  home->setCurrentSegmentWithIndex(1);
  EXPECT_EQ(home->currSelectedIndex(), 1);
  EXPECT_EQ(home->boards().discussTable()->numberOfRowsInSection(0), 2);
  ui.screenshot(screenshotPath("older-course-discussions.png", "qm-older-course"));
  home->setCurrentSegmentWithIndex(0);
  ui.advance(0.5);

  // An open point opens the chapter study screen and becomes current; back stores it.
  const auto& list = home->course()->chapterList;
  int64_t open = -1;
  // Without an early stop, this loop ends with the last open point. A late index makes it easier
  // to tell the restored point from the default row 1.
  for (size_t at = 0; at < list.size(); ++at)
    if (list[at]->level != 1 && !home->chapters().chapterLocked(*list[at])) open = static_cast<int64_t>(at);
  ASSERT_GE(open, 0);
  home->chapters().chapterRowSelected(open);
  ui.advance(0.5);
  auto* study = dynamic_cast<RecordingScreenStub*>(navigation->topViewController());
  ASSERT_NE(study, nullptr);
  EXPECT_EQ(study->screenName(), "MyClassChapterStudyViewController");
  EXPECT_EQ(study->arguments()["chapterId"], list[static_cast<size_t>(open)]->ID);
  // Back on the home, backAction() is what stores the point, so the study screen has to be popped
  // before it is called.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  home->backAction();
  ui.advance(0.5);
  // A second home for the same class and course has to find the point through the store, as it
  // shares no page with the first one.
  auto again = push(CourseDetailViewController::initWithClazz(clazz, clazz->course));
  EXPECT_EQ(again->chapters().currentChapterIndex(), open) << "restored from the store";

  // Units of course-system type 2 add "作业"; other types have no menu.
  for (const auto& [type, texts] : std::vector<std::pair<int32_t, std::vector<std::string>>>{
           {2, {"简介", "通知", "作业", "统计"}}, {3, {}}}) {
    auto unit = std::make_shared<facility_Infor>();
    unit->facilitySystemType = type;
    // The unit lives in the shared AppState and is set before the home is made, so a new home is
    // built for each type.
    AppState::shared().setFacilityInfor(unit);
    auto other = CourseDetailViewController::initWithClazz(clazz, clazz->course);
    other->view();
    EXPECT_EQ(menuTexts(*other), texts) << type;
    other->moreButtonPressed();
    // The open menu is 37 points per entry: four entries for type 2 give 148, and no entries for
    // type 3 give 0, so pressing the button there shows nothing.
    EXPECT_EQ(other->menuTable().frame().size.height, 37.0 * static_cast<double>(texts.size()));
  }
}

TEST_F(OlderCourseHomeScreen, ATaughtCourseShowsDiscussionsNoticesAndTheClassName) {
  logInTeacher();
  auto clazz = studiedClass();
  // The course kind is set before the home is built, because the two segments and the presence of
  // a chapter table follow from it.
  clazz->course->courseType = Course::kTaught;
  auto* home = push(CourseDetailViewController::initWithClazz(clazz, clazz->course));
  ASSERT_TRUE(until([&] { return home->boards().noticeAnswered() == 1 && home->boards().discussAnswered(false) == 1; }));
  EXPECT_EQ(home->segmentButton(0).titleForState(UIControlStateNormal).value_or(""), "讨论");
  EXPECT_EQ(home->segmentButton(1).titleForState(UIControlStateNormal).value_or(""), "通知");
  EXPECT_EQ(home->header().clazzLabel().text(), "班级: 2026春一班");
  EXPECT_EQ(home->chapters().chapterTable(), nullptr);
  // This is checked after the notices and discussions were answered, when the home has already
  // started its loads.
  EXPECT_EQ(home->chapters().progressRequests(), 0) << "role id 1 loads no progress";
  ASSERT_TRUE(home->boards().noticeData());
  EXPECT_EQ(home->boards().noticeData()->size(), 3u);
  EXPECT_EQ(menuTexts(*home), (std::vector<std::string>{"简介", "统计"})) << "taught: no notices entry";
  ui.advance(0.5);
  ui.screenshot(screenshotPath("older-course-taught.png", "qm-older-course"));
  home->setCurrentSegmentWithIndex(1);
  ui.advance(0.5);
  ui.screenshot(screenshotPath("older-course-notices.png", "qm-older-course"));
}

TEST_F(OlderCourseHomeScreen, RoleOneOnAStudiedCourseLoadsNoProgress) {
  // The login of the fixture stays and just the account data is replaced, so the course is still
  // of the studied kind and the role id alone makes the difference.
  AppState::shared().updateUserInfor(
      [](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "v-80001"}, {"roleid", "1"}}}}; });
  auto clazz = studiedClass();
  auto* home = push(CourseDetailViewController::initWithClazz(clazz, clazz->course));
  ASSERT_TRUE(until([&] { return home->boards().discussAnswered(false) == 1 && home->boards().noticeAnswered() == 1; }));
  EXPECT_EQ(home->chapters().progressRequests(), 0);
  EXPECT_TRUE(home->header().taskCountLabel().isHidden());
  // The table has to be laid out before it can report visible rows, and an empty list would let
  // the loop below pass without checking a cell.
  home->chapters().chapterTable()->layoutIfNeeded();
  const auto visible = home->chapters().chapterTable()->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.empty());
  for (const NSIndexPath& path : visible) {
    auto* cell = dynamic_cast<CourseDetailChapterCell*>(home->chapters().chapterTable()->cellForRowAtIndexPath(path));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->isCurrent()) << "no progress, no current row";
  }
}

// The chapter page and the lists outlive a home closed while their loads run: the
// answers that come after it are dropped, and the page answers the study screen
// as having no course.
TEST_F(OlderCourseHomeScreen, AnswersThatComeAfterTheHomeIsGoneAreDropped) {
  auto clazz = studiedClass();
  ASSERT_FALSE(clazz->course->chapterList.empty());
  std::shared_ptr<CourseHomeChapters> chapters;
  std::shared_ptr<CourseHomeBoards> boards;
  {
    // The home lives in this block alone. The two shared pointers taken from it keep the chapter
    // page and the lists alive after the block ends, with their requests still running.
    auto home = CourseDetailViewController::initWithClazz(clazz, clazz->course);
    home->view();
    chapters = home->chapters().shared_from_this();
    boards = home->boards().shared_from_this();
    chapters->getChapterData(nullptr);
    boards->getDiscussData(false, false);
  }
  // Dropped answers are still counted, which gives the test something to wait for once the home is
  // gone.
  ASSERT_TRUE(until([&] { return chapters->progressAnswered() == 1 && boards->discussAnswered(false) == 1; }));
  EXPECT_FALSE(boards->discussData()) << "the list of a closed home stays empty";
  // The id is in the class's course, which is still alive here, so the null answer comes from the
  // page having lost its home and not from an unknown id.
  EXPECT_EQ(chapters->nextChapter(clazz->course->chapterList.front()->ID), nullptr);
  chapters->chapterRowSelected(1);
  EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front().get()) << "nothing opened";
}

TEST(OlderCourseTitleBar, TheBackArrowFitsWholeRightOfTheScreenEdge) {
  // The bar is laid out under several device profiles, with a driver of its own for each, since
  // the arrow has to fit on all of them.
  for (const DeviceProfile& profile :
       {DeviceProfile::simulator(320, 568, 1), DeviceProfile::iPhone6(), DeviceProfile::iPhone6Plus()}) {
    UIDriver ui(profile);
    UIView root(CGRectMake(0, 0, 375, 200));
    auto bar = DiscussScreenParts::addTitleBar(root, "课程内容", [] {});
    UIButton* back = nullptr;
    for (const auto& child : bar->subviews())
      if (auto* button = dynamic_cast<UIButton*>(child.get())) back = button;
    ASSERT_NE(back, nullptr);
    // The image view's frame is set by the button's layout, so the layout is run before the frame
    // is read.
    back->layoutSubviews();
    const UIImageView& arrow = *back->imageView();
    ASSERT_NE(arrow.image(), nullptr);
    EXPECT_GE(arrow.frame().origin.x, 0) << "the tip stays on the screen";
    EXPECT_LE(arrow.image()->size().width, arrow.frame().size.width) << "drawn whole, not cropped";
    // The arrow's right edge may reach x = 28 at most, from 65 - 37.
    EXPECT_LE(CGRectGetMaxX(arrow.frame()), 65 - 37);
  }
}

// ---- Bad replies from a fake service ----

class OlderCourseBadReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    home.setCourseSettings(CourseTestHome::hostsAt("http://course.test"));
    // Requests to whatever host are sent to the fake service's port, so the made-up host name in
    // the settings does not have to resolve.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    ASSERT_TRUE(OlderCourseTestHome::makeChapterStore());
  }
  void TearDown() override {
    // A presented page is dismissed before the stack is popped, and the UI is then given time to
    // finish, so that the screens are gone before the network setup is taken down.
    if (navigation->presentedViewController()) navigation->topViewController()->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    HttpConnectTo::setEveryHost("");
    // The HTTP client is shared between tests, while this fake service ends with the fixture, so
    // connections to it must not be kept for the next test.
    HttpClient::closeIdleConnections();
  }
  static std::string mooc(const std::string& path) { return std::string("/") + CourseApi::kMoocDomainKey + path; }
  // Waits up to 60 seconds of real time. A round runs the main loop for at most 0.05 s, or until
  // done, and then moves the UI on by 0.05 s, so that both network answers and animations make
  // progress. The condition is asked once more at the end, so one that is met just at the deadline
  // still counts.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }

  // Members are destroyed in reverse order: the navigation and its screens first, then the
  // service, the home and last the UI driver.
  UIDriver ui{DeviceProfile::iPhone6()};
  CourseTestHome home;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
};

TEST_F(OlderCourseBadReplies, AClassListWithoutDataShowsTheReloadPlaceholder) {
  CourseTestHome::defaults().setBool(true, CourseApi::kHaveCourseCookieKey);
  // The reply is valid JSON but lacks "data", which counts as a failed load and offers a reload.
  // The later reply has "data" as an empty array, a proper answer that means there are no classes,
  // so the two placeholders change places.
  service.onJson(mooc("/gas/clazz"), Json{{"result", 1}});
  auto list = std::make_shared<StudentClazzViewController>();
  navigation->pushViewController(list, false);
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 1; }));
  EXPECT_FALSE(list->refreshView().isHidden());
  EXPECT_TRUE(list->noClassView().isHidden());
  service.onJson(mooc("/gas/clazz"), Json{{"data", Json::array()}});
  list->refreshCourseList();
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 2; }));
  EXPECT_TRUE(list->refreshView().isHidden());
  EXPECT_FALSE(list->noClassView().isHidden()) << "no class: the empty notice";
}

TEST_F(OlderCourseBadReplies, AnUnreadablePageKeepsTheRecordsAndSaysSo) {
  Json page = Json::array();
  // The 20 records have the ids 100 to 119. The same count after the failed load shows that
  // nothing was lost or added.
  for (int i = 0; i < 20; ++i) page.push_back({{"id", 100 + i}, {"title", "作业"}, {"status", "0"}});
  service.onJson(mooc("/gas/taskmsg"), Json{{"data", page}});
  auto list = std::make_shared<StudentHomeWorkViewController>();
  navigation->pushViewController(list, false);
  // The wait asks for both the counted answer and the end of the update, so the next load does not
  // start while the list is still busy.
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 1 && !list->isUpdating(); }));
  ASSERT_EQ(list->data().size(), 20u);
  service.onText(mooc("/gas/taskmsg"), "<html>502</html>");
  // The pull-up is triggered by calling its handler directly, with the inner table view that a
  // real gesture would pass.
  list->DidPullUpTriggerRefreshInTableView(list->tableView().tableView());
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 2 && !list->isUpdating(); }));
  EXPECT_EQ(list->data().size(), 20u);
  EXPECT_EQ(list->lastToast(), "获取作业列表出错！");
  EXPECT_FALSE(list->tableView().isUpdating()) << "the pull-up view is ready again";
}

TEST_F(OlderCourseBadReplies, TheEmptyNoticeGoesOnceRecordsCome) {
  service.onJson(mooc("/gas/taskmsg"), Json{{"data", Json::array()}});
  auto list = std::make_shared<StudentHomeWorkViewController>();
  navigation->pushViewController(list, false);
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 1 && !list->isUpdating(); }));
  ASSERT_NE(list->emptyNotice(), nullptr);
  // The extra braces make "data" an array with one object in it; without them it would be the
  // object itself.
  service.onJson(mooc("/gas/taskmsg"), Json{{"data", {{{"id", 1}, {"title", "补交作业"}, {"status", "0"}}}}});
  // Appearing again starts the second load, as when the user comes back to the screen.
  list->viewWillAppear(false);
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 2 && !list->isUpdating(); }));
  EXPECT_EQ(list->data().size(), 1u);
  EXPECT_EQ(list->emptyNotice(), nullptr) << "the records show, not the notice";
}

TEST_F(OlderCourseBadReplies, ProgressWithoutItsKeyAndACaptchaLeaveTheHomeUsable) {
  auto course = olderHomeCourse();
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = "k-1";
  clazz->course = course;
  // The discussions get a proper empty reply, so the progress reply is the one that is bad.
  service.onJson(mooc("/gas/discuss"), Json{{"data", Json::array()}});
  service.onText(mooc("/job/myjobsnodesmap"), "not json");
  auto home = CourseDetailViewController::initWithClazz(clazz, course);
  navigation->pushViewController(home, false);
  ASSERT_TRUE(until([&] { return home->chapters().progressAnswered() == 1; }));
  // An unreadable reply is still counted as answered. It has to release the loading flag and leave
  // the progress null instead of a half-filled record.
  EXPECT_FALSE(home->chapters().isLoadingChapterData());
  EXPECT_EQ(home->chapters().clazzProgress(), nullptr);
  // A captcha demand holds the list until its page closes, then the next
  // appearance asks again.
  service.onJson(mooc("/job/myjobsnodesmap"), Json{{"unlock_form_path", "http://course.test/verify/unlock"},
                                                   {"verify_png_path", "http://course.test/verify/image"},
                                                   {"unlock_form_ucodename", "ucode"}});
  home->chapters().getChapterData(nullptr);
  // The captcha reply counts as the second answer even though the list is still held, so the
  // counter alone does not show that loading is over.
  ASSERT_TRUE(until([&] { return home->chapters().progressAnswered() == 2; }));
  auto* page = dynamic_cast<VerificationCodeViewController*>(home->presentedViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(home->chapters().isLoadingChapterData()) << "held while the page is up";
  page->goBack();
  // Closing takes UI time, so the test waits for the page to be gone before it looks at the flag.
  ASSERT_TRUE(until([&] { return home->presentedViewController() == nullptr; }));
  EXPECT_FALSE(home->chapters().isLoadingChapterData()) << "freed when the page closed";
  service.onJson(mooc("/job/myjobsnodesmap"), Json{{"p-1", {{"clickcount", 1}, {"unfinishcount", 0}}}});
  home->chapters().getChapterData(nullptr);
  // The count may go past 3, because the home's reappearance can start a load of its own beside
  // the explicit one. The flag is checked too, so the test goes on when no load is running.
  ASSERT_TRUE(until([&] { return home->chapters().progressAnswered() >= 3 && !home->chapters().isLoadingChapterData(); }));
  EXPECT_NE(home->chapters().clazzProgress(), nullptr);
}

}  // namespace older_course_home_test
