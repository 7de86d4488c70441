#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/course/data/service/CourseApi.h"

class Chapter;
class Clazz;
class Course;

// The course user's first class, for the class screens opened by name: the first
// class of the first course the user teaches (its course marked as taught, with
// its classes), else the first class the user studies; the course comes with its
// chapter tree. Looked up on a background queue, answered on the main queue
// (nullptr and nullptr when there is none).
class CourseClassLookup {
 public:
  using Done = std::function<void(std::shared_ptr<Course>, std::shared_ptr<Clazz>)>;
  static void firstClass(bool taughtFirst, Done done);

  // The point a chapter study opened by name shows: the studied class of the id
  // (the user's first for ""), its course with the chapter tree as the class's
  // profile gives it, and the course's point of the id (the first with cards for
  // ""). What was not found is nullptr, and so is all that would follow it.
  struct StudyPoint {
    std::shared_ptr<Clazz> clazz;
    std::shared_ptr<Course> course;
    std::shared_ptr<Chapter> point;
  };
  static void studyPoint(const std::string& clazzId, const std::string& chapterId,
                         std::function<void(StudyPoint)> done);

  // The classes of a course the user teaches (`CourseApi::teacherCourseGetClazzList`),
  // asked on a background queue and answered on the main queue.
  using TaughtClasses = CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure>;
  static void taughtCourseClasses(const std::string& courseId, std::function<void(TaughtClasses)> done);
};
