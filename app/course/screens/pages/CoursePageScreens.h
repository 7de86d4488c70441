#pragma once

// Registers the course page screens that other screens open by name: the captcha
// page, the homework page and chapter study.
class CoursePageScreens {
 public:
  static void install();
};
