#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIView.h"

class Clazz;
class Course;
class UIImageView;
class UILabel;

// The header of the older course home, 100 high: the course cover, its title and
// teacher, the class's name (on a taught course), and the line "您有N个" with the
// task-point mark and "任务点未完成" while a studied course has unfinished task
// points.
class CourseHomeHeader : public UIView {
 public:
  static constexpr CGFloat kHeight = 100;
  static constexpr const char* kCoverImage = "Course.bundle/course_center_course_bg.png";
  static constexpr const char* kTaskTail = "任务点未完成";

  static std::shared_ptr<CourseHomeHeader> create(CGRect frame);
  explicit CourseHomeHeader(CGRect frame);

  // The class's course when it has a title, else `course`; the class's name shows
  // only on a taught course.
  void fill(const Clazz* clazz, const Course* course, bool taught);
  // The task-point line for `count` unfinished task points (hidden for none).
  void showTaskPointLine(int64_t count);

  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& creatorLabel() const { return *creatorLabel_; }
  UILabel& clazzLabel() const { return *clazzLabel_; }
  UILabel& taskCountLabel() const { return *taskCountLabel_; }
  UILabel& taskTailLabel() const { return *taskTailLabel_; }
  UIImageView& taskPointImage() const { return *taskPointImage_; }

 private:
  void build();

  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> creatorLabel_;
  std::shared_ptr<UILabel> clazzLabel_;
  std::shared_ptr<UILabel> taskCountLabel_;
  std::shared_ptr<UIImageView> taskPointImage_;
  std::shared_ptr<UILabel> taskTailLabel_;
};
