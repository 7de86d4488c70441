// The chapter row and its task-point bar, and the chapter list's rules of the
// student course home on a course and progress given directly.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/homes/CourseChapterCell.h"
#include "app/course/homes/StudentClazzProgressView.h"
#include "app/course/homes/StudentCourseDetailViewController.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/ChapterLockMessages.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/ClazzProgress.h"
#include "app/course/records/Course.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/UIDriver.h"

namespace chapter_row_test {

// Builds a point whose id also serves as its index text and the end of its title. In these tests
// level 1 is a heading and level 2 a knowledge point.
std::shared_ptr<Chapter> rowPoint(const std::string& id, int64_t level, const std::string& status = "open") {
  auto chapter = std::make_shared<Chapter>();
  chapter->ID = id;
  chapter->title = "标题 " + id;
  chapter->indexString = id;
  chapter->level = level;
  chapter->status = status;
  return chapter;
}

// A progress of points: status, clicks, unfinished task points, hand-opened.
struct RowState {
  std::string id;
  std::string status;
  int clicks;
  int unfinished;
  bool opened;
};
// Spreads each state over the progress's dictionaries under the point's id. The lock entry is
// written only for a point opened by hand, so a missing entry means not opened.
std::shared_ptr<ClazzProgress> rowProgress(const std::vector<RowState>& states) {
  auto progress = std::make_shared<ClazzProgress>();
  for (const RowState& s : states) {
    progress->statusDictionary[s.id] = s.status;
    progress->clickcountDictionary[s.id] = s.clicks;
    progress->unfinishcountDictionary[s.id] = s.unfinished;
    if (s.opened) progress->openlockDictonary[s.id] = 1;
  }
  return progress;
}

// Sends one cell through all the cases, so an icon or count left over from the case before would
// be noticed as well.
TEST(CourseChapterRow, TheStateIconFollowsTheFirstRuleThatHolds) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto clazz = std::make_shared<Clazz>();
  struct Case {
    const char* name;
    bool lockedByCaller;
    RowState state;
    std::string image;
    bool countShown;
  };
  // The rules rank from top to bottom. The first two points are clicked with nothing unfinished,
  // which alone would make them finished, yet the lock wins. Finished needs a click and no open
  // task points: 2 clicks and 0 open pass, while 0 and 0 gives the plain icon.
  const Case cases[] = {
      {"locked by the caller though finished", true, {"p", "open", 1, 0, false}, CourseChapterCell::kLockImage, false},
      {"a status that locks", false, {"p", "time", 1, 0, false}, CourseChapterCell::kLockImage, false},
      {"finished", false, {"p", "task", 2, 0, false}, CourseChapterCell::kFinishedImage, false},
      {"unfinished task points", false, {"p", "task", 0, 2, false}, CourseChapterCell::kUnlockedImage, true},
      {"nothing to do", false, {"p", "open", 0, 0, false}, CourseChapterCell::kNoneImage, false},
  };
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  for (const Case& c : cases) {
    cell->setChapter(rowPoint("p", 2), clazz, c.lockedByCaller, rowProgress({c.state}), false, 3);
    EXPECT_EQ(cell->lockImageName(), c.image) << c.name;
    EXPECT_EQ(cell->taskCountLabel().isHidden(), !c.countShown) << c.name;
    EXPECT_TRUE(cell->refreshStateBtn().isHidden()) << c.name << ": not the current row";
  }
  // Without progress a knowledge point shows no icon, count or button.
  cell->setChapter(rowPoint("p", 2), clazz, false, nullptr, true, 3);
  EXPECT_EQ(cell->lockImageName(), "");
  EXPECT_TRUE(cell->taskCountLabel().isHidden());
  EXPECT_TRUE(cell->refreshStateBtn().isHidden());
}

TEST(CourseChapterRow, TheCurrentPointOffersTheRefreshUntilTheRowIsReusedForAFinishedOne) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto clazz = std::make_shared<Clazz>();
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  // One click with three task points open is not finished, so the point is shown as unlocked with
  // the count 3. The count takes exactly the place of the lock icon.
  cell->setChapter(rowPoint("p", 2), clazz, false, rowProgress({{"p", "task", 1, 3, false}}), true, 4);
  EXPECT_EQ(cell->lockImageName(), CourseChapterCell::kUnlockedImage);
  EXPECT_EQ(cell->taskCountLabel().text(), "3");
  EXPECT_FALSE(cell->taskCountLabel().isHidden());
  EXPECT_EQ(cell->taskCountLabel().frame(), cell->lockImage().frame());
  EXPECT_EQ(cell->currSelect().backgroundColor(), UIColor::colorWithRGB255(123, 159, 49));
  EXPECT_FALSE(cell->refreshStateBtn().isHidden());

  // The refresh button hands the row's point to its delegate.
  struct Receiver : refreshChapterStateDelegate {
    std::vector<std::string> asked;
    void refreshChapterStatus(const std::shared_ptr<Chapter>& chapter) override { asked.push_back(chapter->ID); }
  };
  // The test keeps its own pointer to the receiver, so the receiver is alive when the button is
  // tapped, whatever the cell holds.
  auto receiver = std::make_shared<Receiver>();
  cell->setDelegate(receiver);
  cell->refreshStateBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(receiver->asked, std::vector<std::string>{"p"});

  // The same cell now shows a finished point and is still the current row. Both the button and the
  // count must go, so finishing outranks being current.
  cell->setChapter(rowPoint("q", 2), clazz, false, rowProgress({{"q", "task", 1, 0, false}}), true, 5);
  EXPECT_EQ(cell->lockImageName(), CourseChapterCell::kFinishedImage);
  EXPECT_TRUE(cell->refreshStateBtn().isHidden());
  EXPECT_TRUE(cell->taskCountLabel().isHidden());
}

TEST(CourseChapterRow, HeadingsStartTheirLineAtTwentyOnlyOnTheFirstRow) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  cell->setChapter(rowPoint("h", 1), std::make_shared<Clazz>(), false, rowProgress({}), false, 0);
  // The line ends at 41 on both kinds of row: 20 plus 21 on the first, 0 plus 41 on the others.
  // Only the first row leaves a gap above it, since no line joins it from there.
  EXPECT_EQ(cell->spliterImageView().frame(), CGRectMake(59, 20, 1, 21));
  EXPECT_FALSE(cell->indexButton().isHidden());
  EXPECT_TRUE(cell->lockImage().isHidden()) << "a heading has no state icon";
  cell->setChapter(rowPoint("h", 1), std::make_shared<Clazz>(), false, rowProgress({}), false, 3);
  EXPECT_EQ(cell->spliterImageView().frame(), CGRectMake(59, 0, 1, 41));
}

// Each row is first set up as locked and without progress, then passed through the browse step,
// which must override that state. The point looked up is a different object from the one in the
// open list, so the match cannot rest on the pointer.
TEST(CourseChapterRow, TheBrowsePassGreysWhatAVisitorCannotOpen) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  const std::vector<std::shared_ptr<Chapter>> open = {rowPoint("a", 2)};
  const UIColor grey = UIColor::colorWithRGB255(170, 170, 170);
  for (const auto& [point, image, colour, iconHidden] :
       std::vector<std::tuple<std::shared_ptr<Chapter>, std::string, UIColor, bool>>{
           {rowPoint("a", 2), CourseChapterCell::kFinishedImage, UIColor::blackColor(), false},
           {rowPoint("b", 2), CourseChapterCell::kCannotEnterImage, grey, false},
           {rowPoint("h", 1), "", UIColor::blackColor(), true}}) {
    cell->setChapter(point, nullptr, true, nullptr, false, 2);
    cell->reSetCellInBrowseModel(*point, open);
    // An empty name stands for no expectation about the picture; a heading is only checked for its
    // colour and its hidden icon.
    if (!image.empty()) {
      EXPECT_EQ(cell->lockImageName(), image) << point->ID;
    }
    EXPECT_EQ(cell->titleLabel().textColor(), colour) << point->ID;
    EXPECT_EQ(cell->lockImage().isHidden(), iconHidden) << point->ID;
  }
}

TEST(CourseChapterRow, TheBarShowsTheCeilingPercentAndZeroShowsTheZeroPicture) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  cell->setChapter(rowPoint("p", 2), std::make_shared<Clazz>(), false, rowProgress({}), false, 2);
  // 0.004 is 0.4 percent, which rounds up to 1%, so any started progress shows at least 1. Exactly
  // 0 takes another path and shows a picture of its own instead of the bar.
  cell->setChapterProgerss(0.004f);
  ASSERT_NE(cell->percentLabel(), nullptr);
  EXPECT_EQ(cell->percentLabel()->text(), "1%");
  EXPECT_FALSE(cell->clazzProgressView()->isHidden());
  EXPECT_EQ(cell->titleLabel().frame().size.width, 165);
  cell->setChapterProgerss(1);
  EXPECT_EQ(cell->percentLabel()->text(), "100%");
  cell->setChapterProgerss(0);
  EXPECT_FALSE(cell->zeroClazzProgressView()->isHidden());
  EXPECT_TRUE(cell->clazzProgressView()->isHidden());
  // A heading row shows no progress.
  cell->setChapter(rowPoint("h", 1), nullptr, false, nullptr, false, 1);
  // Measured before the call, because on a knowledge point the same call sets the title's width to
  // make room for the bar. A heading must keep the width it has.
  const CGFloat width = cell->titleLabel().frame().size.width;
  cell->setChapterProgerss(0.5f);
  EXPECT_TRUE(cell->clazzProgressView()->isHidden());
  EXPECT_EQ(cell->titleLabel().frame().size.width, width);
}

TEST(StudentClazzProgressBar, KeepsOnlyValuesFromZeroToOne) {
  StudentClazzProgressView bar(CGRectMake(0, 0, 63, 10));
  bar.setProgress(0.5);
  // Values outside the range are ignored rather than clamped: after 1.5 the bar still says 0.5,
  // not 1. The upper end itself is accepted.
  for (double outside : {1.5, -0.1}) {
    bar.setProgress(outside);
    EXPECT_EQ(bar.progress(), 0.5) << outside;
  }
  bar.setProgress(1);
  EXPECT_EQ(bar.progress(), 1);
}

// The chapter list of a course: two headings and their points, with gates.
//   0 h1 heading   1 a task   2 b open (gate a)   3 h2 heading   4 c task (gate a)   5 d open (gate c)
class StudentHomeRules : public ::testing::Test {
 protected:
  // Builds the six points before sorting them and hands the finished course to the home. Each
  // point's order is its position in the list at the time, 0 to 5, so the row numbers in the tests
  // agree with the table above.
  void SetUp() override {
    course = std::make_shared<Course>();
    course->ID = "c";
    course->isstart = true;
    for (const auto& [id, level, status, parent] :
         std::vector<std::tuple<std::string, int64_t, std::string, std::string>>{{"h1", 1, "open", "0"},
                                                                                {"a", 2, "task", "h1"},
                                                                                {"b", 2, "open", "h1"},
                                                                                {"h2", 1, "open", "0"},
                                                                                {"c", 2, "task", "h2"},
                                                                                {"d", 2, "open", "h2"}}) {
      auto point = rowPoint(id, level, status);
      point->parentID = parent;
      point->indexOrder = static_cast<int64_t>(course->chapterList.size());
      course->chapterList.push_back(point);
    }
    course->sortChapter();
    clazz = std::make_shared<Clazz>();
    clazz->ID = "k";
    home = StudentCourseDetailViewController::initWithClazz(clazz, course);
    home->setCourse(course);
    home->setLearnMode(true);
  }
  const Chapter& at(size_t row) const { return *course->chapterList[row]; }
  // Every point's status, as the progress load records it, with the states given.
  std::shared_ptr<ClazzProgress> progressWith(const std::vector<RowState>& states) const {
    // The course's own status replaces the one given in a state, and points without a state get
    // theirs too. The status text in a test's states therefore has no effect on these points; the
    // clicks, open task points and hand-opened marks do.
    auto progress = rowProgress(states);
    for (const auto& point : course->chapterList) progress->statusDictionary[point->ID] = point->status;
    return progress;
  }

  // Declared before the home, so the simulated device exists before the controller is built and is
  // still there when it is destroyed.
  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> clazz;
  std::shared_ptr<StudentCourseDetailViewController> home;
};

// Compares the two ways of asking for a lock: isLock with the neighbour row that the list
// supplies, and chapterLocked as the pager uses it.
TEST_F(StudentHomeRules, GatesLockUntilFinishedOrOpenedByHand) {
  // Without progress a point behind a gate is locked, one without is open.
  EXPECT_FALSE(home->isLock(at(1)));
  EXPECT_TRUE(home->isLock(at(2)));
  struct Case {
    const char* name;
    std::vector<RowState> states;
    bool bLocked;      // isLock of b
    bool dLockedList;  // the list's rule for d (other: c, the row above)
    bool dLockedPager; // chapterLocked of d, which asks d's gate
  };
  // With one task point open in a, b stays locked. Finishing a opens b, but d waits for its own
  // gate c. In the last case c still has an open task point, yet opening it by hand is enough for
  // d under both rules.
  const Case cases[] = {
      {"nothing done", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, false}}, true, true, true},
      {"a finished", {{"a", "task", 1, 0, false}, {"c", "task", 0, 1, false}}, false, true, true},
      {"c opened by hand", {{"a", "task", 1, 0, false}, {"c", "task", 0, 1, true}}, false, false, false},
  };
  for (const Case& c : cases) {
    home->setClazzProgress(progressWith(c.states));
    EXPECT_EQ(home->isLock(at(2)), c.bLocked) << c.name;
    EXPECT_EQ(home->isLock(at(5), home->otherChapterOfRow(5)), c.dLockedList) << c.name;
    EXPECT_EQ(home->chapterLocked(at(5)), c.dLockedPager) << c.name;
  }
  // The list asks the hand-opened lock of the row above, the pager of the gate:
  // with the point above opened by hand but the gate not, they differ.
  auto progress = progressWith({{"a", "task", 0, 1, false}, {"b", "open", 0, 0, true}, {"c", "task", 0, 1, false}});
  home->setClazzProgress(progress);
  EXPECT_EQ(home->otherChapterOfRow(4), &at(2)) << "below a heading past row 2, two rows up";
  EXPECT_FALSE(home->isLock(at(4), home->otherChapterOfRow(4))) << "c's lock opened through b";
  EXPECT_TRUE(home->chapterLocked(at(4))) << "the pager asks c's gate a";
  EXPECT_EQ(home->otherChapterOfRow(2), &at(1));
  // Two rows up from row 1 would be row -1, so the step over a heading starts only further down
  // and row 1 gets the heading itself.
  EXPECT_EQ(home->otherChapterOfRow(1), &at(0)) << "row 1 below the first heading is not skipped";
}

TEST_F(StudentHomeRules, ALockedStoredPointMovesForwardToTheFirstOpenOne) {
  home->loadViewIfNeeded();
  struct Case {
    const char* name;
    std::vector<RowState> states;
    int64_t from;
    int64_t to;
  };
  // In the second case a is unfinished, so b is locked, and so are c behind a and d behind c:
  // nothing to move to. In the third the search from row 2 passes the heading at 3 and the locked
  // c at 4, and stops at d in row 5, because c was opened by hand.
  const Case cases[] = {
      {"an open current point stays", {{"a", "task", 1, 0, false}, {"c", "task", 0, 2, false}}, 2, 2},
      {"nothing after it is open: it stays", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, false}}, 2, 2},
      {"to the first open point, past the heading", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, true}}, 2, 5},
  };
  for (const Case& c : cases) {
    // The progress and the starting row have to be in place before loadChapterDataSucceed, which
    // does the moving from what it finds there.
    home->setClazzProgress(progressWith(c.states));
    home->setCurrentChapterIndex(c.from);
    home->loadChapterDataSucceed();
    EXPECT_EQ(home->currentChapterIndex(), c.to) << c.name;
  }
  EXPECT_FALSE(home->isFirstAppear()) << "unfinished task points of open points were found";
}

TEST_F(StudentHomeRules, NothingStoredMakesRowOneCurrentAndTheFirstScrollShowsRowZero) {
  home->loadViewIfNeeded();
  // The scratch state holds no chapter for this class, and row 0 is a heading, so the first
  // knowledge point in row 1 is taken.
  home->getCurrentChapterIndex();
  EXPECT_EQ(home->currentChapterIndex(), 1);
  home->setClazzProgress(progressWith({{"a", "task", 0, 1, false}}));
  home->loadChapterDataSucceed();
  EXPECT_FALSE(home->fistViewAppear()) << "the one scroll is done";
  EXPECT_EQ(home->chapterListTable().contentOffset().y, 0);
  // A current row 0 marks row 1 as current.
  home->setCurrentChapterIndex(0);
  // The rows take their current mark when they are filled, so the table is reloaded before the
  // cell is inspected.
  home->chapterListTable().reloadData();
  auto* row1 = dynamic_cast<CourseChapterCell*>(home->chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(row1->currSelect().backgroundColor(), UIColor::colorWithRGB255(123, 159, 49));
}

TEST_F(StudentHomeRules, ThePagerGetsNeighboursAndTheRowMovesOnlyToOpenOnes) {
  // With a finished, both b and c are open, while d is locked behind the unfinished c.
  home->setClazzProgress(progressWith({{"a", "task", 1, 0, false}, {"c", "task", 0, 1, false}}));
  home->setCurrentChapterIndex(1);
  // The search starts from the id handed in, not from the current row: row 1 is current, yet the
  // neighbour of b is given. Row 3 is a heading, so the answer is c and the current row becomes 4.
  auto next = home->nextChapter("b");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ID, "c") << "headings are skipped";
  EXPECT_EQ(home->currentChapterIndex(), 4);
  next = home->nextChapter("c");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ID, "d") << "a locked point is still answered";
  EXPECT_EQ(home->currentChapterIndex(), 4) << "but the row does not move to it";
  // Both ends of the list and an unknown id give null, so the pager has to expect that from either
  // direction.
  EXPECT_EQ(home->nextChapter("d"), nullptr);
  EXPECT_EQ(home->prevChapter("a"), nullptr);
  EXPECT_EQ(home->nextChapter("zz"), nullptr);
  EXPECT_EQ(home->prevChapter("zz"), nullptr);
  ASSERT_NE(home->prevChapter("c"), nullptr);
  EXPECT_EQ(home->prevChapter("c")->ID, "b");
}

TEST(CourseLockTexts, EachScreenSaysWhyInItsOwnWords) {
  struct Case {
    std::string status;
    std::string beginTime;
    ChapterLockMessages::Screen screen;
    std::optional<std::string> text;
  };
  // A begin time of "0" leaves the sentence without a time, while an empty one puts XXXX in its
  // place on the home screen and gives no text at all on the study screen. The other two statuses
  // do not look at the time.
  const Case cases[] = {
      {"time", "0", ChapterLockMessages::Screen::StudentHome, "该章节的开放时间是"},
      {"time", "", ChapterLockMessages::Screen::StudentHome, "该章节的开放时间是XXXX"},
      {"time", "", ChapterLockMessages::Screen::ChapterStudy, std::nullopt},
      {"close", "", ChapterLockMessages::Screen::StudentHome, "该章节为关闭状态，请等待老师开放"},
      {"task", "", ChapterLockMessages::Screen::StudentHome, "需完成之前闯关任务点，该章节才可解锁"},
  };
  for (const Case& c : cases) {
    Chapter chapter;
    chapter.status = c.status;
    chapter.beginTime = c.beginTime;
    EXPECT_EQ(ChapterLockMessages::message(c.screen, &chapter), c.text) << c.status << " " << c.beginTime;
  }
  Chapter timed;
  timed.status = "time";
  timed.beginTime = "1767225600000";
  const std::string text =
      ChapterLockMessages::message(ChapterLockMessages::Screen::StudentHome, &timed).value_or("");
  // A result of 0 from rfind with position 0 means that the text begins with this prefix. Only the
  // date is fixed; whatever follows the space is left open.
  EXPECT_EQ(text.rfind("该章节的开放时间是2026-01-01 ", 0), 0u) << text;
}

}  // namespace chapter_row_test
