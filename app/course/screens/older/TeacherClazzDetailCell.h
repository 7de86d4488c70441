#pragma once

#include <memory>

#include "platform/ui/UITableViewCell.h"

class Course;
class UIImageView;
class UILabel;

// A course row of a boxed list: the cover, the title and the author line, with
// frame lines at the top and sides and an inset line at the bottom.
class TeacherClazzDetailCell : public UITableViewCell {
 public:
  static constexpr long kAuthorTag = 103;

  TeacherClazzDetailCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  void setCourseInfo(const Course& course);
  void layoutSubviews() override;

  UILabel& titleLabel() const { return *title_; }
  UIImageView& coverView() const { return *cover_; }

 private:
  std::shared_ptr<UIImageView> cover_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UILabel> author_;
  std::shared_ptr<UIView> lines_[4];  // top, left, right, bottom
};
