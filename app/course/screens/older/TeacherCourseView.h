#pragma once

#include <string>

#include "platform/ui/UIView.h"

class Course;

// The course header tile of the older teacher screens: the cover, the title and
// the author line, placed once from the tile's frame.
class TeacherCourseView : public UIView {
 public:
  static constexpr long kCoverTag = 101;
  static constexpr long kTitleTag = 102;
  static constexpr long kAuthorTag = 103;
  static constexpr const char* kPlaceholderImage = "Course.bundle/course_center_course_bg.png";

  explicit TeacherCourseView(CGRect frame);
  void setCourseInfo(const Course& course);

  // "creator（school）", or whichever of the two is not empty.
  static std::string authorLine(const Course& course);
  // The cover address for a thumbnail of `width` × `height` pixels: "/origin/"
  // becomes "/<width>_<height>c/", the result percent-escaped.
  static std::string coverAddress(const std::string& imageUrl, int width, int height);
};
