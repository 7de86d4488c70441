// The course list with its tiles, and the work and exam lists with their rows,
// header and finish-standard prompt: the views alone, then the screens against
// the local service.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/screens/older/StudentClazzCell.h"
#include "app/course/screens/older/StudentClazzView.h"
#include "app/course/screens/older/StudentClazzViewController.h"
#include "app/course/screens/older/StudentHomeWorkCell.h"
#include "app/course/screens/older/StudentHomeWorkHeaderView.h"
#include "app/course/screens/older/StudentHomeWorkViewController.h"
#include "app/course/screens/older/TaskFallsBelowView.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/StudentHomeWorkModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/LoadView.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "tests/app/course/screens/older/OlderCourseTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

namespace older_course_lists_test {

// ---- Records and views ----

TEST(OlderTaskRecord, EitherSpellingOfTheCourseAndPhoneKeysIsRead) {
  // Each item goes through encapsulationFromDic and two fields are compared, courseID and PCTest.
  // Either spelling of a key gives the same field, a number is read as its decimal text (7 becomes
  // "7"), and a missing key gives an empty string.
  struct Case {
    Json item;
    std::string courseId;
    std::string phone;
  };
  // The fourth item matters most: "courseid" is present but null, so the reader has to fall
  // through to "courseId" and return "c-3". Stopping at the first key found would lose the course.
  const Case cases[] = {
      {{{"courseid", "c-1"}, {"clientexam", "0"}}, "c-1", "0"},
      {{{"courseId", "c-2"}, {"clientExam", "0"}}, "c-2", "0"},
      {{{"courseId", 7}, {"clientExam", 1}}, "7", "1"},
      {{{"courseid", nullptr}, {"courseId", "c-3"}}, "c-3", ""},
      {Json::object(), "", ""},
  };
  for (const Case& c : cases) {
    auto record = StudentHomeWorkModel::encapsulationFromDic(c.item);
    EXPECT_EQ(record->courseID, c.courseId) << c.item.dump();
    EXPECT_EQ(record->PCTest, c.phone) << c.item.dump();
  }
  // Numbers and numeric strings are mixed on purpose: the number 12 becomes the text "12", while
  // the strings "5012" and "80" become 5012 and 80.0. Status 1 makes the record remindable.
  auto numbers = StudentHomeWorkModel::encapsulationFromDic(
      {{"id", 12}, {"taskrefid", "5012"}, {"finishstandard", "80"}, {"status", 1}});
  EXPECT_EQ(numbers->ID, "12");
  EXPECT_EQ(numbers->taskID, 5012);
  EXPECT_EQ(numbers->finishstandard, 80.0);
  EXPECT_TRUE(numbers->remindable());
  // A value that cannot be read as a number leaves the optional empty rather than zero. Callers
  // can so tell an absent standard from a standard of 0.
  auto bad = StudentHomeWorkModel::encapsulationFromDic({{"taskrefid", "x"}, {"finishstandard", Json::array()}});
  EXPECT_FALSE(bad->taskID);
  EXPECT_FALSE(bad->finishstandard) << "no standard: the exam cannot be found";
}

// One header takes all the counts in turn, so each call has to overwrite the text, font and colour
// of the one before. The time checks pass their own now, which makes the results independent of
// the machine's clock.
TEST(OlderWorkHeader, BadgeSizesByDigitsAndRelativeTimes) {
  UIDriver ui(DeviceProfile::iPhone6());
  StudentHomeWorkHeaderView header(CGRectMake(0, 0, 375, 70), 0);
  struct Badge {
    int64_t count;
    std::string text;
    CGFloat size;
  };
  // The counts sit on both sides of each change of digits: 9 and 10, then 99 and 100. One digit is
  // drawn at 13 points, two at 12 and three at 10.
  for (const Badge& b : {Badge{9, "9", 13}, Badge{10, "10", 12}, Badge{99, "99", 12}, Badge{100, "100", 10}}) {
    header.configureGroupHeaderView(b.count);
    EXPECT_EQ(header.msgCountView().text(), b.text);
    EXPECT_EQ(header.msgCountView().font()->pointSize(), b.size) << b.count;
  }
  // Zero comes straight after 100, so this also shows that the old text and background are cleared
  // and not merely left undrawn.
  header.configureGroupHeaderView(0);
  EXPECT_EQ(header.msgCountView().text(), "");
  EXPECT_EQ(header.msgCountView().backgroundColor(), UIColor::clearColor());

  // The month matters: 49 hours earlier is still in the same year and gets the short date, while
  // 400 days earlier falls in the year before and gets the long one.
  const double now = 1766000000;  // a December day of 2025
  // Builds the millisecond text the formatter takes, from an age in seconds: at(59) is (1766000000
  // - 59) * 1000, or "1765999941000". A negative age gives a time in the future.
  const auto at = [now](double secondsAgo) { return std::to_string(static_cast<int64_t>((now - secondsAgo) * 1000)); };
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(59), now), "刚刚");
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(-3600), now), "刚刚") << "a future time";
  // Minutes are rounded down, so 61 seconds is one minute. Exactly 3600 seconds still counts as 60
  // minutes, which fixes the upper edge of the minute wording.
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(61), now), "1分钟前");
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(3600), now), "60分钟前");
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(25 * 3600), now), "昨天");
  // The expected date comes from the same DateFormatter instead of a literal, so the check does
  // not depend on the time zone in use.
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(49 * 3600), now),
            DateFormatter::format(now - 49 * 3600, "MM-dd"));
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate(at(400 * 86400), now),
            DateFormatter::format(now - 400 * 86400, "yyyy-MM-dd"));
  // A time of "0" gives no text at all; without that rule the row would show a date in 1970.
  EXPECT_EQ(StudentHomeWorkHeaderView::getFormatDate("0", now), "");

  // The second constructor argument selects the kind of header. With 2 there is neither a title
  // nor a picture, and the header must still be built without either.
  StudentHomeWorkHeaderView other(CGRectMake(0, 0, 375, 70), 2);
  EXPECT_EQ(other.textLabel().text(), "");
  EXPECT_EQ(other.headImageView().image(), nullptr);
}

// Counts how often the prompt calls back, so a test can tell one call from none or from two.
class OlderPromptReceiver : public taskViewDelegate {
 public:
  void taskViewGoBack() override { ++backs; }
  int backs = 0;
};

// The percentage is passed as optional text. A value rewrites the whole sentence around it, and no
// value leaves the sentence as it is.
TEST(OlderFinishStandardPrompt, TheMessageNamesThePercentageAndNoneKeepsIt) {
  UIDriver ui(DeviceProfile::iPhone6());
  TaskFallsBelowView prompt(CGRectMake(0, 0, 375, 667));
  auto receiver = std::make_shared<OlderPromptReceiver>();
  prompt.setDelegate(receiver);
  prompt.setTaskNum(std::string("100"));
  const std::string asked = "须完成任务点100%方可参加该考试，请继续学习完成规定任务点再来吧";
  EXPECT_EQ(prompt.upLabel().text(), asked);
  // Passing no value after "100" must keep the earlier sentence; a message blanked here would
  // leave the student with a prompt that explains nothing.
  prompt.setTaskNum(std::nullopt);
  EXPECT_EQ(prompt.upLabel().text(), asked);
  // The panel is anchored to the bottom edge: in a view 667 points high its top lies at 667 - 133
  // = 534.
  EXPECT_EQ(prompt.bottomView().frame().origin.y, 667 - 133);
  // The control event is sent straight to the button, so the check covers the wiring from button
  // to delegate and does not depend on where the button lies.
  prompt.confirmButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(receiver->backs, 1);
}

// Keeps the row numbers in the order they are reported. An empty list of selections is itself a
// result here, as a tap on an open row must not select it.
class OlderRowReceiver : public student_homework::cellSelected {
 public:
  void cellDidSelected(int64_t row) override { selected.push_back(row); }
  void cellResetFrame() override { ++resets; }
  void cellDidDelete(const std::shared_ptr<StudentHomeWorkModel>&, int64_t row) override { deleted.push_back(row); }
  std::vector<int64_t> selected;
  std::vector<int64_t> deleted;
  int resets = 0;
};

// A single cell goes through three statuses, as a table would reuse it, and the receiver is shared
// by all of them. Leftovers from an earlier status would therefore show up as a wrong mark, button
// or slide distance.
TEST(OlderWorkRow, ActionsFollowTheStatusAndTapsCloseAnOpenRow) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = StudentHomeWorkCell::create();
  cell->setFrame(CGRectMake(0, 0, 375, 80));
  auto receiver = std::make_shared<OlderRowReceiver>();
  cell->setDelegate(receiver);
  // The cell does not know its place in a table. It reports back the number given here, which is
  // why 4 is expected in the callbacks below.
  cell->setCellRow(4);
  struct Case {
    std::string status;
    bool canEdit;
    bool mark;
    CGFloat slide;
    bool cancelOffered;
  };
  // Status "2" has no mark and no cancel, so the row slides 75 for its one action. Status "0"
  // without editing also slides 75, this time for the cancel. Status "1" with editing offers both
  // actions and slides 180.
  for (const Case& c : {Case{"2", true, false, 75, false}, Case{"0", false, true, 75, true},
                        Case{"1", true, true, 180, true}}) {
    // The order is that of a table: reset the cell, fill it, then lay it out. Layout is called by
    // hand because no table does it here, and the positions read below depend on it.
    cell->prepareForReuse();
    cell->setWorkInfo(StudentHomeWorkModel::encapsulationFromDic({{"id", "7"}, {"status", c.status},
                                                                   {"title", "行列式练习"}}),
                      c.canEdit);
    cell->layoutSubviews();
    EXPECT_EQ(cell->markShown(), c.mark) << c.status;
    // The cancel button exists in the cell whatever the status. Whether it is offered shows in its
    // having a superview, so that is what is tested.
    EXPECT_EQ(cell->cancelButton().superview() != nullptr, c.cancelOffered) << c.status;
    // The argument is true for a swipe to the left. The half second after each gesture lets the
    // slide finish, since a frame read earlier could be somewhere on the way.
    cell->swipeEventBeTriggered(false);
    ui.advance(0.5);
    EXPECT_EQ(cell->contentPanel().frame().origin.x, 0) << "a right swipe on a closed row does nothing";
    // Opening moves the content panel to a negative x, by the full width of the actions offered.
    // After this canReset is true, the state in which a tap closes the row.
    cell->swipeEventBeTriggered(true);
    ui.advance(0.5);
    EXPECT_EQ(cell->contentPanel().frame().origin.x, -c.slide) << c.status;
    EXPECT_TRUE(cell->canReset());
    cell->dealWithSingleTapEvent();
    ui.advance(0.5);
    EXPECT_EQ(cell->contentPanel().frame().origin.x, 0);
    EXPECT_TRUE(receiver->selected.empty()) << "a tap on an open row only closes it";
  }
  // The loop left the row closed, so the same tap handler now reaches the delegate and reports row
  // 4.
  cell->dealWithSingleTapEvent();
  EXPECT_EQ(receiver->selected, std::vector<int64_t>{4});
  // The record has neither a course nor a time, so those labels must take no room: the title runs
  // on to 375 - 15 = 360, the right margin of the row.
  EXPECT_EQ(cell->courseLab().text(), "") << "no course name";
  EXPECT_EQ(cell->timeLab().frame().size.width, 0) << "no time: the title takes the width";
  EXPECT_EQ(CGRectGetMaxX(cell->titleLab().frame()), 375 - 15);
  // The handler is called directly on a closed row. The cell passes the record and its row number
  // to the delegate, and the lists in the later tests do the deleting.
  cell->deleteBtnPressed();
  EXPECT_EQ(receiver->deleted, std::vector<int64_t>{4});
}

// Serves both a lone tile and a cell with two tiles, with a separate list for each, so a test can
// see through which of the two interfaces a tap arrived. A null class is noted as "none".
class OlderTileReceiver : public StudentClazzViewDelegate, public StudentClazzCellDelegate {
 public:
  void didTapStudentClazzItem(const std::shared_ptr<Clazz>& clazz) override {
    tapped.push_back(clazz ? clazz->ID : "none");
  }
  void clazzItemSelected(const std::shared_ptr<Clazz>& clazz) override { chosen.push_back(clazz ? clazz->ID : "none"); }
  std::vector<std::string> tapped;
  std::vector<std::string> chosen;
};

// A new Clazz already comes with its course, which is filled in here without being created. The
// title stays the same because the tile tests vary only the cover and the name line.
std::shared_ptr<Clazz> olderTileClass(const std::string& id, const std::string& cover, const std::string& creator,
                                      const std::string& school) {
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = id;
  clazz->course->title = "线性代数";
  clazz->course->imageUrl = cover;
  clazz->course->creator = creator;
  clazz->course->provideSchool = school;
  return clazz;
}

TEST(OlderClassTile, CoverSizeNameLineAndTaps) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto receiver = std::make_shared<OlderTileReceiver>();
  // Half a point of extra width must not change the address: both widths ask for 300_176c. That
  // size takes the place of the "origin" part of the link, and the file name stays.
  for (CGFloat width : {150.0, 150.5}) {
    StudentClazzView tile(CGRectMake(0, 0, width, 141));
    EXPECT_EQ(tile.coverAddress("http://p.test/origin/c.png"), "http://p.test/300_176c/c.png") << width;
  }
  auto tile = std::make_shared<StudentClazzView>(CGRectMake(0, 0, 150, 141));
  tile->setDelegate(receiver);
  // A tile can be tapped before it has been given data. It then passes a null class on to the
  // delegate, so a delegate has to be ready for one.
  tile->tapped();
  EXPECT_EQ(receiver->tapped, std::vector<std::string>{"none"}) << "before the first fill";
  // With both parts known the name line is the creator followed by the school in brackets.
  tile->updateWithData(olderTileClass("k-1", "http://p.test/c.png", "周以宁", "青川大学"));
  EXPECT_EQ(tile->coverRequested(), "http://p.test/c.png") << "a link without /origin/ stays";
  EXPECT_EQ(tile->nameLabel().text(), "周以宁(青川大学)");
  EXPECT_EQ(tile->nameLabel().frame().origin.y, 118);
  // The second fill has no cover and no creator, so both must be replaced: the first cover must
  // not stay on screen, and the school stands alone without brackets.
  tile->updateWithData(olderTileClass("k-2", "", "", "青川大学"));
  EXPECT_EQ(tile->coverRequested(), "") << "the placeholder";
  EXPECT_NE(tile->coverView().image(), nullptr);
  EXPECT_EQ(tile->nameLabel().text(), "青川大学");
  // The two combinations not reached through a fill: a creator without a school gets no empty
  // brackets, and with neither the line is empty.
  EXPECT_EQ(StudentClazzView::nameLine("周以宁", ""), "周以宁");
  EXPECT_EQ(StudentClazzView::nameLine("", ""), "");
  tile->tapped();
  EXPECT_EQ(receiver->tapped.back(), "k-2");

  auto row = StudentClazzCell::create("Cell");
  row->setDelegate(receiver);
  row->setFrame(CGRectMake(0, 0, 375, 147));
  row->layoutSubviews();
  // Three gaps of 6 points take 18 of the 375, leaving 178.5 for each tile. The second tile starts
  // at 12 + 178.5 = 190.5 and ends at 369, again 6 points from the edge.
  EXPECT_EQ(row->tile(0).frame(), CGRectMake(6, 6, (375 - 18) / 2.0, 141));
  EXPECT_EQ(row->tile(1).frame().origin.x, 12 + (375 - 18) / 2.0);
  // The second tile is hidden when there is just one class, since it would otherwise show an empty
  // tile or one left from a reused row.
  row->setClazzData({olderTileClass("k-3", "", "周以宁", "")});
  EXPECT_FALSE(row->tile(0).isHidden());
  EXPECT_TRUE(row->tile(1).isHidden());
  // The tap goes from the tile to the cell and from there to the cell's own delegate, so it lands
  // in chosen.
  row->tile(0).tapped();
  EXPECT_EQ(receiver->chosen, std::vector<std::string>{"k-3"});
  // An empty list is accepted and hides both tiles, including the one that was filled a moment
  // ago.
  row->setClazzData({});
  EXPECT_TRUE(row->tile(0).isHidden());
  EXPECT_TRUE(row->tile(1).isHidden());
}

// ---- The course list against the local service ----

using OlderCourseListScreen = OlderCourseScreenTest;

// Follows a tap from the grid to the next screen. The tap first asks the service for the class
// profile, and the answer decides between opening the home and showing an alert, so each part
// waits on the count of answered profiles.
TEST_F(OlderCourseListScreen, ThreeClassesInTwoRowsAndATileOpensTheStudentHome) {
  auto* list = push(std::make_shared<StudentClazzViewController>());
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 1; }));
  ASSERT_EQ(list->currentArray().size(), 3u);
  // Two classes share a row and the count is rounded up: three classes need two rows.
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 2);
  EXPECT_TRUE(list->refreshView().isHidden());
  EXPECT_TRUE(list->noClassView().isHidden());
  // Row 1 holds the third class alone. The cast also checks that the table hands out cells of the
  // expected type.
  auto* last = dynamic_cast<StudentClazzCell*>(list->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->tile(0).isHidden());
  EXPECT_TRUE(last->tile(1).isHidden()) << "an odd class count leaves the last right tile empty";
  ui.advance(0.5);
  ui.screenshot(screenshotPath("course-list-grid.png", "qm-older-course"));

  // Calls the handler that a cell would call, with the first class of the list. No screen opens
  // until the profile is answered, hence the wait.
  list->clazzItemSelected(list->currentArray().front());
  ASSERT_TRUE(until([&] { return list->profilesAnswered() == 1; }));
  ui.advance(0.5);
  // The home is represented by a recording stub that keeps its name and arguments, so the
  // hand-over can be read without building the real screen.
  auto* home = dynamic_cast<RecordingScreenStub*>(navigation->topViewController());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->screenName(), "StudentCourseDetailViewController");
  EXPECT_EQ(home->arguments()["classId"], "k-101");
  EXPECT_EQ(home->arguments()["courseId"], "c-901");
  // The home receives the tapped class with its course as the profile answered it:
  // the title the home's bar shows.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  std::shared_ptr<Clazz> received;
  // For this part the typed request is caught instead of the plain arguments. The maker writes to
  // a local variable by reference, so it must not outlive this test.
  ScreenMakers::registerRequest<StudentCourseDetailRequest>([&received](const StudentCourseDetailRequest& request) {
    received = request.clazz;
    return std::make_shared<UIViewController>();
  });
  // A failed ASSERT leaves the function at once, and this destructor removes the maker even then.
  // It is declared after received and so is destroyed first, before the variable that the maker
  // refers to.
  struct HomeMakerBack {
    ~HomeMakerBack() { ScreenMakers::removeMaker(StudentCourseDetailRequest::kScreen); }
  } homeMakerBack;
  list->clazzItemSelected(list->currentArray().front());
  // The count goes to 2 because the first tap already made it 1. Waiting for received as well
  // makes sure that the maker has run before its result is read.
  ASSERT_TRUE(until([&] { return list->profilesAnswered() == 2 && received != nullptr; }));
  EXPECT_EQ(received->ID, "k-101");
  ASSERT_TRUE(received->course);
  EXPECT_EQ(received->course->ID, "c-901");
  EXPECT_EQ(received->course->title, "线性代数");
  ScreenMakers::removeMaker(StudentCourseDetailRequest::kScreen);

  // A class whose course the service refuses: the alert, the screen stays.
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  // This class is not in the loaded list and has no more than an id, so nothing but the service's
  // answer can decide what happens.
  auto stranger = std::make_shared<Clazz>();
  stranger->ID = "k-201";
  list->clazzItemSelected(stranger);
  // A refused profile counts as answered too; a wait on successful answers alone would run into
  // the time limit.
  ASSERT_TRUE(until([&] { return list->profilesAnswered() == 3; }));
  EXPECT_EQ(alertMessage(), "网络超时，请稍后重试");
  EXPECT_EQ(navigation->topViewController(), list);
}

TEST_F(OlderCourseListScreen, WithoutTheCookieFlagTheListIsAskedOnlyAfterStatusZero) {
  // Clearing the flag makes the screen ask for the cookie status first. The fixture has logged the
  // student in, so the cookies are removed as well to make that status fail.
  NSUserDefaults::standardUserDefaults().setBool(false, CourseApi::kHaveCourseCookieKey);
  // Logged out: the cookie service answers another status, no list is asked.
  HttpClient::shared().cookieStorage().removeAllCookies();
  auto* list = push(std::make_shared<StudentClazzViewController>());
  // A load that ends at the cookie status still counts as answered, while listRequests stays at 0.
  // The two counters together show at which step it stopped.
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 1; }));
  EXPECT_EQ(list->listRequests(), 0);
  EXPECT_FALSE(list->refreshView().isHidden());
  EXPECT_EQ(list->refreshView().noticeLabel().text(), "点击屏幕 重新加载");
  ui.screenshot(screenshotPath("course-list-reload.png", "qm-older-course"));
  // Logged in again, a tap on the placeholder loads: status "0", then the list.
  ASSERT_TRUE(service.logIn());
  list->refreshView().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Checked without waiting: the placeholder is hidden as soon as the load starts, not when its
  // answer arrives.
  EXPECT_TRUE(list->refreshView().isHidden());
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 2; }));
  EXPECT_EQ(list->listRequests(), 1);
  EXPECT_EQ(list->currentArray().size(), 3u);
  // Two quick loads while one runs start one request.
  list->loadData();
  // This call comes while the load started just before is still running and is dropped. The count
  // of answers therefore goes from 2 to 3 and not to 4.
  list->loadData();
  ASSERT_TRUE(until([&] { return !list->isLoadingData(); }));
  EXPECT_EQ(list->loadsAnswered(), 3);
}

// ---- The work and exam lists against the local service ----

class OlderWorkListScreen : public OlderCourseScreenTest {
 protected:
  // Opens a list of the given type and waits until its first load has been handled. The type is
  // set before the push because the first load starts with the screen. EXPECT is used since ASSERT
  // cannot stand in a function that returns a value.
  StudentHomeWorkViewController* openList(int64_t type) {
    auto screen = std::make_shared<StudentHomeWorkViewController>();
    screen->setConType(type);
    auto* list = push(screen);
    EXPECT_TRUE(until([&] { return list->loadsAnswered() >= 1 && !list->isUpdating(); }));
    return list;
  }
  // A set drops duplicates, so comparing its size with that of the list shows whether a record was
  // loaded twice.
  static std::set<std::string> idsOf(const StudentHomeWorkViewController& list) {
    std::set<std::string> ids;
    for (const auto& record : list.data()) ids.insert(record->ID);
    return ids;
  }
  // Returns the size of the list when the id is absent, which is no valid index. Callers compare
  // the result with the size before they use it.
  static size_t rowOf(const StudentHomeWorkViewController& list, const std::string& id) {
    for (size_t at = 0; at < list.data().size(); ++at)
      if (list.data()[at]->ID == id) return at;
    return list.data().size();
  }
  // The reply is dropped: the request is made for the state it leaves in the local service.
  static void serviceGet(const std::string& url) { HttpClient::shared().send(HttpRequest(url)); }
};

// The next page is asked by the number of records held. The student has 21: after 20 are loaded
// and one is deleted, the missing one has moved to offset 19. Asking from 20 would pass over it.
TEST_F(OlderWorkListScreen, TwentyKeepThePullUpAndADeleteSkipsNothing) {
  auto* list = openList(0);
  ASSERT_EQ(list->data().size(), 20u);
  EXPECT_FALSE(list->tableView().hasLoadAllData()) << "a full page keeps the pull-up";
  EXPECT_EQ(list->topToolBar().title(), "作业");
  ui.advance(0.5);
  ui.screenshot(screenshotPath("homework-work.png", "qm-older-course"));
  // A delete before the next page: the page after the records held, none skipped.
  const std::string gone = list->data()[0]->ID;
  int posted = 0;
  // The observer writes to posted by reference, so the token is kept and the observer is removed
  // again at the end of the test.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      StudentHomeWorkViewController::kRedPointNotification, nullptr, [&](const NSNotification&) { ++posted; });
  list->cellDidDelete(list->data()[0], 0);
  ASSERT_TRUE(until([&] { return list->updatesAnswered() == 1; }));
  EXPECT_EQ(list->data().size(), 19u);
  // The offset moves back together with the deleted row, which is what lets the next pull find the
  // record that moved up.
  EXPECT_EQ(list->curMaxIndex(), 19);
  EXPECT_EQ(posted, 1) << "a reminded message was deleted";
  // The pull is triggered by calling the delegate method with the inner table, as the refreshing
  // table around it would.
  list->DidPullUpTriggerRefreshInTableView(list->tableView().tableView());
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 2 && !list->isUpdating(); }));
  // 19 records held and one new one make 20. The next two checks show that none came twice and
  // that the deleted one did not come back.
  EXPECT_EQ(list->data().size(), 20u);
  EXPECT_EQ(idsOf(*list).size(), 20u);
  EXPECT_EQ(idsOf(*list).count(gone), 0u);
  EXPECT_TRUE(list->tableView().hasLoadAllData()) << "a short page ends the pull-up";
  // The next pull brings an empty page: the records stay.
  list->DidPullUpTriggerRefreshInTableView(list->tableView().tableView());
  // Calling the handler directly gets past the ended pull-up, so an empty page really arrives. It
  // must neither clear the list nor bring up the notice meant for an empty one.
  ASSERT_TRUE(until([&] { return list->loadsAnswered() == 3 && !list->isUpdating(); }));
  EXPECT_EQ(list->data().size(), 20u);
  EXPECT_EQ(list->emptyNotice(), nullptr);
  // Another user's message is not deleted; the list stays as it was.
  auto foreign = StudentHomeWorkModel::encapsulationFromDic({{"id", 9}, {"status", "0"}});
  // Row 0 is passed along, but it belongs to another record. Had the row been removed without
  // regard to the service's refusal, a record of the student's own would have vanished.
  list->cellDidDelete(foreign, 0);
  ASSERT_TRUE(until([&] { return list->updatesAnswered() == 2; }));
  EXPECT_EQ(list->data().size(), 20u);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// The reminder goes through the service first, and the row is redrawn from the changed record
// afterwards. The test checks both the drawn row and the guard that keeps this from running beside
// a page load.
TEST_F(OlderWorkListScreen, AClearedReminderRedrawsTheRowAndWaitsForALoad) {
  auto* list = openList(0);
  const size_t at = rowOf(*list, "101");
  ASSERT_LT(at, list->data().size());
  const auto path = NSIndexPath::indexPathForRow(static_cast<int64_t>(at), 0);
  // The list's table is a refreshing table with the plain one inside it, so tableView is called
  // twice to reach the cells.
  auto* row = dynamic_cast<StudentHomeWorkCell*>(list->tableView().tableView().cellForRowAtIndexPath(path));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->markShown());
  // While a page load runs, a reminder cancel is ignored.
  list->loadHomeWork(true);
  // Dropped, not put off: after the load has ended no update has been answered. The student has to
  // ask again, as the next call does.
  list->cellHidenPoint(list->data()[at], static_cast<int64_t>(at));
  ASSERT_TRUE(until([&] { return !list->isUpdating(); }));
  EXPECT_EQ(list->updatesAnswered(), 0);
  list->cellHidenPoint(list->data()[at], static_cast<int64_t>(at));
  ASSERT_TRUE(until([&] { return list->updatesAnswered() == 1; }));
  ui.advance(0.3);
  // The cell is fetched again because a redraw may put another cell object at this row; the old
  // pointer could show the old state.
  row = dynamic_cast<StudentHomeWorkCell*>(list->tableView().tableView().cellForRowAtIndexPath(path));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->markShown()) << "drawn cleared";
  EXPECT_EQ(row->slideDistance(), 75) << "only the delete is offered now";
}

// Runs each exam through the same tap and checks all outcomes together: the toast, the prompt and
// the opened page. A rule that fires in the wrong order shows up as the wrong one of the three.
TEST_F(OlderWorkListScreen, ExamRulesInBothSpellings) {
  auto* list = openList(1);
  ASSERT_EQ(list->data().size(), 11u);
  EXPECT_TRUE(list->tableView().hasLoadAllData()) << "fewer than 20 end the pull-up at once";
  EXPECT_EQ(list->topToolBar().title(), "考试");
  struct Rule {
    const char* id;
    std::string toast;   // expected toast ("" for none)
    bool prompt;         // the finish-standard prompt
    bool page;           // the task page opens
  };
  // Made with the screen's own time function, so the text fits any time zone. The value is the
  // start of 2030 in UTC, in milliseconds.
  const std::string later = "该考试未开始，将于 " + StudentHomeWorkViewController::getTimeByTimeForm("1893456000000") + " 开放";
  const Rule rules[] = {
      {"201", later, false, false},
      {"202", later, false, false},
      {"203", "该试卷只允许在电脑客户端考试", false, false},
      {"204", "该试卷只允许在电脑客户端考试", false, false},
      {"6", "该试卷只允许在电脑客户端考试", false, false},  // no phone flag
      {"205", "试卷找不到啦，休息一下再来吧", false, false},
      {"206", "试卷找不到啦，休息一下再来吧", false, false},
      {"207", "", true, false},
      {"208", "", true, false},
      {"209", "", false, true},
      {"210", "", false, true},  // open time 0 and no standard to meet
  };
  for (const Rule& rule : rules) {
    const size_t at = rowOf(*list, rule.id);
    ASSERT_LT(at, list->data().size()) << rule.id;
    // The counters run on through the whole loop, so each exam is compared with the values from
    // just before its tap.
    const int64_t checks = list->checksAnswered();
    const int64_t toasts = list->toastsShown();
    list->cellDidSelected(static_cast<int64_t>(at));
    // The completion check is sent only for a positive standard, and only when no earlier rule has
    // refused the exam. Exam 210 has no standard to meet, so value_or gives 0 and the page opens
    // without asking.
    const bool asks = list->data()[at]->finishstandard.value_or(0) > 0 && rule.toast.empty();
    if (asks) {
      ASSERT_TRUE(until([&] { return list->checksAnswered() == checks + 1; })) << rule.id;
    }
    ui.advance(0.5);
    EXPECT_EQ(list->toastsShown(), toasts + (rule.toast.empty() ? 0 : 1)) << rule.id;
    if (!rule.toast.empty()) {
      EXPECT_EQ(list->lastToast(), rule.toast) << rule.id;
    }
    // The comparison works both ways: the prompt has to show for the exams that expect it and must
    // stay away for the others.
    EXPECT_EQ(list->belowView().alpha() == 1, rule.prompt) << rule.id;
    auto* page = dynamic_cast<ChapterWorkViewController*>(navigation->topViewController());
    EXPECT_EQ(page != nullptr, rule.page) << rule.id;
    if (rule.prompt) {
      // The percentage is that of the tapped exam, 80 for 207 and 90 for 208, so a prompt still
      // showing the earlier number would fail.
      EXPECT_EQ(list->belowView().upLabel().text(),
                std::string("须完成任务点") + (std::string(rule.id) == "207" ? "80" : "90") +
                    "%方可参加该考试，请继续学习完成规定任务点再来吧");
      if (std::string(rule.id) == "207") {
        ui.advance(2.5);  // the loading box and the last toast have faded
        ui.screenshot(screenshotPath("homework-prompt.png", "qm-older-course"));
      }
      // The list is the prompt's delegate, and this is the call its button makes. The prompt must
      // have faded out before the next exam is tapped.
      list->taskViewGoBack();
      ui.advance(0.5);
      EXPECT_EQ(list->belowView().alpha(), 0);
    }
    if (page) {
      // Returning makes the list appear again, which starts a refresh. The wait that follows keeps
      // the next tap from falling into it.
      navigation->popViewControllerAnimated(false);
      ui.advance(0.3);
      // Back from the task page: only that row is asked again, no page appended.
      ASSERT_TRUE(until([&] { return !list->isUpdating() && !list->isFromWebView(); })) << rule.id;
      EXPECT_EQ(list->data().size(), 11u);
    }
  }
  ui.advance(2.5);
  ui.screenshot(screenshotPath("homework-exams.png", "qm-older-course"));
}

// Backing out of the code page sets a flag that stops loads on appearance, since each of them
// would bring the page up again. A pull by the student still goes through, and a solved code
// clears the flag.
TEST_F(OlderWorkListScreen, ACaptchaLeftUnsolvedStopsLoadsUntilOneIsSolved) {
  auto* list = openList(0);
  // Makes the local service answer the next request for tasks with a demand for a code.
  serviceGet("http://mooc.client.test/verify/demand?for=tasks");
  list->DidPullUpTriggerRefreshInTableView(list->tableView().tableView());
  ASSERT_TRUE(until([&] { return list->presentedViewController() != nullptr; }));
  auto* page = dynamic_cast<VerificationCodeViewController*>(list->presentedViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(list->data().size(), 20u) << "the records stay";
  // Leaves the page without solving the code. The load has to end here as well, or the list would
  // stay busy and refuse further pulls.
  page->goBack();
  ASSERT_TRUE(until([&] { return list->presentedViewController() == nullptr && !list->isUpdating(); }));
  EXPECT_TRUE(list->verificationCodeGoBack());
  const int64_t loads = list->loadsAnswered();
  // Called by hand to stand for a return to the screen. The half second gives a wrongly started
  // load time to show itself in the busy state or the count.
  list->viewWillAppear(false);
  ui.advance(0.5);
  EXPECT_FALSE(list->isUpdating()) << "no load on appearance after backing out";
  EXPECT_EQ(list->loadsAnswered(), loads);
  // Pulling up still loads; this time the code is solved.
  list->DidPullUpTriggerRefreshInTableView(list->tableView().tableView());
  // The code is still unsolved, so the service asks for it again. That the page opens shows that
  // the pull was sent despite the flag.
  ASSERT_TRUE(until([&] { return list->presentedViewController() != nullptr; }));
  page = dynamic_cast<VerificationCodeViewController*>(list->presentedViewController());
  ASSERT_NE(page, nullptr);
  // The code is entered once a picture has been answered, in the order a student would follow.
  ASSERT_TRUE(until([&] { return page->picturesAnswered() >= 1; }));
  page->codeField().setText("k7p2");
  page->confirm();
  ASSERT_TRUE(until([&] { return list->presentedViewController() == nullptr; }));
  EXPECT_FALSE(list->verificationCodeGoBack()) << "solved: appearances load again";
  // No second pull is made: solving the code repeats the load that was interrupted, and its one
  // record brings the list from 20 to 21.
  ASSERT_TRUE(until([&] { return list->data().size() == 21u && !list->isUpdating(); }));
}

}  // namespace older_course_lists_test
