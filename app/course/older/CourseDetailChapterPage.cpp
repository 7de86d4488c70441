// The chapter page of the older course home: the progress, the lock rules, the
// task-point line of the header, the current knowledge point and the answers to
// the chapter study screen.
#include <cmath>

#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/older/CourseDetailViewController.h"
#include "app/course/older/DiscussScreenParts.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/ClazzProgress.h"
#include "app/course/records/Course.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/sqlite/VelDoSqlite.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSStringDrawing.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

// What a progress load brings: the progress, a captcha demand, or nothing.
using ChapterPageProgress = std::variant<std::monostate, std::shared_ptr<ClazzProgress>, CaptchaDemand>;

CGFloat chapterPageTextWidth(const std::string& text) {
  // The box is a million points wide so that the text never wraps and the result is its one-line
  // width. The font has to match the one the task-point labels use, or the pieces of that line
  // would overlap or drift apart.
  return boundingRectWithSize(text, CGSizeMake(1e6, 20), NSStringDrawingUsesLineFragmentOrigin,
                              {{NSFontAttributeName, getDefaultFontWithSize(12)}})
      .size.width;
}

}  // namespace

// Loads the class's progress, at most one request at a time. `slideView` runs only after progress
// has really arrived: a failed load, a captcha demand or a call dropped at the flag never runs it.
void CourseDetailViewController::getChapterData(std::function<void()> slideView) {
  if (isLoadingChapterData_) return;
  isLoadingChapterData_ = true;
  ++progressRequests_;
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string clazzId = clazz_->ID;
  const std::string courseId = course_->ID;
  // IDs and list are copied before the work leaves for the other queue, so a later change of
  // course_ or clazz_ does not reach the running request. The list's entries still point to the
  // same chapters.
  const Course::ChapterList nodes = course_->chapterList;
  // A strong pointer keeps the screen alive until the reply has run.
  const auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, clazzId, courseId, nodes]() -> ChapterPageProgress {
        auto answer = CourseApi::myClassProgressWithUserId(userId, clazzId, courseId, nodes);
        // The answer can hold the progress itself, a result whose payload may be absent, or a
        // captcha demand. Whatever else it holds becomes the empty state, which the reply treats
        // as a failed load.
        if (auto* progress = std::get_if<std::shared_ptr<ClazzProgress>>(&answer)) return *progress;
        if (auto* result = std::get_if<CourseResult<std::shared_ptr<ClazzProgress>>>(&answer)) {
          if (result->payload) return *result->payload;
          return {};
        }
        if (auto* demand = std::get_if<CaptchaDemand>(&answer)) return *demand;
        return {};
      },
      [screen, slideView = std::move(slideView)](ChapterPageProgress load) {
        ++screen->progressAnswered_;
        if (auto* demand = std::get_if<CaptchaDemand>(&load); demand && *demand) {
          // The loading flag stays set here, so no second request starts while the captcha is
          // open; clearMark resets it when the hold is released.
          screen->captchaFor(CaptchaHold::Progress, **demand);
          return;
        }
        screen->isLoadingChapterData_ = false;
        auto* progress = std::get_if<std::shared_ptr<ClazzProgress>>(&load);
        // After a failed load the progress from before stays in use.
        if (!progress || !*progress) return;
        screen->applyProgress(*progress);
        if (slideView) slideView();
      });
}

void CourseDetailViewController::applyProgress(std::shared_ptr<ClazzProgress> progress) {
  if (!progress) return;
  clazzProgress_ = std::move(progress);
  progressArrived();
}

// Brings the page in line with new progress. The index is corrected before the table is reloaded,
// because the rows read it to mark the current chapter.
void CourseDetailViewController::progressArrived() {
  if (!taught()) showTaskPointLine();
  const Course::ChapterList& list = course_->chapterList;
  const auto size = static_cast<int64_t>(list.size());
  // If the remembered chapter is locked, the mark moves forward to the first open chapter that is
  // not a heading. With 3 locked, 4 a heading and 5 open, the index becomes 5. If nothing further
  // on is open, it stays.
  if (currentChapterIndex_ >= 0 && currentChapterIndex_ < size && list[currentChapterIndex_] &&
      chapterLocked(*list[currentChapterIndex_])) {
    for (int64_t at = currentChapterIndex_; at < size; ++at) {
      if (list[at] && list[at]->level != 1 && !chapterLocked(*list[at])) {
        currentChapterIndex_ = at;
        break;
      }
    }
  }
  if (fistViewAppear_ && chapterTable_) {
    if (currentChapterIndex_ >= 0 && currentChapterIndex_ < size) {
      // Index 1 scrolls to row 0 instead, so the row above the first knowledge point stays in
      // sight.
      const int64_t top = currentChapterIndex_ == 1 ? 0 : currentChapterIndex_;
      // The rows must be loaded before the scroll, since the target row may not have existed in
      // the table until now.
      chapterTable_->reloadData();
      chapterTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(top, 0), UITableViewScrollPositionTop, false);
    }
    // The jump happens once; later refreshes leave the user's scroll position alone.
    fistViewAppear_ = false;
  }
  if (chapterTable_) chapterTable_->reloadData();
}

// Lays out one line from three views: the count text, the icon and the fixed tail. Without
// progress, or with nothing left to do, the count is 0 and all three are hidden.
void CourseDetailViewController::showTaskPointLine() {
  const int64_t count = getUnfinishTaskCount();
  const bool shown = count > 0;
  taskCountLabel_->setHidden(!shown);
  taskPointImage_->setHidden(!shown);
  taskTailLabel_->setHidden(!shown);
  if (!shown) return;
  const std::string number = std::to_string(count);
  const std::string head = "您有" + number + "个";
  NSMutableAttributedString styled(head);
  styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(12), NSMakeRange(0, Strings::utf16Length(head)));
  styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(10, 39, 39),
                      NSMakeRange(0, Strings::utf16Length(head)));
  // Ranges count UTF-16 units, and the two characters before the number take one each, so the
  // number starts at 2. For 12 the range is (2, 2). This colour is added last so that it replaces
  // the one set for the whole text.
  styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(245, 116, 13),
                      NSMakeRange(2, Strings::utf16Length(number)));
  taskCountLabel_->setAttributedText(styled);
  const CGFloat headWidth = std::ceil(chapterPageTextWidth(head));
  taskCountLabel_->setFrame(CGRectMake(140, 69, headWidth, 16));
  // Each piece starts 2 points after the one before. With a head 50 wide, the icon stands at 192
  // and the tail at 205.
  taskPointImage_->setFrame(CGRectMake(140 + headWidth + 2, 73, 11, 11));
  const CGFloat tailWidth = std::ceil(chapterPageTextWidth(taskTailLabel_->text()));
  taskTailLabel_->setFrame(CGRectMake(140 + headWidth + 2 + 11 + 2, 69, tailWidth, 16));
}

// Adds up the task points of chapters that are both open and unfinished. Open chapters with 2 and
// 3 points and a locked one with 4 give 5.
int64_t CourseDetailViewController::getUnfinishTaskCount() const {
  if (!course_ || !clazzProgress_ || course_->chapterList.empty()) return 0;
  int64_t count = 0;
  for (const auto& chapter : course_->chapterList) {
    if (!chapter || isLock(*chapter) || !clazzProgress_->isUnfinishedKnowlegePoint(chapter->ID)) continue;
    count += clazzProgress_->taskPointCount(chapter->ID);
  }
  return count;
}

bool CourseDetailViewController::isChapterLockedInProgress(const std::string& chapterId) const {
  return clazzProgress_ && clazzProgress_->isLocked(chapterId);
}

// A chapter that names a parent locker found in the course is locked until that parent is
// finished; its own lock in the progress is then not consulted. Before any progress has come, such
// a chapter counts as locked. If the parent is not in the list, the chapter's own lock decides.
bool CourseDetailViewController::isLock(const Chapter& chapter) const {
  if (chapter.parentLockerID && course_) {
    for (const auto& entry : course_->chapterList) {
      if (entry && entry->ID == *chapter.parentLockerID)
        return !(clazzProgress_ && clazzProgress_->isFinished(entry->ID));
    }
  }
  return isChapterLockedInProgress(chapter.ID);
}

// Stricter than isLock: a chapter whose parent is finished but which the progress itself locks is
// still locked here.
bool CourseDetailViewController::chapterLocked(const Chapter& chapter) {
  return isLock(chapter) || isChapterLockedInProgress(chapter.ID);
}

bool CourseDetailViewController::chapterLocked(const Chapter& found, const Chapter&) { return chapterLocked(found); }

// Returns the next chapter that is not a heading, even a locked one, or null at the end of the
// list or for an unknown ID. The current index moves only if the chapter found is open, so the
// caller has to check the lock itself.
std::shared_ptr<Chapter> CourseDetailViewController::nextChapter(const std::string& chapterId) {
  const Course::ChapterList& list = course_->chapterList;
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

std::shared_ptr<Chapter> CourseDetailViewController::prevChapter(const std::string& chapterId) {
  const Course::ChapterList& list = course_->chapterList;
  for (size_t at = 0; at < list.size(); ++at) {
    if (!list[at] || list[at]->ID != chapterId) continue;
    // The test comes before the decrement, so the body sees at - 1 down to 0 and the unsigned
    // index never wraps in use: from 2 it visits 1 and then 0.
    for (size_t prev = at; prev-- > 0;) {
      if (!list[prev] || list[prev]->level == 1) continue;
      if (!chapterLocked(*list[prev])) currentChapterIndex_ = static_cast<int64_t>(prev);
      return list[prev];
    }
    return nullptr;
  }
  return nullptr;
}

void CourseDetailViewController::refreshChaptersStatus(std::function<void()> slideView) {
  getChapterData(std::move(slideView));
}

void CourseDetailViewController::refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) {
  // The study page may be closed before the progress arrives. The weak pointer lets it go, and the
  // slide is then skipped.
  std::weak_ptr<ChapterStudyPage> study = page;
  refreshChaptersStatus([study] {
    if (auto screen = study.lock()) screen->slideView();
  });
}

// Restores the chapter stored for this school, user, class and course. Index 1 remains when
// nothing is stored, or when the stored ID is gone from the list or now belongs to a heading.
void CourseDetailViewController::getCurrentChapterIndex() {
  currentChapterIndex_ = 1;
  if (!course_ || !clazz_) return;
  VelDoSqlite store;
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  if (!store.selectChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(), userId, clazz_->ID, course_->ID) ||
      store.arrayData.empty())
    return;
  const std::string stored = store.arrayData.front();
  if (stored.empty()) return;
  const Course::ChapterList& list = course_->chapterList;
  for (size_t at = 0; at < list.size(); ++at) {
    if (list[at] && list[at]->level != 1 && list[at]->ID == stored) {
      currentChapterIndex_ = static_cast<int64_t>(at);
      return;
    }
  }
}

// Stores the ID and not the index, so the place is found again even if chapters were added or
// moved meanwhile.
void CourseDetailViewController::saveCurrentChapterID() {
  if (!course_ || !clazz_) return;
  const Course::ChapterList& list = course_->chapterList;
  if (currentChapterIndex_ < 0 || currentChapterIndex_ >= static_cast<int64_t>(list.size())) return;
  const auto& chapter = list[static_cast<size_t>(currentChapterIndex_)];
  if (!chapter || chapter->ID.empty()) return;
  VelDoSqlite store;
  store.insertChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                    CourseUserAndFacilityConfig::getUserId().value_or(""), clazz_->ID, course_->ID,
                                    chapter->ID);
}

void CourseDetailViewController::chapterRowSelected(int64_t row) {
  const Course::ChapterList& list = course_->chapterList;
  if (row < 0 || row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const std::shared_ptr<Chapter> chapter = list[static_cast<size_t>(row)];
  // The lock is tested before the heading, so a locked heading shows the message while an open one
  // simply does nothing.
  if (isLock(*chapter) || isChapterLockedInProgress(chapter->ID)) {
    DiscussScreenParts::alert(kLockMessage);
    return;
  }
  if (chapter->level == 1) return;
  // Set before the study screen opens, so the row is marked on return and backAction stores this
  // chapter.
  currentChapterIndex_ = row;
  if (chapterTable_) chapterTable_->reloadData();
  // The chapter study screen: the chapter, the course and the class, this home answering its questions.
  ChapterStudyRequest request;
  request.chapter = chapter;
  request.course = course_;
  request.clazz = clazz_;
  request.delegate = std::dynamic_pointer_cast<MyClassChapterStudyViewControllerDelegate>(sharedController());
  auto study = ScreenMakers::make(request);
  study->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(study, true);
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_->ID;
  const std::string clazzId = clazz_->ID;
  // The visit is reported in the background with copied IDs, and no reply is handled, so its
  // outcome does not affect the study screen.
  MainQueueReply::runUnanswered(
      DispatchQueue::global(), [userId, courseId, clazzId] { CourseApi::studyStatistical(userId, courseId, clazzId); });
}
