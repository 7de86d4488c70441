#pragma once

// Registers the course page screens that other screens open by name: the captcha
// page and the homework page.
class CoursePageScreens {
 public:
  static void install();
};
