#pragma once

#include <memory>

#include "platform/core/Json.h"

class Clazz;
class Course;
class UIViewController;

// The teacher course home's places in the screen makers: the home (`TeacherCourseHomeRequest`,
// the course as it is; by name its "courseId", "title", "imageUrl", "creator" and "isMirror";
// the function dispatcher pushes it for a taught course), the chapter directory
// (`TeacherDirectoryRequest`, also by name with JSON), the class statistics pages
// (`TeacherStatisticsRequest`, also by name with JSON), and the class chat the home and
// the class chat list open.
class TeacherHomeScreens {
 public:
  static void install();
  // The course chat of a teaching class, as the teacher opens it.
  static std::shared_ptr<UIViewController> makeClassChat(const Course& course, const Clazz& clazz);
};
