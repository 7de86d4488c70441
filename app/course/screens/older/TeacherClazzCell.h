#pragma once

#include <memory>

#include "platform/ui/UITableViewCell.h"

class Clazz;
class UIImageView;
class UILabel;

// A class row of a boxed list: the class name, a disclosure arrow, side lines and
// the bottom line the list chooses (an inset one, or one across the row); none
// until it chooses.
class TeacherClazzCell : public UITableViewCell {
 public:
  static constexpr const char* kArrowImage = "TeacherCourseImage.bundle/teacherCourse_Next.png";

  TeacherClazzCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  void setClazzInfo(const Clazz& clazz);
  void firstLineAppear();
  void lastLineAppear();
  void layoutSubviews() override;

  UILabel& nameLabel() const { return *name_; }
  UIView& insetBottomLine() const { return *insetLine_; }
  UIView& fullBottomLine() const { return *fullLine_; }

 private:
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UIImageView> arrow_;
  std::shared_ptr<UIView> leftLine_;
  std::shared_ptr<UIView> rightLine_;
  std::shared_ptr<UIView> insetLine_;
  std::shared_ptr<UIView> fullLine_;
};
