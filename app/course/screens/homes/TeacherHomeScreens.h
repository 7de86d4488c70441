#pragma once

#include <memory>

#include "platform/core/Json.h"

class Clazz;
class Course;
class UIViewController;

// The teacher course home's places in the screen makers: "NewTeacherCourseDetailViewController"
// by name with the course's "courseId", "title", "imageUrl", "creator" and "isMirror" (the
// function dispatcher pushes it for a taught course), the chapter directory
// (`TeacherDirectoryRequest`, also by name with JSON), the class statistics pages
// (`TeacherStatisticsRequest`, also by name with JSON), and the class chat the home and
// the class chat list open.
class TeacherHomeScreens {
 public:
  static void install();
  // The taught course of the maker's arguments.
  static std::shared_ptr<Course> courseOfArguments(const Json& arguments);
  // The course chat of a teaching class, as the teacher opens it.
  static std::shared_ptr<UIViewController> makeClassChat(const Course& course, const Clazz& clazz);
};
