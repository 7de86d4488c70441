/*
 * Decides which rows of a course's chapter list are locked, draws the rows and opens the tapped
 * ones. Course, class and progress are fetched through `host_` whenever they are needed and may be
 * null. The main state kept here is `currentChapterIndex_`, a row in the course's `chapterList`:
 * it is read from the local store, moved by taps and by the pager, and written back by
 * saveCurrentChapterID. Once new progress is in, the home calls loadChapterDataSucceed, which
 * moves the index off a locked row before the table scrolls and redraws.
 */
#include "app/course/screens/homes/StudentChapterList.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ChapterLockMessages.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIAlertView.h"

StudentChapterList::StudentChapterList(Host host) : host_(std::move(host)) {}

// Only a weak reference is kept, so each use locks it first. The flag arms a single scroll, which
// chapterTableScrollToCurrentIndex uses up.
void StudentChapterList::attach(const std::shared_ptr<UITableView>& table) {
  table_ = table;
  fistViewAppear_ = true;
}

const std::vector<std::shared_ptr<Chapter>>& StudentChapterList::nodes() const {
  // Gives the returned reference something to refer to when there is no course.
  static const std::vector<std::shared_ptr<Chapter>> none;
  const std::shared_ptr<Course> course = host_.course();
  // The home keeps the course, so its list outlives this call.
  return course ? course->chapterList : none;
}

// --- locks ---

bool StudentChapterList::progressIsLocked(const std::string& id) const {
  const std::shared_ptr<ClazzProgress> progress = host_.progress();
  return progress && progress->isLocked(id);
}

bool StudentChapterList::isLock(const Chapter& chapter) const { return isLock(chapter, nullptr); }

// A chapter without `parentLockerID`, or whose gate is not in the list, falls back to its own lock
// in the progress. With a gate, missing progress means locked. Otherwise the chapter opens once
// the gate is finished or the lock of `other` was opened by hand: with gate A unfinished and B as
// `other`, an open lock on B is enough, while one on A alone is not.
bool StudentChapterList::isLock(const Chapter& chapter, const Chapter* other) const {
  const std::shared_ptr<Chapter> gate = chapter.parentLockerID ? [&]() -> std::shared_ptr<Chapter> {
    for (const auto& node : nodes())
      if (node && node->ID == *chapter.parentLockerID) return node;
    return nullptr;
  }()
                                                              : nullptr;
  if (!gate) return progressIsLocked(chapter.ID);
  const std::shared_ptr<ClazzProgress> progress = host_.progress();
  if (!progress) return true;
  // The hand-opened lock is asked of the other node when one is given.
  const std::string& opened = other ? other->ID : gate->ID;
  return !progress->isFinished(gate->ID) && !progress->isLockOpen(opened);
}

// The chapter's own lock in the progress counts even when its gate is finished, which isLock alone
// would not report.
bool StudentChapterList::chapterLocked(const Chapter& chapter) {
  return isLock(chapter) || progressIsLocked(chapter.ID);
}

bool StudentChapterList::chapterLocked(const Chapter& chapter, const Chapter& lastChapter) {
  return isLock(chapter, &lastChapter) || progressIsLocked(chapter.ID);
}

// A level 1 heading directly above is passed over for the node before it: row 5 under a heading in
// row 4 depends on row 3. Up to row 2 nothing is passed over, so row 2 gets row 1 whatever its
// level. Row 0 has nothing above it and gets null.
const Chapter* StudentChapterList::otherChapterOfRow(int64_t row) const {
  const auto& list = nodes();
  if (row < 1 || row > static_cast<int64_t>(list.size())) return nullptr;
  const Chapter* above = list[static_cast<size_t>(row - 1)].get();
  if (above && above->level == 1 && row > 2) return list[static_cast<size_t>(row - 2)].get();
  return above;
}

// The row must exist and hold a node; cellForRowAtIndexPath checks both before it asks.
bool StudentChapterList::rowLocked(int64_t row) const {
  const Chapter& node = *nodes()[static_cast<size_t>(row)];
  if (row == 0) return isLock(node);
  return isLock(node, otherChapterOfRow(row));
}

int64_t StudentChapterList::indexOfChapter(const std::string& chapterId) const {
  const auto& list = nodes();
  for (size_t at = 0; at < list.size(); ++at)
    if (list[at] && list[at]->ID == chapterId) return static_cast<int64_t>(at);
  return -1;
}

// --- the current knowledge point ---

void StudentChapterList::getCurrentChapterIndex() {
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return;
  // Row 1 stands unless the stored ID matches a node that is not level 1. The search needs the
  // loaded `chapterList`, so the home calls this again after a course load by class.
  currentChapterIndex_ = 1;
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  VelDoSqlite store;
  const std::string courseId = clazz && clazz->course ? clazz->course->ID : course->ID;
  if (!store.selectChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                         CourseUserAndFacilityConfig::getUserId().value_or(""),
                                         clazz ? clazz->ID : "", courseId) ||
      store.arrayData.empty())
    return;
  const std::string& stored = store.arrayData.front();
  for (size_t at = 0; at < course->chapterList.size(); ++at) {
    const auto& node = course->chapterList[at];
    if (node && node->level != 1 && node->ID == stored) {
      currentChapterIndex_ = static_cast<int64_t>(at);
      return;
    }
  }
}

// Nothing is written for an index outside the list or a node without an ID, so a point stored
// earlier stays as it is.
void StudentChapterList::saveCurrentChapterID() {
  const std::shared_ptr<Course> course = host_.course();
  if (!course || currentChapterIndex_ < 0 || currentChapterIndex_ >= static_cast<int64_t>(course->chapterList.size()))
    return;
  const auto& node = course->chapterList[static_cast<size_t>(currentChapterIndex_)];
  if (!node || node->ID.empty()) return;
  const std::shared_ptr<Clazz> clazz = host_.clazz();
  VelDoSqlite().insertChapterIDWithSchoolID(CourseUserAndFacilityConfig::getSchoolID(),
                                            CourseUserAndFacilityConfig::getUserId().value_or(""),
                                            clazz ? clazz->ID : "", course->ID, node->ID);
}

int64_t StudentChapterList::getUnfinishTaskCount() const {
  const std::shared_ptr<ClazzProgress> progress = host_.progress();
  if (!host_.course() || !progress) return 0;
  int64_t sum = 0;
  for (const auto& node : nodes()) {
    // Locked points are left out of the sum: two unfinished points with 2 and 3 tasks, the second
    // one locked, give 2.
    if (!node || isLock(*node) || !progress->isUnfinishedKnowlegePoint(node->ID)) continue;
    sum += progress->taskPointCount(node->ID);
  }
  return sum;
}

void StudentChapterList::loadChapterDataSucceed() {
  if (getUnfinishTaskCount() >= 1 && isFirstAppear_) isFirstAppear_ = false;
  const auto& list = nodes();
  const int64_t count = static_cast<int64_t>(list.size());
  // Looks forward only and passes over headings: from a locked row 1, with row 2 locked, row 3 a
  // heading and row 4 open, the index becomes 4. When no later row is open it stays where it is.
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
  // Comes after the index has settled, because the scroll happens only once.
  chapterTableScrollToCurrentIndex();
  if (const std::shared_ptr<UITableView> table = table_.lock()) {
    table->setHidden(false);
    table->reloadData();
  }
}

void StudentChapterList::chapterTableScrollToCurrentIndex() {
  const std::shared_ptr<UITableView> table = table_.lock();
  if (!table || !fistViewAppear_) return;
  // Cleared before the range check, so an index outside the table uses up the one scroll as well.
  fistViewAppear_ = false;
  table->reloadData();
  if (table->numberOfSections() < 1 || table->numberOfRowsInSection(0) <= currentChapterIndex_ ||
      currentChapterIndex_ < 0)
    return;
  // Index 1 scrolls to row 0, so that the row above the first point shows too.
  const int64_t target = currentChapterIndex_ == 1 ? 0 : currentChapterIndex_;
  // The visible rows are read next and have to reflect the reload; a target already among them is
  // not moved.
  table->layoutIfNeeded();
  for (const NSIndexPath& visible : table->indexPathsForVisibleRows())
    if (visible.row == target) return;
  table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(target, 0), UITableViewScrollPositionTop, false);
}

void StudentChapterList::displayMsgErr(const Chapter& chapter) {
  const std::string text =
      ChapterLockMessages::message(ChapterLockMessages::Screen::StudentHome, &chapter).value_or("");
  lastMessage_ = text;
  // The block holds its own copy of the text, so it does not need this object when the main queue
  // gets to it.
  DispatchQueue::main().async([text] { UIAlertView::create("", text, {}, std::string("确定"))->show(); });
}

// --- the pager's questions ---

std::shared_ptr<Chapter> StudentChapterList::nextChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  if (at < 0) return nullptr;
  const auto& list = nodes();
  for (size_t row = static_cast<size_t>(at) + 1; row < list.size(); ++row) {
    if (!list[row] || list[row]->level == 1) continue;
    // The caller gets a locked point as well and has to ask chapterLocked about it; only an open
    // one becomes the current point.
    if (!chapterLocked(*list[row])) currentChapterIndex_ = static_cast<int64_t>(row);
    return list[row];
  }
  return nullptr;
}

std::shared_ptr<Chapter> StudentChapterList::prevChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  // Covers both an unknown ID (-1) and the first row, which has nothing before it.
  if (at <= 0) return nullptr;
  const auto& list = nodes();
  for (int64_t row = at - 1; row >= 0; --row) {
    const auto& node = list[static_cast<size_t>(row)];
    if (!node || node->level == 1) continue;
    if (!chapterLocked(*node)) currentChapterIndex_ = row;
    return node;
  }
  return nullptr;
}

void StudentChapterList::refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) {
  // The home's reload reads the course's chapter list without a check of its own.
  if (!host_.course()) return;
  host_.reloadProgress(page);
}

void StudentChapterList::refreshChapterStatus(const std::shared_ptr<Chapter>& chapter) {
  // The home gives its unlock panel a course reload as callback, and that reload reads the current
  // point back from the store, so the point has to be stored first.
  saveCurrentChapterID();
  host_.unlock(chapter);
}

// --- the table ---

int64_t StudentChapterList::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(nodes().size());
}

std::optional<CGFloat> StudentChapterList::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto& list = nodes();
  if (indexPath.row >= static_cast<int64_t>(list.size())) return 50.0;
  return list[static_cast<size_t>(indexPath.row)]->level == 1 ? 55.0 : 50.0;
}

std::shared_ptr<UITableViewCell> StudentChapterList::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CourseChapterCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = CourseChapterCell::loadFromLayout(kCellIdentifier);
  // shared_from_this needs the list to be held by a shared_ptr, which is how the home creates it.
  cell->setDelegate(std::static_pointer_cast<refreshChapterStateDelegate>(shared_from_this()));
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return cell;
  const auto& list = course->chapterList;
  const int64_t row = indexPath.row;
  if (row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return cell;
  const auto& node = list[static_cast<size_t>(row)];
  const std::shared_ptr<ClazzProgress> progress = host_.progress();
  // Index 0 marks row 1 as well as row 0, and without progress no row is marked.
  const bool current =
      (row == currentChapterIndex_ || (!list.empty() && currentChapterIndex_ == 0 && row == 1)) && progress;
  // Before the course has started every row is drawn locked, whatever the progress says.
  const bool locked = !course->isstart ? true : rowLocked(row);
  cell->setChapter(node, host_.clazz(), locked, progress, current, row);
  // `browseModeArr_` has to be set before the table reloads, since the cell is fitted to it here.
  if (!host_.learnMode()) cell->reSetCellInBrowseModel(*node, browseModeArr_);
  return cell;
}

void StudentChapterList::willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {
  // The platform's rows have no layout margins to clear.
}

void StudentChapterList::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  const std::shared_ptr<Course> course = host_.course();
  if (!course) return;
  const auto& list = course->chapterList;
  const int64_t row = indexPath.row;
  if (row < 0 || row >= static_cast<int64_t>(list.size()) || !list[static_cast<size_t>(row)]) return;
  const auto& node = list[static_cast<size_t>(row)];
  if (host_.learnMode()) {
    // Headings, and all rows of a course that has not started, ignore the tap without a message.
    if (!course->isstart || node->level == 1) return;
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
  // Matched by ID, so the permitted entries need not be the same objects as those in the list.
  for (const auto& entry : browseModeArr_)
    if (entry && entry->ID == node->ID) allowed = true;
  if (!allowed) return;
  currentChapterIndex_ = row;
  openChapter(node, true);
}

// Both role flags follow `browse`. The list passes itself as the delegate, so the pager's next and
// previous questions move `currentChapterIndex_` here.
void StudentChapterList::openChapter(const std::shared_ptr<Chapter>& chapter, bool browse) {
  ChapterStudyRequest request;
  request.chapter = chapter;
  request.course = host_.course();
  request.clazz = host_.clazz();
  request.teacherRole = browse;
  request.studentBrownModel = browse;
  request.delegate = std::static_pointer_cast<MyClassChapterStudyViewControllerDelegate>(shared_from_this());
  host_.open(request);
}
