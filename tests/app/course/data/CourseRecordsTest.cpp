/*
 * Checks the course records purely in memory, with no service involved. Course::sortChapter takes
 * the flat chapterList, links parents and children by id, then rewrites the list in depth-first
 * order along with positions and lockers. ClazzProgress answers questions about a point by looking
 * its id up in several JSON dictionaries. The remaining tests cover how the smaller records turn
 * names into numbers and keep their lists ordered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/Student.h"

namespace {

// Builds an unlinked point. A parent of "0" marks a top-level point, and order only ranks it among
// points with the same parent.
std::shared_ptr<Chapter> coursePoint(const std::string& id, const std::string& parent, int64_t order,
                                     const std::string& status = "open", int64_t level = 0) {
  auto point = std::make_shared<Chapter>();
  point->ID = id;
  point->parentID = parent;
  point->indexOrder = order;
  point->status = status;
  point->level = level;
  return point;
}

std::vector<std::string> courseIds(const Course& course) {
  std::vector<std::string> ids;
  for (const auto& point : course.chapterList) ids.push_back(point->ID);
  return ids;
}

TEST(CourseTree, PointsFlattenDepthFirstInSiblingOrder) {
  Course course;
  // Point 2 comes before its parent in the input, so linking cannot rely on parents being listed
  // first. Under point 1, point 3 has order 1 and point 2 has order 2, which gives 1, 3, 2.
  course.chapterList = {coursePoint("2", "1", 2, "open", 2), coursePoint("1", "0", 1, "open", 1),
                        coursePoint("3", "1", 1, "open", 2)};
  course.sortChapter();
  EXPECT_EQ(courseIds(course), (std::vector<std::string>{"1", "3", "2"}));
  for (size_t i = 0; i < course.chapterList.size(); ++i) EXPECT_EQ(course.chapterList[i]->listPosition, int64_t(i));
  EXPECT_EQ(course.chapterList[0]->level, 1) << "levels stay as the service sent them";
  EXPECT_EQ(course.chapterList[1]->level, 2);
  // The link to the parent is a weak pointer and has to be locked before it is compared.
  EXPECT_EQ(course.chapterList[1]->parentChapter.lock(), course.chapterList[0]);
  EXPECT_EQ(course.chapterMap.size(), 3u);

  // A second run rebuilds the same tree instead of adding the children again.
  course.sortChapter();
  EXPECT_EQ(courseIds(course), (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_EQ(course.chapterList[0]->childList.size(), 2u);
}

TEST(CourseTree, TaskPointsLockThePointsAfterThem) {
  Course course;
  // The mixed case is deliberate: "TASK" must lock later points just as "task" does.
  const char* statuses[] = {"open", "task", "open", "TASK", "open"};
  for (int i = 0; i < 5; ++i) course.chapterList.push_back(coursePoint(std::to_string(i + 1), "0", i, statuses[i]));
  course.sortChapter();
  // A point holds the id of the nearest task point before it, never its own. Point 2 therefore has
  // no locker, point 4 is a task itself but still carries "2", and only point 5 gets "4".
  const std::vector<std::optional<std::string>> lockers = {std::nullopt, std::nullopt, "2", "2", "4"};
  for (size_t i = 0; i < lockers.size(); ++i) EXPECT_EQ(course.chapterList[i]->parentLockerID, lockers[i]) << i;
}

TEST(CourseTree, PointsOutsideTheTreeDropOutOfTheList) {
  Course course;
  // Point 5 names a parent, 99, that is not in the list. Point 7 does have its parent, but that
  // parent is point 5, so it is unreachable from the top and drops out too.
  course.chapterList = {coursePoint("1", "0", 1), coursePoint("5", "99", 1), coursePoint("6", "", 1),
                        coursePoint("7", "5", 1)};
  course.sortChapter();
  EXPECT_EQ(courseIds(course), (std::vector<std::string>{"1"}));
  EXPECT_EQ(course.chapterMap.count("5"), 1u) << "it stays findable by id";
  EXPECT_EQ(course.chapterMap.count("7"), 1u);
}

TEST(CourseTree, ADeepChainFlattensWithoutRecursion) {
  Course course;
  course.chapterList.push_back(coursePoint("p0", "0", 0));
  // Each point is the only child of the one before, giving a tree 20000 levels deep, where one
  // call frame per level could exhaust the stack.
  for (int i = 1; i < 20000; ++i) {
    course.chapterList.push_back(coursePoint("p" + std::to_string(i), "p" + std::to_string(i - 1), 0));
  }
  course.sortChapter();
  // The size is asserted first because back() on an empty list is undefined.
  ASSERT_EQ(course.chapterList.size(), 20000u);
  EXPECT_EQ(course.chapterList.back()->ID, "p19999");
}

TEST(ClazzProgress, LocksAndFinishesByThePointsCounts) {
  ClazzProgress progress;
  // Only "open" and "task" leave a point unlocked; "time", "close" and an id with no entry all
  // count as locked.
  progress.statusDictionary = {{"o", "open"}, {"t", "task"}, {"time", "time"}, {"c", "close"}};
  const struct {
    const char* point;
    bool locked;
  } locks[] = {{"o", false}, {"t", false}, {"time", true}, {"c", true}, {"none", true}};
  for (const auto& c : locks) EXPECT_EQ(progress.isLocked(c.point), c.locked) << c.point;

  // Counts may arrive as numbers or as strings, so "2" here and "0" below must be read as 2 and 0.
  progress.clickcountDictionary = {{"a", 1}, {"b", 0}, {"c", "2"}, {"d", 3}};
  progress.unfinishcountDictionary = {{"b", 0}, {"c", "0"}, {"d", 2}};
  progress.openlockDictonary = {{"a", 1}, {"b", "0"}};
  // A point is finished once it was opened and has no unfinished tasks: c has 2 clicks and 0 left,
  // while d has 3 clicks but 2 left. Point b has neither clicks nor tasks, so it is neither
  // finished nor unfinished, and callers must not treat the two as opposites.
  const struct {
    const char* point;
    bool finished;
    bool unfinished;
    int64_t tasks;
    bool lockOpen;
  } counts[] = {{"a", true, false, 0, true},   // opened, no unfinished count
                {"b", false, false, 0, false},  // never opened
                {"c", true, false, 0, false},  {"d", false, true, 2, false}};
  for (const auto& c : counts) {
    EXPECT_EQ(progress.isFinished(c.point), c.finished) << c.point;
    EXPECT_EQ(progress.isUnfinishedKnowlegePoint(c.point), c.unfinished) << c.point;
    EXPECT_EQ(progress.taskPointCount(c.point), c.tasks) << c.point;
    EXPECT_EQ(progress.isLockOpen(c.point), c.lockOpen) << c.point;
  }
}

TEST(CourseRecords, ClassesMembersAndDiscussions) {
  Clazz clazz;
  EXPECT_TRUE(clazz.course && clazz.teacher) << "a class always has a course and a teacher";
  clazz.setStudyModeString("随便");
  EXPECT_EQ(clazz.studyMode, 0);
  clazz.setStudyModeString("顺序学习");
  EXPECT_EQ(clazz.studyMode, Clazz::kSequentialStudy);
  // An unknown mode name keeps the current mode instead of resetting it to 0.
  clazz.setStudyModeString("其他");
  EXPECT_EQ(clazz.studyMode, Clazz::kSequentialStudy);
  clazz.setStudyModeString("自由学习");
  EXPECT_EQ(clazz.studyMode, Clazz::kFreeStudy);

  Student student;
  student.userid = "u1";
  // The name key is present even when no name was set.
  EXPECT_EQ(student.dictionary(), (Json{{"uid", "u1"}, {"name", ""}}));

  Discuss discuss;
  // Added as 4, 1, 3, the points must end up as 1, 3, 4, so addChapter keeps the list sorted by
  // listPosition.
  for (int64_t position : {4, 1, 3}) {
    auto point = std::make_shared<Chapter>();
    point->listPosition = position;
    discuss.addChapter(point);
  }
  ASSERT_EQ(discuss.chapterList.size(), 3u);
  EXPECT_EQ(discuss.chapterList.front()->listPosition, 1);
  EXPECT_EQ(discuss.chapterList.back()->listPosition, 4);
}

TEST(CourseRecords, NoticesTakeTheirActivityByName) {
  Notice notice;
  const struct {
    const char* name;
    int64_t type;
  } cases[] = {{"不认识", 0}, {"章节", 1}, {"教学资源", 2}, {"答疑", 4}, {"作业", 5},
               {"公告", 9},   {"其他", 10}, {"", 10},     {"讨论", 3}};
  // One notice is reused for all the names, so each known name must overwrite the type left by the
  // previous one. The unknown name runs first, on a fresh notice, so its 0 does not show whether
  // an unknown name would clear an earlier type.
  for (const auto& c : cases) {
    notice.setActivityTypeString(c.name);
    EXPECT_EQ(notice.activityType, c.type) << c.name;
  }
}

}  // namespace
