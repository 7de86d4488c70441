#pragma once

// The older course screens' places in the screen makers, by name:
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
  static constexpr const char* kClassDiscussions = "MyClassDiscussViewController";
  static constexpr const char* kPublishNotice = "PublishNoticeViewController";
  static constexpr const char* kCourseHome = "CourseDetailViewController";
  static constexpr const char* kCourseList = "StudentClazzViewController";
  static constexpr const char* kWorkList = "StudentHomeWorkViewController";
  static constexpr const char* kRenameLessonPlan = "EditLessonPlanViewController";
  static constexpr const char* kTeacherCourseHome = "TeacherCourseDetailViewController";
  static void install();
};
