/*
 * Keeps one course's chapter list in step with the progress loaded for it: the progress decides
 * which rows are locked, which one is current and how many task points remain. getChapterData
 * fetches on a background queue, and its reply goes through applyProgress to progressArrived,
 * which shifts the current row and redraws the table. Taps on rows and the study screen's delegate
 * calls read the same progress and move the same currentChapterIndex_, which is a position in the
 * course's chapterList and so also a table row. The course and the class are asked of the host at
 * each use, so a null one is handled on the spot.
 */
#include "app/course/screens/older/CourseHomeChapters.h"

#include <variant>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/older/CourseDetailChapterCell.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

namespace {

// What a progress load brings: the progress, a captcha demand, or nothing.
using ChapterPageProgress = std::variant<std::monostate, std::shared_ptr<ClazzProgress>, CaptchaDemand>;

}  // namespace

CourseHomeChapters::CourseHomeChapters(Host host) : host_(std::move(host)) {}

// shared_from_this needs an owning shared_ptr, so this cannot be called from the constructor. The
// table is held weakly; code that uses it later locks table_ and copes with null.
void CourseHomeChapters::attach(const std::shared_ptr<UITableView>& table) {
  table_ = table;
  if (!table) return;
  table->setDataSource(shared_from_this());
  table->setDelegate(shared_from_this());
}

void CourseHomeChapters::getChapterData(std::function<void()> slideView) {
  // One load runs at a time. A call made meanwhile returns here, and its slideView is not kept for
  // the running load.
  if (isLoadingChapterData_) return;
  const std::shared_ptr<Course> course = host_.course();
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  if (!course || !clazz) return;
  // Set after the null checks, so that an early return cannot leave the mark up and block later
  // loads.
  isLoadingChapterData_ = true;
  ++progressRequests_;
  // The ids and the chapter list are copied here, so the background work does not go back to the
  // host for them. The strong `page` keeps this object alive until the reply has run.
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string clazzId = clazz->ID;
  const std::string courseId = course->ID;
  const Course::ChapterList nodes = course->chapterList;
  const auto page = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, clazzId, courseId, nodes]() -> ChapterPageProgress {
        // The answer may be the progress itself, a result that wraps it, or a captcha demand.
        // Whatever carries none of these becomes the empty alternative, which leaves the progress
        // already kept untouched.
        auto answer = CourseApi::myClassProgressWithUserId(userId, clazzId, courseId, nodes);
        if (auto* progress = std::get_if<std::shared_ptr<ClazzProgress>>(&answer)) return *progress;
        if (auto* result = std::get_if<CourseResult<std::shared_ptr<ClazzProgress>>>(&answer)) {
          if (result->payload) return *result->payload;
          return {};
        }
        if (auto* demand = std::get_if<CaptchaDemand>(&answer)) return *demand;
        return {};
      },
      [page, slideView = std::move(slideView)](ChapterPageProgress load) {
        // Counts each reply, whether it brought progress, a captcha demand or nothing.
        ++page->progressAnswered_;
        // A demand whose inner value is empty skips this branch, clears the mark below and ends as
        // a load without progress.
        if (auto* demand = std::get_if<CaptchaDemand>(&load); demand && *demand) {
          // The mark stays up while the captcha page is open, which holds back further loads until
          // release. The weak pointer lets this object go even if the release callback outlives
          // it.
          const std::weak_ptr<CourseHomeChapters> weak = page;
          page->host_.captcha(**demand, guardedBy(weak, [](CourseHomeChapters& chapters) {
                                chapters.isLoadingChapterData_ = false;
                              }));
          return;
        }
        // Cleared before slideView runs, so that a load started from there is not turned away.
        page->isLoadingChapterData_ = false;
        auto* progress = std::get_if<std::shared_ptr<ClazzProgress>>(&load);
        if (!progress || !*progress) return;
        // The new progress is in place before slideView, so a study screen that asks about locks
        // again gets answers from it. Without progress slideView is not run.
        page->applyProgress(*progress);
        if (slideView) slideView();
      });
}

void CourseHomeChapters::applyProgress(std::shared_ptr<ClazzProgress> progress) {
  if (!progress) return;
  clazzProgress_ = std::move(progress);
  progressArrived();
}

// Runs after clazzProgress_ is set, so the host can already ask for the new unfinished count in
// progressShown. With no course the progress stays kept, but nothing is redrawn.
void CourseHomeChapters::progressArrived() {
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return;
  host_.progressShown();
  const Course::ChapterList& list = course->chapterList;
  const auto size = static_cast<int64_t>(list.size());
  // A locked current row moves forward to the first unlocked row that is not a heading. With row 3
  // locked, row 4 of level 1 and row 5 unlocked, it becomes 5; if no such row follows, it stays 3.
  if (currentChapterIndex_ >= 0 && currentChapterIndex_ < size && list[currentChapterIndex_] &&
      chapterLocked(*list[currentChapterIndex_])) {
    for (int64_t at = currentChapterIndex_; at < size; ++at) {
      if (list[at] && list[at]->level != 1 && !chapterLocked(*list[at])) {
        currentChapterIndex_ = at;
        break;
      }
    }
  }
  const std::shared_ptr<UITableView> table = table_.lock();
  if (fistViewAppear_ && table) {
    if (currentChapterIndex_ >= 0 && currentChapterIndex_ < size) {
      // For row 1 the table scrolls to row 0, so the row above the first point stays in view.
      const int64_t top = currentChapterIndex_ == 1 ? 0 : currentChapterIndex_;
      // Reloaded before scrolling, because the table must know its rows before it can scroll to
      // one of them.
      table->reloadData();
      table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(top, 0), UITableViewScrollPositionTop, false);
    }
    // Used up even when the index is out of range. Without a table the flag stays set for a later
    // progress.
    fistViewAppear_ = false;
  }
  if (table) table->reloadData();
}

// Sums the task points of chapters that are unfinished and not locked. With unfinished chapters of
// 2 and 3 points, the second one locked, the result is 2. It is 0 until a progress has arrived.
int64_t CourseHomeChapters::getUnfinishTaskCount() const {
  const std::shared_ptr<Course> course = host_.course();
  if (!course || !clazzProgress_ || course->chapterList.empty()) return 0;
  int64_t count = 0;
  for (const auto& chapter : course->chapterList) {
    if (!chapter || isLock(*chapter) || !clazzProgress_->isUnfinishedKnowlegePoint(chapter->ID)) continue;
    count += clazzProgress_->taskPointCount(chapter->ID);
  }
  return count;
}

bool CourseHomeChapters::isChapterLockedInProgress(const std::string& chapterId) const {
  return clazzProgress_ && clazzProgress_->isLocked(chapterId);
}

// A parentLockerID found in the list decides alone: the chapter is locked until that entry is
// finished, and also while no progress is loaded. If the id is absent or not in the list, the
// progress's own lock counts, and without progress that means unlocked.
bool CourseHomeChapters::isLock(const Chapter& chapter) const {
  const std::shared_ptr<Course> course = host_.course();
  if (chapter.parentLockerID && course) {
    for (const auto& entry : course->chapterList) {
      if (entry && entry->ID == *chapter.parentLockerID)
        return !(clazzProgress_ && clazzProgress_->isFinished(entry->ID));
    }
  }
  return isChapterLockedInProgress(chapter.ID);
}

// Joins both rules, since isLock does not look at the progress's own lock once it has found the
// parent. A chapter whose parent is finished but which the progress marks as locked is therefore
// still locked.
bool CourseHomeChapters::chapterLocked(const Chapter& chapter) {
  return isLock(chapter) || isChapterLockedInProgress(chapter.ID);
}

bool CourseHomeChapters::chapterLocked(const Chapter& found, const Chapter&) { return chapterLocked(found); }

// Returns the nearest following entry that is not a heading, even a locked one; the current index
// moves to it only when it is unlocked. From row 1, with a heading in row 2, it gives row 3. An
// unknown id or the end of the list gives null.
std::shared_ptr<Chapter> CourseHomeChapters::nextChapter(const std::string& chapterId) {
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return nullptr;
  const Course::ChapterList& list = course->chapterList;
  for (size_t at = 0; at < list.size(); ++at) {
    if (!list[at] || list[at]->ID != chapterId) continue;
    for (size_t next = at + 1; next < list.size(); ++next) {
      if (!list[next] || list[next]->level == 1) continue;
      if (!chapterLocked(*list[next])) currentChapterIndex_ = static_cast<int64_t>(next);
      return list[next];
    }
    return nullptr;
  }
  return nullptr;
}

std::shared_ptr<Chapter> CourseHomeChapters::prevChapter(const std::string& chapterId) {
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return nullptr;
  const Course::ChapterList& list = course->chapterList;
  for (size_t at = 0; at < list.size(); ++at) {
    if (!list[at] || list[at]->ID != chapterId) continue;
    // The test comes before the decrement, so the unsigned index is not used below 0: from row 2
    // the loop visits 1 and 0, and from row 0 it does not run.
    for (size_t prev = at; prev-- > 0;) {
      if (!list[prev] || list[prev]->level == 1) continue;
      if (!chapterLocked(*list[prev])) currentChapterIndex_ = static_cast<int64_t>(prev);
      return list[prev];
    }
    return nullptr;
  }
  return nullptr;
}

void CourseHomeChapters::refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) {
  // Held weakly, so a study screen closed during the load is not kept alive by it and its
  // slideView is skipped.
  std::weak_ptr<ChapterStudyPage> study = page;
  getChapterData([study] {
    if (auto screen = study.lock()) screen->slideView();
  });
}

void CourseHomeChapters::getCurrentChapterIndex() {
  // The fallback is set first, so every early return below leaves row 1 as the current one.
  currentChapterIndex_ = 1;
  const std::shared_ptr<Course> course = host_.course();
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  if (!course || !clazz) return;
  VelDoSqlite store;
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  if (!store.selectChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(), userId, clazz->ID, course->ID) ||
      store.arrayData.empty())
    return;
  const std::string stored = store.arrayData.front();
  if (stored.empty()) return;
  const Course::ChapterList& list = course->chapterList;
  for (size_t at = 0; at < list.size(); ++at) {
    // The stored id counts only if it still names an entry that is not a heading; otherwise row 1
    // stands.
    if (list[at] && list[at]->level != 1 && list[at]->ID == stored) {
      currentChapterIndex_ = static_cast<int64_t>(at);
      return;
    }
  }
}

// Stores the chapter's id, not its row, so the point is found again if rows shift. An index out of
// range or an empty id leaves the store as it was.
void CourseHomeChapters::saveCurrentChapterID() {
  const std::shared_ptr<Course> course = host_.course();
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  if (!course || !clazz) return;
  const Course::ChapterList& list = course->chapterList;
  if (currentChapterIndex_ < 0 || currentChapterIndex_ >= static_cast<int64_t>(list.size())) return;
  const auto& chapter = list[static_cast<size_t>(currentChapterIndex_)];
  if (!chapter || chapter->ID.empty()) return;
  VelDoSqlite store;
  store.insertChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                    CourseUserAndFacilityConfig::getUserId().value_or(""), clazz->ID, course->ID,
                                    chapter->ID);
}

void CourseHomeChapters::chapterRowSelected(int64_t row) {
  const std::shared_ptr<Course> course = host_.course();
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  if (!course || !clazz) return;
  const Course::ChapterList& list = course->chapterList;
  if (row < 0 || row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const std::shared_ptr<Chapter> chapter = list[static_cast<size_t>(row)];
  // Tested before the level, so a locked heading shows the message too, while a tap on an unlocked
  // heading does nothing.
  if (isLock(*chapter) || isChapterLockedInProgress(chapter->ID)) {
    DiscussScreenParts::alert(kLockMessage);
    return;
  }
  if (chapter->level == 1) return;
  currentChapterIndex_ = row;
  if (const std::shared_ptr<UITableView> table = table_.lock()) table->reloadData();
  // The chapter study screen: the chapter, the course and the class, this page answering its questions.
  ChapterStudyRequest request;
  request.chapter = chapter;
  request.course = course;
  request.clazz = clazz;
  // A weak reference, so the study request does not keep this page alive.
  request.delegate = weak_from_this();
  auto study = ScreenMakers::make(request);
  study->setHidesBottomBarWhenPushed(true);
  host_.push(study);
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course->ID;
  const std::string clazzId = clazz->ID;
  MainQueueReply::runUnanswered(
      DispatchQueue::global(), [userId, courseId, clazzId] { CourseApi::studyStatistical(userId, courseId, clazzId); });
}

// --- the table ---

int64_t CourseHomeChapters::numberOfRowsInSection(UITableView&, int64_t) {
  const std::shared_ptr<Course> course = host_.course();
  return course ? static_cast<int64_t>(course->chapterList.size()) : 0;
}

std::optional<CGFloat> CourseHomeChapters::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const std::shared_ptr<Course> course = host_.course();
  // A negative row turns into a huge unsigned value and fails the size test below.
  const size_t at = static_cast<size_t>(indexPath.row);
  const bool heading =
      course && at < course->chapterList.size() && course->chapterList[at] && course->chapterList[at]->level == 1;
  return heading ? 55.0 : 50.0;
}

std::shared_ptr<UITableViewCell> CourseHomeChapters::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another class.
  auto cell = std::dynamic_pointer_cast<CourseDetailChapterCell>(
      table.dequeueReusableCellWithIdentifier(CourseDetailChapterCell::kIdentifier));
  if (!cell)
    cell = std::make_shared<CourseDetailChapterCell>(UITableViewCellStyleDefault, CourseDetailChapterCell::kIdentifier);
  const std::shared_ptr<Course> course = host_.course();
  const size_t at = static_cast<size_t>(indexPath.row);
  if (course && at < course->chapterList.size() && course->chapterList[at]) {
    const auto& chapter = course->chapterList[at];
    const int64_t row = indexPath.row;
    // No row is marked before a progress arrives. Index 0 marks rows 0 and 1 together; index 4
    // marks row 4 alone.
    const bool current = clazzProgress_ && (row == currentChapterIndex_ || (currentChapterIndex_ == 0 && row <= 1));
    cell->setChapter(chapter, isLock(*chapter), clazzProgress_.get(), current, row);
  }
  return cell;
}

void CourseHomeChapters::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  chapterRowSelected(indexPath.row);
}
