#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class Chapter;
class Clazz;
class Course;
class MyClassChapterStudyViewController;

// The course home that opens chapter study; every operation optional.
class MyClassChapterStudyViewControllerDelegate {
 public:
  virtual ~MyClassChapterStudyViewControllerDelegate() = default;
  // The neighbours of the point with that id, or none.
  virtual std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) { (void)chapterId; return nullptr; }
  virtual std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) { (void)chapterId; return nullptr; }
  // Whether the point may not be opened (after `from`, for the next point).
  virtual bool chapterLocked(const Chapter& point) { (void)point; return false; }
  virtual bool chapterLockedLastChapter(const Chapter& point, const Chapter& from) {
    (void)point;
    (void)from;
    return false;
  }
  // Reloads the lock states and then calls the screen's `slideView`.
  virtual void refreshChaptersStatus(MyClassChapterStudyViewController& screen) { (void)screen; }
  // The screen is being left.
  virtual void delayRefereshData() {}
};

// What a course home hands chapter study, made by name ("MyClassChapterStudyViewController").
// By JSON ({"courseId", "clazzId", "chapterId"}, all optional) the screen finds the
// point itself: the user's studied class and its first point with cards.
struct MyClassChapterStudyRequest {
  static constexpr const char* kScreen = "MyClassChapterStudyViewController";
  std::shared_ptr<Chapter> chapter;
  std::shared_ptr<Course> course;
  std::shared_ptr<Clazz> clazz;
  bool teacherRole = false;
  bool studentBrownModel = false;
  std::weak_ptr<MyClassChapterStudyViewControllerDelegate> delegate;

  Json toJson() const;
  static MyClassChapterStudyRequest fromJson(const Json& arguments);
};
