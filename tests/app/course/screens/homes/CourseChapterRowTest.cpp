// The chapter row and its task-point bar, and the chapter list's rules of the
// student course home on a course and progress given directly.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/screens/homes/CourseChapterCell.h"
#include "app/course/screens/homes/StudentClazzProgressView.h"
#include "app/course/screens/homes/StudentChapterList.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ChapterLockMessages.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/UIDriver.h"

namespace chapter_row_test {

// Level 1 makes a heading and level 2 a knowledge point, and the tests rely on that split. The ID
// doubles as index string and ends the title, so a failed expectation names its row. The object is
// new on each call, so two calls with one ID give equal content at different addresses.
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
  // Key under which the other four values are filed, so it has to equal the ID of the chapter
  // being shown or asked about.
  std::string id;
  std::string status;
  int clicks;
  int unfinished;
  bool opened;
};
// Turns each state into one entry per dictionary, keyed by point ID; a repeated ID would overwrite
// the earlier entry. An empty vector gives a progress object with empty dictionaries, which is a
// different case from a null progress.
std::shared_ptr<ClazzProgress> rowProgress(const std::vector<RowState>& states) {
  auto progress = std::make_shared<ClazzProgress>();
  for (const RowState& s : states) {
    progress->statusDictionary[s.id] = s.status;
    progress->clickcountDictionary[s.id] = s.clicks;
    progress->unfinishcountDictionary[s.id] = s.unfinished;
    // The entry is added only for a point opened by hand, so for the others the key is absent
    // instead of being stored as 0.
    if (s.opened) progress->openlockDictonary[s.id] = 1;
  }
  return progress;
}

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
  // The cases run from the strongest rule to the weakest. The first two have one click and nothing
  // unfinished, which would count as finished, so they show that both locks win over it. Clicks
  // separate the third from the last: 2 clicks with 0 unfinished is finished, 0 clicks with 0
  // unfinished is nothing to do.
  const Case cases[] = {
      {"locked by the caller though finished", true, {"p", "open", 1, 0, false}, CourseChapterCell::kLockImage, false},
      {"a status that locks", false, {"p", "time", 1, 0, false}, CourseChapterCell::kLockImage, false},
      {"finished", false, {"p", "task", 2, 0, false}, CourseChapterCell::kFinishedImage, false},
      {"unfinished task points", false, {"p", "task", 0, 2, false}, CourseChapterCell::kUnlockedImage, true},
      {"nothing to do", false, {"p", "open", 0, 0, false}, CourseChapterCell::kNoneImage, false},
  };
  // One cell serves all cases, as a reused table row would. The count shown by the fourth case has
  // to be gone again in the fifth, so setChapter must reset what it does not show.
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  for (const Case& c : cases) {
    // The chapter itself keeps the status "open" in every case; only the progress carries "time"
    // or "task". The lock of the second case therefore comes from the progress's status and not
    // from the chapter's own. The last two arguments are whether the row is current and its row
    // number.
    cell->setChapter(rowPoint("p", 2), clazz, c.lockedByCaller, rowProgress({c.state}), false, 3);
    EXPECT_EQ(cell->lockImageName(), c.image) << c.name;
    EXPECT_EQ(cell->taskCountLabel().isHidden(), !c.countShown) << c.name;
    EXPECT_TRUE(cell->refreshStateBtn().isHidden()) << c.name << ": not the current row";
  }
  // Without progress a knowledge point shows no icon, count or button.
  cell->setChapter(rowPoint("p", 2), clazz, false, nullptr, true, 3);
  // This row was passed as the current one, so the hidden button checked below is due to the
  // missing progress and not to the row being an ordinary one.
  EXPECT_EQ(cell->lockImageName(), "");
  EXPECT_TRUE(cell->taskCountLabel().isHidden());
  EXPECT_TRUE(cell->refreshStateBtn().isHidden());
}

TEST(CourseChapterRow, TheCurrentPointOffersTheRefreshUntilTheRowIsReusedForAFinishedOne) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto clazz = std::make_shared<Clazz>();
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  // One click does not make the point finished while 3 task points remain, so the row keeps the
  // unlocked icon and shows the 3. Being current as well, it is the combination that offers the
  // refresh.
  cell->setChapter(rowPoint("p", 2), clazz, false, rowProgress({{"p", "task", 1, 3, false}}), true, 4);
  EXPECT_EQ(cell->lockImageName(), CourseChapterCell::kUnlockedImage);
  EXPECT_EQ(cell->taskCountLabel().text(), "3");
  EXPECT_FALSE(cell->taskCountLabel().isHidden());
  // The count takes exactly the icon's frame, so the number is drawn over the icon; moving one
  // without the other breaks the row.
  EXPECT_EQ(cell->taskCountLabel().frame(), cell->lockImage().frame());
  EXPECT_EQ(cell->currSelect().backgroundColor(), UIColor::colorWithRGB255(123, 159, 49));
  EXPECT_FALSE(cell->refreshStateBtn().isHidden());

  // The refresh button hands the row's point to its delegate.
  struct Receiver : refreshChapterStateDelegate {
    std::vector<std::string> asked;
    // Records IDs instead of counting calls, so the check below proves both that a tap asks once
    // and that it asks for the right point.
    void refreshChapterStatus(const std::shared_ptr<Chapter>& chapter) override { asked.push_back(chapter->ID); }
  };
  auto receiver = std::make_shared<Receiver>();
  cell->setDelegate(receiver);
  // Stands in for a finger lifted inside the button. The delegate has to be set before this, since
  // the action is delivered during the call.
  cell->refreshStateBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(receiver->asked, std::vector<std::string>{"p"});

  // The row is still passed as current, so only the finished state can account for the button
  // going away. The count of 3 left by the previous point must disappear too.
  cell->setChapter(rowPoint("q", 2), clazz, false, rowProgress({{"q", "task", 1, 0, false}}), true, 5);
  EXPECT_EQ(cell->lockImageName(), CourseChapterCell::kFinishedImage);
  EXPECT_TRUE(cell->refreshStateBtn().isHidden());
  EXPECT_TRUE(cell->taskCountLabel().isHidden());
}

// The row number alone moves the line. On row 0 it starts at 20 and is 21 high, on row 3 it starts
// at 0 and is 41 high; both end at 41, so the line reaches the same bottom edge and only the first
// row leaves a gap above it.
TEST(CourseChapterRow, HeadingsStartTheirLineAtTwentyOnlyOnTheFirstRow) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  cell->setChapter(rowPoint("h", 1), std::make_shared<Clazz>(), false, rowProgress({}), false, 0);
  EXPECT_EQ(cell->spliterImageView().frame(), CGRectMake(59, 20, 1, 21));
  EXPECT_FALSE(cell->indexButton().isHidden());
  EXPECT_TRUE(cell->lockImage().isHidden()) << "a heading has no state icon";
  cell->setChapter(rowPoint("h", 1), std::make_shared<Clazz>(), false, rowProgress({}), false, 3);
  EXPECT_EQ(cell->spliterImageView().frame(), CGRectMake(59, 0, 1, 41));
}

TEST(CourseChapterRow, TheBrowsePassGreysWhatAVisitorCannotOpen) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = CourseChapterCell::loadFromLayout("chapterCell");
  // Only "a" may be opened by a visitor. The loop builds its own "a", a separate object from this
  // one, so the match has to be made on content and not on the pointer.
  const std::vector<std::shared_ptr<Chapter>> open = {rowPoint("a", 2)};
  const UIColor grey = UIColor::colorWithRGB255(170, 170, 170);
  for (const auto& [point, image, colour, iconHidden] :
       std::vector<std::tuple<std::shared_ptr<Chapter>, std::string, UIColor, bool>>{
           {rowPoint("a", 2), CourseChapterCell::kFinishedImage, UIColor::blackColor(), false},
           {rowPoint("b", 2), CourseChapterCell::kCannotEnterImage, grey, false},
           {rowPoint("h", 1), "", UIColor::blackColor(), true}}) {
    // The row is first set up as locked by the caller and without progress, and the browse pass
    // then runs over that result. The order matters: "a" must end with the finished picture
    // despite the lock, and a later setChapter would decide the icon anew.
    cell->setChapter(point, nullptr, true, nullptr, false, 2);
    cell->reSetCellInBrowseModel(*point, open);
    // An empty name marks the heading, whose icon is hidden; which picture it holds is then of no
    // interest and is not compared. The heading also stays black although it is not in the open
    // list.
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
  // 0.004 is 0.4 percent, which rounds up to 1%. Rounding to nearest would print 0% for a course
  // that has been started, so the zero picture is kept for a value of exactly 0.
  cell->setChapterProgerss(0.004f);
  // The label is reached through a pointer that may be null, so the test stops here instead of
  // dereferencing it on the next line.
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
  // The width is read after the row became a heading and before the progress is set. Comparing it
  // afterwards shows that a heading's title is not resized to make room for a bar, as the point's
  // title was to 165.
  const CGFloat width = cell->titleLabel().frame().size.width;
  cell->setChapterProgerss(0.5f);
  EXPECT_TRUE(cell->clazzProgressView()->isHidden());
  EXPECT_EQ(cell->titleLabel().frame().size.width, width);
}

// A value out of range is dropped, not clamped: after 0.5, setting 1.5 leaves 0.5 and not 1, and
// setting -0.1 leaves 0.5 and not 0. The upper end, 1, is itself accepted.
TEST(StudentClazzProgressBar, KeepsOnlyValuesFromZeroToOne) {
  StudentClazzProgressView bar(CGRectMake(0, 0, 63, 10));
  bar.setProgress(0.5);
  for (double outside : {1.5, -0.1}) {
    bar.setProgress(outside);
    EXPECT_EQ(bar.progress(), 0.5) << outside;
  }
  bar.setProgress(1);
  EXPECT_EQ(bar.progress(), 1);
}

// The chapter list of a course: two headings and their points, with gates, on a
// host that holds the course, class and progress as the list does.
//   0 h1 heading   1 a task   2 b open (gate a)   3 h2 heading   4 c task (gate a)   5 d open (gate c)
class StudentHomeRules : public ::testing::Test {
 protected:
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
      // The size is read before the push, so the orders run 0 to 5 in the sequence written above.
      // sortChapter runs once every point has its parent and order, and the tests count on rows
      // staying in that sequence.
      point->indexOrder = static_cast<int64_t>(course->chapterList.size());
      course->chapterList.push_back(point);
    }
    course->sortChapter();
    clazz = std::make_shared<Clazz>();
    clazz->ID = "k";
    // The callbacks capture the fixture and read its members when called. A test can therefore
    // assign a new progress after the list is built and the list sees it at the next question;
    // until then progress is null.
    StudentChapterList::Host host;
    host.course = [this] { return course; };
    host.clazz = [this] { return clazz; };
    host.progress = [this] { return progress; };
    host.learnMode = [] { return true; };
    // Keeps the request instead of showing a pager, so a test can look at what would have been
    // opened.
    host.open = [this](const ChapterStudyRequest& request) { opened.push_back(request); };
    host.reloadProgress = [](const std::shared_ptr<ChapterStudyPage>&) {};
    host.unlock = [](const std::shared_ptr<Chapter>&) {};
    list = std::make_shared<StudentChapterList>(std::move(host));
    table = std::make_shared<UITableView>(CGRectMake(0, 64, 375, 554));
    table->setDataSource(list);
    table->setDelegate(list);
    list->attach(table);
  }
  // Returns the course's own object, not a copy, which lets tests compare its address with the
  // pointer from otherChapterOfRow. The row is not range-checked.
  const Chapter& at(size_t row) const { return *course->chapterList[row]; }
  // Every point's status, as the progress load records it, with the states given.
  std::shared_ptr<ClazzProgress> progressWith(const std::vector<RowState>& states) const {
    // The statuses given in the states are overwritten by the points' own in the next step; only
    // clicks, unfinished counts and hand-opened marks survive. Points left out of the states still
    // get a status but no other entry.
    auto recorded = rowProgress(states);
    for (const auto& point : course->chapterList) recorded->statusDictionary[point->ID] = point->status;
    return recorded;
  }

  // Being the first data member, it is constructed before the list and table and destroyed after
  // them.
  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> clazz;
  std::shared_ptr<ClazzProgress> progress;
  std::vector<ChapterStudyRequest> opened;
  std::shared_ptr<StudentChapterList> list;
  std::shared_ptr<UITableView> table;
};

TEST_F(StudentHomeRules, GatesLockUntilFinishedOrOpenedByHand) {
  // Without progress a point behind a gate is locked, one without is open.
  EXPECT_FALSE(list->isLock(at(1)));
  EXPECT_TRUE(list->isLock(at(2)));
  struct Case {
    const char* name;
    std::vector<RowState> states;
    bool bLocked;      // isLock of b
    bool dLockedList;  // the list's rule for d (other: c, the row above)
    bool dLockedPager; // chapterLocked of d, which asks d's gate
  };
  // b waits for a, and d waits for c. Finishing a (1 click, 0 unfinished) frees b but leaves d
  // shut, because c still has 1 unfinished. Opening c by hand then frees d under both rules, since
  // c is both the row above d and its gate.
  const Case cases[] = {
      {"nothing done", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, false}}, true, true, true},
      {"a finished", {{"a", "task", 1, 0, false}, {"c", "task", 0, 1, false}}, false, true, true},
      {"c opened by hand", {{"a", "task", 1, 0, false}, {"c", "task", 0, 1, true}}, false, false, false},
  };
  for (const Case& c : cases) {
    progress = progressWith(c.states);
    EXPECT_EQ(list->isLock(at(2)), c.bLocked) << c.name;
    EXPECT_EQ(list->isLock(at(5), list->otherChapterOfRow(5)), c.dLockedList) << c.name;
    EXPECT_EQ(list->chapterLocked(at(5)), c.dLockedPager) << c.name;
  }
  // The list asks the hand-opened lock of the row above, the pager of the gate:
  // with the point above opened by hand but the gate not, they differ.
  progress = progressWith({{"a", "task", 0, 1, false}, {"b", "open", 0, 0, true}, {"c", "task", 0, 1, false}});
  EXPECT_EQ(list->otherChapterOfRow(4), &at(2)) << "below a heading past row 2, two rows up";
  EXPECT_FALSE(list->isLock(at(4), list->otherChapterOfRow(4))) << "c's lock opened through b";
  EXPECT_TRUE(list->chapterLocked(at(4))) << "the pager asks c's gate a";
  EXPECT_EQ(list->otherChapterOfRow(2), &at(1));
  EXPECT_EQ(list->otherChapterOfRow(1), &at(0)) << "row 1 below the first heading is not skipped";
}

TEST_F(StudentHomeRules, ALockedStoredPointMovesForwardToTheFirstOpenOne) {
  struct Case {
    const char* name;
    std::vector<RowState> states;
    int64_t from;
    int64_t to;
  };
  // In the last case the search starts at row 2, where b is locked by a. Row 3 is a heading. Row
  // 4, c, is locked too: its gate a is unfinished and b, the point above, was not opened by hand.
  // Row 5, d, lies below the hand-opened c and is the first open one.
  const Case cases[] = {
      {"an open current point stays", {{"a", "task", 1, 0, false}, {"c", "task", 0, 2, false}}, 2, 2},
      {"nothing after it is open: it stays", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, false}}, 2, 2},
      {"to the first open point, past the heading", {{"a", "task", 0, 1, false}, {"c", "task", 0, 1, true}}, 2, 5},
  };
  for (const Case& c : cases) {
    progress = progressWith(c.states);
    list->setCurrentChapterIndex(c.from);
    // The lock rules read the progress, so it and the starting row must both be in place before
    // this call, which does the moving.
    list->loadChapterDataSucceed();
    EXPECT_EQ(list->currentChapterIndex(), c.to) << c.name;
  }
  EXPECT_FALSE(list->isFirstAppear()) << "unfinished task points of open points were found";
}

TEST_F(StudentHomeRules, NothingStoredMakesRowOneCurrentAndTheFirstScrollShowsRowZero) {
  // Called for its effect: with nothing stored it sets the current row to 1, because row 0 is a
  // heading and cannot be studied.
  list->getCurrentChapterIndex();
  EXPECT_EQ(list->currentChapterIndex(), 1);
  progress = progressWith({{"a", "task", 0, 1, false}});
  list->loadChapterDataSucceed();
  EXPECT_FALSE(list->fistViewAppear()) << "the one scroll is done";
  EXPECT_EQ(table->contentOffset().y, 0);
  // A current row 0 marks row 1 as current.
  list->setCurrentChapterIndex(0);
  table->reloadData();
  auto* row1 = dynamic_cast<CourseChapterCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  // The cast gives null if the table has no such cell for the row, so the test stops before using
  // it.
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(row1->currSelect().backgroundColor(), UIColor::colorWithRGB255(123, 159, 49));
}

TEST_F(StudentHomeRules, ThePagerGetsNeighboursAndTheRowMovesOnlyToOpenOnes) {
  progress = progressWith({{"a", "task", 1, 0, false}, {"c", "task", 0, 1, false}});
  list->setCurrentChapterIndex(1);
  // The neighbour is counted from the ID passed in, not from the current row: row 1 is current,
  // yet asking from b gives c. As a is finished, c is open and the current row moves on to 4.
  auto next = list->nextChapter("b");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ID, "c") << "headings are skipped";
  EXPECT_EQ(list->currentChapterIndex(), 4);
  next = list->nextChapter("c");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ID, "d") << "a locked point is still answered";
  EXPECT_EQ(list->currentChapterIndex(), 4) << "but the row does not move to it";
  // The four null answers cover the end of the list, a first point with only a heading before it,
  // and an ID the course does not hold, in both directions.
  EXPECT_EQ(list->nextChapter("d"), nullptr);
  EXPECT_EQ(list->prevChapter("a"), nullptr);
  EXPECT_EQ(list->nextChapter("zz"), nullptr);
  EXPECT_EQ(list->prevChapter("zz"), nullptr);
  ASSERT_NE(list->prevChapter("c"), nullptr);
  EXPECT_EQ(list->prevChapter("c")->ID, "b");
}

TEST_F(StudentHomeRules, ATapOpensAnOpenPointInThePagerThatAsksThisList) {
  progress = progressWith({{"a", "task", 0, 1, false}, {"c", "task", 0, 1, false}});
  struct Case {
    const char* name;
    int64_t row;
    const char* opens;    // the point the pager opens on, or none
    const char* says;     // the lock message shown so far
  };
  // One list serves all cases and its last message stays, so the heading has to come first, while
  // no message has been shown.
  const Case cases[] = {
      {"a heading", 0, nullptr, ""},
      {"b behind the unfinished a", 2, nullptr, ChapterLockMessages::kTaskFirstText},
      {"a, open", 1, "a", ChapterLockMessages::kTaskFirstText},
  };
  for (const Case& c : cases) {
    opened.clear();
    // Row 4 is none of the tapped rows, so a tap that opens nothing can be told from one that
    // moved the current row.
    list->setCurrentChapterIndex(4);
    list->didSelectRowAtIndexPath(*table, NSIndexPath::indexPathForRow(c.row, 0));
    if (!c.opens) {
      EXPECT_TRUE(opened.empty()) << c.name;
      EXPECT_EQ(list->currentChapterIndex(), 4) << c.name;
      EXPECT_EQ(list->lastMessage(), c.says) << c.name;
      continue;
    }
    ASSERT_EQ(opened.size(), 1u) << c.name;
    EXPECT_EQ(opened[0].chapter->ID, c.opens) << c.name;
    EXPECT_EQ(opened[0].clazz, clazz) << c.name;
    EXPECT_FALSE(opened[0].teacherRole) << c.name;
    // The request's delegate has to be locked before use, so the list must still be alive when the
    // pager asks for a neighbour.
    EXPECT_EQ(opened[0].delegate.lock().get(), list.get()) << c.name << ": the pager asks the list for neighbours";
    EXPECT_EQ(list->currentChapterIndex(), c.row) << c.name;
  }
}

TEST(CourseLockTexts, EachScreenSaysWhyInItsOwnWords) {
  struct Case {
    std::string status;
    std::string beginTime;
    ChapterLockMessages::Screen screen;
    std::optional<std::string> text;
  };
  // For "time", a begin time of "0" gives the sentence without a date, while an empty one gives
  // XXXX on the student home and no text at all on the study screen. No text is nullopt, which
  // differs from an empty string.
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
  // Searching backwards from position 0 can only match at the very start, so this is a starts-with
  // check; the part after the date is left open. A missing message becomes an empty string above
  // and fails here, as nothing is found.
  EXPECT_EQ(text.rfind("该章节的开放时间是2026-01-01 ", 0), 0u) << text;
}

}  // namespace chapter_row_test
