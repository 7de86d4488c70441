#pragma once

#include <memory>
#include <string>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"

// The chapter study pager as the screen that opened it sees it.
class ChapterStudyPage {
 public:
  virtual ~ChapterStudyPage() = default;
  // Repeats the chapter change the last refused edge swipe asked for.
  virtual void slideView() = 0;
};

// What the pager asks the screen that opened it; every operation optional.
class MyClassChapterStudyViewControllerDelegate {
 public:
  virtual ~MyClassChapterStudyViewControllerDelegate() = default;
  // The knowledge point after (before) the one of the id, or none.
  virtual std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) {
    (void)chapterId;
    return nullptr;
  }
  virtual std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) {
    (void)chapterId;
    return nullptr;
  }
  virtual bool chapterLocked(const Chapter& chapter) {
    (void)chapter;
    return false;
  }
  // `chapter` found from `lastChapter`, the pager's current point.
  virtual bool chapterLocked(const Chapter& chapter, const Chapter& lastChapter) {
    (void)chapter;
    (void)lastChapter;
    return false;
  }
  // After a lock alert: new progress, then `page->slideView()`.
  virtual void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) { (void)page; }
  virtual void delayRefereshData() {}
};

// Opens the pager on a knowledge point of a course class. `teacherRole` with
// `studentBrownModel` is a visitor's browse-only pager. By name with JSON the
// records are not there: the pager finds the user's studied class and its first
// point with cards itself.
struct ChapterStudyRequest {
  static constexpr const char* kScreen = "MyClassChapterStudyViewController";
  std::shared_ptr<Chapter> chapter;
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> clazz;
  bool teacherRole = false;
  bool studentBrownModel = false;
  std::weak_ptr<MyClassChapterStudyViewControllerDelegate> delegate;

  Json toJson() const {
    return Json{{"chapterId", chapter ? chapter->ID : ""},
                {"courseId", course ? course->ID : ""},
                {"classId", clazz ? clazz->ID : ""},
                {"teacherRole", teacherRole},
                {"studentBrownModel", studentBrownModel}};
  }
  static ChapterStudyRequest fromJson(const Json& arguments) {
    ChapterStudyRequest request;
    if (!arguments.is_object()) return request;
    request.teacherRole = JsonValues::flag(arguments.value("teacherRole", Json(false)));
    request.studentBrownModel = JsonValues::flag(arguments.value("studentBrownModel", Json(false)));
    return request;
  }
};
