#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class UIButton;
class UIImageView;

// The table header of the student's course home: the course cover (the placeholder
// at once, the course's picture once downloaded and fitted to the width by 170)
// carrying the round course information button ("课程说明" in learn mode, "课程门户"
// in browse mode), and under it the "目录" band between hairlines. The same table's
// footer, its end line, is made here too.
class StudentHomeHeader : public UIView {
 public:
  static constexpr CGFloat kHeight = 225;
  static constexpr CGFloat kCoverHeight = 170;
  static constexpr const char* kCoverImage = "Course.bundle/course_center_course_bg.png";
  static constexpr const char* kInfoArrowImage = "TeacherCourseImage.bundle/Teacher_Course_gotoNextPic.png";
  static constexpr const char* kCatalogueText = "目录";
  static constexpr const char* kFooterText = "亲，已经到底啦~(>_<)~~";

  // `coverUrl` "": the placeholder stays.
  static std::shared_ptr<StudentHomeHeader> create(CGFloat width, const std::string& infoTitle,
                                                   const std::string& coverUrl, std::function<void()> info);
  explicit StudentHomeHeader(CGRect frame);

  UIButton* courseInfoButton() const { return courseInfoButton_.get(); }

  // The chapter table's footer: "亲，已经到底啦~(>_<)~~" under a hairline, 40 high.
  static std::shared_ptr<UIView> footer(CGFloat width);

  // A hairline of one device pixel in the colour, across `width` (the home's bands).
  static std::shared_ptr<UIView> hairline(CGFloat x, CGFloat y, CGFloat width, const UIColor& colour);

 private:
  void build(const std::string& infoTitle, std::function<void()> info);
  void fetchCover(const std::string& url);

  std::shared_ptr<UIImageView> coverView_;
  std::shared_ptr<UIButton> courseInfoButton_;
};
