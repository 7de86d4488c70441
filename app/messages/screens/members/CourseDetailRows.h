#pragma once

#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UITableViewCell.h"

class CourseDetailInfo;

// The course information rows of a course chat's settings: the grey title with the
// value after it ("课程名称:", "教师:"), 60 points high, not selectable.
class CourseInfoRowCell : public UITableViewCell {
 public:
  CourseInfoRowCell();
  void configure(const CourseDetailInfo& info, CGFloat width);
};

// The rows that open a page ("课堂活动历史", "考试"): the title and an arrow at the right.
class CourseLinkRowCell : public UITableViewCell {
 public:
  CourseLinkRowCell();
  void configure(const CourseDetailInfo& info, CGFloat width);
};
