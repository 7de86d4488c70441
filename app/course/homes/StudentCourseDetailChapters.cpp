// The student course home's chapter list: the lock rules, the remembered current
// knowledge point, the rows, taps, the lock messages and the chapter study
// pager's questions.
#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/homes/StudentCourseDetailViewController.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/ChapterLockMessages.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/ClazzProgress.h"
#include "app/course/records/Course.h"
#include "app/course/sqlite/VelDoSqlite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace student_home_rules_detail {

// A static empty list lets otherChapterOfRow bind a reference even when there is no course.
const std::vector<std::shared_ptr<Chapter>>& studentHomeNoChapters() {
  static const std::vector<std::shared_ptr<Chapter>> none;
  return none;
}

}  // namespace student_home_rules_detail

// --- locks ---

bool StudentCourseDetailViewController::progressIsLocked(const std::string& id) const {
  // Without loaded progress this says unlocked; isLock handles missing progress itself for gated
  // chapters.
  return clazzProgress_ && clazzProgress_->isLocked(id);
}

bool StudentCourseDetailViewController::isLock(const Chapter& chapter) const {
  return isLock(chapter, nullptr);
}

// The gate is the node in the list named by parentLockerID. With no such ID, no course or no
// matching node, the progress record's own lock decides. With a gate, the chapter is locked until
// the gate is finished or the lock has been opened by hand.
bool StudentCourseDetailViewController::isLock(const Chapter& chapter, const Chapter* other) const {
  const std::shared_ptr<Chapter> gate =
      chapter.parentLockerID && course_ ? [&]() -> std::shared_ptr<Chapter> {
        for (const auto& node : course_->chapterList)
          if (node && node->ID == *chapter.parentLockerID) return node;
        return nullptr;
      }()
                                        : nullptr;
  if (!gate) return progressIsLocked(chapter.ID);
  // A gated chapter stays locked until progress is there to prove otherwise.
  if (!clazzProgress_) return true;
  // The hand-opened lock is asked of the other node when one is given.
  const std::string& opened = other ? other->ID : gate->ID;
  // Example: point B is gated by A. If A is unfinished and isLockOpen is false, B is locked;
  // either one turning true opens it.
  return !clazzProgress_->isFinished(gate->ID) && !clazzProgress_->isLockOpen(opened);
}

bool StudentCourseDetailViewController::chapterLocked(const Chapter& chapter) {
  // For a gated chapter isLock doesn't ask the progress record about the chapter itself, so that
  // lock is added here: a finished gate alone doesn't open it.
  return isLock(chapter) || progressIsLocked(chapter.ID);
}

bool StudentCourseDetailViewController::chapterLocked(const Chapter& chapter, const Chapter& lastChapter) {
  return isLock(chapter, &lastChapter) || progressIsLocked(chapter.ID);
}

// Gives the node above the row, stepping over one level 1 heading. For row 5 with a heading at row
// 4 it gives row 3; for row 2 with a heading at row 1 it gives that heading, because the step
// needs a row above 2. Null makes isLock fall back to the gate's ID.
const Chapter* StudentCourseDetailViewController::otherChapterOfRow(int64_t row) const {
  const auto& list = course_ ? course_->chapterList : student_home_rules_detail::studentHomeNoChapters();
  if (row < 1 || row > static_cast<int64_t>(list.size())) return nullptr;
  const Chapter* above = list[static_cast<size_t>(row - 1)].get();
  if (above && above->level == 1 && row > 2) return list[static_cast<size_t>(row - 2)].get();
  return above;
}

// Callers must have checked that the course exists and that the row holds a node.
bool StudentCourseDetailViewController::rowLocked(int64_t row) const {
  const auto& list = course_->chapterList;
  const Chapter& node = *list[static_cast<size_t>(row)];
  if (row == 0) return isLock(node);
  return isLock(node, otherChapterOfRow(row));
}

int64_t StudentCourseDetailViewController::indexOfChapter(const std::string& chapterId) const {
  if (!course_) return -1;
  for (size_t at = 0; at < course_->chapterList.size(); ++at)
    if (course_->chapterList[at] && course_->chapterList[at]->ID == chapterId) return static_cast<int64_t>(at);
  return -1;
}

// --- the current knowledge point ---

void StudentCourseDetailViewController::getCurrentChapterIndex() {
  if (!course_) return;
  // The default stands when nothing is stored, the stored ID is no longer in the list, or it names
  // a level 1 heading. A short list may not reach index 1, so users of the index check its range.
  currentChapterIndex_ = 1;
  VelDoSqlite store;
  const std::string courseId = clazz_ && clazz_->course ? clazz_->course->ID : course_->ID;
  if (!store.selectChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                         CourseUserAndFacilityConfig::getUserId().value_or(""),
                                         clazz_ ? clazz_->ID : "", courseId) ||
      store.arrayData.empty())
    return;
  const std::string& stored = store.arrayData.front();
  for (size_t at = 0; at < course_->chapterList.size(); ++at) {
    const auto& node = course_->chapterList[at];
    if (node && node->level != 1 && node->ID == stored) {
      currentChapterIndex_ = static_cast<int64_t>(at);
      return;
    }
  }
}

void StudentCourseDetailViewController::saveCurrentChapterID() {
  // An index outside the list or a node without an ID leaves the stored point as it was.
  if (!course_ || currentChapterIndex_ < 0 || currentChapterIndex_ >= static_cast<int64_t>(course_->chapterList.size()))
    return;
  const auto& node = course_->chapterList[static_cast<size_t>(currentChapterIndex_)];
  if (!node || node->ID.empty()) return;
  VelDoSqlite().insertChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                            CourseUserAndFacilityConfig::getUserId().value_or(""),
                                            clazz_ ? clazz_->ID : "", course_->ID, node->ID);
}

int64_t StudentCourseDetailViewController::getUnfinishTaskCount() const {
  if (!course_ || !clazzProgress_) return 0;
  int64_t sum = 0;
  for (const auto& node : course_->chapterList) {
    // Locked points are left out: with unfinished points of 3 and 2 task points, the second
    // locked, the sum is 3.
    if (!node || isLock(*node) || !clazzProgress_->isUnfinishedKnowlegePoint(node->ID)) continue;
    sum += clazzProgress_->taskPointCount(node->ID);
  }
  return sum;
}

void StudentCourseDetailViewController::loadChapterDataSucceed() {
  if (getUnfinishTaskCount() >= 1 && isFirstAppear_) isFirstAppear_ = false;
  const auto& list = course_->chapterList;
  const int64_t count = static_cast<int64_t>(list.size());
  // A remembered point may be locked by now. The search then runs forward only, to the first
  // unlocked node that isn't a heading: from a locked 4 past heading 5 to an open 6. If none is
  // found the index stays put.
  if (currentChapterIndex_ >= 0 && currentChapterIndex_ < count &&
      chapterLocked(*list[static_cast<size_t>(currentChapterIndex_)])) {
    for (int64_t row = currentChapterIndex_; row < count; ++row) {
      const Chapter& node = *list[static_cast<size_t>(row)];
      if (node.level != 1 && !chapterLocked(node)) {
        currentChapterIndex_ = row;
        break;
      }
    }
  }
  // The list is positioned before it is unhidden. The reload below is still needed, since this
  // call returns early once its first run is done.
  chapterTableScrollToCurrentIndex();
  chapterListTable_->setHidden(false);
  chapterListTable_->reloadData();
}

void StudentCourseDetailViewController::chapterTableScrollToCurrentIndex() {
  // One-shot: clearing the flag keeps later progress loads from moving the list under the student.
  if (!fistViewAppear_) return;
  fistViewAppear_ = false;
  // Row counts must reflect the new list before the range check and the scroll.
  chapterListTable_->reloadData();
  if (chapterListTable_->numberOfSections() < 1 ||
      chapterListTable_->numberOfRowsInSection(0) <= currentChapterIndex_ || currentChapterIndex_ < 0)
    return;
  // Index 1 scrolls to row 0, so the row above the first point stays in view.
  const int64_t target = currentChapterIndex_ == 1 ? 0 : currentChapterIndex_;
  // Layout has to be done first, or the visible rows asked for next could be out of date. A target
  // already on screen isn't moved.
  chapterListTable_->layoutIfNeeded();
  for (const NSIndexPath& visible : chapterListTable_->indexPathsForVisibleRows())
    if (visible.row == target) return;
  chapterListTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(target, 0), UITableViewScrollPositionTop,
                                            false);
}

void StudentCourseDetailViewController::displayMsgErr(const Chapter& chapter) {
  const std::string text =
      ChapterLockMessages::message(ChapterLockMessages::Screen::StudentHome, &chapter).value_or("");
  lastMessage_ = text;
  // The text is captured by value because the alert is built later on the main queue; lastMessage_
  // is already set by then.
  DispatchQueue::main().async([text] { UIAlertView::create("", text, {}, std::string("确定"))->show(); });
}

// --- the pager's questions ---

std::shared_ptr<Chapter> StudentCourseDetailViewController::nextChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  // Also covers a missing course, for which indexOfChapter gives -1, so course_ can be used below.
  if (at < 0) return nullptr;
  const auto& list = course_->chapterList;
  for (size_t row = static_cast<size_t>(at) + 1; row < list.size(); ++row) {
    if (!list[row] || list[row]->level == 1) continue;
    // A locked neighbour is still returned, but the current index doesn't move to it. From row 3,
    // with a heading at 4 and a locked point at 5, the result is row 5 and the index keeps its
    // value.
    if (!chapterLocked(*list[row])) currentChapterIndex_ = static_cast<int64_t>(row);
    return list[row];
  }
  return nullptr;
}

std::shared_ptr<Chapter> StudentCourseDetailViewController::prevChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  // Row 0 has nothing before it, and -1 means the ID wasn't found.
  if (at <= 0) return nullptr;
  const auto& list = course_->chapterList;
  for (int64_t row = at - 1; row >= 0; --row) {
    const auto& node = list[static_cast<size_t>(row)];
    if (!node || node->level == 1) continue;
    if (!chapterLocked(*node)) currentChapterIndex_ = row;
    return node;
  }
  return nullptr;
}

void StudentCourseDetailViewController::refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) {
  if (!course_) return;
  // The page goes along with the request so that the progress answer can reach it.
  getChapterData(course_->chapterList, page);
}

// --- the table ---

int64_t StudentCourseDetailViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return course_ ? static_cast<int64_t>(course_->chapterList.size()) : 0;
}

std::optional<CGFloat> StudentCourseDetailViewController::heightForRowAtIndexPath(UITableView&,
                                                                                  const NSIndexPath& indexPath) {
  if (!course_ || indexPath.row >= static_cast<int64_t>(course_->chapterList.size())) return 50.0;
  return course_->chapterList[static_cast<size_t>(indexPath.row)]->level == 1 ? 55.0 : 50.0;
}

std::shared_ptr<UITableViewCell> StudentCourseDetailViewController::cellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CourseChapterCell>(table.dequeueReusableCellWithIdentifier(kChapterCellIdentifier));
  if (!cell) cell = CourseChapterCell::loadFromLayout(kChapterCellIdentifier);
  // Set on reused cells too, since a dequeued cell may have served another row.
  cell->setDelegate(std::static_pointer_cast<refreshChapterStateDelegate>(self()));
  const auto& list = course_->chapterList;
  const int64_t row = indexPath.row;
  if (row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return cell;
  const auto& node = list[static_cast<size_t>(row)];
  // With the index at 0, row 1 is marked as well as row 0. Without progress no row is marked.
  const bool current =
      (row == currentChapterIndex_ || (!list.empty() && currentChapterIndex_ == 0 && row == 1)) && clazzProgress_;
  // Before the course has started each row shows as locked, whatever its gate or progress says.
  const bool locked = !course_->isstart ? true : rowLocked(row);
  cell->setChapter(node, clazz_, locked, clazzProgress_, current, row);
  if (!learnMode_) cell->reSetCellInBrowseModel(*node, browseModeArr_);
  return cell;
}

void StudentCourseDetailViewController::willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {
  // The platform's rows have no layout margins to clear.
}

void StudentCourseDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // Comes before the checks so that a refused tap doesn't leave the row highlighted.
  table.deselectRowAtIndexPath(indexPath, false);
  if (!course_) return;
  const auto& list = course_->chapterList;
  const int64_t row = indexPath.row;
  if (row < 0 || row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const auto& node = list[static_cast<size_t>(row)];
  if (learnMode_) {
    if (!course_->isstart || node->level == 1) return;
    // The chapterLocked rule, except that a hand-opened lock is looked up on the node from
    // otherChapterOfRow. It must use the same node as rowLocked.
    const bool locked = row == 0 ? (isLock(*node) || progressIsLocked(node->ID))
                                 : (isLock(*node, otherChapterOfRow(row)) || progressIsLocked(node->ID));
    if (locked) {
      displayMsgErr(*node);
      return;
    }
    currentChapterIndex_ = row;
    openChapter(node, false);
    return;
  }
  bool allowed = false;
  // Matched by ID rather than by pointer, so the two lists needn't share node objects. Browse mode
  // consults neither locks nor the course start, and a point not listed is ignored without a
  // message.
  for (const auto& entry : browseModeArr_)
    if (entry && entry->ID == node->ID) allowed = true;
  if (!allowed) return;
  currentChapterIndex_ = row;
  openChapter(node, true);
}

void StudentCourseDetailViewController::openChapter(const std::shared_ptr<Chapter>& chapter, bool browse) {
  ChapterStudyRequest request;
  request.chapter = chapter;
  request.course = course_;
  request.clazz = clazz_;
  request.teacherRole = browse;
  request.studentBrownModel = browse;
  // Through this delegate the pager calls back into nextChapter, prevChapter and chapterLocked,
  // which also keeps currentChapterIndex_ in step with its paging.
  request.delegate = std::static_pointer_cast<MyClassChapterStudyViewControllerDelegate>(self());
  auto screen = ScreenMakers::make(request);
  // Without a navigation controller nothing is pushed, yet the study statistics call below still
  // runs.
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  studyStatistical();
}
