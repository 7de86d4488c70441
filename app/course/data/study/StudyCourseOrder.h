/*
 * Answers the study pager from the course's own list, without student progress. Neighbours come
 * from the childless points in list order, while locks come from a point's status and start time.
 * The course must be non-null before a neighbour is asked for.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/Course.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"

// The neighbours and locks of a course's points in tree order, for a study screen
// that found its point itself (no course home opened it).
class StudyCourseOrder : public MyClassChapterStudyViewControllerDelegate {
 public:
  explicit StudyCourseOrder(std::shared_ptr<Course> course) : course_(std::move(course)) {}
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override { return neighbour(chapterId, 1); }
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override { return neighbour(chapterId, -1); }
  bool chapterLocked(const Chapter& point) override {
    if (point.status == Chapter::kStatusClose) return true;
    // beginTime is text in milliseconds: "1700000000000" becomes 1700000000.0 seconds, and the
    // point stays locked while that is later than now. At the exact second it is open.
    return point.status == Chapter::kStatusTime &&
           static_cast<double>(Strings::integerValue(point.beginTime)) / 1000.0 > Clock::nowSeconds();
  }
  // The previous point has no say here, as these locks depend on the point alone.
  bool chapterLocked(const Chapter& point, const Chapter&) override { return chapterLocked(point); }
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) override {
    if (page) page->slideView();
  }

 private:
  // Points without children are the ones studied.
  std::shared_ptr<Chapter> neighbour(const std::string& chapterId, int step) {
    std::vector<std::shared_ptr<Chapter>> leaves;
    for (const auto& point : course_->chapterList)
      if (point->childList.empty()) leaves.push_back(point);
    for (size_t i = 0; i < leaves.size(); ++i) {
      if (leaves[i]->ID != chapterId) continue;
      // Signed arithmetic lets a step before the first leaf show as -1 instead of wrapping. With
      // three leaves, stepping on from index 2 gives 3, and both ends return null.
      const auto at = static_cast<int64_t>(i) + step;
      if (at < 0 || at >= static_cast<int64_t>(leaves.size())) return nullptr;
      return leaves[static_cast<size_t>(at)];
    }
    return nullptr;
  }
  std::shared_ptr<Course> course_;
};
