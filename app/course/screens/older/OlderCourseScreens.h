#pragma once

#include "app/course/data/records/CourseScreenRequests.h"

// The older course screens' places in the screen makers, each with its request
// (CourseScreenRequests.h):
// "MyClassDiscussViewController" (the user's first studied class),
// "PublishNoticeViewController" (the first class the user teaches, else the first
// studied one, where the service refuses a student's notice),
// "CourseDetailViewController" (the older home of the first studied class),
// "StudentClazzViewController" (the course list) and
// "StudentHomeWorkViewController" (the work list; {"conType": 1} the exams) and
// "EditLessonPlanViewController" (the renaming of the first plan of the first
// course the user teaches) and "TeacherCourseDetailViewController" (the older
// home of the first course the user teaches).
class OlderCourseScreens {
 public:
  static constexpr const char* kClassDiscussions = ClassDiscussionsRequest::kScreen;
  static constexpr const char* kPublishNotice = ClassNoticeComposerRequest::kScreen;
  static constexpr const char* kCourseHome = OlderCourseHomeRequest::kScreen;
  static constexpr const char* kCourseList = CourseListRequest::kScreen;
  static constexpr const char* kWorkList = WorkListRequest::kScreen;
  static constexpr const char* kRenameLessonPlan = RenameLessonPlanRequest::kScreen;
  static constexpr const char* kTeacherCourseHome = OlderTeacherCourseHomeRequest::kScreen;
  static void install();
};
